// Checks of the server's text rules that need no running server.
#include <gtest/gtest.h>

#include "util.h"

using namespace zs;

TEST(UnitNames, NormalisedAndChecked) {
  struct Case {
    const char* raw;
    NameProblem problem;
    const char* normalised;
  } cases[] = {
      {"ザンベル", NameProblem::None, "ザンベル"},
      {"ｻﾞﾝﾍﾞﾙ", NameProblem::None, "ザンベル"},              // half-width kana compose under NFKC
      {"ＡＢＣ１２３", NameProblem::None, "ABC123"},
      {"abcdefghijkl", NameProblem::None, "abcdefghijkl"},    // 12
      {"abcdefghijklm", NameProblem::TooLong, ""},            // 13
      {"㍿㍿㍿㍿㍿", NameProblem::TooLong, ""},                  // 5 signs, 20 after NFKC
      {"", NameProblem::Empty, ""},
      {" name", NameProblem::SurroundingSpace, ""},
      {"name\u3000", NameProblem::SurroundingSpace, ""},        // ideographic space
      {"na\u200Bme", NameProblem::ControlCharacter, ""},        // zero-width space is a format character
      {"na\x07me", NameProblem::ControlCharacter, ""},
      {"bad\xff", NameProblem::InvalidUtf8, ""},
      {"'; DROP TABLE", NameProblem::TooLong, ""},
      {"Robert');--", NameProblem::None, "Robert');--"},
  };
  for (auto& c : cases) {
    std::string out;
    EXPECT_EQ(checkName(c.raw, out), c.problem) << c.raw;
    if (c.problem == NameProblem::None) {
      EXPECT_EQ(out, c.normalised);
    }
  }
}

TEST(UnitJson, DepthSkipsStrings) {
  EXPECT_EQ(jsonDepth(R"({"a":[1,{"b":2}]})", 64), 3);
  EXPECT_EQ(jsonDepth(R"({"a":"[[[[[[\"[["})", 64), 1);
  EXPECT_GT(jsonDepth(std::string(100000, '['), 16), 16);
}

TEST(UnitTransferCode, TypedFormsAndAlphabet) {
  for (int i = 0; i < 200; ++i) {
    std::string code = randomTransferCode();
    ASSERT_EQ(code.size(), 13u);
    EXPECT_EQ(code.find_first_of("01OI"), std::string::npos) << code;
    std::string typed = code.substr(0, 4) + "-" + code.substr(4, 4) + " " + code.substr(8);
    for (auto& ch : typed) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(normaliseTransferCode(typed), code);
  }
  EXPECT_FALSE(normaliseTransferCode("ABCDEFGHJKLM0"));  // 0 is not in the alphabet
  EXPECT_FALSE(normaliseTransferCode("ABCDEFGHJKLM"));   // too short
}
