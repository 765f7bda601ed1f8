/*
 * Matches Lua string patterns by recursive backtracking under a step limit. A pass over the
 * pattern handles simple items in a loop and recurses where an alternative may have to be tried
 * later: after a capture opens or closes, and for each count a repetition tries. A null result
 * means "no match here" and sends the caller to its next alternative. A malformed pattern or a
 * spent limit instead throws a private exception that leaves all levels at once and is caught at
 * the public entry.
 */
#include "vela_support/VLLuaPattern.h"

#include <cctype>
#include <cstring>
#include <type_traits>

namespace vela {

static_assert(std::is_trivially_destructible_v<VLLuaPattern>, "a script error may unwind past a matcher");

namespace {

constexpr char kEscape = '%';

// An upper-case letter inverts its class: for "%D" and 'x' the digit test is false and the result
// true. A character that names no class returns early without inversion, so "%." matches just a
// dot.
bool matchClass(unsigned char c, unsigned char cl)
{
    bool result = false;
    switch (std::tolower(cl)) {
    case 'a':
        result = std::isalpha(c);
        break;
    case 'c':
        result = std::iscntrl(c);
        break;
    case 'd':
        result = std::isdigit(c);
        break;
    case 'l':
        result = std::islower(c);
        break;
    case 'p':
        result = std::ispunct(c);
        break;
    case 's':
        result = std::isspace(c);
        break;
    case 'u':
        result = std::isupper(c);
        break;
    case 'w':
        result = std::isalnum(c);
        break;
    case 'x':
        result = std::isxdigit(c);
        break;
    case 'z':
        result = c == 0;
        break;
    default:
        return cl == c;
    }
    return std::isupper(cl) ? !result : result;
}

}  // namespace

VLLuaPattern::VLLuaPattern(const char* source, size_t sourceLength, const char* pattern, size_t patternLength,
                           long stepLimit)
    : source(source),
      sourceLast(source + sourceLength),
      patternEnd(pattern + strnlen(pattern, patternLength)),
      stepLimit(stepLimit),
      captures{}
{}

const char* VLLuaPattern::match(const char* s, const char* p)
{
    // Captures start afresh with each attempt, but the step count and a failure persist: once
    // stopped, the matcher returns null on every later call.
    level = 0;
    if (failure || ranOut()) {
        return nullptr;
    }
    try {
        return doMatch(s, p);
    } catch (const Stop&) {
        return nullptr;
    }
}

void VLLuaPattern::step()
{
    // With a limit of 3 the fourth step throws. The count stays above the limit, which is how
    // ranOut() tells this stop from a plain mismatch.
    if (++stepsUsed > stepLimit) {
        throw Stop{};
    }
}

void VLLuaPattern::fail(const char* message)
{
    // The pointer is stored, not copied, so the message must outlive the matcher; string literals
    // do.
    failure = message;
    throw Stop{};
}

const char* VLLuaPattern::doMatch(const char* s, const char* p)
{
    for (;;) {
        step();
        if (p >= patternEnd) {
            return s;
        }
        switch (*p) {
        case '(':
            // "()" records a position and skips both characters; any other '(' opens a capture
            // that a later ')' closes.
            return at(p + 1) == ')' ? startCapture(s, p + 2, kPosition) : startCapture(s, p + 1, kUnfinished);
        case ')':
            return endCapture(s, p + 1);
        case '$':
            // '$' is an anchor only as the pattern's last character; elsewhere it falls through
            // and matches itself.
            if (p + 1 == patternEnd) {
                return s == sourceLast ? s : nullptr;
            }
            break;
        case kEscape:
            if (at(p + 1) == 'b') {
                s = matchBalance(s, p + 2);
                if (!s) {
                    return nullptr;
                }
                // Skips '%', 'b' and the two delimiters.
                p += 4;
                continue;
            }
            if (at(p + 1) == 'f') {
                p += 2;
                if (at(p) != '[') {
                    fail("missing '[' after '%f' in pattern");
                }
                const char* ep = classEnd(p);
                // The frontier test consumes no text. Both ends of the source count as a zero
                // byte, so "%f[%w]" matches before a word that starts the source.
                const unsigned char previous = s == source ? 0 : static_cast<unsigned char>(s[-1]);
                const unsigned char current = s < sourceLast ? static_cast<unsigned char>(*s) : 0;
                if (matchBracket(previous, p, ep - 1) || !matchBracket(current, p, ep - 1)) {
                    return nullptr;
                }
                p = ep;
                continue;
            }
            if (std::isdigit(static_cast<unsigned char>(at(p + 1)))) {
                s = matchCapture(s, at(p + 1));
                if (!s) {
                    return nullptr;
                }
                p += 2;
                continue;
            }
            break;
        default:
            break;
        }
        // A single character class and what repeats it.
        const char* ep = classEnd(p);
        // At the end of the source nothing matches, yet the pass goes on, because '?', '*' and '-'
        // accept zero repetitions.
        const bool matched = s < sourceLast && singleMatch(static_cast<unsigned char>(*s), p, ep);
        switch (at(ep)) {
        case '?':
            // The character is taken first; if the rest then fails, the loop goes on from the same
            // s without it.
            if (matched) {
                if (const char* end = doMatch(s + 1, ep + 1)) {
                    return end;
                }
            }
            p = ep + 1;
            continue;
        case '*':
            return maxExpand(s, p, ep);
        case '+':
            return matched ? maxExpand(s + 1, p, ep) : nullptr;
        case '-':
            return minExpand(s, p, ep);
        default:
            if (!matched) {
                return nullptr;
            }
            ++s;
            p = ep;
        }
    }
}

// Returns the position just past one class, where a repetition sign may stand: for "[a-z]*" that
// is the '*'.
const char* VLLuaPattern::classEnd(const char* p)
{
    const char c = at(p++);
    if (c == kEscape) {
        if (p >= patternEnd) {
            fail("malformed pattern (ends with '%')");
        }
        return p + 1;
    }
    if (c == '[') {
        if (at(p) == '^') {
            ++p;
        }
        // The first character of the set is one even when it is ']'.
        do {
            if (p >= patternEnd) {
                fail("malformed pattern (missing ']')");
            }
            // An escaped character is skipped with its '%', so in "[%]]" the first ']' belongs to
            // the set and the second closes it.
            if (*(p++) == kEscape && p < patternEnd) {
                ++p;
            }
        } while (at(p) != ']');
        return p + 1;
    }
    return p;
}

bool VLLuaPattern::singleMatch(unsigned char c, const char* p, const char* ep) const
{
    switch (*p) {
    case '.':
        return true;
    case kEscape:
        return matchClass(c, static_cast<unsigned char>(at(p + 1)));
    case '[':
        return matchBracket(c, p, ep - 1);
    default:
        return static_cast<unsigned char>(*p) == c;
    }
}

// p is at '[' and ec at the closing ']'. For "[^0-9]" and '5', inSet becomes false, the range 0 to
// 9 contains the character, and the result is false.
bool VLLuaPattern::matchBracket(unsigned char c, const char* p, const char* ec) const
{
    bool inSet = true;
    if (at(p + 1) == '^') {
        inSet = false;
        ++p;
    }
    while (++p < ec) {
        if (*p == kEscape) {
            ++p;
            if (matchClass(c, static_cast<unsigned char>(*p))) {
                return inSet;
            }
        } else if (at(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p)) {
                return inSet;
            }
        } else if (static_cast<unsigned char>(*p) == c) {
            return inSet;
        }
    }
    return !inSet;
}

const char* VLLuaPattern::matchBalance(const char* s, const char* p)
{
    if (p + 1 >= patternEnd) {
        fail("unbalanced pattern");
    }
    if (s >= sourceLast || *s != *p) {
        return nullptr;
    }
    const char open = p[0];
    const char close = p[1];
    int depth = 1;
    while (++s < sourceLast) {
        // This loop consumes text without going through doMatch, so it has to count its own steps.
        step();
        // The closing character is tested first, so equal delimiters, as in "%b''", end at the
        // next one instead of nesting.
        if (*s == close) {
            if (--depth == 0) {
                return s + 1;
            }
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Takes as many as it can, then gives them back one by one. "a*ab" on "aaab" counts 3, fails to
// find "ab" there, and succeeds with 2. The count is signed so that the loop can end after trying
// zero.
const char* VLLuaPattern::maxExpand(const char* s, const char* p, const char* ep)
{
    std::ptrdiff_t count = 0;
    while (s + count < sourceLast && singleMatch(static_cast<unsigned char>(s[count]), p, ep)) {
        step();
        ++count;
    }
    for (; count >= 0; --count) {
        if (const char* end = doMatch(s + count, ep + 1)) {
            return end;
        }
    }
    return nullptr;
}

// Tries the rest of the pattern before taking another character, so "<.->" on "<a><b>" ends after
// "<a>". The steps are counted by doMatch, once or more per round.
const char* VLLuaPattern::minExpand(const char* s, const char* p, const char* ep)
{
    for (;;) {
        if (const char* end = doMatch(s, ep + 1)) {
            return end;
        }
        if (s < sourceLast && singleMatch(static_cast<unsigned char>(*s), p, ep)) {
            ++s;
        } else {
            return nullptr;
        }
    }
}

const char* VLLuaPattern::startCapture(const char* s, const char* p, std::ptrdiff_t what)
{
    if (level >= kMaxCaptures) {
        fail("too many captures");
    }
    captures[level] = {s, what};
    ++level;
    const char* end = doMatch(s, p);
    if (!end) {
        // Gives the slot back, so the caller's next alternative sees the captures as they were
        // before this one.
        --level;
    }
    return end;
}

const char* VLLuaPattern::endCapture(const char* s, const char* p)
{
    const int index = captureToClose();
    // Set before the rest is matched, since a later "%1" may already refer to this capture; a
    // failure reopens it.
    captures[index].length = s - captures[index].init;
    const char* end = doMatch(s, p);
    if (!end) {
        captures[index].length = kUnfinished;
    }
    return end;
}

int VLLuaPattern::captureToClose()
{
    // Searches from the innermost capture, passing over closed and position captures: in "((a)b)"
    // the first ')' closes index 1 and the second index 0.
    for (int index = level - 1; index >= 0; --index) {
        if (captures[index].length == kUnfinished) {
            return index;
        }
    }
    fail("invalid pattern capture");
}

const char* VLLuaPattern::matchCapture(const char* s, int digit)
{
    // '1' is index 0, so "%0" gives -1 and is rejected.
    const int index = digit - '1';
    if (index < 0 || index >= level || captures[index].length == kUnfinished) {
        fail("invalid capture index");
    }
    // A position capture's length of -2 becomes a huge unsigned value, so the size test fails and
    // the reference does not match.
    const auto length = static_cast<size_t>(captures[index].length);
    if (static_cast<size_t>(sourceLast - s) >= length && std::memcmp(captures[index].init, s, length) == 0) {
        return s + length;
    }
    return nullptr;
}

}  // namespace vela
