/*
 * Exercises the quad atlas first as an array and then as a source of draw calls. For reordering,
 * each quad carries a letter in its x coordinate, so an atlas can be written and read back as a
 * string. For drawing, quads take their colour from their vertices over a white one-pixel texture,
 * and the red channel read back tells which quad landed where. Changes are made on the CPU side
 * and reach GL when the atlas draws or sends its quads.
 */
#include "textures/VLTextureAtlas.h"

#include "VLDirector.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTexture2D.h"

#include "TextureDrawTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {
namespace {

// A quad over [x, x + w) x [y, y + h) in one colour.
vlV3F_C4B_T2F_Quad quad(float x, float y, float w, float h, vlColor4B colour)
{
    // The t coordinate is 0 at the top corners and 1 at the bottom, as image rows run top-down.
    vlV3F_C4B_T2F_Quad q;
    q.tl = {{x, y + h, 0}, colour, {0, 0}};
    q.bl = {{x, y, 0}, colour, {0, 1}};
    q.tr = {{x + w, y + h, 0}, colour, {1, 0}};
    q.br = {{x + w, y, 0}, colour, {1, 1}};
    return q;
}

// A quad known by its tag alone, for the reordering operations.
vlV3F_C4B_T2F_Quad tagged(char tag)
{
    // The letter becomes the x of all four corners, since the width is zero: 'A' is stored as
    // 65.0. A float holds such small integers exactly, so the cast back in tags() loses nothing.
    return quad(static_cast<float>(tag), 0, 0, 0, {0, 0, 0, 0});
}

// Reads as many letters as the atlas counts quads, so a wrong total shows up as a wrong string
// length. A zeroed quad reads as a NUL character.
std::string tags(VLTextureAtlas* atlas)
{
    std::string out;
    for (unsigned i = 0; i < atlas->getTotalQuads(); ++i) {
        out += static_cast<char>(atlas->getQuads()[i].tl.vertices.x);
    }
    return out;
}

class VLTextureAtlasTest : public test::TextureDrawTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because creating the texture needs a current GL context
        // and this class makes none itself.
        test::TextureDrawTest::SetUp();
        const uint8_t whitePixel[4] = {255, 255, 255, 255};
        white = new VLTexture2D();
        white->initWithData(whitePixel, kVLTexture2DPixelFormat_RGBA8888, 1, 1, VLSize(1, 1));
    }
    void TearDown() override
    {
        // The texture goes before the base tear-down, while there is still a context in which to
        // delete its GL name.
        white->release();
        test::TextureDrawTest::TearDown();
    }

    // Writing indices in ascending order grows the atlas one quad at a time, and the letters must
    // fit the capacity. The default of 8 leaves room for the cases that insert or write past the
    // end.
    VLTextureAtlas* atlasOf(const std::string& letters, unsigned capacity = 8)
    {
        VLTextureAtlas* atlas = VLTextureAtlas::createWithTexture(white, capacity);
        for (unsigned i = 0; i < letters.size(); ++i) {
            vlV3F_C4B_T2F_Quad q = tagged(letters[i]);
            atlas->updateQuad(&q, i);
        }
        return atlas;
    }

    // Quads in vertex colours, without blending.
    void drawWith(VLTextureAtlas* atlas, unsigned n, unsigned start)
    {
        VLGLProgram* program = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor);
        // The program has to be in use before its uniforms are set, because glUniform calls write
        // to the current program.
        program->use();
        program->setUniformsForBuiltins();
        vlGLBlendFunc(GL_ONE, GL_ZERO);
        atlas->drawNumberOfQuads(n, start);
    }

    uint8_t red(int x, int y) { return pixel(x, y).r; }

    VLTexture2D* white = nullptr;
};

TEST_F(VLTextureAtlasTest, QuadOperationsReorderAsTold)
{
    const struct {
        const char* what;
        void (*operation)(VLTextureAtlas*);
        const char* before;
        // This is a std::string and not a C string because one expected result contains NUL
        // characters, where a C string would end.
        std::string after;
    } cases[] = {
        {"insertQuadFromIndex(1, 3)", [](VLTextureAtlas* a) { a->insertQuadFromIndex(1, 3); }, "ABCD", "ACDB"},
        {"insertQuadFromIndex(3, 1)", [](VLTextureAtlas* a) { a->insertQuadFromIndex(3, 1); }, "ABCD", "ADBC"},
        {"moveQuadsFromIndex(2, 2, 0)", [](VLTextureAtlas* a) { a->moveQuadsFromIndex(2, 2, 0); }, "ABCDE", "CDABE"},
        {"moveQuadsFromIndex(0, 2, 2)", [](VLTextureAtlas* a) { a->moveQuadsFromIndex(0, 2, 2); }, "ABCDE", "CDABE"},
        {"moveQuadsFromIndex(1, 2)",
         [](VLTextureAtlas* a) {
             // Moving the tail from 1 to 2 copies B and C up one slot but leaves the total at 3
             // and the old B in slot 1. Counting one more quad then shows "ABBC"; a caller would
             // normally overwrite the gap.
             a->moveQuadsFromIndex(1, 2);
             a->increaseTotalQuadsWith(1);
         },
         "ABC", "ABBC"},
        {"insertQuad at 1",
         [](VLTextureAtlas* a) {
             vlV3F_C4B_T2F_Quad x = tagged('X');
             a->insertQuad(&x, 1);
         },
         "ABC", "AXBC"},
        {"removeQuadAtIndex(1)", [](VLTextureAtlas* a) { a->removeQuadAtIndex(1); }, "ABCD", "ACD"},
        {"removeQuadsAtIndex(1, 2)", [](VLTextureAtlas* a) { a->removeQuadsAtIndex(1, 2); }, "ABCDE", "ADE"},
        {"updateQuad past the end",
         [](VLTextureAtlas* a) {
             vlV3F_C4B_T2F_Quad x = tagged('X');
             // Writing index 5 in an atlas of two raises the total to 6, and the skipped slots 2
             // to 4 must read as zeroed quads.
             a->updateQuad(&x, 5);
         },
         "AB", std::string("AB\0\0\0X", 6)},
        {"resizeCapacity below totalQuads", [](VLTextureAtlas* a) { EXPECT_TRUE(a->resizeCapacity(2)); }, "ABCD", "AB"},
        {"resizeCapacity above the index limit",
         [](VLTextureAtlas* a) { EXPECT_FALSE(a->resizeCapacity(VLTextureAtlas::kMaxQuads + 1)); }, "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        // The operations change the atlas in place, so each case starts from a fresh one.
        VLTextureAtlas* atlas = atlasOf(c.before);
        c.operation(atlas);
        EXPECT_EQ(tags(atlas), c.after) << c.what;
    }
    VLTextureAtlas* atlas = atlasOf("AB");
    EXPECT_EQ(atlas->getCapacity(), 8u);
    atlas->removeAllQuads();
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
}

TEST_F(VLTextureAtlasTest, CapacityIsLimitedBy16BitIndices)
{
    // Four corners per quad and the 65536 values of a 16-bit index allow 65536 / 4 = 16384 quads;
    // asking for one more must give null.
    EXPECT_EQ(VLTextureAtlas::createWithTexture(white, VLTextureAtlas::kMaxQuads + 1), nullptr);
    VLTextureAtlas* largest = VLTextureAtlas::createWithTexture(white, VLTextureAtlas::kMaxQuads);
    ASSERT_NE(largest, nullptr);
    // The last quad's vertices are the highest 16-bit indices.
    vlV3F_C4B_T2F_Quad last = quad(4, 4, 8, 8, {255, 0, 0, 255});
    // Writing only the last slot raises the total to the full capacity, while the draw below
    // covers that single quad.
    largest->updateQuad(&last, VLTextureAtlas::kMaxQuads - 1);
    drawWith(largest, 1, VLTextureAtlas::kMaxQuads - 1);
    EXPECT_EQ(red(8, 8), 255);
    EXPECT_EQ(VLTextureAtlas::create("missing.png", 4), nullptr);
}

TEST_F(VLTextureAtlasTest, DrawsQuadsAndUploadsChangesIntoTheOrphanedBuffer)
{
    VLTextureAtlas* atlas = VLTextureAtlas::createWithTexture(white, 3);
    for (unsigned i = 0; i < 3; ++i) {
        // The quads start at x = 0, 10 and 20 and are 8 wide, so two empty columns separate them.
        // Their reds of 100, 150 and 200 tell them apart.
        vlV3F_C4B_T2F_Quad q = quad(i * 10.0f, 0, 8, 8, {static_cast<uint8_t>(100 + i * 50), 0, 0, 255});
        atlas->updateQuad(&q, i);
    }
    // The draw counter is global and other tests add to it, so only its change is compared.
    const unsigned drawsBefore = g_uNumberOfDraws;
    drawWith(atlas, 3, 0);
    EXPECT_EQ(g_uNumberOfDraws, drawsBefore + 1) << "one draw call for the whole atlas";
    for (unsigned i = 0; i < 3; ++i) {
        // Both triangles of each quad: opposite corners.
        EXPECT_EQ(red(i * 10, 0), 100 + i * 50) << i;
        EXPECT_EQ(red(i * 10 + 7, 7), 100 + i * 50) << i;
    }
    EXPECT_EQ(red(8, 4), 0) << "between quads";

    // A change reaches the buffer; the first draw after it shows quad 0
    // only, and a second draw of another range still finds its quads.
    vlV3F_C4B_T2F_Quad changed = quad(20, 0, 8, 8, {30, 0, 0, 255});
    atlas->updateQuad(&changed, 2);
    glClear(GL_COLOR_BUFFER_BIT);
    drawWith(atlas, 1, 0);
    EXPECT_EQ(red(20, 0), 0);
    // This draw needs quads 1 and 2 although the previous one used only quad 0. Had that draw
    // uploaded just its own range into the fresh buffer storage, these would be undefined by now.
    drawWith(atlas, 2, 1);
    EXPECT_EQ(red(10, 0), 150);
    EXPECT_EQ(red(27, 7), 30);

    // Removing a quad shifts the rest down; growing keeps them.
    atlas->removeQuadAtIndex(0);
    // Two quads are left after the removal, red 150 at x = 10 and red 30 at x = 20, and index 4
    // would not fit the old capacity of 3.
    ASSERT_TRUE(atlas->resizeCapacity(5));
    vlV3F_C4B_T2F_Quad added = quad(0, 20, 8, 8, {250, 0, 0, 255});
    // This raises the total from 2 to 5, so the draw below also passes over slots 2 and 3, which
    // the test has not written since the growth.
    atlas->updateQuad(&added, 4);
    glClear(GL_COLOR_BUFFER_BIT);
    drawWith(atlas, atlas->getTotalQuads(), 0);
    EXPECT_EQ(red(10, 0), 150);
    EXPECT_EQ(red(20, 0), 30);
    EXPECT_EQ(red(0, 0), 0);
    EXPECT_EQ(red(4, 24), 250);

    const unsigned drawsNow = g_uNumberOfDraws;
    // Zero quads must issue no draw call at all, not an empty one.
    atlas->drawNumberOfQuads(0);
    EXPECT_EQ(g_uNumberOfDraws, drawsNow);
}

// The tint is known of what was sent: a change hides it until the next
// send, and only opaque white corners count as untinted.
TEST_F(VLTextureAtlasTest, KnowsWhetherTheSentQuadsAreUntinted)
{
    VLTextureAtlas* atlas = VLTextureAtlas::createWithTexture(white, 4);
    for (unsigned i = 0; i < 3; ++i) {
        vlV3F_C4B_T2F_Quad q = quad(i * 10.0f, 0, 8, 8, {255, 255, 255, 255});
        atlas->updateQuad(&q, i);
    }
    EXPECT_FALSE(atlas->hasOnlyUntintedQuads()) << "not sent yet";
    atlas->sendQuads();
    EXPECT_TRUE(atlas->hasOnlyUntintedQuads());

    // Each corner is off by one in a single channel, one in blue and one in alpha, and only at the
    // bottom right, so the check has to look at every quad's last corner and at alpha too.
    for (const vlColor4B corner : {vlColor4B{255, 255, 254, 255}, vlColor4B{255, 255, 255, 254}}) {
        vlV3F_C4B_T2F_Quad q = quad(20, 0, 8, 8, {255, 255, 255, 255});
        q.br.colors = corner;
        atlas->updateQuad(&q, 2);
        atlas->sendQuads();
        EXPECT_FALSE(atlas->hasOnlyUntintedQuads());
    }
    vlV3F_C4B_T2F_Quad q = quad(20, 0, 8, 8, {255, 255, 255, 255});
    atlas->updateQuad(&q, 2);
    // Sending the restored white quad must bring the answer back to true: an earlier tint may not
    // stick.
    atlas->sendQuads();
    EXPECT_TRUE(atlas->hasOnlyUntintedQuads());

    // Quads counted in without a change of their own were never looked at.
    atlas->increaseTotalQuadsWith(1);
    EXPECT_FALSE(atlas->hasOnlyUntintedQuads());
}

}  // namespace
}  // namespace vela
