/*
 * Checks the loader of binary studio files by writing small JSON documents with
 * StudioBinaryWriter, loading the bytes and walking the resulting nodes. Nodes are read with the
 * help of the loader that produced them, which is passed to their accessors. Damaged copies of a
 * good file, made by patching bytes at known offsets, must be refused as a whole. Each file gets a
 * new loader, because one that has loaded a file does not read another.
 */
#include "Reader/StudioLoader.h"

#include "StudioBinaryWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace vela::extension;
using vela::test::StudioBinaryWriter;

namespace {

// Seven members cover the kinds of value a node can have, with an array and an object to descend
// into. The string "null" is there because it reads back as an empty text.
std::string fixture(bool compressed)
{
    rapidjson::Document d;
    d.Parse(R"({"name": "widgetTree", "yes": true, "no": false, "s": "null", "n": 5,
                "list": [1, "two", {"k": "v"}], "obj": {"inner": 1}})");
    return StudioBinaryWriter().write(d, compressed);
}

// Searches the children in order and gives null when no name matches. The search is written out
// here so that these tests do not depend on FindChild, which has a test of its own below.
const stExpStudioNode* child(StudioLoader& loader, const stExpStudioNode* node, const char* name)
{
    const stExpStudioNode* children = node->GetChildArray(&loader);
    for (int i = 0; i < node->GetChildNum(); ++i) {
        if (std::strcmp(children[i].GetName(&loader), name) == 0) {
            return children + i;
        }
    }
    return nullptr;
}

// Copies the bytes because the offset into the string need not be aligned for a 32-bit read. Four
// bytes must exist from there on.
uint32_t u32(const std::string& file, size_t at)
{
    uint32_t value;
    std::memcpy(&value, &file[at], 4);
    return value;
}

}  // namespace

TEST(StudioLoaderTest, StoredAndCompressedBodiesGiveTheSameTreeAndTheDataStaysUntouched)
{
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        std::string file = fixture(compressed);
        const std::string before = file;
        StudioLoader loader;
        ASSERT_TRUE(loader.ReadStudioBinBuff(file.data(), file.size()));
        const stExpStudioNode* root = loader.GetRootStudioNode();
        EXPECT_EQ(kStudioObject, root->GetType(&loader));
        EXPECT_EQ(7, root->GetChildNum());
        EXPECT_STREQ("widgetTree", child(loader, root, "name")->GetValue(&loader));
        EXPECT_EQ(kStudioTrue, child(loader, root, "yes")->GetType(&loader));
        EXPECT_EQ(kStudioFalse, child(loader, root, "no")->GetType(&loader));
        // The source has the text "null" here, which comes out as an empty string and not as those
        // four letters.
        EXPECT_STREQ("", child(loader, root, "s")->GetValue(&loader));
        EXPECT_EQ(kStudioNumber, child(loader, root, "n")->GetType(&loader));
        const stExpStudioNode* list = child(loader, root, "list");
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(kStudioArray, list->GetType(&loader));
        ASSERT_EQ(3, list->GetChildNum());
        const stExpStudioNode* items = list->GetChildArray(&loader);
        EXPECT_STREQ("two", items[1].GetValue(&loader));
        EXPECT_EQ(kStudioString, items[1].GetType(&loader));
        EXPECT_EQ(0, items[1].GetChildNum());
        EXPECT_EQ(nullptr, items[1].GetChildArray(&loader));  // childless nodes point nowhere
        EXPECT_EQ(nullptr, child(loader, root, "n")->GetChildArray(&loader));
        EXPECT_EQ(kStudioObject, items[2].GetType(&loader));
        EXPECT_STREQ("v", child(loader, items + 2, "k")->GetValue(&loader));
        // Numbers are handed out as text, so the 1 in the JSON is compared as a string.
        EXPECT_STREQ("1", child(loader, child(loader, root, "obj"), "inner")->GetValue(&loader));
        EXPECT_EQ(before, file);
        EXPECT_TRUE(loader.ReadStudioBinBuff(nullptr, 0));  // a loader reads one file
        // The second call reported success without a buffer to read, and the first tree is still
        // in place.
        EXPECT_EQ(root, loader.GetRootStudioNode());
    }
}

TEST(StudioLoaderTest, CorruptedFilesAreRefusedWholeAndLeaveTheLoaderEmpty)
{
    const std::string stored = fixture(false);
    // Offsets in the header count from the start of the body, which follows the 88 header bytes,
    // so the root's record is at 88 + nodes. The cases below patch its object index at +0, its
    // child count at +4, its value offset at +8 and its first child at +12.
    const uint32_t nodes = u32(stored, 80);
    struct Case {
        const char* what;
        bool compressed;
        std::function<void(std::string&)> corrupt;
    };
    // Each case damages one thing in an otherwise good file. Those that patch the body at a
    // computed place use the stored form, since in a compressed file these bytes are not found at
    // their offsets.
    const Case cases[] = {
        {"shorter than a header", false, [](std::string& f) { f.resize(40); }},
        {"body larger than the file", false, [](std::string& f) { f.resize(f.size() - 1); }},
        {"compressed size past the file", true, [](std::string& f) { StudioBinaryWriter::put(f, 68, u32(f, 68) + 1); }},
        {"inflates short of the body size", true,
         [](std::string& f) { StudioBinaryWriter::put(f, 64, u32(f, 64) + 1); }},
        {"body size beyond what the bytes inflate to", true,
         [](std::string& f) { StudioBinaryWriter::put(f, 64, 0xC0000000u); }},
        {"compressed bytes garbled", true, [](std::string& f) { f[95] ^= 0x55; }},
        {"node area past the body", false, [](std::string& f) { StudioBinaryWriter::put(f, 80, u32(f, 64)); }},
        {"string pool past the body", false, [](std::string& f) { StudioBinaryWriter::put(f, 84, u32(f, 64) + 5); }},
        {"no NUL ends the string pool", false, [](std::string& f) { f.back() = 'x'; }},
        {"root value offset past the pool", false,
         [nodes](std::string& f) { StudioBinaryWriter::put(f, 88 + nodes + 8, 0xFFFFFF); }},
        {"object index past the table", false,
         [nodes](std::string& f) {
             // The two bytes make the index 0x7F7F, or 32639, far more entries than this small
             // file has.
             f[88 + nodes] = 0x7F;
             f[88 + nodes + 1] = 0x7F;
         }},
        {"child range past the node area", false, [nodes](std::string& f) { f[88 + nodes + 4] = char(250); }},
        {"root lists itself as its child", false,
         [nodes](std::string& f) { StudioBinaryWriter::put(f, 88 + nodes + 12, 0); }},
        {"type letter out of range", false, [](std::string& f) { f[88 + u32(f, 76)] = 'Z'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an undamaged copy, so no damage carries over to the next one.
        std::string file = c.compressed ? fixture(true) : stored;
        c.corrupt(file);
        StudioLoader loader;
        EXPECT_FALSE(loader.ReadStudioBinBuff(file.data(), file.size()));
        EXPECT_EQ(nullptr, loader.GetRootStudioNode());
    }
}

TEST(StudioLoaderTest, ChildrenRangeAndFindChildByName)
{
    rapidjson::Document d;
    d.Parse(R"({"dup": "first", "leaf": 5, "dup": "second", "empty": {}, "list": []})");
    const std::string file = StudioBinaryWriter().write(d, false);
    StudioLoader loader;
    ASSERT_TRUE(loader.ReadStudioBinBuff(file.data(), file.size()));
    const stExpStudioNode* root = loader.GetRootStudioNode();

    std::string names;
    // The range yields children in file order and keeps a repeated name as a separate node.
    for (const stExpStudioNode& node : root->GetChildren(&loader)) {
        names += std::string(node.GetName(&loader)) + " ";
    }
    EXPECT_EQ("dup leaf dup empty list ", names);

    const stExpStudioNode* dup = root->FindChild(&loader, "dup");
    ASSERT_NE(nullptr, dup);
    // With two children called "dup" the search stops at the first.
    EXPECT_STREQ("first", dup->GetValue(&loader));
    EXPECT_EQ(nullptr, root->FindChild(&loader, "missing"));
    EXPECT_EQ(nullptr, root->FindChild(&loader, ""));

    for (const char* childless : {"leaf", "empty", "list"}) {
        SCOPED_TRACE(childless);
        const stExpStudioNode* node = root->FindChild(&loader, childless);
        ASSERT_NE(nullptr, node);
        const StudioChildren children = node->GetChildren(&loader);
        // A leaf, an empty object and an empty array all give an empty range, so a loop over it
        // needs no check for null.
        EXPECT_EQ(children.begin(), children.end());
        EXPECT_EQ(nullptr, node->FindChild(&loader, "dup"));
    }
}
