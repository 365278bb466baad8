// The JSON value: the text traces and dumps are compared by, what braced lists
// become, and the place a parse error names.
#include "engine/data/json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/data/json_file.h"

namespace {

using eng::Json;

TEST(Json, DumpsKeysSortedAndNumbersShortest) {
  // The cases also pin how a braced list is read. It becomes an object only if every element is a
  // pair that starts with a string: {{"a", 1}} is an object, while {"a", 1} and {{1, 2}} are
  // lists. Json::array makes a list in any case.
  struct Case {
    Json value;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {Json{{"b", 1}, {"a", {1, 2.5, "x"}}, {"c", nullptr}}, R"({"a":[1,2.5,"x"],"b":1,"c":null})"},
      {Json{{"a", 1}, {"a", 2}}, R"({"a":1})"},                 // the first of two equal keys stays
      {Json{"a", 1}, R"(["a",1])"},                             // not pairs: a list
      {Json{{1, 2}}, "[[1,2]]"},
      {Json::array({"k", 1}), R"(["k",1])"},
      {Json(0.1f), "0.10000000149011612"},                      // a float is shown as the double it is
      {Json(1.0), "1.0"}, {Json(-0.0), "-0.0"}, {Json(1e21), "1e21"}, {Json(1e-7), "1e-7"},
      {Json(std::numeric_limits<double>::quiet_NaN()), "null"},
      {Json(-5), "-5"}, {Json(uint64_t(18446744073709551615u)), "18446744073709551615"},
      {Json(std::numeric_limits<int64_t>::min()), "-9223372036854775808"}, {Json(0), "0"},
      {Json("a\"b\\c\n\t\x01"), R"("a\"b\\c\n\t\u0001")"},
      {Json("bad \xff byte"), "\"bad \xEF\xBF\xBD byte\""},
      {Json::object(), "{}"}, {Json(), "null"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.value.dump(), c.text);
  // With an indent of 2, each item gets its own line, but an empty object stays "{}" and no
  // newline ends the text.
  EXPECT_EQ((Json{{"a", {1}}, {"b", Json::object()}}).dump(2), "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}");
}

// A whole number without a sign is unsigned, one with a minus is a signed integer, and a decimal
// point makes a float. The "big" value is 2^64, one more than uint64_t can hold, so it becomes a
// float instead of wrapping to 0.
TEST(Json, ParsedNumbersKeepTheirKindAndCompareByValue) {
  Json j = Json::parse(R"({"u": 5, "i": -5, "f": 5.0, "big": 18446744073709551616, "s": "x", "t": true})");
  EXPECT_TRUE(j["u"].is_number_unsigned());
  EXPECT_TRUE(j["i"].is_number_integer() && !j["i"].is_number_unsigned());
  EXPECT_TRUE(j["f"].is_number_float() && j["big"].is_number_float());
  // Equality looks at the value and not the kind: unsigned 5 equals float 5.0.
  EXPECT_EQ(j["u"], j["f"]);
  EXPECT_EQ(j["i"], -5);
  EXPECT_FALSE(j["i"] == j["u"]);
  EXPECT_EQ(j["s"], "x");
  EXPECT_EQ(j.value("missing", 7), 7);
  EXPECT_EQ(j.dump(), Json::parse(j.dump()).dump());
  // get does not convert between kinds: the string "x" is no number, and true does not become the
  // text "true".
  EXPECT_THROW(j["s"].get<double>(), Json::TypeError);
  EXPECT_THROW(j["t"].get<std::string>(), Json::TypeError);
  Json nested = Json::parse(R"({"a": {"b": [1]}})");
  // The source lives inside the value being assigned, so the assignment must secure the part
  // before it frees the old contents. The copy from nested["b"] below runs the same risk.
  nested = std::move(nested["a"]);  // a part of the value replaces it
  EXPECT_EQ(nested.dump(), R"({"b":[1]})");
  nested = nested["b"];
  EXPECT_EQ(nested.dump(), "[1]");
  // The const reference selects the const operator[], which gives null for a missing key; the
  // contains check shows that the lookup did not add it.
  const Json& c = j;
  EXPECT_TRUE(c["absent"].is_null());
  EXPECT_FALSE(c.contains("absent"));
}

// Columns count bytes from 1, not characters. In {"a": "\xff"} seven bytes come before the bad
// one, so it is at column 8; in the case with \xC3\xA9 that one letter takes columns 3 and 4. A
// fault inside a key names no field, since the key is not yet known.
TEST(Json, ParseErrorsGiveTheLineAndColumn) {
  using namespace std::string_literals;
  // The text is a std::string because one case holds a zero byte; its s suffix keeps the length,
  // where a plain literal would end at that byte.
  struct Case {
    std::string text;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {"{\n  \"a\": 1\n  \"b\": 2\n}", "t.json: not valid JSON (line 3, column 3: missing a comma or '}' after an object member)"},
      {"[1, 2] x", "t.json: not valid JSON (line 1, column 8: text after the value)"},
      {"{\"a\": \"\xff\"}", "t.json: field 'a': not valid JSON (line 1, column 8: invalid encoding in string)"},
      // Bytes that are not UTF-8 are told at their first byte, before any other fault of their string.
      {"{\"a\": \"ok\", \"b\": \"x\xC3\"}", "t.json: field 'b': not valid JSON (line 1, column 20: invalid encoding in string)"},
      {"{\"k\xff\": 1}", "t.json: not valid JSON (line 1, column 4: invalid encoding in string)"},
      {"[\"\xff\\q\"]", "t.json: field '[0]': not valid JSON (line 1, column 3: invalid encoding in string)"},
      {"[\"\xC3\xA9\\n\xC0\x80\"]", "t.json: field '[0]': not valid JSON (line 1, column 7: invalid encoding in string)"},
      {"[\"\xED\xA0\x80\"]", "t.json: field '[0]': not valid JSON (line 1, column 3: invalid encoding in string)"},
      {"[\"\xF4\x90\x80\x80\"]", "t.json: field '[0]': not valid JSON (line 1, column 3: invalid encoding in string)"},
      {"[\"\\\"\xE2\x82", "t.json: field '[0]': not valid JSON (line 1, column 5: invalid encoding in string)"},
      {"{\"a\": [1, \0]}"s, "t.json: field 'a[1]': not valid JSON (line 1, column 11: invalid value)"},
      {"", "t.json: not valid JSON (line 1, column 1: the document is empty)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    try {
      eng::ParseJson(c.text, "t.json");
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const eng::JsonError& e) {
      // The whole message is compared, so a change of wording in the parser shows up here too.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
