/*
 * Flattens a parsed JSON tree into tables that refer to each other by index or byte offset.
 * write() starts place() at the root; place() fills one node and hands containers to
 * placeChildren(), which reserves the children's nodes, records an object's shape and calls
 * place() for each child. Texts go through text(), which hands out pool offsets. The tables are
 * then joined as one body behind an 88-byte header. They are members that write() does not empty,
 * so take a fresh writer for each document.
 */
#pragma once

#include <rapidjson/document.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vela::test {

// Writes a JSON document as a binary export: a shape per object, 16-byte
// nodes with each node's children placed one after another, and a pool of
// texts; the body stored as it is or zlib-compressed.
class StudioBinaryWriter {
public:
    std::string write(const rapidjson::Value& root, bool compressed)
    {
        // Entered first, so that the empty text has offset 0.
        text("");
        nodes.resize(1);
        place(root, 0, -1, -1);
        std::vector<unsigned char> body;
        const uint32_t attribOffset = static_cast<uint32_t>(objects.size());
        body.insert(body.end(), objects.begin(), objects.end());
        body.insert(body.end(), attribs.begin(), attribs.end());
        const uint32_t nodeOffset = static_cast<uint32_t>(body.size());
        for (const Node& node : nodes) {
            body.insert(body.end(), node.bytes, node.bytes + 16);
        }
        const uint32_t stringOffset = static_cast<uint32_t>(body.size());
        body.insert(body.end(), pool.begin(), pool.end());

        // Offsets count from the start of the body, not of the file; header bytes not put here
        // stay zero. For {"a":1} the body is a 12-byte shape, an 8-byte attribute, two nodes and 5
        // bytes of text: attribOffset 12, nodeOffset 20, stringOffset 52, size 57.
        std::string file(88, '\0');
        put(file, 64, static_cast<uint32_t>(body.size()));
        put(file, 76, attribOffset);
        put(file, 80, nodeOffset);
        put(file, 84, stringOffset);
        if (!compressed) {
            file.append(body.begin(), body.end());
            return file;
        }
        // Goes in as the worst-case capacity and comes back as the packed size, so only that many
        // bytes are appended.
        uLongf length = compressBound(body.size());
        std::vector<unsigned char> packed(length);
        compress(packed.data(), &length, body.data(), body.size());
        put(file, 68, static_cast<uint32_t>(length));
        file.append(packed.begin(), packed.begin() + length);
        return file;
    }

    // Copies in the host's byte order; at + 4 must not pass the end of file.
    static void put(std::string& file, size_t at, uint32_t value) { std::memcpy(&file[at], &value, 4); }

private:
    // Bytes 0 and 2 hold the shape and attribute indices, 4 a child count or an element's type, 8
    // the value's text offset, 12 the first child's offset or an element's name.
    struct Node {
        unsigned char bytes[16] = {};
    };

    // Returns the pool offset of a NUL-terminated text; a repeated text is stored once and shares
    // its offset.
    uint32_t text(const std::string& value)
    {
        auto it = texts.find(value);
        if (it != texts.end()) {
            return it->second;
        }
        const uint32_t offset = static_cast<uint32_t>(pool.size());
        pool.insert(pool.end(), value.begin(), value.end());
        pool.push_back(0);
        texts[value] = offset;
        return offset;
    }

    // shapeOf() adds this to 'N': null gives 'N', a string 'S', a number 'T'.
    static int typeOf(const rapidjson::Value& value)
    {
        if (value.IsNull())
            return 0;
        if (value.IsFalse())
            return 1;
        if (value.IsTrue())
            return 2;
        if (value.IsObject())
            return 3;
        if (value.IsArray())
            return 4;
        if (value.IsString())
            return 5;
        return 6;
    }

    static std::string valueText(const rapidjson::Value& value)
    {
        if (value.IsString())
            return value.GetString();
        if (value.IsBool())
            return value.GetBool() ? "1" : "0";
        // Tested before IsNumber(), which accepts integers too. Those beyond int take the %.9g
        // path: 3000000000 becomes "3e+09".
        if (value.IsInt())
            return std::to_string(value.GetInt());
        if (value.IsNumber()) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.9g", value.GetDouble());
            return buffer;
        }
        return value.IsNull() ? "null" : "";
    }

    // One shape per object: its members' names and type letters.
    int16_t shapeOf(const rapidjson::Value& object)
    {
        const int16_t index = static_cast<int16_t>(objects.size() / 12);
        objects.resize(objects.size() + 12);
        const uint32_t name = text("");
        // A byte offset into attribs. The loop below appends all members before any child is
        // placed, so a nested object's entries cannot fall between them.
        const uint32_t first = static_cast<uint32_t>(attribs.size());
        std::memcpy(&objects[index * 12 + 4], &name, 4);
        std::memcpy(&objects[index * 12 + 8], &first, 4);
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
            unsigned char entry[8] = {};
            entry[0] = static_cast<unsigned char>('N' + typeOf(it->value));
            const uint32_t memberName = text(it->name.GetString());
            std::memcpy(entry + 4, &memberName, 4);
            attribs.insert(attribs.end(), entry, entry + 8);
        }
        return index;
    }

    static void setIndices(Node& node, int16_t object, int16_t attrib)
    {
        std::memcpy(node.bytes, &object, 2);
        std::memcpy(node.bytes + 2, &attrib, 2);
    }

    // Places the members or elements of value as the children of node at;
    // returns the shape of an object, -1 for an array.
    int16_t placeChildren(const rapidjson::Value& value, size_t at)
    {
        const bool object = value.IsObject();
        const size_t count = object ? value.MemberCount() : value.Size();
        // Siblings are reserved as one block before any is filled, so deeper nodes land behind
        // them. In {"a":[1,2],"b":3} the members are nodes 1 and 2 and the elements 3 and 4, so
        // node 1 stores offset 48.
        const size_t first = nodes.size();
        nodes.resize(first + count);
        // One byte: a container may have at most 255 children.
        nodes[at].bytes[4] = static_cast<unsigned char>(count);
        const uint32_t offset = static_cast<uint32_t>(first * 16);
        std::memcpy(nodes[at].bytes + 12, &offset, 4);
        if (!object) {
            for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
                place(value[i], first + i, -1, -1);
            }
            return -1;
        }
        const int16_t shape = shapeOf(value);
        int16_t i = 0;
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it, ++i) {
            place(it->value, first + i, shape, i);
        }
        return shape;
    }

    // A member (its parent's shape and its index given) or an array element.
    void place(const rapidjson::Value& value, size_t at, int16_t shape, int16_t attrib)
    {
        const uint32_t valueOffset = text(valueText(value));
        std::memcpy(nodes[at].bytes + 8, &valueOffset, 4);
        const bool container = value.IsObject() || value.IsArray();
        if (shape >= 0) {
            setIndices(nodes[at], shape, attrib);
            if (container) {
                // The returned shape is dropped: a member's node keeps its parent's shape and its
                // own index there.
                placeChildren(value, at);
            }
        } else if (container) {
            // Finished before nodes[at] is taken again, as placing children grows the vector and
            // may move its nodes.
            const int16_t own = placeChildren(value, at);
            setIndices(nodes[at], own, -1);
        } else {
            setIndices(nodes[at], -1, 0);
            // No attribute entry gives a plain element's type, so the node carries the number
            // itself, 5 for a string.
            nodes[at].bytes[4] = static_cast<unsigned char>(typeOf(value));
            const uint32_t name = text("");
            std::memcpy(nodes[at].bytes + 12, &name, 4);
        }
    }

    std::vector<unsigned char> objects;
    std::vector<unsigned char> attribs;
    std::vector<Node> nodes;
    std::vector<char> pool;
    std::map<std::string, uint32_t> texts;
};

}  // namespace vela::test
