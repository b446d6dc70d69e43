/*
 * Turns the untrusted parts of a request into checked values, without touching the network or the
 * database. startCall handles what calls have in common (JSON body, token, idempotency key), and
 * the readers below it then take their fields from the parsed body. Bad input comes back as a
 * Refusal with status, code and message, or as an empty optional where the caller words the
 * answer. Size and range checks come before the conversions they protect, so their order matters.
 */
#include "requests.h"

#include <algorithm>
#include <cmath>

#include "util.h"

namespace zs {

using nlohmann::json;

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool allDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), isDigit); }
}  // namespace

// Empty segments are kept: "/a/b" gives "a", "b", while "/a/" gives "a" and "", and "/" gives one
// empty segment. A path without a leading slash gives none.
std::vector<std::string> pathSegments(std::string_view path) {
  std::vector<std::string> out;
  if (path.empty() || path[0] != '/') return out;
  std::size_t start = 1;
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    out.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

// "{}" in the pattern takes any one segment, even an empty one, and the taken segments land in
// `params` in order. All literals are compared first, so a mismatch leaves `params` as it was.
bool matchSegments(const std::vector<std::string>& pat, const std::vector<std::string>& segs,
                   std::vector<std::string>& params) {
  if (pat.empty() || pat.size() != segs.size()) return false;
  for (std::size_t i = 0; i < pat.size(); ++i)
    if (pat[i] != "{}" && pat[i] != segs[i]) return false;
  params.clear();
  for (std::size_t i = 0; i < pat.size(); ++i)
    if (pat[i] == "{}") params.push_back(segs[i]);
  return true;
}

// Values stay as sent, with no percent-decoding. A repeated key keeps its last value and a key
// without '=' gets an empty one: "a=1&a=2&b" gives a = "2", b = "".
std::map<std::string, std::string> parseQuery(std::string_view q) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  while (start <= q.size() && !q.empty()) {
    auto amp = q.find('&', start);
    std::string_view kv = q.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    auto eq = kv.find('=');
    if (eq == std::string_view::npos) out[std::string(kv)] = "";
    else out[std::string(kv.substr(0, eq))] = std::string(kv.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return out;
}

// A missing key gives the fallback, which is not checked against the range; a present but bad
// value gives nullopt, so the caller can tell them apart. Signs are refused, and six digits at
// most keep std::stoll from overflowing.
std::optional<long long> queryNumber(const std::map<std::string, std::string>& q, const std::string& k, long long lo,
                                     long long hi, long long fallback) {
  auto it = q.find(k);
  if (it == q.end()) return fallback;
  const std::string& v = it->second;
  if (v.empty() || v.size() > 6 || !allDigits(v)) return std::nullopt;
  long long n = std::stoll(v);
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

bool validSlot(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Accepts the number bare or in one pair of double quotes, as in an entity tag: both 42 and "42"
// give 42. Eighteen digits always fit in a long long; nineteen might not.
std::optional<long long> parseVersion(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (v.empty() || v.size() > 18 || !allDigits(v)) return std::nullopt;
  return std::stoll(std::string(v));
}

// The view points into the header's string and must not outlive it. The match is case-sensitive,
// and "Bearer " alone gives an empty token, which startCall refuses.
std::optional<std::string_view> bearerToken(const std::string* h) {
  if (!h || h->rfind("Bearer ", 0) != 0) return std::nullopt;
  return std::string_view(*h).substr(7);
}

bool validIdempotencyKey(std::string_view key) {
  return key.size() >= 8 && key.size() <= 128 && std::all_of(key.begin(), key.end(), [](unsigned char ch) {
           return std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == ':';
         });
}

// A GET has its body and idempotency key ignored. For other methods an empty body is accepted, so
// a reader that needs a field must cope with its absence.
std::variant<CallStart, Refusal> startCall(const Request& req, bool tokenRequired) {
  CallStart start;
  const bool mutating = req.method != "GET";
  if (mutating && !req.body.empty()) {
    if (!validUtf8(req.body)) return Refusal{400, "invalid_utf8", "The request body is not valid UTF-8."};
    // Measured on the raw text, so that a body nested too deeply never reaches the parser.
    if (jsonDepth(req.body, kMaxJsonDepth) > kMaxJsonDepth)
      return Refusal{400, "json_too_deep", "The request body nests too deeply."};
    // With exceptions switched off, a syntax error yields a discarded value, tested next.
    start.body = json::parse(req.body, nullptr, false);
    if (start.body.is_discarded() || !start.body.is_object())
      return Refusal{400, "invalid_json", "The request body must be a JSON object."};
  }
  if (tokenRequired) {
    auto token = bearerToken(req.header("authorization"));
    if (!token || token->empty())
      return Refusal{401, "missing_token", "This call needs an Authorization: Bearer token."};
    start.token = std::string(*token);
  }
  if (auto* key = req.header("idempotency-key"); mutating && key) {
    if (!validIdempotencyKey(*key))
      return Refusal{400, "invalid_idempotency_key", "An Idempotency-Key is 8 to 128 letters, digits or -_.:"};
    start.idempotencyKey = *key;
  }
  return start;
}

// Fractions are refused, even 5.0, which JSON parsing stores as floating point. Unsigned values
// are compared as unsigned, because 18446744073709551615 read as a long long would turn into -1.
std::optional<long long> scoreOf(const json& body) {
  auto it = body.find("score");
  if (it == body.end()) return std::nullopt;
  const json& s = *it;
  if (!s.is_number_integer() || (s.is_number_unsigned() ? s.get<unsigned long long>() > (unsigned long long)kMaxScore
                                                        : (s.get<long long>() < 0 || s.get<long long>() > kMaxScore)))
    return std::nullopt;
  return s.get<long long>();
}

std::variant<SaveBody, Refusal> readSave(const json& body) {
  const auto field = [&](const char* k) -> const json* {
    auto it = body.find(k);
    return it == body.end() ? nullptr : &*it;
  };
  const json* description = field("description");
  const json* playTime = field("playTime");
  const json* data = field("data");
  if (!description || !description->is_string() || !playTime || !playTime->is_number_integer() || !data ||
      !data->is_string())
    return Refusal{400, "invalid_save", "A save is {\"description\": text, \"playTime\": seconds, \"data\": base64}."};
  SaveBody save;
  save.description = description->get<std::string>();
  // Counts code points, not bytes, so 200 accented letters pass.
  if (codePoints(save.description) > 200)
    return Refusal{400, "invalid_save", "A description has at most 200 characters."};
  // The database is handed text as a C string: a NUL (\u0000 in the JSON) would cut the description short
  // and the save would answer success for a text it did not keep.
  if (save.description.find('\0') != std::string::npos)
    return Refusal{400, "invalid_save", "A description cannot hold the character U+0000."};
  // The cap is 2^40 = 1099511627776. A larger unsigned value becomes -1 before it can wrap in the
  // conversion, and the check below then refuses it with the negative ones.
  save.playTime = playTime->is_number_unsigned() && playTime->get<unsigned long long>() > (1ULL << 40)
                      ? -1 : playTime->get<long long>();
  if (save.playTime < 0 || save.playTime > (1LL << 40))
    return Refusal{400, "invalid_save", "playTime is a whole number of seconds."};
  auto decoded = base64Decode(data->get<std::string>());
  if (!decoded) return Refusal{400, "invalid_save", "data is not valid base64."};
  // The limit applies to the decoded bytes, not to the longer base64 text.
  if (decoded->size() > kMaxSaveBytes) return Refusal{413, "save_too_large", "A save holds at most 256 KiB."};
  save.data = std::move(*decoded);
  return save;
}

// One bad answer refuses the whole play; an empty list is accepted.
std::optional<PlayBody> readPlay(const json& b) {
  auto id = b.find("playId");
  if (id == b.end() || !id->is_string() || !validSlot(id->get_ref<const std::string&>())) return std::nullopt;
  auto answers = b.find("answers");
  if (answers == b.end() || !answers->is_array() || answers->size() > 100) return std::nullopt;
  PlayBody play;
  play.playId = id->get<std::string>();
  for (auto& a : *answers) {
    if (!a.is_object() || !a.contains("question") || !a["question"].is_number_integer() || !a.contains("correct") ||
        !a["correct"].is_boolean() || !a.contains("time") || !a["time"].is_number())
      return std::nullopt;
    const json& question = a["question"];
    if (question.is_number_unsigned() ? question.get<unsigned long long>() > 1000000000ULL
                                      : (question.get<long long>() < 0 || question.get<long long>() > 1000000000LL))
      return std::nullopt;
    double t = a["time"].get<double>();
    // Written as a negated range so that a NaN would fail it too.
    if (!(t >= 0 && t <= 3600)) return std::nullopt;
    // Answers to the same question add up as count, correct and milliseconds: right after 1.5 s
    // and wrong after 2.25 s add 2, 1 and 3750.
    auto& s = play.sums[question.get<long long>()];
    s[0] += 1;
    s[1] += a["correct"].get<bool>() ? 1 : 0;
    s[2] += std::llround(t * 1000);
  }
  return play;
}

// Normalised before counting, so the limits of 6 and 32 apply to the form returned, and compatible
// spellings, such as full-width and plain letters, give the same password.
std::optional<std::string> transferPassword(const json& body) {
  auto it = body.find("password");
  if (it == body.end() || !it->is_string()) return std::nullopt;
  auto pw = nfkc(it->get_ref<const std::string&>());
  if (!pw) return std::nullopt;
  auto n = codePoints(*pw);
  if (n < 6 || n > 32) return std::nullopt;
  return pw;
}

std::variant<std::string, Refusal> readName(const json& body) {
  auto it = body.find("name");
  if (it == body.end() || !it->is_string()) return Refusal{400, "name_missing", "The body needs a \"name\" string."};
  std::string name;
  // checkName fills `name`, which is returned only when it reports no problem.
  switch (checkName(it->get_ref<const std::string&>(), name)) {
    case NameProblem::None: return name;
    case NameProblem::Empty: return Refusal{400, "name_empty", "The name is empty."};
    case NameProblem::TooLong: return Refusal{400, "name_too_long", "A name has at most 12 characters."};
    case NameProblem::ControlCharacter:
      return Refusal{400, "name_invalid_character", "The name holds a control or format character."};
    case NameProblem::SurroundingSpace:
      return Refusal{400, "name_surrounding_space", "A name does not start or end with a space."};
    case NameProblem::InvalidUtf8: return Refusal{400, "invalid_utf8", "The name is not valid UTF-8."};
  }
  return Refusal{400, "invalid_utf8", "The name is not valid UTF-8."};
}

}  // namespace zs
