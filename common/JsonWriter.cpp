/*
 * Writes JSON text piece by piece into one string, keeping a stack of Level records for the open
 * objects and arrays. Every value method and Key first calls BeforeItem, which adds the separator
 * and, inside a one-per-line array, a newline indented by the count of open one-per-line levels.
 * m_afterKey lets the value right after a key skip that step. Begin and End calls must pair up,
 * since End pops the stack. JsonQuoted escapes strings, passing through only what
 * Utf8SequenceLength accepts.
 */
#include "common/JsonWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Length of the well-formed UTF-8 sequence at the start of text (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF); 0 when the first byte does not start one.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The second byte's range narrows for E0 and F0 (no overlong forms), ED (no surrogates: ED A0
    // 80 would be U+D800, and A0 is above 9F) and F4 (nothing above U+10FFFF).
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out, as they could only start overlong two-byte forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The length check comes first so that no byte past the end of text is read; a cut-off
    // sequence gives 0.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return length;
}

}  // namespace

std::string JsonQuoted(std::string_view text)
{
    std::string out = "\"";
    while (!text.empty()) {
        const unsigned char ch = static_cast<unsigned char>(text[0]);
        std::size_t used = 1;
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
                out += escaped;
            } else if (const std::size_t length = Utf8SequenceLength(text)) {
                out.append(text.substr(0, length));
                used = length;
            } else {
                out += "\\ufffd";
            }
        }
        text.remove_prefix(used);
    }
    return out + "\"";
}

std::string JsonWriter::Indent() const
{
    // BeginObject pushes onePerLine false, so only one-per-line arrays add depth; an object inside
    // such an array adds none.
    const auto lines = std::count_if(m_levels.begin(), m_levels.end(), [](const Level& level) { return level.onePerLine; });
    return "\n" + std::string(2 * static_cast<std::size_t>(lines), ' ');
}

void JsonWriter::BeforeItem()
{
    // The ": " after the key is already written, so the value takes no separator.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.empty)
        m_text += level.onePerLine ? "," : ", ";
    if (level.onePerLine)
        m_text += Indent();
    level.empty = false;
}

JsonWriter& JsonWriter::BeginObject()
{
    BeforeItem();
    m_text += '{';
    // The fields are {array, onePerLine, empty}: members of an object always stay on one line.
    m_levels.push_back({false, false, true});
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    m_levels.pop_back();
    m_text += '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray(Items items)
{
    BeforeItem();
    m_text += '[';
    m_levels.push_back({true, items == Items::OnePerLine, true});
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    const Level level = m_levels.back();
    m_levels.pop_back();
    // The level is popped before Indent, so a non-empty array's "]" sits on its own line at the
    // enclosing depth; an empty one closes as "[]".
    if (level.onePerLine && !level.empty)
        m_text += Indent();
    m_text += ']';
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    BeforeItem();
    m_text += JsonQuoted(key) + ": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text)
{
    BeforeItem();
    m_text += JsonQuoted(text);
    return *this;
}

JsonWriter& JsonWriter::Number(long long value)
{
    BeforeItem();
    m_text += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value, int decimals)
{
    // Null calls BeforeItem itself, so this returns before the separator would be written twice.
    if (!std::isfinite(value))
        return Null();
    BeforeItem();
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 17), value);
    // %f uses the locale's decimal point and no grouping, so a comma can only be that point: 2.5
    // with one decimal written as "2,5" becomes "2.5".
    for (char* p = text; *p; ++p)
        if (*p == ',')
            *p = '.';
    m_text += text;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value)
{
    BeforeItem();
    m_text += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    BeforeItem();
    m_text += "null";
    return *this;
}
