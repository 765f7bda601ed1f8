/*
 * Loads whole maps from text or from a file and checks what the tile map builds from them: one
 * child layer per visible layer, in document order, each with the tileset its GIDs point to. Some
 * tests draw the map and probe pixels; others read positions, tags, properties and object groups.
 * The images come from the fixture's temporary resource root, which both ways of loading use. Maps
 * that cannot be read must give null, while layers that merely lack usable tiles are still built,
 * but empty.
 */
#include "tilemap_parallax_nodes/VLTMXTiledMap.h"

#include "TileMapTestSupport.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureAtlas.h"
#include "tilemap_parallax_nodes/VLTMXLayer.h"
#include "tilemap_parallax_nodes/VLTMXObjectGroup.h"
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vela {
namespace {

using test::tmxData;
using test::tmxLayer;
using test::tmxTileset;

class VLTMXTiledMapTest : public test::TileMapGLTest {
protected:
    // Image names in the text are looked up under the resource root, where SetUp() has written
    // "tiles.png". Null when the map cannot be built.
    VLTMXTiledMap* fromText(const std::string& text)
    {
        return VLTMXTiledMap::createWithXML(text.c_str(), files.root().c_str());
    }
};

TEST_F(VLTMXTiledMapTest, DrawsEachVisibleLayerFromItsTileset)
{
    // 4 x 4 cells of 8 pixels fill the 32 x 32 buffer; the top row holds
    // red, green, nothing, white; the rest is blue but for one empty cell.
    std::vector<uint32_t> cells(16, 3);
    // Index is column plus 4 times row, so cell 9 is column 1, row 2, the hole probed below.
    cells[0] = 1;
    cells[1] = 2;
    cells[2] = 0;
    cells[3] = 4;
    cells[9] = 0;
    files.resource("level.tmx", map(tmxLayer("ground", 4, 4, tmxData(cells, "gzip")), 4, 4));
    VLTMXTiledMap* tileMap = VLTMXTiledMap::create("level.tmx");
    ASSERT_NE(tileMap, nullptr);
    ASSERT_EQ(tileMap->getChildrenCount(), 1u);
    tileMap->visit();

    // The empty cells expect alpha 0 as well, the cleared buffer showing through.
    const struct {
        int x, y;  // cell, from the top left
        uint8_t r, g, b, a;
    } probes[] = {
        {0, 0, 255, 0, 0, 255},     {1, 0, 0, 255, 0, 255}, {2, 0, 0, 0, 0, 0},
        {3, 0, 255, 255, 255, 255}, {1, 2, 0, 0, 0, 0},     {2, 3, 0, 0, 255, 255},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // Both corners of the cell: tiles neither bleed nor shift.
        for (int inset : {1, kTile - 2}) {
            // Rows count from the top but GL pixels from the bottom, hence 3 - y. Cell (3, 0) with
            // inset 1 is pixel (25, 25).
            const test::GLTestContext::Pixel px = pixel(p.x * kTile + inset, (3 - p.y) * kTile + inset);
            EXPECT_EQ(px.r, p.r);
            EXPECT_EQ(px.g, p.g);
            EXPECT_EQ(px.b, p.b);
            EXPECT_EQ(px.a, p.a);
        }
    }
}

TEST_F(VLTMXTiledMapTest, BuildsOnlyVisibleLayersNumberedInOrder)
{
    const std::string layers = tmxLayer("first", 2, 2, tmxData({1, 1, 1, 1}, "csv")) +
                               tmxLayer("second", 3, 2, tmxData({1, 1, 1, 1, 1, 1}, "csv"), "visible=\"0\"") +
                               tmxLayer("third", 1, 3, tmxData({2, 2, 2}, "xml"));
    VLTMXTiledMap* tileMap = fromText(map(layers, 3, 3));
    ASSERT_NE(tileMap, nullptr);
    // Two of the three layers: the hidden one gets no child.
    ASSERT_EQ(tileMap->getChildrenCount(), 2u);
    VLTMXLayer* third = tileMap->layerNamed("third");
    ASSERT_NE(third, nullptr);
    // Numbers count the layers built, not those in the file, so the third layer follows the first
    // as number 1.
    EXPECT_EQ(third->getTag(), 1);
    EXPECT_EQ(third->getZOrder(), 1);
    EXPECT_EQ(tileMap->layerNamed("first")->getTag(), 0);
    EXPECT_EQ(tileMap->layerNamed("second"), nullptr);
    EXPECT_EQ(tileMap->layerNamed("none"), nullptr);
    // Width 2 comes from "first" and height 3 from "third", at 8 pixels a cell. The hidden layer
    // is 3 cells wide and does not count.
    EXPECT_TRUE(tileMap->getContentSize().equals(VLSize(16, 24))) << "the largest extent of the layers";
    EXPECT_EQ(tileMap->getMapOrientation(), VLTMXOrientationOrtho);
    EXPECT_TRUE(tileMap->getMapSize().equals(VLSize(3, 3)));
}

TEST_F(VLTMXTiledMapTest, DrawsTheLayersOfGroupsInDocumentOrder)
{
    // A red floor, a green top row over it in a nested group, and white
    // everywhere in a hidden group.
    std::vector<uint32_t> topRow(16, 0);
    // The first four cells are the top row.
    std::fill(topRow.begin(), topRow.begin() + 4, 2);
    // The hidden group comes last and covers the whole map, so if its layer were drawn, each probe
    // would turn white. The layer itself is not marked hidden, so the group's flag has to reach
    // it.
    const std::string body = "<group name=\"floor\">" +
                             tmxLayer("red", 4, 4, tmxData(std::vector<uint32_t>(16, 1), "csv")) +
                             "<group name=\"top\">" + tmxLayer("green", 4, 4, tmxData(topRow, "base64")) +
                             "</group></group>\n<group name=\"hidden\" visible=\"0\">" +
                             tmxLayer("white", 4, 4, tmxData(std::vector<uint32_t>(16, 4), "zlib")) + "</group>\n";
    VLTMXTiledMap* tileMap = fromText(map(body, 4, 4));
    ASSERT_NE(tileMap, nullptr);
    ASSERT_EQ(tileMap->getChildrenCount(), 2u);
    ASSERT_NE(tileMap->layerNamed("green"), nullptr);
    EXPECT_EQ(tileMap->layerNamed("green")->getTag(), 1);
    tileMap->visit();
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        // Row 0 of the map is the topmost 8 pixels of the buffer, y = 24 to 31. Green there shows
        // that the later layer is drawn over the red one.
        const test::GLTestContext::Pixel top = pixel(column * kTile + 3, 3 * kTile + 3);
        const test::GLTestContext::Pixel bottom = pixel(column * kTile + 3, 3);
        EXPECT_EQ(std::vector<int>({top.r, top.g, top.b, top.a}), std::vector<int>({0, 255, 0, 255}));
        EXPECT_EQ(std::vector<int>({bottom.r, bottom.g, bottom.b, bottom.a}), std::vector<int>({255, 0, 0, 255}));
    }
}

TEST_F(VLTMXTiledMapTest, GroupOffsetsMoveTheLayersAndObjectsInsideThemAndAddUpWhenNested)
{
    const std::vector<uint32_t> floor(16, 1);
    // "plain" follows the closed groups and so checks that their offsets end with them.
    const std::string body = "<group name=\"outer\" offsetx=\"8\" offsety=\"4\">" +
                             tmxLayer("outer", 4, 4, tmxData(floor, "csv")) +
                             "<group name=\"inner\" offsetx=\"4\" offsety=\"4\">" +
                             tmxLayer("inner", 4, 4, tmxData(floor, "csv"), "x=\"1\"") +
                             "<objectgroup name=\"spawns\"><object name=\"hero\" x=\"4\" y=\"4\"/></objectgroup>" +
                             "</group></group>\n" + tmxLayer("plain", 4, 4, tmxData(floor, "csv"));
    VLTMXTiledMap* tileMap = fromText(map(body, 4, 4));
    ASSERT_NE(tileMap, nullptr);
    // For "inner", x adds both group offsets and its own one-tile shift, 8 + 4 + 8 = 20, and y is
    // -(4 + 4) = -8.
    const struct {
        const char* layer;
        VLPoint position;  // the file counts y down, the node up
    } cases[] = {{"outer", VLPoint(8, -4)}, {"inner", VLPoint(8 + 4 + kTile, -8)}, {"plain", VLPointZero}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        ASSERT_NE(tileMap->layerNamed(c.layer), nullptr);
        const VLPoint& position = tileMap->layerNamed(c.layer)->getPosition();
        EXPECT_EQ(std::vector<float>({position.x, position.y}), std::vector<float>({c.position.x, c.position.y}));
    }
    VLDictionary* hero = tileMap->objectGroupNamed("spawns")->objectNamed("hero");
    ASSERT_NE(hero, nullptr);
    // Object values are strings. x is 4 + 8 + 4 = 16; y is turned to count up from the bottom of
    // the 32 pixel map, 32 - 4 - 8 = 20.
    EXPECT_STREQ(hero->valueForKey("x")->getCString(), "16");
    EXPECT_STREQ(hero->valueForKey("y")->getCString(), std::to_string(4 * kTile - 4 - 8).c_str());
}

TEST_F(VLTMXTiledMapTest, PicksTheTilesetWithTheGreatestFirstGIDTheLayerUses)
{
    writeTileset("other.png");
    // The tilesets cover GIDs 1 to 4 and 5 to 8. Layer "high" begins with an empty cell, so the
    // search for its tileset must go past GID 0 to reach 6.
    const std::string text =
        test::tmxMap(tmxTileset(1, 8, 8, "tiles.png", 16, 16) + tmxTileset(5, 8, 8, "other.png", 16, 16) +
                         tmxLayer("low", 2, 1, tmxData({1, 4}, "csv")) + tmxLayer("high", 2, 1, tmxData({0, 6}, "csv")),
                     2, 1, 8, 8);
    VLTMXTiledMap* tileMap = fromText(text);
    ASSERT_NE(tileMap, nullptr);
    EXPECT_EQ(tileMap->layerNamed("low")->getTileSet()->firstGID, 1u);
    EXPECT_EQ(tileMap->layerNamed("high")->getTileSet()->firstGID, 5u);
    // Both images have the same pixels, so it is the texture objects that must differ.
    EXPECT_NE(tileMap->layerNamed("low")->getTexture(), tileMap->layerNamed("high")->getTexture());
}

TEST_F(VLTMXTiledMapTest, LayersWithoutTilesOrTilesetBuildEmpty)
{
    // Four ways to end up without a tileset: three values for four cells, no used cell, GIDs all
    // below the tileset's first GID of 10, and no data element.
    const std::string layers = tmxLayer("undecodable", 2, 2, tmxData({1, 2, 3}, "csv")) +
                               tmxLayer("blank", 2, 2, tmxData({0, 0, 0, 0}, "csv")) +
                               tmxLayer("unmatched", 2, 2, tmxData({1, 2, 3, 4}, "csv")) + tmxLayer("nodata", 2, 2, "");
    VLTMXTiledMap* tileMap = fromText(test::tmxMap(tmxTileset(10, 8, 8, "tiles.png", 16, 16) + layers, 2, 2, 8, 8));
    ASSERT_NE(tileMap, nullptr);
    for (const char* name : {"undecodable", "blank", "unmatched", "nodata"}) {
        SCOPED_TRACE(name);
        VLTMXLayer* layer = tileMap->layerNamed(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTileSet(), nullptr);
        EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 0u);
        EXPECT_EQ(layer->tileGIDAt(vlp(1, 1)), 0u);
        EXPECT_EQ(layer->tileAt(vlp(1, 1)), nullptr);
        // Without a tileset there is nothing to draw a GID from.
        layer->setTileGID(11, vlp(1, 1));
        EXPECT_EQ(layer->tileGIDAt(vlp(1, 1)), 0u);
        // The extent comes from the declared 2 x 2 cells, not from any tiles.
        EXPECT_TRUE(layer->getContentSize().equals(VLSize(16, 16)));
    }
    // Drawing must cope with layers that have no quads.
    tileMap->visit();
}

TEST_F(VLTMXTiledMapTest, FailsOnMapsThatCannotBeRead)
{
    const std::string layer = tmxLayer("l", 1, 1, tmxData({1}, "csv"));
    // All but the first are well-formed XML, so the refusal comes from the content. The last map
    // has 129 x 128 = 16512 used cells.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "<map"},
        {"chunked", map(tmxLayer("l", 1, 1, "<data encoding=\"csv\"><chunk>1</chunk></data>"), 1, 1)},
        {"no orientation", map(layer, 1, 1, "staggered")},
        {"missing tileset image", test::tmxMap(tmxTileset(1, 8, 8, "gone.png", 16, 16) + layer, 1, 1, 8, 8)},
        // One draw call takes at most kMaxQuads quads.
        {"more tiles than one draw takes",
         map(tmxLayer("l", 129, 128, tmxData(std::vector<uint32_t>(129 * 128, 1), "base64")), 129, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fromText(c.text), nullptr);
    }
    // The same result for a file that is not there as for text that cannot be read.
    EXPECT_EQ(VLTMXTiledMap::create("missing.tmx"), nullptr);
}

TEST_F(VLTMXTiledMapTest, OffersPropertiesAndObjectGroups)
{
    // The same kind of property list at two levels, the map and its layer; the tile's list is
    // added to the text afterwards.
    const std::string body =
        std::string("<properties><property name=\"music\" value=\"cave\"/></properties>\n") +
        tmxLayer("l", 1, 1,
                 "<properties><property name=\"kind\" value=\"floor\"/></properties>" + tmxData({1}, "csv")) +
        "<objectgroup name=\"spawns\"><object name=\"hero\" x=\"4\" y=\"4\"/></objectgroup>\n";
    // Tile properties live in the tileset element.
    std::string text = map(body, 1, 1);
    // A replacement of length 0 inserts before the closing tag. The tag must be in the text, or
    // replace() throws.
    text.replace(text.find("</tileset>"), 0,
                 "<tile id=\"1\"><properties><property name=\"solid\" value=\"yes\"/></properties></tile>");
    VLTMXTiledMap* tileMap = fromText(text);
    ASSERT_NE(tileMap, nullptr);
    EXPECT_STREQ(tileMap->propertyNamed("music")->getCString(), "cave");
    EXPECT_EQ(tileMap->propertyNamed("none"), nullptr);
    EXPECT_STREQ(tileMap->layerNamed("l")->propertyNamed("kind")->getCString(), "floor");
    // Tile ids count from 0 within the tileset, so id 1 with first GID 1 is GID 2. GID 1 has no
    // properties and gives null.
    ASSERT_NE(tileMap->propertiesForGID(2), nullptr);
    EXPECT_STREQ(tileMap->propertiesForGID(2)->valueForKey("solid")->getCString(), "yes");
    EXPECT_EQ(tileMap->propertiesForGID(1), nullptr);
    ASSERT_NE(tileMap->objectGroupNamed("spawns"), nullptr);
    EXPECT_NE(tileMap->objectGroupNamed("spawns")->objectNamed("hero"), nullptr);
    EXPECT_EQ(tileMap->objectGroupNamed("none"), nullptr);
}

}  // namespace
}  // namespace vela
