#pragma once
#include <string>
#include <string_view>

namespace zanbel {

// The shipped credits page as plain lines for the credits window: the head
// and styles dropped, headings, terms, paragraphs and line breaks ending a
// line, the remaining tags removed, blanks folded and the few entities the
// page uses written out. Empty when the page has no body text.
std::string CreditsText(std::string_view html);

}  // namespace zanbel
