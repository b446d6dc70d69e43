// Checks of the server's text rules that need no running server.
#include <gtest/gtest.h>

#include <variant>

#include "app.h"
#include "requests.h"
#include "util.h"

using namespace zs;

TEST(UnitNames, NormalisedAndChecked) {
  // The normalised text is compared only where problem is None. The length limit is 12 characters,
  // counted after NFKC: six half-width signs compose to the four of ザンベル, while five ㍿ grow to 20.
  // The SQL-like names are judged by the same rules as any other: the first is refused for its 13
  // characters, the second passes with 11.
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
  // Object, array and inner object make three levels.
  EXPECT_EQ(jsonDepth(R"({"a":[1,{"b":2}]})", 64), 3);
  // Brackets inside a string do not count, not even after an escaped quote.
  EXPECT_EQ(jsonDepth(R"({"a":"[[[[[[\"[["})", 64), 1);
  // Beyond the limit only "more than 16" is promised, so the scan need not go through all 100000
  // brackets.
  EXPECT_GT(jsonDepth(std::string(100000, '['), 16), 16);
}

TEST(UnitTransferCode, TypedFormsAndAlphabet) {
  // The codes are random, so 200 of them are tried to give a forbidden character a fair chance to
  // show up.
  for (int i = 0; i < 200; ++i) {
    std::string code = randomTransferCode();
    ASSERT_EQ(code.size(), 13u);
    EXPECT_EQ(code.find_first_of("01OI"), std::string::npos) << code;
    // Hyphens, spaces and lower case must all be undone to give the original code back.
    std::string typed = code.substr(0, 4) + "-" + code.substr(4, 4) + " " + code.substr(8);
    for (auto& ch : typed) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(normaliseTransferCode(typed), code);
  }
  EXPECT_FALSE(normaliseTransferCode("ABCDEFGHJKLM0"));  // 0 is not in the alphabet
  EXPECT_FALSE(normaliseTransferCode("ABCDEFGHJKLM"));   // too short
}

// A save's body is read before any store is asked; what it accepts is stored as sent.
TEST(UnitSaves, BodiesReadOrRefused) {
  // The table probes both sides of each rule. playTime may be exactly 2^40 but not one more, and
  // 2^64-1 must be refused rather than wrap to a negative number or be cut down to fit.
  struct Case {
    const char* body;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {R"({"description":"第3問まで","playTime":3600,"data":"eyJ4IjoxfQ=="})", nullptr},
      {R"({"description":"","playTime":1099511627776,"data":""})", nullptr},            // 2^40 seconds
      {R"({"description":"","playTime":1099511627777,"data":""})", "invalid_save"},
      {R"({"description":"","playTime":-1,"data":""})", "invalid_save"},
      {R"({"description":"","playTime":18446744073709551615,"data":""})", "invalid_save"},
      {R"({"description":"","playTime":1.5,"data":""})", "invalid_save"},
      {R"({"description":"d","playTime":0,"data":"eyJ4IjoxfQ="})", "invalid_save"},    // unpadded base64
      {R"({"description":7,"playTime":0,"data":""})", "invalid_save"},
      {R"({"playTime":0,"data":""})", "invalid_save"},
      // Text goes to the database as a C string: a NUL would cut the description short.
      {R"({"description":"a\u0000b","playTime":0,"data":""})", "invalid_save"},
  };
  for (auto& c : cases) {
    auto read = readSave(nlohmann::json::parse(c.body));
    if (!c.refusal) {
      // Must be an ASSERT: std::get throws when the variant holds the other type.
      ASSERT_TRUE(std::holds_alternative<SaveBody>(read)) << c.body;
      EXPECT_EQ(std::get<SaveBody>(read).description, nlohmann::json::parse(c.body)["description"].get<std::string>());
    } else {
      ASSERT_TRUE(std::holds_alternative<Refusal>(read)) << c.body;
      EXPECT_EQ(std::get<Refusal>(read).code, c.refusal) << c.body;
      EXPECT_EQ(std::get<Refusal>(read).status, 400) << c.body;
    }
  }
  // One byte over the limit, counted before base64. Size has its own status, 413, while the
  // malformed bodies above get 400.
  std::string big(kMaxSaveBytes + 1, 'x');
  auto tooLarge = readSave({{"description", ""}, {"playTime", 0}, {"data", base64Encode(big)}});
  ASSERT_TRUE(std::holds_alternative<Refusal>(tooLarge));
  EXPECT_EQ(std::get<Refusal>(tooLarge).status, 413);
}

// The route of a path, the token and the Idempotency-Key, read before any store is asked.
TEST(UnitRequests, RoutesTokensAndKeys) {
  // routeOf returns the pattern of the matching route and fills params with the parts that stood
  // for {}. When it returns null, known tells a path that exists under another method from one
  // that does not exist at all.
  std::vector<std::string> params;
  bool known = false;
  EXPECT_STREQ(App::routeOf("PUT", "/v1/saves/slot1", params, known), "/v1/saves/{}");
  EXPECT_EQ(params, std::vector<std::string>{"slot1"});
  EXPECT_EQ(App::routeOf("PATCH", "/v1/saves/slot1", params, known), nullptr);
  EXPECT_TRUE(known);  // 405, not 404
  // A placeholder takes a single path segment, so a/b does not fit the slot.
  EXPECT_EQ(App::routeOf("GET", "/v1/saves/a/b", params, known), nullptr);
  EXPECT_FALSE(known);

  // The same request is changed step by step, so the order matters: each fault is put right before
  // the next is tried, and each refusal has one cause.
  Request req;
  req.method = "POST";
  req.body = "[1]";
  EXPECT_EQ(std::get<Refusal>(startCall(req, false)).code, "invalid_json");
  req.body = "";
  // A bearer header with nothing after it counts as no token. The second argument of startCall
  // makes the token required.
  req.headers["authorization"] = "Bearer ";
  EXPECT_EQ(std::get<Refusal>(startCall(req, true)).code, "missing_token");
  req.headers["authorization"] = "Bearer abc";
  req.headers["idempotency-key"] = "short";
  EXPECT_EQ(std::get<Refusal>(startCall(req, true)).code, "invalid_idempotency_key");
  req.headers["idempotency-key"] = "retry:0001";
  auto start = std::get<CallStart>(startCall(req, true));
  EXPECT_EQ(start.token, "abc");
  EXPECT_EQ(start.idempotencyKey, "retry:0001");
  // An empty body is read as an empty object, so callers can look up fields without a special
  // case.
  EXPECT_TRUE(start.body.is_object() && start.body.empty());
}
