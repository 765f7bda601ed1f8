#pragma once

#include <cstddef>

namespace vela {

class VLObject;

// Reads an XML property list in one pass over its bytes and makes each value
// as its element closes, with no document tree in between: a read holds the
// bytes and the values made so far, nothing more. The values are those
// VLPlist describes; the XML is checked as a whole (every element closed in
// order, markup complete) before anything is returned. Nesting deeper than
// kMaxDepth elements is refused, so that a hostile file cannot build a tree
// whose release would exhaust the stack.
class VLPlistReader {
public:
    static constexpr int kMaxDepth = 100;

    // The top value, a new <dict> or <array> as `kind` names, owned by the
    // caller; null and a log line when the bytes are not such a list.
    static VLObject* read(const char* bytes, size_t length, const char* kind);
};

}  // namespace vela
