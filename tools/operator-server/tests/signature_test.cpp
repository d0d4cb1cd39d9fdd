/*
 * Checks request signatures and secret tokens. A signature joins the non-empty fields as
 * name=value pairs in name order, appends the salt and takes MD5, then appends the salt to that
 * hex digest and takes MD5 again; with no non-empty field it is an empty string. The expected
 * digests are constants, so a change in any step shows up as a mismatch.
 */
#include "signature.h"

#include <gtest/gtest.h>

namespace opserver {
namespace {

struct SignCase {
  const char* label;
  // The map already sorts by name, so the order written in a case never reaches SignFields.
  std::map<std::string, std::string> fields;
  const char* salt;
  const char* expected;  // computed outside this code base
};

TEST(SignFields, MatchesSaltedDoubleMd5OverSortedNonEmptyFields) {
  const SignCase cases[] = {
      {"names sorted, not insertion order",
       {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}},
       "abc",
       "bf51ffadb6e0d36e69df83355c4161ea"},
      {"empty value left out", {{"a", ""}, {"b", "2"}}, "abc", "1f3437920f1c79a00121fc4427eecb26"},
      {"utf-8 values as bytes",
       {{"name", "张三"}, {"phoneNum", "13800001111"}},
       "xyz",
       "1ab01e51e165ab26eece1ba71774a684"},
      {"json text unencoded", {{"remark", R"({"rank":5})"}}, "abc", "defc0baa0a34851eb8d31121bf615f00"},
      {"no values at all", {{"a", ""}}, "abc", ""},
      {"no fields", {}, "abc", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SignFields(c.fields, c.salt), c.expected) << c.label;
}

TEST(SignFields, InnerDigestIsOverTextWithSaltAppended) {
  // md5("cashAmount=0&pointSum=50&taskCode=6010abc"), then md5 of that plus the salt.
  EXPECT_EQ(Md5Hex("cashAmount=0&pointSum=50&taskCode=6010abc"), "76e468aca5a5571f4ea4a1446ebcbb51");
  // Same fields and salt as the first case above, so this digest is the signature expected there.
  EXPECT_EQ(Md5Hex("76e468aca5a5571f4ea4a1446ebcbb51abc"), "bf51ffadb6e0d36e69df83355c4161ea");
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Secrets, TokensAreFreshHexAndComparedWhole) {
  std::string a = NewToken(), b = NewToken();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(SameSecret(a, a));
  EXPECT_FALSE(SameSecret(a, b));
  // A matching prefix is not enough: 63 of the 64 characters must fail.
  EXPECT_FALSE(SameSecret(a, a.substr(0, 63)));
  EXPECT_FALSE(SameSecret("", "x"));
  EXPECT_TRUE(SameSecret("", ""));
}

}  // namespace
}  // namespace opserver
