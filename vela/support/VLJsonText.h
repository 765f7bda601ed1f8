#pragma once

#include <rapidjson/document.h>

#include <cstddef>

// The one way the program parses JSON text: without recursion, so that deep
// nesting cannot exhaust the stack, and refusing text nested deeper than
// kMaxJsonDepth with a log line, so that no later walk over the document has
// to expect it. Shipped files nest a few dozen levels.
namespace vela::json {

constexpr int kMaxJsonDepth = 4096;

// The deepest nesting of arrays and objects in the text (strings skipped),
// counted up to limit + 1 at most.
int nestingDepth(const char* text, size_t size, int limit = kMaxJsonDepth);

// Parses size bytes of text into document. False when the text does not
// parse (the caller reports that) or nests too deep: that says so in a log
// line naming `what`, and the document then reports a parse error too.
bool parse(rapidjson::Document& document, const char* text, size_t size, const char* what);

// The same in place: text holds size bytes and a terminating NUL, and the
// document's strings point into it.
bool parseInsitu(rapidjson::Document& document, char* text, size_t size, const char* what);

}  // namespace vela::json
