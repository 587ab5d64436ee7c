#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/CommandLine.h"

// A program's options as one table: each row is the option as the parser and the usage know it
// and how its value goes into the program's options record. The parser's specs come from the
// table (OptionSpecsOf), the values from ReadProgramOptions, so an option is written once.

// False when the value is bad; error may be left empty for the usual "bad value" line.
template <typename Options>
using OptionReader = bool (*)(const ParsedOption& option, Options& options, std::string& error);

template <typename Options>
struct ProgramOption
{
    OptionSpec spec;
    OptionReader<Options> read = nullptr;  // none: the parser answers it (--help, --version)
};

// Not constexpr, so that a table naming an option twice does not compile.
void OptionNamedTwiceInTable();

// The parser's specs of a table; used for a constexpr table, a repeated name stops the build.
template <typename Options, std::size_t Count>
constexpr std::array<OptionSpec, Count> OptionSpecsOf(const ProgramOption<Options> (&table)[Count])
{
    std::array<OptionSpec, Count> specs{};
    for (std::size_t i = 0; i < Count; ++i)
        specs[i] = table[i].spec;
    if (HasDuplicateOption(specs))
        OptionNamedTwiceInTable();
    return specs;
}

// Reads every parsed option, in the order given, through its row; false with error set at the
// first bad value.
template <typename Options, std::size_t Count>
bool ReadProgramOptions(const ParsedCommandLine& parsed, const ProgramOption<Options> (&table)[Count],
                        Options& options, std::string& error)
{
    for (const ParsedOption& option : parsed.options)
        for (const ProgramOption<Options>& row : table) {
            if (row.spec.name != option.name || !row.read)
                continue;
            error.clear();
            if (!row.read(option, options, error)) {
                if (error.empty())
                    error = BadValueText(option);
                return false;
            }
        }
    return true;
}

// The readers most options need, for a member of the options record: ReadText<&Options::title>.

template <typename MemberPointer>
struct MemberOf;
template <typename Record, typename Member>
struct MemberOf<Member Record::*>
{
    using RecordType = Record;
    using Type = Member;
};
template <auto Member>
using RecordOf = typename MemberOf<decltype(Member)>::RecordType;

// The value as given, empty too.
template <auto Member>
bool ReadText(const ParsedOption& option, RecordOf<Member>& options, std::string&)
{
    options.*Member = option.values.front();
    return true;
}

template <auto Member>
bool ReadNonEmptyText(const ParsedOption& option, RecordOf<Member>& options, std::string&)
{
    options.*Member = option.values.front();
    return !option.values.front().empty();
}

template <auto Member>
bool ReadSwitch(const ParsedOption&, RecordOf<Member>& options, std::string&)
{
    options.*Member = true;
    return true;
}

// A whole number in [Low, High] (ParseBoundedNumber).
template <auto Member, int Low, int High>
bool ReadBoundedNumber(const ParsedOption& option, RecordOf<Member>& options, std::string&)
{
    using Type = typename MemberOf<decltype(Member)>::Type;
    int number = 0;
    const bool ok = ParseBoundedNumber(option.values.front(), Low, High, number);
    if constexpr (std::is_arithmetic_v<Type>)
        options.*Member = static_cast<Type>(number);
    else
        options.*Member = number;
    return ok;
}

// One of a few words, each standing for a value.
template <typename Value>
struct OptionChoice
{
    std::string_view word;
    Value value;
};

template <auto Member, const auto& Choices>
bool ReadChoice(const ParsedOption& option, RecordOf<Member>& options, std::string&)
{
    for (const auto& choice : Choices)
        if (option.values.front() == choice.word) {
            options.*Member = choice.value;
            return true;
        }
    return false;
}

// The value parsed into a member by a function of the member's own type: bool Parse(text, member).
template <auto Member, auto Parse>
bool ReadWith(const ParsedOption& option, RecordOf<Member>& options, std::string&)
{
    return Parse(option.values.front(), options.*Member);
}
