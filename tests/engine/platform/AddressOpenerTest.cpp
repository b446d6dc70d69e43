/*
 * Checks the way from a search text to a launched program. SearchAddress appends the
 * percent-encoded text to a base, AddressOpener::Open decides whether the address may go out, and
 * a launcher receives the argument list. Most tests put a Recorder in the launcher's place, so
 * nothing is started; the spawn test runs a real program. The last test loads the address settings
 * from the assets folder.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "PlatformWorld.h"
#include "engine/assets/Resources.h"
#include "engine/platform/AddressOpener.h"

using namespace engine::platform;

namespace {

struct Recorder {
    std::vector<std::vector<std::string>> launches;
    // The returned function holds a pointer to this Recorder, so the Recorder must stay in place
    // while the opener can still launch.
    AddressOpener::Launcher Launcher() {
        return [this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        };
    }
};

TEST(SearchAddress, HostileTextsGiveOneSafeAddressAndTwoArguments) {
    const std::string base = "https://www.google.com/search?q=";
    const std::vector<std::string> hostile = {
        "a&b=c", "#frag", "1+1", "two words", "100%", "line\nbreak", "「答え」", "?q=evil", "javascript:alert(1)",
        "../../etc/passwd", std::string(10 * 1024, 'x') + "日本", "bad\xff\xfe utf8\xc3", std::string("nul\0in", 6),
        "-n --help", "'quote\" `cmd` $(x) ;|<>"};
    // The base, then only unreserved characters and %XX escapes: checked in
    // one pass (a backtracking regex overflows the stack on the long case).
    auto safe = [&](const std::string& url) {
        if (url.compare(0, base.size(), base) != 0) return false;
        for (std::size_t i = base.size(); i < url.size(); ++i) {
            const auto c = static_cast<unsigned char>(url[i]);
            if (c == '%') {
                // An escape needs two digits after the percent sign. When just one character
                // follows, i + 2 equals the size and the address is refused before url[i + 2] is
                // read.
                if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                    !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
                    return false;
                i += 2;
            } else if (!std::isalnum(c) && c != '-' && c != '.' && c != '_' && c != '~') {
                return false;
            }
        }
        return true;
    };
    platformtest::World w;
    Recorder rec;
    AddressOpener opener(w.app, rec.Launcher());
    for (const auto& text : hostile) {
        const std::string url = SearchAddress(base, text);
        EXPECT_TRUE(safe(url)) << url.substr(0, 200);
        ASSERT_TRUE(opener.Open(url));
        // One program name and one address: however many spaces or quotes the text holds, it must
        // not split into further arguments.
        ASSERT_EQ(rec.launches.back().size(), 2u);
        EXPECT_EQ(rec.launches.back()[0], "xdg-open");
        EXPECT_EQ(rec.launches.back()[1], url);
    }
}

TEST(SearchAddress, EncodesUtf8BytesAndKeepsTheUnreservedOnes) {
    EXPECT_EQ(PercentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(PercentEncode("あ"), "%E3%81%82");
    EXPECT_EQ(PercentEncode(" +&"), "%20%2B%26");
    // A byte that is not UTF-8 is replaced by U+FFFD before encoding, so it gives the same result
    // as the real replacement character on the next line.
    EXPECT_EQ(PercentEncode("\xff"), "%EF%BF%BD");
    EXPECT_EQ(PercentEncode("\xEF\xBF\xBD"), "%EF%BF%BD");
}

TEST(AddressOpener, OpensOnlyHttpHttpsAndFile) {
    platformtest::World w;
    Recorder rec;
    AddressOpener opener(w.app, rec.Launcher());
    for (const char* bad : {"javascript:alert(1)", "ftp://x", "mailto:a@b", "-help", "", "http://", "data:text/html,x",
                            "/etc/passwd", "https://a b", "https://a\nb", "xdg-open https://a"})
        EXPECT_FALSE(opener.Open(bad)) << bad;
    EXPECT_TRUE(rec.launches.empty());
    for (const char* good : {"http://example.com", "HTTPS://example.com/x?q=1", "file:///tmp/a.html"})
        EXPECT_TRUE(opener.Open(good)) << good;
    EXPECT_EQ(rec.launches.size(), 3u);
}

TEST(AddressOpener, SpawnsWithoutAShell) {
    platformtest::World w;
    AddressOpener opener(w.app);
    // "true" exits at once; a shell would be needed to run the second word.
    EXPECT_TRUE(opener.Spawn({"true", "; touch should-not-exist"}));
    w.Frame(2);
    EXPECT_FALSE(std::filesystem::exists("should-not-exist"));
}

TEST(Addresses, TheShippedSettingsFileNamesEveryAddress) {
    engine::Resources res(ZANBEL_SOURCE_DIR "/assets");
    std::string error;
    auto a = LoadAddresses(res, &error);
    ASSERT_TRUE(a) << error;
    EXPECT_TRUE(a->webSearch.ends_with("/search?q=")) << a->webSearch;
    EXPECT_TRUE(AddressOpener::IsOpenable(a->webSearch));
    EXPECT_TRUE(AddressOpener::IsOpenable(a->storePage));
    EXPECT_TRUE(a->credits.starts_with("file://")) << a->credits;
    EXPECT_TRUE(a->credits.ends_with("credits/index.html")) << a->credits;
}

}  // namespace
