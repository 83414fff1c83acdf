/*
 * Checks TJsonWriter against JSON written by hand: strings escaped as JSON reads them, whether
 * they stand as a value or as a key, numbers that read back with non-finite ones as null, and
 * nested containers indented two spaces per level. formatNumber must give the same text as the
 * writer's value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "cli/Output.h"

using namespace morvelt::cli;

namespace {

// Wraps the text in a one-member object. With beginObject(true) it comes out on one line, as in
// {"k": "Sol"}.
std::string jsonOf(const std::string& key, const std::string& text) {
  std::ostringstream out;
  TJsonWriter j(out);
  j.beginObject(true).member(key, text).endObject();
  return out.str();
}

// The writer takes plain text as it stands and escapes everything else; the expected texts are
// written out by hand from JSON's grammar.
TEST(JsonWriter, StringsAreWrittenAsJsonReadsThem) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"Sol", R"("Sol")"},
      {"", R"("")"},
      {"di \"hola\"", R"("di \"hola\"")"},
      {"C:\\x", R"("C:\\x")"},
      {"a\nb\rc\td", R"("a\nb\rc\td")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"Júpiter", "\"Júpiter\""},
      {"Espa\xF1"
       "a",
       "\"España\""},  // a stray Latin-1 byte of an old file
  };
  for (const auto& c : cases) {
    // Each text is tried both as the member's value and as its key.
    EXPECT_EQ(jsonOf("k", c.text), "{\"k\": " + c.json + "}") << c.text;
    EXPECT_EQ(jsonOf(c.text, "v"), "{" + c.json + ": \"v\"}") << c.text;
  }
}

TEST(JsonWriter, NumbersReadBackAndNonFiniteIsNull) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{0.5, "0.5"},
               {-0.0, "0"},
               {112.17962668329425, "112.17962668329425"},
               {1e300, "1e+300"},
               {std::numeric_limits<double>::quiet_NaN(), "null"},
               {std::numeric_limits<double>::infinity(), "null"}};
  for (const auto& c : cases) {
    std::ostringstream out;
    TJsonWriter(out).value(c.v);
    EXPECT_EQ(out.str(), c.text);
    EXPECT_EQ(formatNumber(c.v), c.text);
  }
}

TEST(JsonWriter, NestedContainersIndentTwoSpacesPerLevel) {
  std::ostringstream out;
  TJsonWriter j(out);
  j.beginObject().key("a").beginArray().value(1).value(2).endArray().endObject();
  // finish adds the final line feed that the expected text ends with.
  j.finish();
  EXPECT_EQ(out.str(), "{\n  \"a\": [\n    1,\n    2\n  ]\n}\n");
}

}  // namespace
