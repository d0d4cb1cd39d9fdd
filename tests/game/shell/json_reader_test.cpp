/*
 * Feeds short JSON texts through JsonReader::Read into plain structs and checks the members, error
 * texts and log lines that result. Read runs the struct's ReadJson, which hands each key and its
 * target to Member. Each case of a table gets a fresh struct and reader, so no value or error
 * carries over to the next one. The last test calls the converters between text and integer
 * directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "shell/JsonImporterExt.h"
#include "shell/JsonReader.h"

namespace {

struct Inner {
  int n = -1;
  void ReadJson(JsonReader& r, const nlohmann::json& j) { r.Member(j, "n", n); }
};

struct Sample {
  // Starts at -1 because a text that is no integer reads as 0: a member that was never written
  // stays distinguishable from a failed conversion.
  int i = -1;
  int64_t l = -1;
  std::string s = "default";
  bool b = false;
  float f = 0;
  std::vector<int> list;
  std::optional<Inner> inner;
  std::vector<Inner> inners;
  void ReadJson(JsonReader& r, const nlohmann::json& j) {
    r.Member(j, "i", i);
    r.Member(j, "l", l);
    r.Member(j, "s", s);
    r.Member(j, "b", b);
    r.Member(j, "f", f);
    r.Member(j, "list", list);
    r.Member(j, "inner", inner);
    r.Member(j, "inners", inners);
  }
};

TEST(JsonReaderTest, IntegersAndTextsReadIntoEachOther) {
  struct Case {
    const char* json;
    int i;
    std::string s;
    bool logs;  // "ImporterStringToInt error input:"
  };
  // A text that is no int still lets Read succeed: the member becomes 0 and a line is logged.
  // 99999999999 fails this way for its size, "1.5" for its fraction, while the number 2.0 is whole
  // and gives 2.
  for (const Case& c :
       {Case{R"({"i":"12","s":34})", 12, "34", false}, Case{R"({"i":" -7 ","s":-5})", -7, "-5", false},
        Case{R"({"i":"+3","s":"x"})", 3, "x", false}, Case{R"({"i":2.0,"s":1.5})", 2, "1.5", false},
        Case{R"({"i":"abc"})", 0, "default", true}, Case{R"({"i":"1.5"})", 0, "default", true},
        Case{R"({"i":"99999999999"})", 0, "default", true}, Case{R"({"i":""})", 0, "default", true},
        Case{R"({"i":null,"s":null})", -1, "default", false}}) {
    Sample out;
    JsonReader r("sample");
    // Earlier cases log the same message, so only lines added after this point may count.
    size_t mark = engine::Log::Count();
    ASSERT_TRUE(r.Read(c.json, out)) << c.json << " " << r.error();
    EXPECT_EQ(out.i, c.i) << c.json;
    EXPECT_EQ(out.s, c.s) << c.json;
    EXPECT_EQ(engine::Log::ContainsSince(mark, "ImporterStringToInt error input:"), c.logs) << c.json;
  }
}

TEST(JsonReaderTest, OtherMismatchesFailNamingTheMember) {
  struct Case {
    const char* json;
    const char* error;
  };
  // In [1,"x",[]] the text at index 1 passes, read as 0, so the error names index 2.
  for (const Case& c :
       {Case{"{", "sample: not valid JSON"}, Case{"[]", "sample: expected an object"},
        Case{R"({"i":true})", "sample i: expected an integer, found boolean"},
        Case{R"({"i":3000000000})", "sample i: integer out of range"},
        Case{R"({"i":2.5})", "sample i: expected an integer"},
        Case{R"({"s":{}})", "sample s: expected a text, found object"},
        Case{R"({"b":1})", "sample b: expected a boolean, found number"},
        Case{R"({"f":"1"})", "sample f: expected a number, found string"},
        Case{R"({"f":1e300})", "sample f: number out of range"},
        Case{R"({"list":5})", "sample list: expected an array"},
        Case{R"({"list":[1,"x",[]]})", "sample list[2]: expected an integer, found array"},
        Case{R"({"inner":[]})", "sample inner: expected an object"},
        Case{R"({"inners":[{"n":1},{"n":{}}]})", "sample inners[1].n: expected an integer"}}) {
    Sample out;
    JsonReader r("sample");
    EXPECT_FALSE(r.Read(c.json, out)) << c.json;
    EXPECT_TRUE(r.error().starts_with(c.error)) << c.json << " -> " << r.error();
  }
}

TEST(JsonReaderTest, AbsentAndNullKeepDefaultsAndNullElementsAreSkipped) {
  Sample out;
  JsonReader r("sample");
  // The value of l needs more than 32 bits, which shows that its text is not read through an int.
  ASSERT_TRUE(
      r.Read(R"({"l":"123456789012","list":[1,null,"2"],"inner":null,"inners":[null,{"n":4}],"x":{}})", out))
      << r.error();
  EXPECT_EQ(out.i, -1);
  EXPECT_EQ(out.l, 123456789012);
  EXPECT_EQ(out.list, (std::vector<int>{1, 2}));
  EXPECT_FALSE(out.inner.has_value());
  ASSERT_EQ(out.inners.size(), 1u);
  EXPECT_EQ(out.inners[0].n, 4);

  Sample withInner;
  // An empty object, unlike null, does create the optional, with its members at their defaults.
  ASSERT_TRUE(JsonReader("sample").Read(R"({"inner":{}})", withInner));
  ASSERT_TRUE(withInner.inner.has_value());
  EXPECT_EQ(withInner.inner->n, -1);
}

TEST(JsonReaderTest, StringToIntConversionOnItsOwn) {
  JsonImporterExt::RegisterCustomJsonParse();
  EXPECT_TRUE(JsonImporterExt::IsRegistered());
  EXPECT_EQ(JsonImporterExt::ImporterStringToInt("2147483647"), 2147483647);
  // 2147483648 does not fit an int, so the smallest int is written as a subtraction.
  EXPECT_EQ(JsonImporterExt::ImporterStringToInt("-2147483648"), -2147483647 - 1);
  size_t mark = engine::Log::Count();
  EXPECT_EQ(JsonImporterExt::ImporterStringToInt("2147483648"), 0);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "ImporterStringToInt error input: 2147483648"));
  EXPECT_EQ(JsonImporterExt::ImporterIntToString(-42), "-42");
}

}  // namespace
