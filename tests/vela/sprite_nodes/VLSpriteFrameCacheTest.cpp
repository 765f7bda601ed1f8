/*
 * Feeds small sprite sheets to the shared frame cache and checks which frames it then holds, with
 * what geometry and texture. Sheets are built as property list text and reach the cache as a
 * parsed dictionary, as files in a temporary directory or as scoped resources; frames are then
 * looked up by name or alias. Because the cache is one shared object, the steps inside a test
 * build on each other: a load or removal is judged against what the earlier ones left.
 */
#include "sprite_nodes/VLSpriteFrameCache.h"

#include "cocoa/VLDictionary.h"
#include "platform/VLPlist.h"
#include "sprite_nodes/VLSpriteFrame.h"

#include "ScopedFileUtils.h"
#include "SpriteTestSupport.h"

#include <cstdio>

namespace vela {
namespace {

using namespace test;

class VLSpriteFrameCacheTest : public SpriteGLTest {
protected:
    VLSpriteFrameCache* cache() { return VLSpriteFrameCache::sharedSpriteFrameCache(); }

    // Writes the sheet and a 128 x 128 image beside it; returns the list's path.
    std::string writeSheet(const std::string& name, const std::string& plist)
    {
        // The image name comes from the list's own name, "a.plist" giving "a.png", because these
        // sheets name no image and the cache must find it that way.
        dir.write(name.substr(0, name.rfind('.')) + ".png", whitePng(128, 128));
        return dir.write(name, plist);
    }

    TempDir dir;
};

// One sheet layout and the frame it must give. The rect, offset and original size are in pixels,
// as they are compared with the InPixels getters.
struct FormatCase {
    const char* name;
    int format;
    std::string frame;  // the keys of the frame entry "f.png"
    VLRect rect;
    bool rotated;
    VLPoint offset;
    VLSize originalSize;
};

// Formats 1 and 2 get the very same entry, "rotated" included, yet only format 2 may report a
// rotated frame, so the format number alone decides whether that key counts. Without metadata the
// format 0 keys apply, and the absent y, offset and original size read as 0.
TEST_F(VLSpriteFrameCacheTest, ReadsEverySheetFormat)
{
    auto integer = [](int v) { return "<integer>" + std::to_string(v) + "</integer>"; };
    const FormatCase cases[] = {
        // A negative untrimmed size counts by its magnitude.
        {"format 0",
         0,
         entry("x", integer(2)) + entry("y", integer(4)) + entry("width", integer(6)) + entry("height", integer(8)) +
             entry("offsetX", "<real>1.5</real>") + entry("offsetY", integer(-1)) +
             entry("originalWidth", integer(-40)) + entry("originalHeight", integer(12)),
         {2, 4, 6, 8},
         false,
         {1.5f, -1},
         {40, 12}},
        {"no metadata",
         -1,
         entry("x", integer(1)) + entry("width", integer(3)) + entry("height", integer(5)),
         {1, 0, 3, 5},
         false,
         {0, 0},
         {0, 0}},
        {"format 1",
         1,
         entry("frame", str("{{2,4},{6,8}}")) + entry("offset", str("{1,-1}")) + entry("sourceSize", str("{10,12}")) +
             entry("rotated", "<true/>"),
         {2, 4, 6, 8},
         false,
         {1, -1},
         {10, 12}},
        {"format 2",
         2,
         entry("frame", str("{{2,4},{6,8}}")) + entry("offset", str("{1,-1}")) + entry("sourceSize", str("{10,12}")) +
             entry("rotated", "<true/>"),
         {2, 4, 6, 8},
         true,
         {1, -1},
         {10, 12}},
        // The picture's size is "spriteSize", not the one in "textureRect".
        {"format 3",
         3,
         entry("spriteSize", str("{30,20}")) + entry("spriteOffset", str("{1,2}")) +
             entry("spriteSourceSize", str("{32,24}")) + entry("textureRect", str("{{2,4},{100,100}}")) +
             entry("textureRotated", "<true/>") + entry("aliases", array(str("first") + str("second"))),
         {2, 4, 30, 20},
         true,
         {1, 2},
         {32, 24}},
    };
    // Some rects, such as the 30 x 20 one, reach past this 4 x 4 texture. That does not matter
    // here, since the frames are read back but not drawn.
    VLTexture2D* texture = textureOf(gridPixels(4, 4), 4, 4);
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = sheetPlist(entry("f.png", dict(c.frame)), c.format);
        VLDictionary* sheet = VLPlist::createDictionary(text.data(), text.size());
        ASSERT_NE(sheet, nullptr);
        // Every case names its frame "f.png" and a cached frame is not replaced, so without
        // emptying the cache the second case would still find the first one's {2, 4, 6, 8} instead
        // of {1, 0, 3, 5}.
        cache()->removeSpriteFrames();
        cache()->addSpriteFramesWithDictionary(sheet, texture);
        // Released before the lookups, so the frame has to stand without the dictionary it was
        // read from.
        sheet->release();
        VLSpriteFrame* frame = cache()->spriteFrameByName("f.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture(), texture);
        EXPECT_TRUE(frame->getRectInPixels().equals(c.rect));
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_TRUE(frame->getOffsetInPixels().equals(c.offset));
        EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(c.originalSize));
        // An alias must lead to the same frame object, not to an equal copy, hence the pointer
        // comparison.
        if (c.format == 3) {
            EXPECT_EQ(cache()->spriteFrameByName("first"), frame);
            EXPECT_EQ(cache()->spriteFrameByName("second"), frame);
        }
    }
}

TEST_F(VLSpriteFrameCacheTest, LoadsEachListOnceAndNeverReplacesACachedFrame)
{
    // Both lists define "x", at (0, 0, 4, 4) in the first and (8, 8, 2, 2) in the second, so the
    // rect found later tells which list won.
    const std::string a = writeSheet("a.plist", sheetPlist(rectFrame("x", 0, 0, 4, 4) + rectFrame("y", 4, 0, 4, 4), 1));
    const std::string b = writeSheet("b.plist", sheetPlist(rectFrame("x", 8, 8, 2, 2) + rectFrame("z", 0, 8, 2, 2), 1));
    cache()->addSpriteFramesWithFile(a.c_str());
    cache()->addSpriteFramesWithFile(b.c_str());
    VLSpriteFrame* x = cache()->spriteFrameByName("x");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->getRect().equals(VLRect(0, 0, 4, 4)));
    // The clash over "x" must not stop the rest of the second list: "z" still loads, and from that
    // list's own image.
    ASSERT_NE(cache()->spriteFrameByName("z"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("z")->getTexture(),
              VLTextureCache::sharedTextureCache()->textureForKey(dir.file("b.png").c_str()));

    // A removed frame comes back with the next load; the others stay as they were.
    cache()->removeSpriteFrameByName("y");
    EXPECT_EQ(cache()->spriteFrameByName("y"), nullptr);
    // Works only if removing "y" also made the cache forget that this list was loaded; otherwise
    // the second load would be skipped.
    cache()->addSpriteFramesWithFile(a.c_str());
    EXPECT_NE(cache()->spriteFrameByName("y"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("x"), x);
}

TEST_F(VLSpriteFrameCacheTest, FindsTheImageFromMetadataOrFromTheListName)
{
    ScopedFileUtils files;
    // The metadata says "art.png" while the file lies in "ui", so the name has to be resolved
    // beside the list. The images are 4 and 8 pixels wide to show which one each frame received.
    files.resource("ui/named.plist", sheetPlist(rectFrame("n", 0, 0, 2, 2), 1, "art.png"));
    files.resource("ui/art.png", whitePng(4, 4));
    files.resource("ui/plain.plist", sheetPlist(rectFrame("p", 0, 0, 2, 2), 2));
    files.resource("ui/plain.png", whitePng(8, 8));
    cache()->addSpriteFramesWithFile("ui/named.plist");
    cache()->addSpriteFramesWithFile("ui/plain.plist");
    ASSERT_NE(cache()->spriteFrameByName("n"), nullptr);
    ASSERT_NE(cache()->spriteFrameByName("p"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("n")->getTexture()->getPixelsWide(), 4u);
    EXPECT_EQ(cache()->spriteFrameByName("p")->getTexture()->getPixelsWide(), 8u);
}

TEST_F(VLSpriteFrameCacheTest, BadListsAddNothingAndAMissingImageCanBeRetried)
{
    // Written without an image beside it, unlike the sheets from writeSheet. The failed load must
    // not mark the list as loaded, or the retry after the image appears would do nothing.
    const std::string sheet = dir.write("late.plist", sheetPlist(rectFrame("late", 0, 0, 2, 2), 1));
    cache()->addSpriteFramesWithFile(sheet.c_str());
    EXPECT_EQ(cache()->spriteFrameByName("late"), nullptr);
    dir.write("late.png", whitePng(4, 4));
    cache()->addSpriteFramesWithFile(sheet.c_str());
    EXPECT_NE(cache()->spriteFrameByName("late"), nullptr);

    // This sheet and the broken one do have their images, so only the unknown format number or the
    // cut-off text can be what keeps their frames out.
    const std::string unknown = writeSheet("four.plist", sheetPlist(rectFrame("four", 0, 0, 2, 2), 4));
    const std::string broken = writeSheet("broken.plist", "<plist><dict><key>frames</key>");
    // Entries that are not dictionaries are skipped; the rest load.
    const std::string mixed =
        writeSheet("mixed.plist", sheetPlist(entry("bad", str("{{0,0},{1,1}}")) + rectFrame("good", 0, 0, 2, 2), 1));
    // The mixed sheet comes after two bad ones, so its good frame also shows that a failed load
    // does not hinder the next.
    for (const std::string& path : {unknown, broken, mixed, dir.file("absent.plist")}) {
        cache()->addSpriteFramesWithFile(path.c_str());
    }
    // The cast selects the overload that takes a texture. Neither a null texture nor a null
    // dictionary may disturb the frames already cached.
    cache()->addSpriteFramesWithFile(mixed.c_str(), static_cast<VLTexture2D*>(nullptr));
    cache()->addSpriteFramesWithDictionary(nullptr, textureOf(gridPixels(1, 1), 1, 1));
    EXPECT_EQ(cache()->spriteFrameByName("four"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("bad"), nullptr);
    EXPECT_NE(cache()->spriteFrameByName("good"), nullptr);
}

TEST_F(VLSpriteFrameCacheTest, RemovesByAliasUseTextureAndList)
{
    const std::string frames =
        entry("kept", dict(entry("textureRect", str("{{0,0},{2,2}}")) + entry("spriteSize", str("{2,2}")) +
                           entry("aliases", array(str("k"))))) +
        entry("loose", dict(entry("spriteSize", str("{1,1}")) + entry("aliases", array(str("l")))));
    const std::string sheet = writeSheet("s.plist", sheetPlist(frames, 3));
    cache()->addSpriteFramesWithFile(sheet.c_str());
    VLSpriteFrame* kept = cache()->spriteFrameByName("k");
    ASSERT_NE(kept, nullptr);
    // This reference is what separates the two frames: "kept" now has a holder besides the cache,
    // "loose" has none and goes with the unused ones.
    kept->retain();

    // Only frames nobody else holds go; their aliases stay.
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->spriteFrameByName("loose"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("kept"), kept);
    // The sheet counts as unloaded again: the next load restores "loose", and
    // its surviving alias finds it.
    cache()->addSpriteFramesWithFile(sheet.c_str());
    EXPECT_NE(cache()->spriteFrameByName("l"), nullptr);

    // Removing by alias takes out the frame itself, so the lookup by its real name fails too.
    cache()->removeSpriteFrameByName("k");
    EXPECT_EQ(cache()->spriteFrameByName("kept"), nullptr);
    cache()->removeSpriteFramesFromTexture(cache()->spriteFrameByName("loose")->getTexture());
    EXPECT_EQ(cache()->spriteFrameByName("loose"), nullptr);

    // Both frames are gone by now, one by alias and one by texture, and this load has to bring
    // them back before removal by list can be tried.
    cache()->addSpriteFramesWithFile(sheet.c_str());
    EXPECT_NE(cache()->spriteFrameByName("kept"), nullptr);
    cache()->removeSpriteFramesFromFile(sheet.c_str());
    EXPECT_EQ(cache()->spriteFrameByName("kept"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("loose"), nullptr);
    // Balances the retain above; until here the first "kept" frame outlived its removal from the
    // cache.
    kept->release();

    // A sheet loaded here unloads what it added without its file, which may be gone by then; a frame another
    // sheet added first stays.
    const std::string other =
        writeSheet("o.plist", sheetPlist(entry("loose", dict(entry("spriteSize", str("{1,1}")))) +
                                             entry("own", dict(entry("spriteSize", str("{1,1}")))),
                                         3));
    // The order matters: this sheet adds "loose" first, so the second one contributes only "own",
    // and unloading the second may take nothing but "own".
    cache()->addSpriteFramesWithFile(sheet.c_str());
    cache()->addSpriteFramesWithFile(other.c_str());
    std::remove(other.c_str());
    cache()->removeSpriteFramesFromFile(other.c_str());
    EXPECT_EQ(cache()->spriteFrameByName("own"), nullptr);
    EXPECT_NE(cache()->spriteFrameByName("loose"), nullptr);
}

}  // namespace
}  // namespace vela
