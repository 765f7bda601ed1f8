#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vela {
namespace extension {

class StudioLoader;

// JSON type numbers of the binary export; a type letter is the number plus 'N'.
enum StudioValueType {
    kStudioNull,
    kStudioFalse,
    kStudioTrue,
    kStudioObject,
    kStudioArray,
    kStudioString,
    kStudioNumber
};

// The header of a binary export, at file offset 0 (88 bytes, little-endian).
struct stExpStudioFileHeader {
    unsigned char bytes[88];
    uint32_t bodySize() const;
    uint32_t compressedSize() const;
    uint32_t attribDescOffset() const;
    uint32_t nodeOffset() const;
    uint32_t stringOffset() const;
};

// An object shape: 12 bytes of the object descriptor table.
struct stExpStudioObjectDesc {
    unsigned char bytes[12];
    const char* GetName(const StudioLoader* loader) const;
    const struct stExpStudioAttribDesc* GetAttribDescArray(const StudioLoader* loader) const;
};

// A member of a shape: 8 bytes of the attribute descriptor table.
struct stExpStudioAttribDesc {
    unsigned char bytes[8];
    char typeLetter() const { return static_cast<char>(bytes[0]); }
    const char* GetName(const StudioLoader* loader) const;
};

struct StudioChildren;

// One 16-byte node of the tree; a view over the body that owns nothing.
struct stExpStudioNode {
    unsigned char bytes[16];
    int16_t objectIndex() const;
    int16_t attribIndex() const;

    int GetType(const StudioLoader* loader) const;
    const char* GetName(const StudioLoader* loader) const;
    // The value text; a string member stored as "null" reads as "".
    const char* GetValue(const StudioLoader* loader) const;
    // Children of an object or array (none for a member with inline name).
    int GetChildNum() const;
    // Null for a node without children.
    const stExpStudioNode* GetChildArray(const StudioLoader* loader) const;
    // The children in file order; none for a node without children.
    StudioChildren GetChildren(const StudioLoader* loader) const;
    // The first child named name, or null.
    const stExpStudioNode* FindChild(const StudioLoader* loader, const char* name) const;
};

// The children of a node as a range: for (const stExpStudioNode& child : node.GetChildren(loader)).
struct StudioChildren {
    const stExpStudioNode* first = nullptr;
    int count = 0;
    const stExpStudioNode* begin() const { return first; }
    const stExpStudioNode* end() const { return first + count; }
};

// A binary export held in memory: a fixed header, then a body (stored or
// zlib-compressed) of object shapes, a node tree and a string pool.
// ReadStudioBinBuff checks the whole file before use (header against the
// size, the inflated length, every offset, index, child range and text), so
// the getters never leave the body; a file that fails gives false, a log
// line, and leaves the loader empty. Reading never writes into the data.
//
// Threads: a loader and the data under it belong to the thread that reads them.
class StudioLoader {
public:
    StudioLoader() = default;
    StudioLoader(const StudioLoader&) = delete;
    StudioLoader& operator=(const StudioLoader&) = delete;

    // A loader reads one file: once it holds one, further calls return true
    // and change nothing. The caller keeps data alive while it reads nodes.
    bool ReadStudioBinBuff(const char* data, size_t size);

    const stExpStudioNode* GetRootStudioNode() const { return root; }
    const stExpStudioFileHeader* GetFileHeader() const { return header; }
    const stExpStudioObjectDesc* GetStudioObjectDescArray() const;
    const unsigned char* GetMemoryAddr_AttribDesc() const;
    const unsigned char* GetMemoryAddr_StudioNode() const;
    const char* GetMemoryAddr_String() const;

private:
    bool validate() const;
    bool validString(uint32_t offset) const;
    bool validNode(const stExpStudioNode* node, int depth, size_t& budget) const;
    // The node's shape, and its member when it has one, lie in the body.
    bool validShape(const stExpStudioNode* node) const;

    const stExpStudioFileHeader* header = nullptr;
    const stExpStudioNode* root = nullptr;
    const unsigned char* body = nullptr;
    size_t bodySize = 0;
    std::vector<unsigned char> inflated;  // the body when it came compressed
};

}  // namespace extension
}  // namespace vela
