#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace vela::test {

namespace fault_lines {

inline bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The end of the word of word characters from `at`.
inline size_t wordEnd(std::string_view text, size_t at)
{
    while (at < text.size() && isWordChar(text[at])) {
        ++at;
    }
    return at;
}

// "Vela: " and where the guard stands, then ": ": any Class:: parts, then a
// function (lower case or '_' first), "operator()" or "~Class".
inline bool isGuard(std::string_view line)
{
    constexpr std::string_view kPrefix = "Vela: ";
    if (line.substr(0, kPrefix.size()) != kPrefix) {
        return false;
    }
    std::string_view rest = line.substr(kPrefix.size());
    if (rest.substr(0, 7) == "stats: " || rest.substr(0, 12) == "login: zone ") {
        return false;
    }
    for (;;) {
        size_t end = 0;
        if (rest.substr(0, 10) == "operator()") {
            end = 10;
        } else if (!rest.empty() && (rest[0] == '~' || std::isupper(static_cast<unsigned char>(rest[0])))) {
            const bool destructor = rest[0] == '~';
            if (destructor && (rest.size() < 2 || !std::isupper(static_cast<unsigned char>(rest[1])))) {
                return false;
            }
            end = wordEnd(rest, 1);
            if (!destructor && rest.substr(end, 2) == "::") {
                rest.remove_prefix(end + 2);
                continue;
            }
            if (!destructor) {
                return false;  // a class name stands only before "::"
            }
        } else if (!rest.empty() && (std::islower(static_cast<unsigned char>(rest[0])) || rest[0] == '_')) {
            end = wordEnd(rest, 0);
        } else {
            return false;
        }
        return rest.substr(end, 2) == ": ";
    }
}

// The words and phrases of a fault, in lower case; a word bounded marks
// which of its ends must not touch another word character.
struct FaultWord {
    std::string_view text;
    bool boundedBefore = false;
    bool boundedAfter = false;
};

inline constexpr FaultWord kFaultWords[] = {
    {"not built"},   {"is registered"},   {"no such"},   {"parse", true, true},
    {"fail", true},  {"cannot"},          {"can not"},   {"could not"},
    {"unknown"},     {"missing"},         {"error"},     {"invalid"},
    {"wrong"},       {"refus"},           {"made no"},   {"is no "},
    {"not found"},   {"not exist"},       {"not shown"}, {"no view shows"},
    {"no armature"}, {"no sprite frame"}, {"skipped"},   {"dropped"},
    {"left out"},    {"not supported"},   {"lacks"},
};

inline bool hasWord(const std::string& lower, const FaultWord& word)
{
    for (size_t at = lower.find(word.text); at != std::string::npos; at = lower.find(word.text, at + 1)) {
        const size_t end = at + word.text.size();
        const bool before = !word.boundedBefore || at == 0 || !isWordChar(lower[at - 1]);
        const bool after = !word.boundedAfter || end == lower.size() || !isWordChar(lower[end]);
        if (before && after) {
            return true;
        }
    }
    return false;
}

inline bool isFault(std::string_view line)
{
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return std::any_of(std::begin(kFaultWords), std::end(kFaultWords),
                       [&lower](const FaultWord& word) { return hasWord(lower, word); });
}

}  // namespace fault_lines

// The lines of a client's log that tell of a fault: every guard that refused
// its input or state, and every other line that tells of an error (a GL one
// too), a failure, a file, key, picture, armature or sprite frame not found,
// input skipped, dropped or left out, or a screen not built. A guard names where it stands as the guard macros
// write __func__, "Vela: <function>: ..." (a lambda's "operator()", a
// destructor's "~Class"), or as hand-written guards do, "Vela:
// Class::function: ...". The program's figures, "stats: " and "login: zone
// ", which the tests, the documents and the start benchmark read, name no
// function and are no guards. Matched by hand, not by regular expressions:
// a client's log has tens of thousands of lines, which the library's
// expressions took seconds to search in the sanitized tests.
inline std::vector<std::string> faultLines(const std::string& logged)
{
    std::vector<std::string> faults;
    const std::string_view text = logged;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        const size_t end = newline == std::string_view::npos ? text.size() : newline;
        const std::string_view line = text.substr(start, end - start);
        if (fault_lines::isGuard(line) || fault_lines::isFault(line)) {
            faults.emplace_back(line);
        }
        start = end + 1;
    }
    return faults;
}

}  // namespace vela::test
