#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/JsonWriter.h"

namespace {

TEST(JsonWriter, QuotesEveryByteAsValidJsonAndUtf8)
{
    struct Case { std::string text; std::string json; };
    const std::vector<Case> cases = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"\x7f", "\"\x7f\""},
        // Well-formed UTF-8 passes through, up to four bytes.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x82\xa1", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x82\xa1\""},
        {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},
        // Each byte outside a well-formed sequence becomes U+FFFD.
        {"\xe9t\xe9", "\"\\ufffdt\\ufffd\""},
        {"\xff\xfe", "\"\\ufffd\\ufffd\""},
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},              // overlong "/"
        {"\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\""},   // overlong, three bytes
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},   // a surrogate
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // above U+10FFFF
        {"\xe2\x82", "\"\\ufffd\\ufffd\""},              // cut short at the end
        {"\xe2\x82x", "\"\\ufffd\\ufffdx\""},            // cut short by an ASCII byte
        {"\x80", "\"\\ufffd\""},                         // a lone continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonQuoted(c.text), c.json);
}

TEST(JsonWriter, SeparatesMembersAndPutsLineItemsOnTheirOwnLines)
{
    JsonWriter json;
    // Each call returns the writer, so calls chain. Members are joined by ", " and each key is
    // followed by ": ".
    json.BeginObject().Key("n").Number(-3).Key("ok").Bool(true).Key("none").Null();
    json.Key("xy").BeginArray().Number(1).Number(2).EndArray();
    // A OnePerLine array indents each item by two spaces on its own line and puts the closing
    // bracket on a line of its own. Keys are quoted like strings, so "k\n" is escaped.
    json.Key("rows").BeginArray(JsonWriter::Items::OnePerLine);
    json.BeginObject().Key("k\n").String("v").EndObject();
    json.BeginObject().EndObject();
    json.EndArray();
    // A OnePerLine array with no items stays "[]", with no line breaks.
    json.Key("empty").BeginArray(JsonWriter::Items::OnePerLine).EndArray();
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\"n\": -3, \"ok\": true, \"none\": null, \"xy\": [1, 2], \"rows\": [\n"
                           "  {\"k\\n\": \"v\"},\n"
                           "  {}\n"
                           "], \"empty\": []}");
}

}  // namespace

TEST(JsonWriter, FractionsHaveFixedDecimalsAndNonFiniteValuesAreNull)
{
    JsonWriter json;
    // The second argument is the count of decimals, so 0.59049 rounds to 0.5905 and -80.456 to
    // -80.5. With zero decimals 2.0 prints as "2", without a point.
    json.BeginArray().Number(0.59049, 4).Number(-80.456, 1).Number(2.0, 0).Number(std::nan(""), 2).Number(
        std::numeric_limits<double>::infinity(), 2);
    json.EndArray();
    EXPECT_EQ(json.Text(), "[0.5905, -80.5, 2, null, null]");
}
