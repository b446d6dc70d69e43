// zanbel-tool linebreak: shows how a label of a given width breaks a text,
// the phrases the breaker goes by, and (--report) how often breaks of bank
// sentences fall inside phrases, with phrases and without.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "checker/PhraseBreaks.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/storage/AssetDir.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/PhraseSegmenter.h"

namespace {

// The first line lacks the program name because Fail prints it in front; the later lines carry it
// themselves.
constexpr const char* kUsage =
    "linebreak --width PX --size PT [--fixed] [--bold] [--without-phrases] TEXT\n"
    "       zanbel-tool linebreak --phrases TEXT\n"
    "       zanbel-tool linebreak --report [--count N | --fixture FILE] [--assets DIR] --width PX --size PT [--fixed] [--bold]";

// The whole text must be a number: "12px" stops at the p and is refused, as are "0", "-3" and
// "inf". `out` keeps its old value on failure, so defaults survive.
bool ParsePositive(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v <= 0.0f) return false;
    out = v;
    return true;
}

// Returns 2 for the caller to pass on. Report uses it too, so an unreadable fixture or an empty
// set of sentences also ends with 2 and the usage text.
int Fail(const std::string& message) {
    std::fprintf(stderr, "zanbel-tool linebreak: %s\nusage: zanbel-tool %s\n", message.c_str(), kUsage);
    return 2;
}

// One line: the sentences, then the breaks and the share inside phrases
// without phrases (ICU alone) and with them. The phrases are the fixture's
// hand marks, or for bank sentences the analyser's own.
int Report(const std::string& fixture, const std::string& assets, std::size_t count, float width, float size,
           const engine::FontMetrics& metrics) {
    // Each text is measured by two breakers against the same boundaries, so the two halves of the
    // printed line differ only by the breaker's use of phrases.
    std::vector<zanbel::PhraseBreaks::Marked> texts;
    const engine::PhraseSegmenter segmenter;
    if (!fixture.empty()) {
        std::ifstream in(fixture, std::ios::binary);
        if (!in) return Fail("cannot read " + fixture);
        // Blank lines and lines starting with '#' are not sentences.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') texts.push_back(zanbel::PhraseBreaks::Parse(line));
    } else {
        // Bank sentences carry no marks, so their boundaries must come from the segmenter. A
        // fixture brings its own and can be measured without a dictionary.
        if (!segmenter.Available()) return Fail("no phrase dictionary to mark bank sentences with");
        for (const std::string& s : zanbel::PhraseBreaks::BankSentences(assets, count))
            texts.push_back({s, segmenter.Boundaries(s)});
    }
    if (texts.empty()) return Fail("no sentences");
    const engine::LineBreaker before(engine::LineBreaker::Phrases::None), after;
    zanbel::PhraseBreaks::Count b, a;
    for (const auto& t : texts) {
        b += zanbel::PhraseBreaks::Measure(before, t, width, size, metrics);
        a += zanbel::PhraseBreaks::Measure(after, t, width, size, metrics);
    }
    // The share is taken of all counted breaks: 5 inside out of 40 prints 12.5 %. Breaks in
    // phrases wider than the line stay in that total but not in the inside number.
    std::printf("%s width %g size %g: %zu sentences | without phrases %d breaks, %d inside (%.1f %%) | "
                "with phrases %d breaks, %d inside (%.1f %%), %d inside overlong phrases%s\n",
                fixture.empty() ? "bank (analyser's phrases)" : "fixture (hand-marked)", width, size, texts.size(),
                b.breaks, b.inside, 100.0 * b.InsideShare(), a.breaks, a.inside, 100.0 * a.InsideShare(), a.overlong,
                after.UsesPhrases() ? "" : " [no phrase dictionary]");
    return 0;
}

// Serves three modes, tried in this order: --phrases prints the marked text, --report measures
// many sentences, and otherwise TEXT is broken and printed. Options are collected first and their
// combinations judged afterwards, so their order does not matter.
int LinebreakCommand(const std::vector<std::string>& args) {
    // The count is a float only because it shares ParsePositive with the sizes. It is cut to a
    // whole number when passed on: 2.9 becomes 2, and 0.5 becomes 0, which ends a bank report with
    // "no sentences".
    float width = 0.0f, size = 0.0f, count = 500.0f;
    bool haveWidth = false, haveSize = false, fixed = false, bold = false, haveText = false;
    bool withoutPhrases = false, phrases = false, report = false;
    std::string text, fixture,
        assets = engine::AssetDirBesideExecutable({"assets", ZANBEL_INSTALLED_ASSET_DIR}, nullptr).string();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--count") {
            if (i + 1 >= args.size() || !ParsePositive(args[i + 1], count)) return Fail("--count needs a positive number");
            ++i;
        } else if (a == "--fixture" || a == "--assets") {
            if (i + 1 >= args.size()) return Fail(a + " needs a value");
            (a == "--fixture" ? fixture : assets) = args[++i];
        } else if (a == "--without-phrases") {
            withoutPhrases = true;
        } else if (a == "--phrases") {
            phrases = true;
        } else if (a == "--report") {
            report = true;
        } else if (a == "--width" || a == "--size") {
            if (i + 1 >= args.size()) return Fail(a + " needs a value");
            float& target = a == "--width" ? width : size;
            // The index moves before the message is built, so `args[i]` there is the refused value
            // while `a` still names the option.
            if (!ParsePositive(args[++i], target)) return Fail(a + " needs a positive number, not '" + args[i] + "'");
            (a == "--width" ? haveWidth : haveSize) = true;
        } else if (a == "--fixed") {
            fixed = true;
        } else if (a == "--bold") {
            bold = true;
        } else if (a == "--") {
            // Takes the next argument as TEXT even if it starts with dashes, and that argument
            // must be the last: with "--" at index 4 there must be exactly 6 arguments.
            if (haveText || i + 2 != args.size()) return Fail("give exactly one TEXT");
            text = args[++i];
            haveText = true;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            return Fail("unknown option " + a);
        } else {
            // An argument with a single leading dash also arrives here and counts as TEXT.
            if (haveText) return Fail("give exactly one TEXT (quote it)");
            text = a;
            haveText = true;
        }
    }
    // Handled before the checks below because marking phrases needs neither a width nor a size.
    if (phrases) {
        if (!haveText) return Fail("TEXT is required");
        const engine::PhraseSegmenter segmenter;
        std::printf("%s\n", segmenter.Marked(text).c_str());
        // The text is printed in either case; the exit status tells whether a dictionary was there
        // to mark it with.
        return segmenter.Available() ? 0 : 1;
    }
    if (!haveWidth) return Fail("--width is required");
    if (!haveSize) return Fail("--size is required");
    if (report && haveText) return Fail("--report takes no TEXT");
    if (!report && !haveText) return Fail("TEXT is required");

    // Both metrics owners are declared at this level because `metrics` points into one of them
    // until the function returns.
    engine::FixedFontMetrics fixedMetrics;
    std::unique_ptr<engine::FontLibrary> fonts;
    const engine::FontMetrics* metrics = &fixedMetrics;
    if (!fixed) {
        fonts = std::make_unique<engine::FontLibrary>();
        // Opening the size now catches an unreadable font file before measuring with it.
        if (fonts->Available() && fonts->Get(std::max(1, static_cast<int>(std::lround(size))), bold)) {
            // The library object itself measures the regular face and Bold() the bold one. The
            // cast gives both arms of the choice one pointer type.
            metrics = bold ? &fonts->Bold() : static_cast<const engine::FontMetrics*>(fonts.get());
        } else {
            // Not fatal: `metrics` still points at the fixed widths, so the result is printed
            // after this warning.
            std::fprintf(stderr, "zanbel-tool linebreak: %s\nzanbel-tool linebreak: measuring with fixed widths instead\n",
                         fonts->Error().c_str());
        }
    }

    // A report builds its own two breakers, so --without-phrases has no effect on it.
    if (report) return Report(fixture, assets, static_cast<std::size_t>(count), width, size, *metrics);

    engine::LineBreaker breaker(withoutPhrases ? engine::LineBreaker::Phrases::None : engine::LineBreaker::Phrases::Analyser);
    // Goes to standard error, which keeps standard output to the broken lines alone.
    if (!breaker.UsesIcu())
        std::fprintf(stderr, "zanbel-tool linebreak: ICU line breaking is unavailable; breaking per character\n");
    for (const std::string& line : breaker.Break(text, width, size, *metrics)) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

// The same usage text serves the registration and Fail.
ZANBEL_COMMAND("linebreak", kUsage, LinebreakCommand);
