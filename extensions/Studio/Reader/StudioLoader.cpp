/*
 * Opens a binary scene held in memory and gives access to its tree of nodes. ReadStudioBinBuff
 * locates or inflates the body behind the header, and validate then walks the whole tree once. The
 * nodes hold offsets and indices instead of pointers, so their accessors take the loader and add
 * its section addresses. Those accessors check no bounds themselves and depend on a successful
 * load. The header, and the body too when it is stored uncompressed, point into the caller's
 * buffer, which must outlive every use of the loader and its nodes.
 */
#include "Reader/StudioLoader.h"

#include "platform/VLCommon.h"

#include <zlib.h>

#include <cstring>

namespace vela {
namespace extension {

namespace {

const size_t kHeaderSize = 88;
const size_t kObjectDescSize = 12;
const size_t kAttribDescSize = 8;
const size_t kNodeSize = 16;
// Deeper trees are refused; no export nests near this far.
const int kMaxDepth = 256;
// zlib inflates at most about 1032 bytes from one; a larger declared body is
// a lie, and no export comes near the cap.
const uint64_t kMaxInflateRatio = 1032;
const uint32_t kMaxBodySize = 256u << 20;

// Copied byte by byte because an offset from the file need not be aligned for a uint32_t. The
// value is taken in the machine's own byte order.
uint32_t u32At(const unsigned char* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

int16_t i16At(const unsigned char* bytes)
{
    int16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool isBooleanType(int type)
{
    return type == kStudioFalse || type == kStudioTrue;
}

// A boolean is false when its text begins with '0', whatever was declared.
int booleanByText(const char* text)
{
    return text[0] == '0' ? kStudioFalse : kStudioTrue;
}

}  // namespace

// The header fields sit at fixed byte positions; the last one, at 84, ends exactly at kHeaderSize.
// The section offsets among them count from the start of the body, not of the file.
uint32_t stExpStudioFileHeader::bodySize() const
{
    return u32At(bytes + 64);
}
uint32_t stExpStudioFileHeader::compressedSize() const
{
    return u32At(bytes + 68);
}
uint32_t stExpStudioFileHeader::attribDescOffset() const
{
    return u32At(bytes + 76);
}
uint32_t stExpStudioFileHeader::nodeOffset() const
{
    return u32At(bytes + 80);
}
uint32_t stExpStudioFileHeader::stringOffset() const
{
    return u32At(bytes + 84);
}

const char* stExpStudioObjectDesc::GetName(const StudioLoader* loader) const
{
    return loader->GetMemoryAddr_String() + u32At(bytes + 4);
}

const stExpStudioAttribDesc* stExpStudioObjectDesc::GetAttribDescArray(const StudioLoader* loader) const
{
    return reinterpret_cast<const stExpStudioAttribDesc*>(loader->GetMemoryAddr_AttribDesc() + u32At(bytes + 8));
}

const char* stExpStudioAttribDesc::GetName(const StudioLoader* loader) const
{
    return loader->GetMemoryAddr_String() + u32At(bytes + 4);
}

// The signs of the two indices decide what a node is. Both non-negative: a member typed and named
// by an object description. Only the object index: an object. Only the attribute index: an inline
// member carrying its own type and name. Neither: an array.
int16_t stExpStudioNode::objectIndex() const
{
    return i16At(bytes);
}
int16_t stExpStudioNode::attribIndex() const
{
    return i16At(bytes + 2);
}

int stExpStudioNode::GetType(const StudioLoader* loader) const
{
    const int16_t object = objectIndex();
    const int16_t attrib = attribIndex();
    int type;
    if (object >= 0 && attrib >= 0) {
        const stExpStudioAttribDesc& desc =
            loader->GetStudioObjectDescArray()[object].GetAttribDescArray(loader)[attrib];
        // Types are stored as letters counted from 'N', so 'N' is 0 and 'P' is 2.
        type = desc.typeLetter() - 'N';
    } else if (object >= 0) {
        return kStudioObject;
    } else if (attrib >= 0) {
        type = bytes[4];
    } else {
        return kStudioArray;
    }
    // GetValue works out the declared type by itself instead of calling GetType, which would
    // recurse without end here.
    return isBooleanType(type) ? booleanByText(GetValue(loader)) : type;
}

const char* stExpStudioNode::GetName(const StudioLoader* loader) const
{
    const int16_t object = objectIndex();
    const int16_t attrib = attribIndex();
    if (object >= 0 && attrib >= 0) {
        return loader->GetStudioObjectDescArray()[object].GetAttribDescArray(loader)[attrib].GetName(loader);
    }
    if (object >= 0) {
        const char* value = GetValue(loader);
        // An object's own text is its name; when that is empty, the name of its description stands
        // in.
        return value[0] != '\0' ? value : loader->GetStudioObjectDescArray()[object].GetName(loader);
    }
    if (attrib >= 0) {
        return loader->GetMemoryAddr_String() + u32At(bytes + 12);
    }
    return GetValue(loader);
}

const char* stExpStudioNode::GetValue(const StudioLoader* loader) const
{
    const char* text = loader->GetMemoryAddr_String() + u32At(bytes + 8);
    const int16_t object = objectIndex();
    const int16_t attrib = attribIndex();
    bool declaredString = false;
    if (object >= 0 && attrib >= 0) {
        const stExpStudioAttribDesc& desc =
            loader->GetStudioObjectDescArray()[object].GetAttribDescArray(loader)[attrib];
        declaredString = desc.typeLetter() == 'N' + kStudioString;
    } else if (object < 0 && attrib >= 0) {
        declaredString = bytes[4] == kStudioString;
    }
    // A declared string whose text is "null" reads as empty. Other nodes keep the text as it
    // stands.
    return declaredString && std::strcmp(text, "null") == 0 ? "" : text;
}

// Byte 4 is the type in an inline member and the child count in every other node, so an inline
// member must answer 0 here.
int stExpStudioNode::GetChildNum() const
{
    return objectIndex() < 0 && attribIndex() >= 0 ? 0 : bytes[4];
}

const stExpStudioNode* stExpStudioNode::GetChildArray(const StudioLoader* loader) const
{
    // An inline member keeps its name's offset where a container keeps its
    // children's, and an empty container's offset is never checked.
    if (GetChildNum() == 0) {
        return nullptr;
    }
    return reinterpret_cast<const stExpStudioNode*>(loader->GetMemoryAddr_StudioNode() + u32At(bytes + 12));
}

StudioChildren stExpStudioNode::GetChildren(const StudioLoader* loader) const
{
    const stExpStudioNode* first = GetChildArray(loader);
    return {first, first ? GetChildNum() : 0};
}

const stExpStudioNode* stExpStudioNode::FindChild(const StudioLoader* loader, const char* name) const
{
    // With duplicate names the first child in file order wins.
    for (const stExpStudioNode& child : GetChildren(loader)) {
        if (std::strcmp(child.GetName(loader), name) == 0) {
            return &child;
        }
    }
    return nullptr;
}

const stExpStudioObjectDesc* StudioLoader::GetStudioObjectDescArray() const
{
    return reinterpret_cast<const stExpStudioObjectDesc*>(body);
}

const unsigned char* StudioLoader::GetMemoryAddr_AttribDesc() const
{
    return body + header->attribDescOffset();
}
const unsigned char* StudioLoader::GetMemoryAddr_StudioNode() const
{
    return body + header->nodeOffset();
}
const char* StudioLoader::GetMemoryAddr_String() const
{
    return reinterpret_cast<const char*>(body + header->stringOffset());
}

bool StudioLoader::ReadStudioBinBuff(const char* data, size_t size)
{
    // A loader that already holds a body reports success without looking at the new data.
    if (body != nullptr) {
        return true;
    }
    VL_RETURN_FALSE_IF(data == nullptr || size < kHeaderSize, "%zu bytes hold no header", data ? size : 0);
    header = reinterpret_cast<const stExpStudioFileHeader*>(data);
    const unsigned char* start = reinterpret_cast<const unsigned char*>(data) + kHeaderSize;
    const size_t available = size - kHeaderSize;
    const uint32_t declared = header->bodySize();
    const uint32_t compressed = header->compressedSize();
    bool ok = true;
    // A compressed size of 0 marks a body stored as it is, directly behind the header.
    if (compressed == 0) {
        ok = declared <= available;
        if (!ok) {
            VLLog("StudioLoader: body of %u bytes, file holds %zu", declared, available);
        }
        body = start;
    } else if (compressed > available) {
        VLLog("StudioLoader: compressed body of %u bytes, file holds %zu", compressed, available);
        ok = false;
    } else if (declared > kMaxBodySize || declared > uint64_t(compressed) * kMaxInflateRatio + 64) {
        VLLog("StudioLoader: %u compressed bytes cannot inflate to %u", compressed, declared);
        ok = false;
    } else {
        // The size limits are tested before this allocation, so a false header cannot demand a
        // huge one. Ten compressed bytes may declare at most 10 * 1032 + 64 = 10384 bytes.
        inflated.resize(declared);
        uLongf length = declared;
        const int result = uncompress(inflated.data(), &length, start, compressed);
        // uncompress changes length to the bytes actually written; a shorter result is refused
        // because the offsets are checked against the declared size.
        ok = result == Z_OK && length == declared;
        if (!ok) {
            VLLog("StudioLoader: body does not inflate to %u bytes (zlib %d, %lu bytes)", declared, result,
                  static_cast<unsigned long>(length));
        }
        body = inflated.data();
    }
    // Set before validate, which measures every offset against it.
    bodySize = declared;
    if (ok && !validate()) {
        ok = false;
    }
    if (!ok) {
        // A failed load returns to the unloaded state, so a later call can try again. The swap
        // releases the buffer's memory, which clear() would keep.
        header = nullptr;
        body = nullptr;
        bodySize = 0;
        root = nullptr;
        std::vector<unsigned char>().swap(inflated);
        return false;
    }
    root = reinterpret_cast<const stExpStudioNode*>(GetMemoryAddr_StudioNode());
    return true;
}

// Relies on validate having placed the string section inside the body, or the subtraction would
// wrap. In a section of 20 bytes offset 20 is refused, and offset 19 passes only if that byte is
// the terminating zero.
bool StudioLoader::validString(uint32_t offset) const
{
    const size_t pool = header->stringOffset();
    if (offset >= bodySize - pool) {
        return false;
    }
    const unsigned char* text = body + pool + offset;
    return std::memchr(text, 0, bodySize - pool - offset) != nullptr;
}

// Called only for nodes with a non-negative object index, so the cast to size_t keeps the value. A
// body of 24 bytes has room for descriptions 0 and 1.
bool StudioLoader::validShape(const stExpStudioNode* node) const
{
    const size_t object = static_cast<size_t>(node->objectIndex());
    if ((object + 1) * kObjectDescSize > bodySize) {
        return false;
    }
    const stExpStudioObjectDesc& desc = GetStudioObjectDescArray()[object];
    if (!validString(u32At(desc.bytes + 4))) {
        return false;
    }
    if (node->attribIndex() < 0) {
        return true;
    }
    // Summed in 64 bits, since two large 32-bit offsets could wrap round to a small position.
    const uint64_t at = uint64_t(header->attribDescOffset()) + u32At(desc.bytes + 8) +
                        static_cast<uint64_t>(node->attribIndex()) * kAttribDescSize;
    if (at + kAttribDescSize > bodySize) {
        return false;
    }
    const stExpStudioAttribDesc* member = reinterpret_cast<const stExpStudioAttribDesc*>(body + at);
    const char letter = member->typeLetter();
    // The letter range keeps GetType within the known types.
    return letter >= 'N' && letter <= 'N' + kStudioNumber && validString(u32At(member->bytes + 4));
}

// Checks a node before its children are followed. The budget is shared by the whole recursion and
// tested before it is decremented, so it cannot wrap below zero.
bool StudioLoader::validNode(const stExpStudioNode* node, int depth, size_t& budget) const
{
    if (depth > kMaxDepth || budget == 0) {
        return false;
    }
    --budget;
    if (!validString(u32At(node->bytes + 8))) {
        return false;
    }
    if (node->objectIndex() >= 0) {
        if (!validShape(node)) {
            return false;
        }
    } else if (node->attribIndex() >= 0) {
        // An inline member is a leaf: its field at 12 is a name offset and must not be followed as
        // children.
        return node->bytes[4] <= kStudioNumber && validString(u32At(node->bytes + 12));
    }
    const size_t count = node->GetChildNum();
    if (count == 0) {
        return true;
    }
    const uint64_t first = u32At(node->bytes + 12);
    const uint64_t area = bodySize - header->nodeOffset();
    // With 64 bytes of nodes and children starting at 32, two children end at 64 and fit; a third
    // would end at 80.
    if (first + count * kNodeSize > area) {
        return false;
    }
    for (const stExpStudioNode& child : node->GetChildren(this)) {
        if (!validNode(&child, depth + 1, budget)) {
            return false;
        }
    }
    return true;
}

bool StudioLoader::validate() const
{
    const uint32_t nodes = header->nodeOffset();
    const uint32_t strings = header->stringOffset();
    // These tests come before any node is read. They leave room for at least the root and keep the
    // later subtractions from the body size from wrapping.
    VL_RETURN_FALSE_IF(header->attribDescOffset() > bodySize || strings >= bodySize || nodes > bodySize ||
                           bodySize - nodes < kNodeSize,
                       "section offsets run past the body of %zu bytes", bodySize);
    // Each node is visited once in a tree, so more visits than nodes means a loop.
    size_t budget = (bodySize - nodes) / kNodeSize;
    VL_RETURN_FALSE_IF(!validNode(reinterpret_cast<const stExpStudioNode*>(body + nodes), 0, budget),
                       "a node, index, child range or text lies outside the body");
    return true;
}

}  // namespace extension
}  // namespace vela
