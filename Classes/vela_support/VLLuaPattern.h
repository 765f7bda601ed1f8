#pragma once

#include <cstddef>

namespace vela {

// The interpreter's string patterns, matched with a bound on the work. The
// interpreter's own matcher turns hooks off while it runs, so a pattern that
// backtracks without end would never meet the instruction budget; this one
// counts its steps and stops at a limit. It follows the interpreter's
// semantics, down to the pattern ending at its first zero byte.
//
// One matcher serves one call of a string function: the step count adds up
// over every match() it makes. It holds no resources, so a script error may
// unwind past it.
class VLLuaPattern {
public:
    static constexpr int kMaxCaptures = 32;
    // A capture's length while it is open, and for a position capture.
    static constexpr std::ptrdiff_t kUnfinished = -1;
    static constexpr std::ptrdiff_t kPosition = -2;

    struct Capture {
        const char* init;
        std::ptrdiff_t length;
    };

    VLLuaPattern(const char* source, size_t sourceLength, const char* pattern, size_t patternLength, long stepLimit);

    // Matches the pattern from p (inside the pattern) at s (inside the
    // source): the end of the match, or null when there is none or the match
    // stopped, which error() or ranOut() then tell.
    const char* match(const char* s, const char* p);

    // The malformed pattern's message, or null.
    const char* error() const { return failure; }
    bool ranOut() const { return stepsUsed > stepLimit; }
    long steps() const { return stepsUsed; }

    int captureCount() const { return level; }
    const Capture& capture(int index) const { return captures[index]; }
    const char* sourceBegin() const { return source; }
    const char* sourceEnd() const { return sourceLast; }

private:
    struct Stop {};

    const char* doMatch(const char* s, const char* p);
    const char* classEnd(const char* p);
    bool singleMatch(unsigned char c, const char* p, const char* ep) const;
    bool matchBracket(unsigned char c, const char* p, const char* ec) const;
    const char* matchBalance(const char* s, const char* p);
    const char* maxExpand(const char* s, const char* p, const char* ep);
    const char* minExpand(const char* s, const char* p, const char* ep);
    const char* startCapture(const char* s, const char* p, std::ptrdiff_t what);
    const char* endCapture(const char* s, const char* p);
    const char* matchCapture(const char* s, int digit);
    int captureToClose();
    // The pattern's byte at q, or zero past its end.
    char at(const char* q) const { return q < patternEnd ? *q : '\0'; }
    void step();
    [[noreturn]] void fail(const char* message);

    const char* source;
    const char* sourceLast;
    const char* patternEnd;
    long stepLimit;
    long stepsUsed = 0;
    const char* failure = nullptr;
    int level = 0;
    Capture captures[kMaxCaptures];
};

}  // namespace vela
