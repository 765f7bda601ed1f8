/*
 * Checks the reader from single bit codes up to documents that embed other documents. The
 * primitive tests put raw bytes straight into a reader, while the others let the fixture's writer
 * build a document and compare the resulting nodes, managers and log text. Log lines go to stdout,
 * so a test captures stdout around the read whose message it wants. Loaders of the shared library
 * keep the custom properties of a read, and some tests look them up there afterwards. Tests that
 * need another loader, assigner or listener build a library and a reader of their own.
 */
#include "VLBReader/VLBReader.h"

#include "VLBFixtures.h"

#include "VLBReader/VLBFile.h"
#include "VLBReader/VLBInterfaces.h"
#include "VLBReader/VLBSequence.h"
#include "VLBReader/VLBValue.h"
#include "VLBReader/VLClassLoaders.h"
#include "VLBReader/VLNodeLoader.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vela::test {
namespace {

using extension::VLBReader;
using extension::VLData;

// Writes two digits and a space for a byte and cuts the last space, so the bytes 0xC0 0x14 give
// "C0 14". The loop variable is unsigned because a negative char would index in front of the
// digits.
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
        out += ' ';
    }
    return out.empty() ? out : out.substr(0, out.size() - 1);
}

// A reader positioned at the start of raw bytes (no header).
struct RawReader {
    explicit RawReader(const std::string& bytes)
        : data(new VLData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
    {
        // The creating reference is given up right after the hand-over, so the bytes then live by
        // the reader's hold on them and `data` must not be released again.
        reader.startReading(data, nullptr);
        data->release();
    }
    VLData* data;
    VLBReader reader;
};

TEST(VLBPrimitivesTest, IntegerCodesMatchTheByteExamplesBothWays)
{
    // An unsigned value n is stored as n + 1: as many zero bits as that number has digits after
    // its first, then the number from its highest bit down, filling each byte from the low bit.
    // For 5 the number is 6 = 110, giving the bits 0 0 1 1 0 and the byte 0C. For 100 it is 101 =
    // 1100101, which takes six zeros and spills into a second byte. Signed values are first folded
    // to 0, -1, 1, -2, 2 for the numbers 1, 2, 3, 4, 5.
    struct Case {
        bool isSigned;
        int value;
        const char* bytes;
    } cases[] = {
        {false, 0, "01"}, {false, 1, "02"}, {false, 2, "06"}, {false, 5, "0C"}, {false, 100, "C0 14"},
        {true, 0, "01"},  {true, -1, "02"}, {true, 1, "06"},  {true, -2, "04"}, {true, 2, "14"},
    };
    for (const Case& c : cases) {
        VLBBits bits;
        c.isSigned ? bits.sint(c.value) : bits.uint(static_cast<unsigned>(c.value));
        // Compared before the extra byte is added, so the expected text holds the code alone.
        EXPECT_EQ(hex(bits.bytes()), c.bytes) << c.value;
        // Followed by a byte: the reader must have moved to the next byte boundary.
        bits.byte(0xAB);
        RawReader raw(bits.bytes());
        EXPECT_EQ(raw.reader.readInt(c.isSigned), c.value) << c.bytes;
        EXPECT_EQ(raw.reader.readByte(), 0xAB);
        EXPECT_FALSE(raw.reader.hasFailed());
    }
}

TEST(VLBPrimitivesTest, FloatTypesStringsAndTheirBounds)
{
    // The first byte of a float selects its form: 0 to 3 stand for the constants 0, 1, -1 and 0.5,
    // and 4 announces a signed integer code. The byte 04 after it is such a code for -2. The reads
    // below must follow this order exactly, since nothing in the raw bytes marks where a value
    // starts.
    VLBBits bits;
    bits.byte(0).byte(1).byte(2).byte(3).byte(4).byte(0x04);  // constants, then sint -2
    bits.byte(7).rawReal(9, 3.25f);                           // a stray byte so the payload is unaligned
    bits.text("").text("abc");
    RawReader raw(bits.bytes());
    VLBReader& r = raw.reader;
    EXPECT_EQ(r.readFloat(), 0.0f);
    EXPECT_EQ(r.readFloat(), 1.0f);
    EXPECT_EQ(r.readFloat(), -1.0f);
    EXPECT_EQ(r.readFloat(), 0.5f);
    EXPECT_EQ(r.readFloat(), -2.0f);
    EXPECT_EQ(r.readByte(), 7);
    EXPECT_EQ(r.readFloat(), 3.25f);
    EXPECT_EQ(r.readUTF8(), "");
    EXPECT_EQ(r.readUTF8(), "abc");
    EXPECT_FALSE(r.hasFailed());
    // Past the end: zero, and the reader is marked failed.
    EXPECT_EQ(r.readByte(), 0);
    EXPECT_TRUE(r.hasFailed());
}

TEST(VLBPrimitivesTest, DamagedCodesFailInsteadOfReadingOn)
{
    // The lengths are given explicitly because the strings hold zero bytes, which would end a
    // plain literal. "ab" is a literal of its own because a and b are hex digits and would be
    // taken into the escape before them. C0 14 is the count 100 with no byte left after it, and 01
    // is the reference 0 into a table that has no strings.
    struct Case {
        const char* what;
        std::string bytes;
        int (*read)(VLBReader&);
    } cases[] = {
        {"33 zero bits", std::string("\0\0\0\0\x02\xff\xff\xff\xff\xff", 10),
         [](VLBReader& r) { return r.readInt(false); }},
        {"a code cut short", std::string("\x00", 1), [](VLBReader& r) { return r.readInt(false); }},
        {"a float payload cut short", std::string("\x05\x01\x02", 3),
         [](VLBReader& r) { return static_cast<int>(r.readFloat()); }},
        {"a string longer than the data",
         std::string("\x00\x09"
                     "ab",
                     4),
         [](VLBReader& r) { return static_cast<int>(r.readUTF8().size()); }},
        {"a count larger than the bytes left", std::string("\xC0\x14", 2),
         [](VLBReader& r) { return static_cast<int>(r.readCount()); }},
        {"a string reference outside the table", std::string("\x01", 1),
         [](VLBReader& r) { return static_cast<int>(r.readCachedString().size()); }},
    };
    // A failed read has to give 0 as well as mark the reader, so a caller that looks at the flag
    // late works with a zero or an empty string, not with stray data.
    for (const Case& c : cases) {
        RawReader raw(c.bytes);
        EXPECT_EQ(c.read(raw.reader), 0) << c.what;
        EXPECT_TRUE(raw.reader.hasFailed()) << c.what;
    }
    // 32 zero bits are still a code; the value keeps its low 32 bits.
    VLBBits longest;
    // The stored number is one more, 2^32 + 2^31 - 1. It has 33 digits and so 32 leading zeros,
    // one fewer than the first case above. The value's low 32 bits are 2^31 - 2, which is
    // 0x7ffffffe.
    longest.uint((uint64_t{1} << 32) + (uint64_t{1} << 31) - 2);
    RawReader raw(longest.bytes());
    EXPECT_EQ(static_cast<uint32_t>(raw.reader.readInt(false)), 0x7ffffffeu);
    EXPECT_FALSE(raw.reader.hasFailed());
}

TEST(VLBPrimitivesTest, DataWithoutASourceIsEmpty)
{
    // The claimed size of 64 must not survive without a source, or a reader would run past the
    // buffer.
    VLOwned<VLData> empty(new VLData(nullptr, 64));
    EXPECT_EQ(empty->getSize(), 0u);
    EXPECT_NE(empty->getBytes(), nullptr);
}

TEST(VLBPrimitivesTest, PathHelpers)
{
    // The comparison is case-sensitive, and a text shorter than the suffix does not match.
    EXPECT_TRUE(VLBReader::endsWith("a.vlbi", ".vlbi"));
    EXPECT_FALSE(VLBReader::endsWith("a.VLBI", ".vlbi"));
    EXPECT_FALSE(VLBReader::endsWith("bi", ".vlbi"));
    EXPECT_EQ(VLBReader::lastPathComponent("anims/x.plist"), "x.plist");
    EXPECT_EQ(VLBReader::lastPathComponent("x"), "x");
    // A dot in a folder name counts too, and a path without a dot comes back unchanged.
    EXPECT_EQ(VLBReader::deletePathExtension("dir.old/sub"), "dir");
    EXPECT_EQ(VLBReader::deletePathExtension("sub"), "sub");
}

class VLBReaderTest : public VLBTest {};

TEST_F(VLBReaderTest, HeaderAndAutoPlayId)
{
    // The smallest header, and the writer's own for an empty document.
    EXPECT_EQ(hex(VLBBits().append("ibcc").uint(5).flag(false).bytes()), "69 62 63 63 0C 00");
    EXPECT_EQ(hex(document.bytes(VLBNode{"VLNode"})).substr(0, 17), "69 62 63 63 0C 00");

    // -1 stands for no auto-play. EXPECT_STREQ accepts two null pointers as equal, so one line
    // covers both values.
    for (int autoPlay : {-1, 0}) {
        VLBDocument doc;
        doc.addSequence({1, "intro", 0});
        VLNode* root = read(doc.bytes(VLBNode{"VLNode"}, autoPlay));
        ASSERT_NE(root, nullptr);
        stage->addChild(root);  // the scene's clean-up ends the run
        EXPECT_EQ(managerOf(root)->getAutoPlaySequenceId(), autoPlay);
        EXPECT_STREQ(managerOf(root)->getRunningSequenceName(), autoPlay == 0 ? "intro" : nullptr);
    }
}

TEST_F(VLBReaderTest, BadDocumentsGiveNullAndSayWhy)
{
    // The last three bytes are cut off for the truncated case, and one byte is changed for the
    // wrong magic. It is read unchanged at the end, which shows that those failures come from the
    // damage.
    const std::string good = document.bytes(VLBNode{"VLNode", {{0, "position", vlb::xyType(1, 2, 0)}}});
    std::string wrongMagic = good;
    wrongMagic[0] = 'x';
    VLBDocument oldVersion(false, 4);
    VLBDocument unknownClass;
    VLBDocument unknownType;
    VLBDocument unknownAnimatedType;
    // An empty log text is found in any output, so those cases check just the null result.
    struct Case {
        const char* what;
        std::string bytes;
        const char* log;
    } cases[] = {
        {"empty data", "", ""},
        {"wrong magic", wrongMagic, ""},
        {"version 4", oldVersion.bytes(VLBNode{"VLNode"}), "Incompatible vlbi file version (file: 4 reader: 5)"},
        {"no loader", unknownClass.bytes(VLBNode{"VLNope"}), "no corresponding node loader for VLNope"},
        {"property type 28", unknownType.bytes(VLBNode{"VLNode", {{28, "x", vlb::byte(0)}}}),
         "Unexpected property type: '28'!"},
        {"keyframed type 30",
         unknownAnimatedType.bytes(VLBNode{"VLNode", {}, {}, 0, "", {}, {{0, {{"x", 30, {{0, 1, 0, nullptr}}}}}}}),
         "Unexpected property type: '30'!"},
        {"truncated", good.substr(0, good.size() - 3), "VLBReader: "},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(read(c.bytes), nullptr) << c.what;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.log), std::string::npos) << c.what << ": " << log;
        // After a failed read the manager must not point at a root that was given up halfway.
        EXPECT_EQ(reader->getAnimationManager()->getRootNode(), nullptr) << c.what;
    }
    ASSERT_NE(read(good), nullptr);
}

TEST_F(VLBReaderTest, EveryPrefixOfADocumentFailsCleanly)
{
    VLBDocument doc;
    // The document holds a callback, a sound, keyframes with and without an easing option, a child
    // and a custom property, so the cuts below fall into many kinds of record.
    doc.addSequence({2, "run", 0, 0, {{0.5f, "onHit", 1}}, {{1, "hit.wav", 1, 0, 1}}});
    VLBNode child{"VLSprite", {{0, "position", vlb::xyType(10, 30, 1)}, {12, "opacity", vlb::byte(9)}}};
    child.animated[0] = {{"opacity", 12, {{0, 1, 0, vlb::byte(0)}, {1, 5, 0.3f, vlb::byte(255)}}}};
    const std::string bytes = doc.bytes(
        VLBNode{"VLLayerColor", {{13, "color", vlb::color(1, 2, 3)}}, {child}, 0, "", {{7, "speed", vlb::real(2)}}});
    // The whole document must read, or the loop would prove nothing about the cuts.
    ASSERT_NE(read(bytes), nullptr);
    testing::internal::CaptureStdout();
    // Runs from no bytes at all to one byte short of the whole. The output is captured because the
    // failing reads may log.
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_EQ(read(bytes.substr(0, length)), nullptr) << length;
    }
    testing::internal::GetCapturedStdout();
}

// An owner that takes named nodes.
class Owner : public VLObject, public extension::VLBMemberVariableAssigner {
public:
    bool assignMemberVariable(VLObject* target, const char* name, VLNode* node) override
    {
        // The owner is asked with itself as the target.
        EXPECT_EQ(target, this);
        members[name] = node;
        return true;
    }
    // Declines custom properties, so they are left to the loader that read them.
    bool assignCustomProperty(VLObject*, const char*, extension::VLBValue*) override { return false; }
    std::map<std::string, VLNode*> members;
};

TEST_F(VLBReaderTest, ReadsANodeGraphWithRelativePositionsMembersAndCustomProperties)
{
    // The last two values say who takes the node and under which name: 2 is the owner, and 1, used
    // further down, is the document's root.
    VLBNode sprite{"VLSprite",
                   {{0, "position", vlb::xyType(10, 30, 1)},  // from the top-left of the 100 x 50 layer
                    {6, "tag", vlb::sint(7)},
                    {9, "visible", vlb::check(false)},
                    {5, "rotation", vlb::real(45)}},
                   {},
                   2,
                   "hero"};
    VLBNode root{"VLLayerColor",
                 {{1, "contentSize", vlb::xyType(100, 50, 0)}, {13, "color", vlb::color(10, 20, 30)}},
                 {sprite, VLBNode{"VLNode", {{0, "position", vlb::xyType(50, 50, 4)}}}},
                 0,
                 "",
                 {{7, "speed", vlb::real(1.5f)}, {6, "level", vlb::sint(3)}}};
    // Readers and callbacks retain their owner, which may outlive the test's own reference.
    VLOwned<Owner> held(new Owner());
    Owner& owner = *held;
    VLNode* node = read(root, -1, &owner);
    ASSERT_NE(node, nullptr);
    auto* layer = dynamic_cast<VLLayerColor*>(node);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize().width, 100);
    EXPECT_EQ(layer->getColor().g, 20);
    ASSERT_EQ(layer->getChildrenCount(), 2u);

    auto* hero = dynamic_cast<VLSprite*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(owner.members["hero"], hero);
    // Position type 1 measures y from the top: 50 - 30 = 20 in the layer of height 50. Type 4
    // takes percentages of the parent, so (50, 50) becomes (50, 25).
    EXPECT_TRUE(hero->getPosition().equals(VLPoint(10, 20)));
    EXPECT_EQ(hero->getTag(), 7);
    EXPECT_FALSE(hero->isVisible());
    EXPECT_EQ(hero->getRotation(), 45);
    auto* half = static_cast<VLNode*>(layer->getChildren()->objectAtIndex(1));
    EXPECT_TRUE(half->getPosition().equals(VLPoint(50, 25)));

    // Custom properties stay with the root's loader; the root alone takes the manager as user object.
    VLDictionary* custom = extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary()
                               ->getVLNodeLoader("VLLayerColor")
                               ->getCustomProperties();
    auto* speed = dynamic_cast<extension::VLBValue*>(custom->objectForKey("speed"));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->getFloatValue(), 1.5f);
    EXPECT_EQ(static_cast<extension::VLBValue*>(custom->objectForKey("level"))->getIntValue(), 3);
    EXPECT_EQ(managerOf(node), reader->getAnimationManager());
    EXPECT_EQ(hero->getUserObject(), nullptr);
    EXPECT_EQ(half->getUserObject(), nullptr);
}

// A node that takes its own members and custom properties (only "speed") and hears that it loaded.
class AssigningNode : public VLNode,
                      public extension::VLBMemberVariableAssigner,
                      public extension::VLNodeLoaderListener {
public:
    bool assignMemberVariable(VLObject*, const char* name, VLNode* node) override
    {
        members[name] = node;
        return true;
    }
    bool assignCustomProperty(VLObject*, const char* name, extension::VLBValue* value) override
    {
        // Returning false passes the property on to the reader's own assigner.
        if (std::string(name) != "speed") {
            return false;
        }
        speed = value->getFloatValue();
        return true;
    }
    void nodeLoaded(VLNode*, extension::VLNodeLoader*) override { loaded = true; }
    std::map<std::string, VLNode*> members;
    float speed = 0;
    bool loaded = false;
};

// Registered as "Assigning" in libraries that the tests create, so the shared library does not get
// to know this class.
class AssigningNodeLoader : public extension::VLNodeLoader {
public:
    static AssigningNodeLoader* loader() { return extension::vlbNewLoader<AssigningNodeLoader>(); }

protected:
    VLNode* createVLNode(VLNode*, VLBReader*) override
    {
        auto* node = new AssigningNode();
        return vlAutoreleasedIfInit(node, node->init());
    }
};

// The reader's own assigner and listener: asked when the nodes decline or are no listeners.
class Fallback : public extension::VLBMemberVariableAssigner, public extension::VLNodeLoaderListener {
public:
    bool assignMemberVariable(VLObject*, const char* name, VLNode*) override
    {
        members.push_back(name);
        return true;
    }
    bool assignCustomProperty(VLObject*, const char* name, extension::VLBValue*) override
    {
        custom.push_back(name);
        return true;
    }
    void nodeLoaded(VLNode* node, extension::VLNodeLoader*) override { loaded.push_back(node); }
    std::vector<std::string> members, custom;
    std::vector<VLNode*> loaded;
};

TEST_F(VLBReaderTest, NodesAssignersAndListenersAreAskedInTurn)
{
    VLOwned<extension::VLNodeLoaderLibrary> library(new extension::VLNodeLoaderLibrary());
    library->registerVLNodeLoader("Assigning", AssigningNodeLoader::loader());
    library->registerVLNodeLoader("VLNode", extension::VLNodeLoader::loader());
    Fallback fallback;
    // The same object serves as assigner and as listener; the owner between them stays null.
    VLOwned<VLBReader> own(new VLBReader(library.get(), &fallback, nullptr, &fallback));
    VLBNode root{"Assigning", {}, {VLBNode{"VLNode", {}, {}, 1, "child"}, VLBNode{"VLNode", {}, {}, 2, "orphan"}},
                 0,           "", {{7, "speed", vlb::real(2.5f)}, {9, "shiny", vlb::check(true)}}};
    const std::string bytes = document.bytes(root);
    auto* data = new VLData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    auto* node = dynamic_cast<AssigningNode*>(own->readNodeGraphFromData(data, nullptr, VLSize(32, 32)));
    data->release();
    ASSERT_NE(node, nullptr);
    // The child names the document's root as its taker and the root accepts it, so the fallback is
    // not asked. Of the custom properties the root keeps "speed" and declines "shiny", which then
    // reaches the fallback.
    EXPECT_EQ(node->members["child"], node->getChildren()->objectAtIndex(0));
    EXPECT_EQ(node->speed, 2.5f);
    EXPECT_EQ(fallback.custom, std::vector<std::string>{"shiny"});
    EXPECT_TRUE(fallback.members.empty());  // the orphan's owner is missing: nobody is asked
    EXPECT_TRUE(node->loaded);
    // The two children are plain nodes and no listeners, so their loading is reported to the
    // fallback. The root hears of its own loading and is not reported a second time.
    EXPECT_EQ(fallback.loaded.size(), 2u);
}

TEST_F(VLBReaderTest, CustomPropertiesStayWithTheirRecordAcrossAnEmbeddedRead)
{
    // The embedded root uses the outer record's loader, which reads it in the middle of its own properties.
    files.resource("inner.vlbi", VLBDocument().bytes(VLBNode{"Assigning", {}, {}, 0, "", {{7, "hp", vlb::real(1)}}}));
    VLOwned<extension::VLNodeLoaderLibrary> library(new extension::VLNodeLoaderLibrary());
    library->registerVLNodeLoader("Assigning", AssigningNodeLoader::loader());
    Fallback fallback;
    VLOwned<VLBReader> own(new VLBReader(library.get(), &fallback));
    // "level" comes before the file property on purpose: it is already collected when the embedded
    // read starts with the same loader object.
    const std::string bytes = document.bytes(
        VLBNode{"Assigning", {}, {}, 0, "", {{6, "level", vlb::sint(3)}, {23, "file", vlb::str("inner")}}});
    auto* data = new VLData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    testing::internal::CaptureStdout();
    VLNode* root = own->readNodeGraphFromData(data, nullptr, VLSize(32, 32));
    testing::internal::GetCapturedStdout();
    data->release();
    ASSERT_NE(root, nullptr);
    // The embedded record is finished first, so "hp" is handed out before "level". If the inner
    // read shared the outer record's collection, "level" would be lost or "hp" would turn up
    // twice.
    EXPECT_EQ(fallback.custom, (std::vector<std::string>{"hp", "level"}));
}

TEST_F(VLBReaderTest, FileNamesAreCompletedWithTheSuffix)
{
    // Both files exist, so the tag tells which one was opened. "doc.VLBI" does not end in the
    // exact suffix and becomes "doc.VLBI.vlbi", with tag 2.
    files.resource("doc.vlbi", document.bytes(VLBNode{"VLNode", {{6, "tag", vlb::sint(1)}}}));
    files.resource("doc.VLBI.vlbi", document.bytes(VLBNode{"VLNode", {{6, "tag", vlb::sint(2)}}}));
    VLBReader first(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    VLNode* plain = first.readNodeGraphFromFile("doc");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTag(), 1);
    VLBReader second(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    EXPECT_EQ(second.readNodeGraphFromFile("doc.vlbi")->getTag(), 1);
    VLBReader third(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    EXPECT_EQ(third.readNodeGraphFromFile("doc.VLBI")->getTag(), 2);
    VLBReader fourth(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    // An empty or null name gives null before any document is read.
    EXPECT_EQ(fourth.readNodeGraphFromFile(""), nullptr);
    EXPECT_EQ(fourth.readNodeGraphFromFile(nullptr), nullptr);
    // A reader without a library finds no loader.
    VLBReader bare;
    testing::internal::CaptureStdout();
    EXPECT_EQ(bare.readNodeGraphFromFile("doc"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no corresponding node loader for VLNode"),
              std::string::npos);
}

TEST_F(VLBReaderTest, KeyframesAreReadByTypeAndMisfitsAreSkipped)
{
    VLBNode root{"VLSprite", {{12, "opacity", vlb::byte(200)}, {5, "rotation", vlb::real(0)}}};
    // Keyed by the sequence id 3, the same id that the sequence added below carries.
    root.animated[3] = {
        {"opacity", 12, {{0, 1, 0, vlb::byte(10)}, {1, 5, 0.25f, vlb::byte(20)}}},
        {"rotation", 12, {{0, 1, 0, vlb::byte(90)}}},                  // written as a byte: skipped
        {"contentSize", 1, {{0, 0, 0, nullptr}, {1, 0, 0, nullptr}}},  // no value
    };
    document.addSequence({1, "fade", 3});
    testing::internal::CaptureStdout();
    auto* sprite = dynamic_cast<VLSprite*>(stageRead(root));
    ASSERT_NE(sprite, nullptr);
    extension::VLBAnimationManager* manager = managerOf(sprite);
    // The value from the node's own record is kept as the base value of an animated property. A
    // sequence without keyframes for that property falls back to it.
    auto* opacityBase = dynamic_cast<extension::VLBValue*>(manager->getBaseValue(sprite, "opacity"));
    ASSERT_NE(opacityBase, nullptr);
    EXPECT_EQ(opacityBase->getByteValue(), 200);
    // This list is working state of a read and must be gone when the read is over.
    EXPECT_EQ(reader->getAnimatedProperties(), nullptr);
    // The rotation keyframe written as a byte is gone: the run takes the rotation's base value.
    sprite->setRotation(33);
    manager->runAnimationsForSequenceIdTweenDuration(3, 0);
    EXPECT_EQ(sprite->getOpacity(), 10);
    EXPECT_EQ(sprite->getRotation(), 0);
    // The capture spans both the read and the run, so the message may come from either.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("unsupported property name is contentSize"),
              std::string::npos);
}

TEST_F(VLBReaderTest, EmbeddedDocumentsAreLiftedIntoThePlaceholdersPlace)
{
    VLBDocument sub;
    sub.addSequence({1, "spin", 0});
    VLBNode subRoot{"VLLayer",
                    {{6, "tag", vlb::sint(99)}, {9, "visible", vlb::check(false)}},
                    {VLBNode{"VLNode"}},
                    0,
                    "",
                    {{7, "hp", vlb::real(10)}}};
    files.resource("ui/sub.vlbi", sub.bytes(subRoot));

    VLBNode placeholder{
        "VLBFile",
        {{0, "position", vlb::xyType(5, 6, 0)}, {6, "tag", vlb::sint(3)}, {23, "vlbFile", vlb::str("sub.vlb")}},
        {},
        2,
        "panel",
        {{7, "hp", vlb::real(50)}, {7, "mp", vlb::real(5)}}};
    // Readers and callbacks retain their owner, which may outlive the test's own reference.
    VLOwned<Owner> held(new Owner());
    Owner& owner = *held;
    auto* r = new VLBReader(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    r->autorelease();
    // The placeholder's "sub.vlb" loses its extension, gets the reader's suffix and is looked up
    // below this path, as "ui/sub.vlbi".
    r->setVLBRootPath("ui/");
    const std::string bytes = document.bytes(VLBNode{"VLNode", {}, {placeholder}});
    auto* data = new VLData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    VLNode* root = r->readNodeGraphFromData(data, &owner, VLSize(32, 32));
    data->release();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* lifted = static_cast<VLNode*>(root->getChildren()->objectAtIndex(0));
    // The placeholder itself must not stay in the tree: the embedded root takes its place among
    // the children and its name at the owner.
    EXPECT_EQ(dynamic_cast<extension::VLBFile*>(lifted), nullptr);
    // Tag, position and visibility come from the placeholder, over the embedded root's 99 and
    // hidden state. The single child is the embedded root's own.
    EXPECT_EQ(lifted->getTag(), 3);
    EXPECT_TRUE(lifted->getPosition().equals(VLPoint(5, 6)));
    EXPECT_TRUE(lifted->isVisible());
    EXPECT_EQ(lifted->getChildrenCount(), 1u);
    EXPECT_EQ(owner.members["panel"], lifted);
    // Both document roots carry their own manager, nothing else does.
    EXPECT_EQ(managerOf(root), r->getAnimationManager());
    ASSERT_NE(managerOf(lifted), nullptr);
    EXPECT_NE(managerOf(lifted), managerOf(root));
    EXPECT_EQ(managerOf(lifted)->getSequenceId("spin"), 0);
    EXPECT_EQ(static_cast<VLNode*>(lifted->getChildren()->objectAtIndex(0))->getUserObject(), nullptr);
    // The placeholder overrides only what the embedded root declared.
    VLDictionary* custom =
        extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary()->getVLNodeLoader("VLBFile")->getCustomProperties();
    ASSERT_NE(custom->objectForKey("hp"), nullptr);
    // Both records carry "hp", so the placeholder's 50 replaces the embedded 10. "mp" is missing
    // from the embedded root and is dropped.
    EXPECT_EQ(static_cast<extension::VLBValue*>(custom->objectForKey("hp"))->getFloatValue(), 50);
    EXPECT_EQ(custom->objectForKey("mp"), nullptr);
}

TEST_F(VLBReaderTest, ARootRecordThatEmbedsADocumentKeepsTheEmbeddedTimelines)
{
    VLBDocument sub;
    sub.addSequence({1, "spin", 0});
    files.resource("sub.vlbi", sub.bytes(VLBNode{"VLNode"}, 0));
    document.addSequence({1, "outer", 4});
    testing::internal::CaptureStdout();
    // Asks for the auto-play id 4 of the outer document, which has to give way to the embedded
    // document's own auto-play of "spin".
    VLNode* root = stageRead(VLBNode{"VLBFile", {{23, "vlbFile", vlb::str("sub")}}}, 4);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("the root is an embedded document"), std::string::npos);
    ASSERT_NE(root, nullptr);
    extension::VLBAnimationManager* manager = managerOf(root);
    ASSERT_NE(manager, nullptr);
    // The root's user object is the embedded document's manager. The outer reader keeps its own
    // manager, which then has no run.
    EXPECT_NE(manager, reader->getAnimationManager());
    EXPECT_EQ(manager->getSequenceId("spin"), 0);
    EXPECT_STREQ(manager->getRunningSequenceName(), "spin");
    EXPECT_EQ(reader->getAnimationManager()->getRunningSequenceName(), nullptr);
}

TEST_F(VLBReaderTest, AMissingEmbeddedDocumentLeavesAnEmptyPlaceholder)
{
    testing::internal::CaptureStdout();
    VLNode* root = read(VLBNode{"VLNode", {}, {VLBNode{"VLBFile", {{23, "vlbFile", vlb::str("gone")}}}}});
    testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    // The read goes on without the file: the child stays in the tree as the placeholder class.
    EXPECT_NE(dynamic_cast<extension::VLBFile*>(root->getChildren()->objectAtIndex(0)), nullptr);
}

TEST_F(VLBReaderTest, AnEmbeddedDocumentThatNoNodeKeepsIsStopped)
{
    VLBDocument sub;
    // Chained to itself, so the run would go on without end if the reader did not stop it.
    sub.addSequence({5, "idle", 0, 0});
    VLBNode spinning{"VLNode"};
    spinning.animated[0] = {{"rotation", 5, {{0, 1, 0, vlb::real(0)}, {5, 1, 0, vlb::real(90)}}}};
    files.resource("orphan.vlbi", sub.bytes(VLBNode{"VLNode", {}, {spinning}}, 0));
    testing::internal::CaptureStdout();
    VLNode* root = read(VLBNode{"VLNode", {{23, "vlbFile", vlb::str("orphan")}}});  // a plain node keeps no document
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Unexpected property: 'vlbFile'!"), std::string::npos);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(reader->getAnimationManagers()->count(), 2u);
    for (VLDictElement* element : *reader->getAnimationManagers()) {
        // The dictionary is keyed by the node's address, so the key is cast back to reach the
        // node. Of the two entries, the one that is not the root is the embedded root that no
        // parent took.
        auto* node = reinterpret_cast<VLNode*>(element->getIntKey());
        if (node != root) {
            EXPECT_EQ(node->numberOfRunningActions(), 0u);
            EXPECT_EQ(node->getUserObject(), nullptr);
            ASSERT_EQ(node->getChildrenCount(), 1u);
            // The keyframed rotation sits on the child, so stopping the actions of the embedded
            // root alone would not be enough.
            EXPECT_EQ(static_cast<VLNode*>(node->getChildren()->objectAtIndex(0))->numberOfRunningActions(), 0u);
        }
    }
}

TEST_F(VLBReaderTest, SelfEmbeddingAndDeepNestingStopAtALimit)
{
    // Used for the file that embeds itself and again inside "fan", where the loop is met two
    // levels down.
    const VLBNode embedsLoop{"VLBFile", {{23, "vlbFile", vlb::str("loop")}}};
    files.resource("loop.vlbi", VLBDocument().bytes(embedsLoop));
    VLBReader looping(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    testing::internal::CaptureStdout();
    VLNode* root = looping.readNodeGraphFromFile("loop");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("loop.vlbi embeds itself"), std::string::npos);
    // The file is refused at once, from the top or from further down: the placeholder stays empty.
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<extension::VLBFile*>(root), nullptr);
    files.resource("fan.vlbi", VLBDocument().bytes(VLBNode{"VLNode", {}, {embedsLoop, embedsLoop}}));
    testing::internal::CaptureStdout();
    root = read(VLBNode{"VLNode", {}, {VLBNode{"VLBFile", {{23, "vlbFile", vlb::str("fan")}}}}});
    testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    // Both copies of "loop" are read once, and the embedding inside each is refused. Meeting the
    // same file again beside itself is allowed; meeting it inside itself is not.
    EXPECT_EQ(reader->getAnimationManagers()->count(), 4u);  // the document, fan and loop twice

    // Distinct files: each embeds the next one twice (2^14 reads unbounded), and a chain deeper than the limit.
    for (int i = 0; i < 14; ++i) {
        const VLBNode next{"VLBFile", {{23, "vlbFile", vlb::str("wide" + std::to_string(i + 1))}}};
        files.resource("wide" + std::to_string(i) + ".vlbi", VLBDocument().bytes(VLBNode{"VLNode", {}, {next, next}}));
    }
    files.resource("wide14.vlbi", VLBDocument().bytes(VLBNode{"VLNode"}));
    // The last file names chain20, which does not exist. The depth limit is reached before that,
    // so the missing file plays no part.
    for (int i = 0; i < 20; ++i) {
        const VLBNode next{"VLBFile", {{23, "vlbFile", vlb::str("chain" + std::to_string(i + 1))}}};
        files.resource("chain" + std::to_string(i) + ".vlbi", VLBDocument().bytes(VLBNode{"VLNode", {}, {next}}));
    }
    const struct {
        const char* file;
        const char* log;
        // The outer document counts as well: 257 is that one plus 256 embedded reads, and 17 is
        // that one plus 16 levels.
        unsigned managers;
    } limits[] = {{"wide0", "too many embedded documents", 257}, {"chain0", "nest too deeply", 17}};
    for (const auto& limit : limits) {
        VLBReader limited(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
        testing::internal::CaptureStdout();
        // Reaching a limit refuses the further embedding, not the whole read, so a root still
        // comes back.
        ASSERT_NE(limited.readNodeGraphFromFile(limit.file), nullptr) << limit.file;
        EXPECT_NE(testing::internal::GetCapturedStdout().find(limit.log), std::string::npos) << limit.file;
        EXPECT_EQ(limited.getAnimationManagers()->count(), limit.managers) << limit.file;
    }

    VLBNode deep{"VLNode"};
    // Built from the inside out: each round wraps the tree so far in a new parent, which makes 301
    // nested nodes in a single document. Here the limit fails the whole read, unlike the limits
    // for embedded files.
    for (int i = 0; i < 300; ++i) {
        deep = VLBNode{"VLNode", {}, {deep}};
    }
    VLBDocument doc;
    testing::internal::CaptureStdout();
    EXPECT_EQ(read(doc.bytes(deep)), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("nest too deeply"), std::string::npos);
}

TEST_F(VLBReaderTest, ScriptControlledDocumentsListOutletsAndCallbacks)
{
    // True marks the document as script-controlled. Outlets and callbacks are then collected as
    // lists of names and nodes, and no owner has to be passed to the read.
    VLBDocument doc(true);
    doc.addSequence({1, "intro", 0, -1, {{0.5f, "onIntro", 1}}});
    // Both the outlet and the callback of the button have the target 2, so they go to the reader's
    // owner lists. The root's have the target 1 and go to the manager's document lists.
    VLBNode button{"VLControlButton", {{25, "vlControl", vlb::controlBlock("onTap", 2, 32)}}, {}, 2, "okButton"};
    button.controller = "Button";
    // The root names itself: its manager lists it without keeping it (the leak checker sees a cycle otherwise).
    VLBNode root{"VLLayer", {{21, "block", vlb::block("onMenu", 1)}}, {button}, 1, "panel"};
    root.controller = "MainPanel";
    VLNode* node = read(doc.bytes(root, 0));
    ASSERT_NE(node, nullptr);
    extension::VLBAnimationManager* manager = managerOf(node);
    EXPECT_EQ(manager->getDocumentControllerName(), "MainPanel");
    // The document asks for sequence 0 at once, but with script control the start is left to the
    // caller.
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);  // not auto-played
    ASSERT_EQ(manager->getDocumentOutletNames()->count(), 1u);
    EXPECT_STREQ(static_cast<VLString*>(manager->getDocumentOutletNames()->objectAtIndex(0))->getCString(), "panel");
    EXPECT_EQ(manager->getDocumentOutletNodes()->objectAtIndex(0), node);
    EXPECT_EQ(manager->getDocumentCallbackNodes()->objectAtIndex(0), node);
    ASSERT_EQ(reader->getOwnerOutletNames()->count(), 1u);
    // Names and nodes are parallel lists: an index means the same outlet in both. The callback
    // lists add the control events in the same order.
    EXPECT_EQ(reader->getOwnerOutletNodes()->objectAtIndex(0), node->getChildren()->objectAtIndex(0));
    ASSERT_EQ(reader->getOwnerCallbackNames()->count(), 1u);
    EXPECT_STREQ(static_cast<VLString*>(reader->getOwnerCallbackNames()->objectAtIndex(0))->getCString(), "onTap");
    EXPECT_EQ(static_cast<VLInteger*>(reader->getOwnerCallbackControlEvents()->objectAtIndex(0))->getValue(), 32);
    ASSERT_EQ(manager->getDocumentCallbackNames()->count(), 1u);
    EXPECT_EQ(static_cast<VLInteger*>(manager->getDocumentCallbackControlEvents()->objectAtIndex(0))->getValue(), 1);
    ASSERT_EQ(manager->getKeyframeCallbacks()->count(), 1u);
    // The entry joins target and name, so 1 and "onIntro" give "1:onIntro".
    EXPECT_STREQ(static_cast<VLString*>(manager->getKeyframeCallbacks()->objectAtIndex(0))->getCString(), "1:onIntro");
    // Two more parallel lists pair a document's root with its manager; with nothing embedded they
    // hold one pair.
    ASSERT_EQ(reader->getNodesWithAnimationManagers()->count(), 1u);
    EXPECT_EQ(reader->getAnimationManagersForNodes()->objectAtIndex(0), manager);
}

}  // namespace
}  // namespace vela::test
