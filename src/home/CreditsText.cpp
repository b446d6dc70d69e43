/*
 * Turns an HTML page into plain text in one forward pass. The loop copies from the original text
 * and looks up tag names in a lowercased copy of the same length, so one index fits both. A tag
 * ends the line, skips its whole element or just vanishes, while text and entities are appended to
 * the result. The blank flag carries over between these cases and folds runs of white space.
 */
#include "home/CreditsText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace zanbel {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, and bytes of UTF-8
// text can be negative as plain char.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A tag that ends a line of the window ("h1", "/p", "br" ...).
bool EndsLine(const std::string& name) {
    static constexpr std::array<std::string_view, 12> kBreaks = {"br", "/p", "/h1", "/h2", "/h3", "/dt",
                                                                 "/dd", "/li", "/div", "/dl", "h2", "h3"};
    return std::find(kBreaks.begin(), kBreaks.end(), name) != kBreaks.end();
}

// Expects i at an '&'. An unknown entity yields a bare '&' and moves one character, so its rest
// follows as text. "&amp;lt;" becomes "&lt;" and is not decoded a second time.
void Entity(std::string_view html, std::size_t& i, std::string& out) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEntities = {{
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&copy;", "©"}, {"&nbsp;", " "},
    }};
    for (const auto& [name, text] : kEntities)
        if (html.substr(i, name.size()) == name) {
            out += text;
            i += name.size();
            return;
        }
    out += '&';
    ++i;
}

}  // namespace

std::string CreditsText(std::string_view html) {
    const std::string lower = Lower(html);
    std::size_t i = 0;
    if (const std::size_t body = lower.find("<body"); body != std::string::npos) i = body;
    std::string out;
    bool blank = true;  // the last character written is a line end or a space
    // Repeated calls add a single line end, and none at the very start, so "</p></div>" does not
    // leave an empty line.
    const auto newline = [&] {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        if (!out.empty() && out.back() != '\n') out += '\n';
        blank = true;
    };
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string_view::npos) break;
            std::string name = lower.substr(i + 1, end - i - 1);
            // Cuts off attributes and a closing slash but keeps a leading one: "br/" gives "br",
            // "/p" stays "/p".
            name = name.substr(0, name.find_first_of(" \t\r\n/", name[0] == '/' ? 1 : 0));
            // The head, scripts and styles are not text.
            if (name == "style" || name == "script" || name == "head" || name == "title") {
                const std::size_t close = lower.find("</" + name, end);
                i = close == std::string::npos ? html.size() : lower.find('>', close) + 1;
                continue;
            }
            if (EndsLine(name)) newline();
            // A section heading gets an empty line before it.
            if ((name == "h2" || name == "h3") && !out.empty()) out += '\n';
            i = end + 1;
            continue;
        }
        if (c == '&') {
            Entity(html, i, out);
            blank = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!blank) out += ' ';
            blank = true;
            ++i;
            continue;
        }
        out += c;
        blank = false;
        ++i;
    }
    newline();
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace zanbel
