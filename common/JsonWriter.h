#pragma once

#include <string>
#include <string_view>
#include <vector>

// text as a JSON string literal (RFC 8259), quotes included. Well-formed UTF-8 passes through;
// every byte that does not belong to a well-formed UTF-8 sequence is written as \ufffd, so the
// output is always valid UTF-8 and a replaced byte is visible as such. Control characters are
// escaped.
std::string JsonQuoted(std::string_view text);

// Builds one JSON value: ", " between members and items, ": " after a key; an array opened
// with items on their own lines puts each item on a line indented by two spaces.
class JsonWriter
{
public:
    enum class Items { Inline, OnePerLine };

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray(Items items = Items::Inline);
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(long long value);
    // With a fixed count of decimals, '.' whatever the locale; a value that is not finite is null.
    JsonWriter& Number(double value, int decimals);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const { return m_text; }

private:
    struct Level
    {
        bool array = false;
        bool onePerLine = false;
        bool empty = true;
    };
    // Separator and indentation before a value or a key.
    void BeforeItem();
    std::string Indent() const;

    std::string m_text;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};
