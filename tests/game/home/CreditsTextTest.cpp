/*
 * Gives small HTML pages to CreditsText and checks the plain text that comes back: only the body's
 * words, a new line per block or br, entities decoded, and runs of blanks folded into one.
 */
#include <gtest/gtest.h>

#include "home/CreditsText.h"

namespace zanbel {
namespace {

TEST(CreditsText, KeepsTheBodysWordsOneBlockALineWithoutMarkup) {
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><head><title>T</title><style>h1 { x: 1; }</style></head><body><h1>クレジット</h1>"
         "<p>ありがとう</p></body></html>",
         "クレジット\nありがとう"},
        {"<body><dt>SDL2</dt><dd>画面。<br>© 1997 A &amp; B<br>\n   <span class=\"l\">zlib</span></dd></body>",
         "SDL2\n画面。\n© 1997 A & B\nzlib"},
        {"<body>  many    blanks\n\n folded  </body>", "many blanks folded"},
        {"<body><p>a &lt;tag&gt; &copy;</p><script>var x = '<p>';</script></body>", "a <tag> ©"},
        {"<head><title>only a head</title></head>", ""},
    };
    // The page itself labels a failure, since the cases carry no name.
    for (const auto& c : cases) EXPECT_EQ(CreditsText(c.html), c.text) << c.html;
}

}  // namespace
}  // namespace zanbel
