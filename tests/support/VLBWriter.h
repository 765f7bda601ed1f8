/*
 * Turns node and timeline records into the bytes of one document, held in memory. VLBDocument
 * writes the node tree and the sequences into buffers of their own first, because writing them is
 * what fills the string table, and then puts the header with the finished table in front. Payloads
 * are closures that get both the document, to turn strings into table indices, and the buffer to
 * write to. Type codes and payload writers are paired by the caller and copied as given, so a test
 * has to choose ones that belong together.
 */
#pragma once

// Writes VLB documents for the reader's tests: the bit-coded primitives
// (VLBBits) and whole documents (VLBDocument) built from node records with
// their animated and regular properties, a string table kept as they are
// written, and sequences with callback and sound channels.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vela::test {

// The primitive encodings: gamma-coded integers read from bit 0 upward and
// aligned to a byte afterwards, raw bytes, typed floats, 16-bit-length strings.
class VLBBits {
public:
    void bit(bool value)
    {
        // Bits fill a byte from its lowest bit upward. A count of 0 means the last byte is full or
        // closed, so the next bit has to open a new one.
        if (used == 0) {
            out.push_back(0);
        }
        if (value) {
            out.back() = static_cast<char>(out.back() | (1 << used));
        }
        used = (used + 1) % 8;
    }
    // The unused high bits of the last byte stay zero, as bit() opens bytes with 0. On an aligned
    // buffer this changes nothing.
    void align() { used = 0; }

    // The gamma code of c >= 1: n zeros, a one, then the n bits of c below its top bit. 0 has no code
    // (the search for its top bit would not end): it throws, which fails the test that wrote it.
    void gamma(uint64_t code)
    {
        if (code == 0) {
            throw std::invalid_argument("VLBBits::gamma: 0 has no code");
        }
        // Finds the highest set bit; code is not 0 here, so the loop ends. For code 5 (binary 101)
        // top is 2 and the bits written are 0, 0, 1, 0, 1, which from bit 0 upward make the byte
        // 0x14.
        int top = 63;
        while (!(code >> top)) {
            --top;
        }
        for (int i = 0; i < top; ++i) {
            bit(false);
        }
        bit(true);
        for (int i = top - 1; i >= 0; --i) {
            bit((code >> i) & 1);
        }
        align();
    }
    VLBBits& uint(uint64_t value)
    {
        // Shifted by one because 0 has no gamma code: 0 is written as code 1 (byte 0x01) and 4 as
        // code 5. The largest 64-bit value would wrap to 0 and throw.
        gamma(value + 1);
        return *this;
    }
    VLBBits& sint(int64_t value)
    {
        // Interleaves the signs so that small magnitudes stay short: 0, -1, 1, -2 become codes 1,
        // 2, 3, 4. Values from 0 up take the odd codes, negative ones the even codes.
        gamma(value >= 0 ? 2 * static_cast<uint64_t>(value) + 1 : 2 * static_cast<uint64_t>(-value));
        return *this;
    }
    VLBBits& byte(uint8_t value)
    {
        align();
        out.push_back(static_cast<char>(value));
        return *this;
    }
    VLBBits& flag(bool value) { return byte(value ? 1 : 0); }
    // Type 0 to 3 for the constants it names, else type 5 and the little-endian bits.
    VLBBits& real(float value)
    {
        // -0.0f compares equal to 0.0f, so the sign is tested as well; negative zero goes out as
        // raw bits and keeps its sign.
        if (value == 0.0f && !std::signbit(value)) {
            return byte(0);
        }
        if (value == 1.0f) {
            return byte(1);
        }
        if (value == -1.0f) {
            return byte(2);
        }
        if (value == 0.5f) {
            return byte(3);
        }
        return rawReal(5, value);
    }
    // Writes the type as given, without looking at the value, so a test can also spell a constant
    // such as 1.0f in the long form. Shifting the word makes the bytes little-endian on any host.
    VLBBits& rawReal(uint8_t type, float value)
    {
        byte(type);
        uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((word >> (8 * i)) & 0xff));
        }
        return *this;
    }
    VLBBits& text(const std::string& value)
    {
        // The length goes high byte first, unlike the float bits, and counts bytes, not
        // characters. It has to fit in 16 bits; no terminator follows.
        byte(static_cast<uint8_t>(value.size() >> 8));
        byte(static_cast<uint8_t>(value.size() & 0xff));
        out += value;
        return *this;
    }
    VLBBits& append(const std::string& bytes)
    {
        align();
        out += bytes;
        return *this;
    }

    const std::string& bytes() const { return out; }

private:
    std::string out;
    // Bits taken in the last byte of `out`, 0 to 7.
    int used = 0;
};

class VLBDocument;
// Writes one value into the document's body (string refs go through the document).
using VLBValueWriter = std::function<void(VLBDocument&, VLBBits&)>;

// `option` is written only for easings 2 to 7 and ignored otherwise. `value` may be left empty,
// and then the key has no payload.
struct VLBKey {
    float time;
    unsigned easing;
    float option;
    VLBValueWriter value;
};

struct VLBAnimated {
    std::string name;
    unsigned type;
    std::vector<VLBKey> keys;
};

// Unlike a key's, this `value` has to be set: it is called without a test, and an empty
// std::function throws.
struct VLBProp {
    unsigned type;
    std::string name;
    VLBValueWriter value;
    uint8_t platform = 0;
};

// `member` is written only when `assignment` is not 0, and `controller` only in a document made
// with jsControlled. `animated` is keyed by sequence id, and the map writes the sequences in
// ascending id order whatever order the test added them in.
struct VLBNode {
    std::string className;
    std::vector<VLBProp> properties = {};
    std::vector<VLBNode> children = {};
    unsigned assignment = 0;
    std::string member = {};
    std::vector<VLBProp> custom = {};
    std::map<unsigned, std::vector<VLBAnimated>> animated = {};
    std::string controller = {};
};

struct VLBCallbackKey {
    float time;
    std::string selector;
    unsigned targetType;
};

struct VLBSoundKey {
    float time;
    std::string file;
    float pitch, pan, gain;
};

struct VLBTimeline {
    float duration;
    std::string name;
    unsigned id;
    int chained = -1;
    std::vector<VLBCallbackKey> callbacks = {};
    std::vector<VLBSoundKey> sounds = {};
};

class VLBDocument {
public:
    explicit VLBDocument(bool jsControlled = false, unsigned version = 5) : js(jsControlled), version(version) {}

    // The index of a string in the table, added on first use.
    unsigned ref(const std::string& text)
    {
        // Strings are only ever appended, so an index already written into a buffer stays right. A
        // linear search is enough for the few strings of a test.
        for (unsigned i = 0; i < strings.size(); ++i) {
            if (strings[i] == text) {
                return i;
            }
        }
        strings.push_back(text);
        return static_cast<unsigned>(strings.size() - 1);
    }

    void addSequence(const VLBTimeline& sequence) { sequences.push_back(sequence); }

    std::string bytes(const VLBNode& root, int autoPlay = -1)
    {
        // Body and timeline have to be complete before the head is started: both call ref(), and a
        // string added after the table was written would have an index beyond it. The output order
        // is head, timeline, body all the same.
        VLBBits body;
        writeNode(body, root);
        VLBBits timeline;
        timeline.uint(sequences.size());
        for (const VLBTimeline& sequence : sequences) {
            timeline.real(sequence.duration).uint(ref(sequence.name)).uint(sequence.id).sint(sequence.chained);
            timeline.uint(sequence.callbacks.size());
            for (const VLBCallbackKey& key : sequence.callbacks) {
                timeline.real(key.time).uint(ref(key.selector)).uint(key.targetType);
            }
            timeline.uint(sequence.sounds.size());
            for (const VLBSoundKey& key : sequence.sounds) {
                timeline.real(key.time).uint(ref(key.file)).real(key.pitch).real(key.pan).real(key.gain);
            }
        }
        timeline.sint(autoPlay);
        VLBBits head;
        head.append("ibcc").uint(version).flag(js);
        head.uint(strings.size());
        for (const std::string& text : strings) {
            head.text(text);
        }
        return head.bytes() + timeline.bytes() + body.bytes();
    }

private:
    void writeNode(VLBBits& out, const VLBNode& node)
    {
        out.uint(ref(node.className));
        if (js) {
            out.uint(ref(node.controller));
        }
        out.uint(node.assignment);
        if (node.assignment != 0) {
            out.uint(ref(node.member));
        }
        out.uint(node.animated.size());
        for (const auto& [sequenceId, properties] : node.animated) {
            out.uint(sequenceId).uint(properties.size());
            for (const VLBAnimated& property : properties) {
                out.uint(ref(property.name)).uint(property.type).uint(property.keys.size());
                for (const VLBKey& key : property.keys) {
                    out.real(key.time).uint(key.easing);
                    if (key.easing >= 2 && key.easing <= 7) {
                        out.real(key.option);
                    }
                    if (key.value) {
                        key.value(*this, out);
                    }
                }
            }
        }
        // Both counts come before either list, so the regular and the custom properties follow as
        // one run, regular ones first.
        out.uint(node.properties.size()).uint(node.custom.size());
        for (const std::vector<VLBProp>* list : {&node.properties, &node.custom}) {
            for (const VLBProp& property : *list) {
                out.uint(property.type).uint(ref(property.name)).byte(property.platform);
                property.value(*this, out);
            }
        }
        out.uint(node.children.size());
        for (const VLBNode& child : node.children) {
            writeNode(out, child);
        }
    }

    bool js;
    unsigned version;
    std::vector<std::string> strings;
    std::vector<VLBTimeline> sequences;
};

// Value writers for the property and keyframe payloads.
namespace vlb {
// The writers capture their arguments by value, since they run only when bytes() reaches the node,
// long after the arguments of the call that made them are gone.
inline VLBValueWriter xy(float x, float y)
{
    return [=](VLBDocument&, VLBBits& out) { out.real(x).real(y); };
}
inline VLBValueWriter xyType(float x, float y, unsigned type)
{
    return [=](VLBDocument&, VLBBits& out) { out.real(x).real(y).uint(type); };
}
inline VLBValueWriter real(float value)
{
    return [=](VLBDocument&, VLBBits& out) { out.real(value); };
}
inline VLBValueWriter realType(float value, unsigned type)
{
    return [=](VLBDocument&, VLBBits& out) { out.real(value).uint(type); };
}
inline VLBValueWriter sint(int value)
{
    return [=](VLBDocument&, VLBBits& out) { out.sint(value); };
}
inline VLBValueWriter check(bool value)
{
    return [=](VLBDocument&, VLBBits& out) { out.flag(value); };
}
inline VLBValueWriter byte(uint8_t value)
{
    return [=](VLBDocument&, VLBBits& out) { out.byte(value); };
}
inline VLBValueWriter color(uint8_t r, uint8_t g, uint8_t b)
{
    return [=](VLBDocument&, VLBBits& out) { out.byte(r).byte(g).byte(b); };
}
// One string ref (Text, String, FontTTF, FntFile, Texture, VLBFile).
inline VLBValueWriter str(const std::string& text)
{
    // The string enters the table when the writer runs, not when it is made, so a property that is
    // never written leaves no entry.
    return [=](VLBDocument& doc, VLBBits& out) { out.uint(doc.ref(text)); };
}
inline VLBValueWriter frame(const std::string& sheet, const std::string& file)
{
    return [=](VLBDocument& doc, VLBBits& out) { out.uint(doc.ref(sheet)).uint(doc.ref(file)); };
}
inline VLBValueWriter block(const std::string& selector, unsigned targetType)
{
    return [=](VLBDocument& doc, VLBBits& out) { out.uint(doc.ref(selector)).uint(targetType); };
}
inline VLBValueWriter controlBlock(const std::string& selector, unsigned targetType, unsigned events)
{
    return [=](VLBDocument& doc, VLBBits& out) { out.uint(doc.ref(selector)).uint(targetType).uint(events); };
}
}  // namespace vlb

}  // namespace vela::test
