/*
 * Checks and normalises text, converts bytes to hex and base64, makes and reads secrets, and
 * writes log lines. ICU does the Unicode work and libsodium the encodings, hashes and random
 * bytes. Text is checked as UTF-8 before it is normalised, and checkName judges the normalised
 * form, so what passes is exactly what it hands back. The only shared state is the log's mutex.
 */
#include "util.h"

#include <nlohmann/json.hpp>
#include <sodium.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace zs {

bool validUtf8(std::string_view s) {
  std::int32_t i = 0, n = std::int32_t(s.size());
  const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
  while (i < n) {
    UChar32 c;
    // U8_NEXT moves i past one sequence and sets c negative when the sequence is ill-formed or cut
    // off at the end.
    U8_NEXT(p, i, n, c);
    if (c < 0) return false;
  }
  return true;
}

// Scans once without recursion, so the depth of the text costs no stack. `{"a":[1]}` gives 2. With
// limit 16 the 17th open bracket returns 17 at once, so a result above the limit is not the full
// depth.
int jsonDepth(std::string_view s, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : s) {
    if (inString) {
      // A backslash covers exactly one following character: in "\\" the second one is used up, and
      // the quote after it ends the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') depth--;
  }
  return deepest;
}

std::optional<std::string> nfkc(std::string_view s) {
  if (!validUtf8(s)) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // The instance is a singleton owned by ICU and must not be deleted.
  const icu::Normalizer2* n = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status)) return std::nullopt;
  icu::UnicodeString in = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), std::int32_t(s.size())));
  icu::UnicodeString out = n->normalize(in, status);
  if (U_FAILURE(status)) return std::nullopt;
  std::string result;
  out.toUTF8String(result);
  return result;
}

std::size_t codePoints(std::string_view s) {
  std::size_t count = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx), which equals the code points only
  // for valid UTF-8: C3 A9 counts as 1.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) count++;
  return count;
}

NameProblem checkName(std::string_view raw, std::string& out) {
  // Normalising comes first because it changes the length: half-width ｻﾞﾝﾍﾞﾙ is 6 code points, and
  // ザンベル after NFKC is 4. `out` is written only when every check has passed.
  auto n = nfkc(raw);
  if (!n) return NameProblem::InvalidUtf8;
  if (n->empty()) return NameProblem::Empty;
  std::int32_t i = 0, len = std::int32_t(n->size());
  const auto* p = reinterpret_cast<const std::uint8_t*>(n->data());
  UChar32 first = -1, last = -1;
  while (i < len) {
    UChar32 c;
    U8_NEXT(p, i, len, c);
    if (first < 0) first = c;
    last = c;
    auto type = u_charType(c);
    if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_UNASSIGNED || type == U_SURROGATE ||
        type == U_PRIVATE_USE_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR)
      return NameProblem::ControlCharacter;
  }
  // The text is not empty here, so both were set by the loop. A name with several problems reports
  // the first one tested: character, then space, then length.
  if (u_isUWhiteSpace(first) || u_isUWhiteSpace(last)) return NameProblem::SurroundingSpace;
  if (codePoints(*n) > 12) return NameProblem::TooLong;
  out = std::move(*n);
  return NameProblem::None;
}

std::string toHex(const unsigned char* p, std::size_t n) {
  // sodium_bin2hex also writes a terminator, hence one byte more, which pop_back removes.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), p, n);
  out.pop_back();
  return out;
}
std::string toHex(std::string_view s) { return toHex(reinterpret_cast<const unsigned char*>(s.data()), s.size()); }

std::string base64Encode(std::string_view bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts the terminator; base64 has no zero byte, so strlen finds the real
  // end.
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  // Four characters give three bytes; the 3 extra cover the rounding down. Eight characters get 9
  // bytes and fill at most 6.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t len = 0;
  const char* end = nullptr;
  // Given an `end` pointer, libsodium stops at the first foreign character and still reports
  // success, so only the comparison with the text's end refuses trailing characters. No characters
  // are ignored, not even line breaks.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(len);
  return out;
}

std::string randomToken() {
  unsigned char b[32];
  randombytes_buf(b, sizeof b);
  // 32 bytes make 43 characters without padding.
  std::string out(sodium_base64_encoded_len(sizeof b, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), b, sizeof b, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// The generator's bound of 32 must match this length, and normaliseTransferCode accepts only these
// symbols.
static constexpr char kCodeAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";  // 32 symbols

std::string randomTransferCode() {
  std::string code;
  for (int i = 0; i < 13; ++i) code += kCodeAlphabet[randombytes_uniform(32)];
  return code;
}

// "abcd-efgh jkmnp" becomes "ABCDEFGHJKMNP". Dashes and spaces may stand anywhere and do not count
// towards the 13.
std::optional<std::string> normaliseTransferCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    char u = char(std::toupper(static_cast<unsigned char>(c)));
    // strchr also finds the string's terminator, so a zero byte needs its own test.
    if (!std::strchr(kCodeAlphabet, u) || u == '\0') return std::nullopt;
    code += u;
  }
  if (code.size() != 13) return std::nullopt;
  return code;
}

std::string sha256(std::string_view s) {
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(s.data()), s.size());
  return std::string(reinterpret_cast<char*>(out), sizeof out);
}

std::string keyedHash(std::string_view key32, std::string_view message) {
  unsigned char out[32];
  // BLAKE2b with a key: the same message gives another hash under another key. Both lengths are
  // passed, so zero bytes count.
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     reinterpret_cast<const unsigned char*>(key32.data()), key32.size());
  return std::string(reinterpret_cast<char*>(out), sizeof out);
}

void logLine(std::string_view level, std::string_view event, const std::string& fieldsJson) {
  static std::mutex mu;
  auto now = std::chrono::system_clock::now();
  auto secs = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char ts[64];
  std::snprintf(ts, sizeof ts, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms));
  nlohmann::json head = {{"ts", ts}, {"level", level}, {"event", event}};
  std::string line = head.dump();
  // Joins two objects by text: the head loses its '}' and the fields their '{', so {"a":1} is
  // added as ,"a":1}. "{}" has size 2 and is skipped, as it would leave a stray comma.
  // `fieldsJson` must start with its brace.
  if (fieldsJson.size() > 2) {
    line.pop_back();
    line += "," + fieldsJson.substr(1);
  }
  line += "\n";
  // The line is complete before the lock is taken, and one write under it keeps lines of different
  // threads apart.
  std::lock_guard lock(mu);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zs
