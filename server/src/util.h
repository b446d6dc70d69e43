// Small helpers with no network or database in them: text checks, encodings, secrets, log lines.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zs {

bool validUtf8(std::string_view s);
// Deepest nesting of arrays and objects in a JSON text (strings are skipped), stopping early past `limit`.
int jsonDepth(std::string_view s, int limit);
// NFKC of valid UTF-8; nullopt when the text is not valid UTF-8.
std::optional<std::string> nfkc(std::string_view s);

enum class NameProblem { None, Empty, TooLong, ControlCharacter, SurroundingSpace, InvalidUtf8 };
// Checks a display name after NFKC; on success `out` holds the normalised name.
NameProblem checkName(std::string_view raw, std::string& out);
std::size_t codePoints(std::string_view utf8);

std::string toHex(const unsigned char* p, std::size_t n);
std::string toHex(std::string_view s);
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);  // standard alphabet, padded
std::string randomToken();                    // 256 bits, URL-safe base64
std::string randomTransferCode();             // 13 symbols of 5 bits: 65 bits, no 0/O/1/I
std::optional<std::string> normaliseTransferCode(std::string_view typed);
std::string sha256(std::string_view s);       // raw 32 bytes
std::string keyedHash(std::string_view key32, std::string_view message);  // raw 32 bytes

// One JSON object per line on standard error. Fields are added by the caller, already free of secrets.
void logLine(std::string_view level, std::string_view event, const std::string& fieldsJson = "{}");

}  // namespace zs
