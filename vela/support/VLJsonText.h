#pragma once

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <cstddef>

// The one way the program parses JSON text: refusing text nested deeper than
// kMaxJsonDepth with a log line, so that no later walk over the document has
// to expect it, and checking that depth during the parse itself, at no cost
// of a pass of its own. The parse does not recurse, so its stack stays the
// same at any depth (a recursive one measured no faster and takes 1.4 MB at
// the limit in a sanitizer build). Shipped files nest a few dozen levels.
namespace vela::json {

constexpr int kMaxJsonDepth = 4096;

// Parses size bytes of text into document. The result is an error when the
// text does not parse (the caller reports that, with the result's code and
// offset) or nests too deep: that says so in a log line naming `what`. On
// either error the document reports the parse error of an empty text.
rapidjson::ParseResult parse(rapidjson::Document& document, const char* text, size_t size, const char* what);

// The same in place: text holds size bytes and a terminating NUL, and the
// document's strings point into it.
rapidjson::ParseResult parseInsitu(rapidjson::Document& document, char* text, size_t size, const char* what);

// A document for one value of a longer text at a time: its values and its
// parse stack go on pools the caller owns and empties between values (see
// parseValueInsitu), so that a walk over many values takes no memory per value.
using PooledDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, rapidjson::MemoryPoolAllocator<>>;

// Parses the one value that starts at `text` (white space before it is
// passed over) in place into document with `reader` and stops after it; on
// success `text` moves past the value. `depth` levels open around the value
// count toward kMaxJsonDepth. One reader kept for a walk's values keeps its
// stack from one to the next. An error logs nothing: the caller reads the
// whole text again, which reports it.
rapidjson::ParseResult parseValueInsitu(rapidjson::Reader& reader, PooledDocument& document, char*& text, int depth);

}  // namespace vela::json
