#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (a file's contents, a name from a store, a message SQLite built
// from a schema, a path) as it may be put into a message for a terminal, a log
// or a window: every control character (C0, DEL, C1) and the bidirectional
// overrides and isolates are written as escapes, and so is every byte that is
// not UTF-8, so a crafted text cannot move the cursor, recolour or retitle the
// terminal that prints it, or reorder the line around it. Tab, line feed and
// carriage return read \t \n \r, other bytes \xHH, the code points \uXXXX.
//
// maxChars: at most this many characters of the text are kept, then "…".
// Backslash::Escaped also doubles every backslash, so that the escapes can be
// read back unambiguously (the tools' dump).
enum class Backslash { AsIs, Escaped };
std::string PrintableText(std::string_view text, std::size_t maxChars = std::string_view::npos,
                          Backslash backslash = Backslash::AsIs);

}  // namespace engine
