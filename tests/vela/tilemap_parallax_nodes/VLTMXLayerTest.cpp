/*
 * Builds one-layer maps from text and checks a tile layer's three views of the same cells against
 * each other: the GID array, the atlas quads with their index array, and the sprites made on
 * demand by tileAt(). Cells are numbered column plus row times width, and the quads stay in
 * ascending cell order, so inserting or removing a tile shifts the quads and sprite indexes after
 * it. expectConsistent() verifies this whole state after each change. Other tests cover tile
 * placement, depth, flip flags and the limits: huge, full and data-less layers, and positions
 * outside any cell.
 */
#include "tilemap_parallax_nodes/VLTMXLayer.h"

#include "TileMapTestSupport.h"
#include "cocoa/VLArrayStorage.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureAtlas.h"
#include "tilemap_parallax_nodes/VLTMXTiledMap.h"
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vela {
namespace {

using test::tmxData;
using test::tmxLayer;

// Inherits the GL buffer and the four-tile "tiles.png", so GIDs 1 to 4 are valid in the maps built
// here.
class VLTMXLayerTest : public test::TileMapGLTest {
protected:
    // The only layer of a map given as text.
    VLTMXLayer* layerOf(const std::string& mapText)
    {
        // Layers are tagged from 0 in order, so tag 0 is the first one. The layer belongs to the
        // map; the caller gets a plain pointer. EXPECT stands in for ASSERT, which cannot be used
        // in a function that returns a value.
        VLTMXTiledMap* tileMap = VLTMXTiledMap::createWithXML(mapText.c_str(), files.root().c_str());
        EXPECT_NE(tileMap, nullptr);
        return tileMap ? static_cast<VLTMXLayer*>(tileMap->getChildByTag(0)) : nullptr;
    }

    // Entry i of the index array is the cell number of quad i, stored as the pointer value itself
    // rather than as something to dereference.
    static unsigned int cellOfQuad(VLTMXLayer* layer, unsigned int i)
    {
        return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(layer->getAtlasIndexes()->items[i]));
    }

    // Finds the quad by searching the index array for the cell's number, so the cell must be in
    // use. The reference points into the atlas's own array, where later tile changes show through;
    // copy a value first to compare before and after.
    static const vlV3F_C4B_T2F_Quad& quadOf(VLTMXLayer* layer, unsigned int x, unsigned int y)
    {
        const auto z = x + y * static_cast<unsigned int>(layer->getLayerSize().width);
        _vlCArray* indexes = layer->getAtlasIndexes();
        unsigned int i = 0;
        while (i < indexes->count && cellOfQuad(layer, i) != z) {
            ++i;
        }
        EXPECT_LT(i, indexes->count) << "no quad for (" << x << ", " << y << ")";
        return layer->getTextureAtlas()->getQuads()[i];
    }

    // One quad per non-empty cell in ascending cell order, each at its
    // cell's place, and every tile sprite on the quad of the cell it tags.
    static void expectConsistent(VLTMXLayer* layer)
    {
        // An ASSERT below leaves only this helper, not the test that called it.
        layer->visit();  // lets tile sprites write their quads
        const auto width = static_cast<unsigned int>(layer->getLayerSize().width);
        const auto cells = width * static_cast<unsigned int>(layer->getLayerSize().height);
        // The expected quad order, taken from the GID array alone: the numbers of the non-empty
        // cells, ascending.
        std::vector<unsigned int> used;
        for (unsigned int z = 0; z < cells; ++z) {
            if (layer->getTiles()[z] != 0) {
                used.push_back(z);
            }
        }
        _vlCArray* indexes = layer->getAtlasIndexes();
        ASSERT_EQ(indexes->count, used.size());
        ASSERT_EQ(layer->getTextureAtlas()->getTotalQuads(), used.size());
        for (unsigned int i = 0; i < used.size(); ++i) {
            ASSERT_EQ(cellOfQuad(layer, i), used[i]) << "quad " << i;
            // Turns a cell number back into column and row: in a layer 4 cells wide, 10 is column
            // 2, row 2.
            const VLPoint corner =
                layer->positionAt(VLPoint(static_cast<float>(used[i] % width), static_cast<float>(used[i] / width)));
            const vlVertex3F& bl = layer->getTextureAtlas()->getQuads()[i].bl.vertices;
            EXPECT_FLOAT_EQ(bl.x, corner.x) << "quad " << i;
            EXPECT_FLOAT_EQ(bl.y, corner.y) << "quad " << i;
        }
        for (VLObject* child : *layer->getChildren()) {
            // A tile sprite's tag is its cell number, so the quad it points at must carry the same
            // number.
            auto* sprite = static_cast<VLSprite*>(child);
            ASSERT_LT(sprite->getAtlasIndex(), indexes->count);
            EXPECT_EQ(cellOfQuad(layer, sprite->getAtlasIndex()), static_cast<unsigned int>(sprite->getTag()));
        }
    }
};

TEST_F(VLTMXLayerTest, PlacesTilesByOrientation)
{
    const std::vector<uint32_t> cells(100, 1);
    const std::string layer = tmxLayer("l", 10, 10, tmxData(cells, "csv"));
    // Cell (0, 0) is the top left, while node y runs up. Orthogonal (0, 0) in 10 rows of 32
    // therefore sits at y = 9 x 32 = 288. Isometric cells step half a tile each way: (0, 0) is at
    // x = 32 x 9 = 288, and so is (9, 9), 18 half-tiles lower at y = 0. Hexagonal columns are
    // three quarters of a tile apart, so column 1 is at x = 24.
    const struct {
        const char* orientation;
        int tileWidth, tileHeight;
        VLPoint cell;
        VLPoint corner;
    } cases[] = {
        {"orthogonal", 32, 32, vlp(0, 0), vlp(0, 288)},
        {"orthogonal", 32, 32, vlp(3, 9), vlp(96, 0)},
        {"isometric", 64, 32, vlp(0, 0), vlp(288, 288)},
        {"isometric", 64, 32, vlp(9, 9), vlp(288, 0)},
        {"hexagonal", 32, 32, vlp(0, 0), vlp(0, 288)},
        // Odd columns sit half a tile lower.
        {"hexagonal", 32, 32, vlp(1, 0), vlp(24, 272)},
        {"hexagonal", 32, 32, vlp(2, 1), vlp(48, 256)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orientation) + " " + std::to_string(c.cell.x) + "," + std::to_string(c.cell.y));
        VLTMXLayer* tiles = layerOf(map(layer, 10, 10, c.orientation, c.tileWidth, c.tileHeight));
        ASSERT_NE(tiles, nullptr);
        EXPECT_TRUE(tiles->positionAt(c.cell).equals(c.corner));
        // Ties the built quad to positionAt(), so the two cannot drift apart.
        EXPECT_FLOAT_EQ(quadOf(tiles, 0, 0).bl.vertices.x, tiles->positionAt(vlp(0, 0)).x);
        // The extent follows the map's tile size, not the 8 x 8 tiles of the tileset.
        EXPECT_TRUE(tiles->getContentSize().equals(VLSize(10.0f * c.tileWidth, 10.0f * c.tileHeight)));
    }
    // Layer offsets are in tiles; y runs down the map.
    VLTMXLayer* moved = layerOf(map(tmxLayer("l", 10, 10, tmxData(cells, "csv"), "x=\"2\" y=\"1\""), 10, 10));
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->getPosition().equals(vlp(16, -8)));
}

TEST_F(VLTMXLayerTest, VertexZFollowsTheLayerProperty)
{
    const std::vector<uint32_t> cells(100, 1);
    const auto withVertexZ = [&](const char* value) {
        return layerOf(map(tmxLayer("l", 10, 10,
                                    std::string("<properties><property name=\"vl_vertexz\" value=\"") + value +
                                        "\"/></properties>" + tmxData(cells, "base64")),
                           10, 10));
    };
    VLTMXLayer* automatic = withVertexZ("automatic");
    ASSERT_NE(automatic, nullptr);
    // In automatic mode the depth is minus the number of rows from the tile's row to the bottom,
    // its own included: row 9 of 10 gives -1 and row 0 gives -10, so lower rows are nearer.
    EXPECT_FLOAT_EQ(quadOf(automatic, 0, 9).bl.vertices.z, -1);
    EXPECT_FLOAT_EQ(quadOf(automatic, 0, 0).bl.vertices.z, -10);
    // Tiles at differing depths need the alpha test: a discarded transparent pixel writes no depth
    // and so cannot hide what lies behind it.
    EXPECT_EQ(automatic->getShaderProgram(),
              VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColorAlphaTest));
    VLTMXLayer* fixed = withVertexZ("-5");
    ASSERT_NE(fixed, nullptr);
    EXPECT_FLOAT_EQ(quadOf(fixed, 0, 9).bl.vertices.z, -5);
    EXPECT_FLOAT_EQ(quadOf(fixed, 7, 3).bl.vertices.z, -5);
}

TEST_F(VLTMXLayerTest, FlagBitsFlipAndRotateTiles)
{
    VLTMXLayer* layer = layerOf(map(tmxLayer("l", 2, 1, tmxData({1, 2 | kVLTMXTileHorizontalFlag}, "csv")), 2, 1));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->tileGIDAt(vlp(1, 0)), 2u) << "flags cleared";
    // The raw array keeps the flag bits that tileGIDAt() strips, so code reading getTiles() must
    // mask them itself.
    EXPECT_EQ(layer->getTiles()[1], 2u | kVLTMXTileHorizontalFlag);
    // The quad built from the flagged GID is mirrored.
    EXPECT_GT(quadOf(layer, 1, 0).bl.texCoords.u, quadOf(layer, 1, 0).br.texCoords.u);
    EXPECT_LT(quadOf(layer, 0, 0).bl.texCoords.u, quadOf(layer, 0, 0).br.texCoords.u);

    // A sprite has no diagonal flip, so it is shown as a quarter turn. Each flag is one mirroring:
    // two cancel into a pure turn, while one or three leave a mirror in x. That is why diagonal
    // alone and all flags together expect flipX, and diagonal with one other flag does not.
    const struct {
        uint32_t flags;
        float rotation;
        bool flipX, flipY;
    } cases[] = {
        {kVLTMXTileDiagonalFlag, 270, true, false},
        {kVLTMXTileDiagonalFlag | kVLTMXTileHorizontalFlag, 90, false, false},
        {kVLTMXTileDiagonalFlag | kVLTMXTileVerticalFlag, 270, false, false},
        {kVLFlipedAll, 90, true, false},
        {kVLTMXTileHorizontalFlag, 0, true, false},
        {kVLTMXTileVerticalFlag, 0, false, true},
    };
    // The sprite has to exist before the loop so that setTileGID() updates it. One sprite runs
    // through all cases, so each also checks that the turn, flips and anchor of the case before
    // are undone.
    VLSprite* tile = layer->tileAt(vlp(0, 0));
    ASSERT_NE(tile, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        layer->setTileGID(3, vlp(0, 0), c.flags);
        EXPECT_EQ(layer->getTiles()[0], 3u | c.flags);
        EXPECT_FLOAT_EQ(tile->getRotation(), c.rotation);
        EXPECT_EQ(tile->isFlipX(), c.flipX);
        EXPECT_EQ(tile->isFlipY(), c.flipY);
        // A turned tile rotates about its centre, others keep the bottom-left anchor.
        const bool diagonal = (c.flags & kVLTMXTileDiagonalFlag) != 0;
        EXPECT_TRUE(tile->getAnchorPoint().equals(diagonal ? vlp(0.5f, 0.5f) : vlp(0, 0)));
    }
}

TEST_F(VLTMXLayerTest, ChangingTilesKeepsQuadsInCellOrder)
{
    // 4 x 3 cells, five of them used.
    const std::vector<uint32_t> cells = {1, 0, 0, 2, 0, 3, 0, 0, 0, 0, 4, 1};
    VLTMXLayer* layer = layerOf(map(tmxLayer("l", 4, 3, tmxData(cells, "zlib")), 4, 3));
    ASSERT_NE(layer, nullptr);
    // Cells 0, 3, 5, 10 and 11 are used, giving quads 0 to 4.
    expectConsistent(layer);

    EXPECT_EQ(layer->tileAt(vlp(1, 0)), nullptr) << "an empty cell has no sprite";
    // Cell 2 + 2 x 4 = 10, on quad 3 at this point.
    VLSprite* sprite = layer->tileAt(vlp(2, 2));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(layer->tileAt(vlp(2, 2)), sprite) << "the same sprite on every call";
    EXPECT_EQ(sprite->getTag(), 10);
    expectConsistent(layer);

    // Inserting before the sprite's quad moves the sprite's index with it.
    layer->setTileGID(2, vlp(1, 0));
    expectConsistent(layer);
    layer->setTileGID(3, vlp(0, 2));
    expectConsistent(layer);
    EXPECT_EQ(layer->tileGIDAt(vlp(0, 2)), 3u);

    // Changing a used cell rewrites its quad in place.
    const unsigned int before = layer->getTextureAtlas()->getTotalQuads();
    // Copied as a value, since the rewrite happens in the quad that quadOf() refers to.
    const float u = quadOf(layer, 3, 0).bl.texCoords.u;
    layer->setTileGID(1, vlp(3, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), before);
    EXPECT_NE(quadOf(layer, 3, 0).bl.texCoords.u, u);
    expectConsistent(layer);
    // The same GID and flags again change nothing.
    layer->setTileGID(1, vlp(3, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), before);

    // Removing before the sprite, through GID 0, and the sprite's own cell.
    layer->removeTileAt(vlp(0, 0));
    expectConsistent(layer);
    // The second removal meets an empty cell and must not take a quad from a neighbour.
    layer->removeTileAt(vlp(0, 0));
    expectConsistent(layer);
    layer->setTileGID(0, vlp(1, 1));
    expectConsistent(layer);
    layer->setTileGID(4, vlp(3, 2));
    expectConsistent(layer);
    // Removing the sprite as a child empties its cell too, not just the display.
    layer->removeChild(sprite, true);
    EXPECT_EQ(layer->tileGIDAt(vlp(2, 2)), 0u);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    expectConsistent(layer);
    // A new sprite after all that still finds its own quad.
    VLSprite* last = layer->tileAt(vlp(3, 2));
    ASSERT_NE(last, nullptr);
    expectConsistent(layer);
    layer->removeTileAt(vlp(3, 2));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    expectConsistent(layer);
}

TEST_F(VLTMXLayerTest, CellIndexesStayExactOnLargeLayers)
{
    // 4097 x 4097 cells: above 2^24, where a float cell index loses odd values.
    constexpr int kSide = 4097;
    std::vector<uint32_t> cells(size_t{kSide} * kSide);
    cells[0] = 1;  // a used GID gives the layer its tileset
    VLTMXLayer* layer = layerOf(map(tmxLayer("l", kSide, kSide, tmxData(cells, "zlib")), kSide, kSide));
    ASSERT_NE(layer, nullptr);
    // Cell 4095 + 4096 x 4097 = 16785407, an odd number. As a float it would round to 16785408,
    // the neighbour checked below.
    const VLPoint last = vlp(kSide - 2, kSide - 1);
    layer->setTileGID(2, last);
    EXPECT_EQ(layer->tileGIDAt(last), 2u);
    EXPECT_EQ(layer->tileGIDAt(vlp(kSide - 1, kSide - 1)), 0u) << "the neighbour stays empty";
    ASSERT_EQ(layer->getAtlasIndexes()->count, 2u);
    // Cell 0 holds quad 0, so the new tile is quad 1 and its stored number must be exact.
    EXPECT_EQ(cellOfQuad(layer, 1), unsigned{kSide - 2} + unsigned{kSide - 1} * kSide);
    // The lookup has to find this cell again; a miss would add a quad instead of changing one.
    layer->setTileGID(3, last);
    EXPECT_EQ(layer->tileGIDAt(last), 3u);
    layer->removeTileAt(last);
    EXPECT_EQ(layer->tileGIDAt(last), 0u);
    EXPECT_EQ(layer->getAtlasIndexes()->count, 1u);
}

TEST_F(VLTMXLayerTest, AFullLayerRefusesNewTilesAndKeepsItsQuads)
{
    // As many tiles as one draw takes, and one empty cell at the end.
    constexpr unsigned int kCells = VLTextureAtlas::kMaxQuads + 1;
    std::vector<uint32_t> cells(kCells, 1);
    cells.back() = 0;
    const auto width = static_cast<int>(kCells);
    VLTMXLayer* layer = layerOf(map(tmxLayer("l", width, 1, tmxData(cells, "zlib")), width, 1));
    ASSERT_NE(layer, nullptr);
    const VLPoint empty = vlp(static_cast<float>(kCells - 1), 0);
    // Twice: the second call must not take the cell for a used one.
    for (uint32_t gid : {2u, 3u}) {
        layer->setTileGID(gid, empty);
        EXPECT_EQ(layer->tileGIDAt(empty), 0u) << "no quad is left for the cell";
        EXPECT_EQ(layer->getAtlasIndexes()->count, VLTextureAtlas::kMaxQuads);
    }
    // A used cell still changes in place.
    layer->setTileGID(4, vlp(7, 0));
    EXPECT_EQ(layer->tileGIDAt(vlp(7, 0)), 4u);
    expectConsistent(layer);
}

TEST_F(VLTMXLayerTest, ALayerWithoutDataHoldsNoCells)
{
    // The largest layer a map may declare, with no data element.
    constexpr int kSide = 8192;
    // 8192 x 8192 is over 67 million cells, 256 MiB of GIDs if an array were made for them.
    VLTMXLayer* layer = layerOf(map(tmxLayer("l", kSide, kSide, ""), kSide, kSide));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTiles(), nullptr) << "no GID array for cells the file gives no data for";
    EXPECT_EQ(layer->tileGIDAt(vlp(kSide - 1, kSide - 1)), 0u);
    EXPECT_EQ(layer->tileAt(vlp(0, 0)), nullptr);
    // Removing, measuring and drawing must all cope with the null array.
    layer->removeTileAt(vlp(0, 0));
    EXPECT_TRUE(layer->getContentSize().equals(VLSize(kSide * kTile, kSide * kTile)));
    layer->visit();
}

TEST_F(VLTMXLayerTest, NaNPositionsAreNoCell)
{
    VLTMXLayer* layer = layerOf(map(tmxLayer("l", 2, 2, tmxData({1, 0, 0, 1}, "zlib")), 2, 2));
    ASSERT_NE(layer, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a test for "below 0 or past the edge" lets it through,
    // and converting it to an integer is undefined. The bounds check must require a position to be
    // inside instead.
    for (const VLPoint& p : {vlp(nan, 0), vlp(0, nan), vlp(nan, nan)}) {
        EXPECT_EQ(layer->tileGIDAt(p), 0u);
        EXPECT_EQ(layer->tileAt(p), nullptr);
        layer->setTileGID(2, p);
        layer->removeTileAt(p);
    }
    expectConsistent(layer);
    EXPECT_EQ(layer->getAtlasIndexes()->count, 2u);
}

TEST_F(VLTMXLayerTest, RefusesChildrenAndForeignSprites)
{
    VLTMXLayer* layer = layerOf(map(tmxLayer("l", 2, 1, tmxData({1, 2}, "csv")), 2, 1));
    ASSERT_NE(layer, nullptr);
    VLSprite* stranger = VLSprite::create();
    layer->addChild(stranger);
    layer->addChild(stranger, 3, 4);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Neither a sprite that is not a child nor null may cost a tile its quad.
    layer->removeChild(stranger, true);
    layer->removeChild(nullptr, true);
    expectConsistent(layer);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 2u);
    // Cells outside the layer are reported, not read.
    EXPECT_EQ(layer->tileGIDAt(vlp(2, 0)), 0u);
    EXPECT_EQ(layer->tileAt(vlp(-1, 0)), nullptr);
    layer->setTileGID(1, vlp(0, 1));
    expectConsistent(layer);
    // Clearing the children takes the tile sprites' cells, not every quad.
    layer->tileAt(vlp(1, 0));
    layer->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(layer->tileGIDAt(vlp(1, 0)), 0u);
    EXPECT_EQ(layer->tileGIDAt(vlp(0, 0)), 1u);
    expectConsistent(layer);
    // Comes last because expectConsistent() reads the GID array that this call drops.
    layer->releaseMap();
    EXPECT_EQ(layer->getTiles(), nullptr);
    EXPECT_EQ(layer->tileGIDAt(vlp(0, 0)), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 1u) << "the quads stay for drawing";
}

}  // namespace
}  // namespace vela
