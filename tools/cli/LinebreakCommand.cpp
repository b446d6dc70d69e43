// zanbel-tool linebreak: shows how a label of a given width breaks a text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"

namespace {

constexpr const char* kUsage = "linebreak --width PX --size PT [--fixed] [--bold] TEXT";

// Accepts the text only when strtof consumes it to the end, so "12px" fails, and so do zero,
// negative numbers, "inf" and "nan". On failure out keeps its old value.
bool ParsePositive(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v <= 0.0f) return false;
    out = v;
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "zanbel-tool linebreak: %s\nusage: zanbel-tool %s\n", message.c_str(), kUsage);
    return 2;
}

int LinebreakCommand(const std::vector<std::string>& args) {
    float width = 0.0f, size = 0.0f;
    bool haveWidth = false, haveSize = false, fixed = false, bold = false, haveText = false;
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--width" || a == "--size") {
            if (i + 1 >= args.size()) return Fail(a + " needs a value");
            float& target = a == "--width" ? width : size;
            // The reference a still names the option after ++i, while args[i] is by then its
            // value, so the message can quote both.
            if (!ParsePositive(args[++i], target)) return Fail(a + " needs a positive number, not '" + args[i] + "'");
            (a == "--width" ? haveWidth : haveSize) = true;
        } else if (a == "--fixed") {
            fixed = true;
        } else if (a == "--bold") {
            bold = true;
        } else if (a == "--") {
            // After "--" exactly one argument must remain, and it is taken as it is. This is the
            // way to pass a TEXT that itself starts with two dashes; one with a single dash, such
            // as "-5", needs no such help.
            if (haveText || i + 2 != args.size()) return Fail("give exactly one TEXT");
            text = args[++i];
            haveText = true;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            return Fail("unknown option " + a);
        } else {
            if (haveText) return Fail("give exactly one TEXT (quote it)");
            text = a;
            haveText = true;
        }
    }
    if (!haveWidth) return Fail("--width is required");
    if (!haveSize) return Fail("--size is required");
    if (!haveText) return Fail("TEXT is required");

    engine::FixedFontMetrics fixedMetrics;
    std::unique_ptr<engine::FontLibrary> fonts;
    // Starts at the fixed widths and moves to the real font only once that has opened, so a failed
    // font still gives a result. Both objects live outside the block below because this pointer is
    // used after it.
    const engine::FontMetrics* metrics = &fixedMetrics;
    if (!fixed) {
        // The font is opened at a whole size of at least 1, so 0.3 rounds to 0 and is raised to 1.
        // Break below still gets the size as it was typed.
        fonts = std::make_unique<engine::FontLibrary>();
        // Opening the size now catches an unreadable font file before measuring with it.
        if (fonts->Available() && fonts->Get(std::max(1, static_cast<int>(std::lround(size))), bold)) {
            metrics = bold ? &fonts->Bold() : static_cast<const engine::FontMetrics*>(fonts.get());
        } else {
            std::fprintf(stderr, "zanbel-tool linebreak: %s\nzanbel-tool linebreak: measuring with fixed widths instead\n",
                         fonts->Error().c_str());
        }
    }

    engine::LineBreaker breaker;
    // Like the font notice, this goes to stderr, so stdout holds nothing but the broken lines.
    if (!breaker.UsesIcu())
        std::fprintf(stderr, "zanbel-tool linebreak: ICU line breaking is unavailable; breaking per character\n");
    for (const std::string& line : breaker.Break(text, width, size, *metrics)) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

ZANBEL_COMMAND("linebreak", kUsage, LinebreakCommand);
