/*
 * Checks how map text and map files become a VLTMXMapInfo tree of layers, tilesets, object groups
 * and properties. Tests build XML with the fixture helpers, pass it to formatWithXML or
 * formatWithTMXFile, then compare the resulting objects with values worked out by hand. Two kinds
 * of failure are kept apart: a map that cannot be represented gives a null result, while a layer
 * with bad cell data stays in the list with null tiles. Files that a map refers to must be
 * registered through the fixture before the map is parsed.
 */
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include "ScopedFileUtils.h"
#include "TMXFixtures.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "tilemap_parallax_nodes/VLTMXObjectGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {
namespace {

using test::tmxData;
using test::tmxLayer;
using test::tmxMap;
using test::tmxTileset;

// A 3 x 2 layer with every flag bit and the largest GID among its cells.
const std::vector<uint32_t> kGIDs = {1, 0, 2, 0x80000003u, 0x60000001u, kVLFlippedMask};

// Tests keep only raw pointers to parsed maps and never release them; the objects live until the
// pool is popped at the end of the test.
class VLTMXXMLParserTest : public testing::Test {
protected:
    // A destructor body runs before the members are destroyed, so the pooled objects go while the
    // file fixture still exists.
    ~VLTMXXMLParserTest() override { VLPoolManager::sharedPoolManager()->pop(); }

    static VLTMXLayerInfo* layerAt(VLTMXMapInfo* info, unsigned int i)
    {
        // The cast is unchecked, so the index must name an existing layer; a test that is unsure
        // of the number asserts the count first.
        return static_cast<VLTMXLayerInfo*>(info->getLayers()->objectAtIndex(i));
    }
    static VLTMXTilesetInfo* tilesetAt(VLTMXMapInfo* info, unsigned int i)
    {
        return static_cast<VLTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(i));
    }
    // Copies the cells into a vector so that gtest compares and prints them whole. A layer whose
    // data was dropped gives an empty vector, which differs from a layer of zeros.
    static std::vector<uint32_t> tilesOf(VLTMXLayerInfo* layer)
    {
        if (!layer->tiles) {
            return {};
        }
        // The length comes from the layer size, not from the buffer: a 3 x 2 layer reads exactly 6
        // values, so tiles must hold one GID per cell.
        return std::vector<uint32_t>(
            layer->tiles, layer->tiles + static_cast<size_t>(layer->layerSize.width * layer->layerSize.height));
    }
    // Returns a std::string so that EXPECT_EQ compares characters; two C strings would be compared
    // by address.
    static std::string text(VLDictionary* dict, const char* key)
    {
        const VLString* value = dict->valueForKey(key);
        return value->getCString();
    }

    test::ScopedFileUtils files;
};

TEST_F(VLTMXXMLParserTest, ReadsLayerDataInEveryEncodingTheEditorWrites)
{
    // The same six cells go through each form, so the expected result never changes, and flag bits
    // must survive both the binary and the decimal route.
    for (const char* encoding : {"base64", "zlib", "gzip", "csv", "xml"}) {
        // Names the encoding in any failure below, since all passes share the same assertion
        // lines.
        SCOPED_TRACE(encoding);
        const std::string map =
            tmxMap(tmxTileset(1, 8, 8, "t.png", 16, 16) + tmxLayer("a", 3, 2, tmxData(kGIDs, encoding)), 3, 2, 8, 8);
        VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(map.c_str(), "");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(tilesOf(layerAt(info, 0)), kGIDs);
    }
}

TEST_F(VLTMXXMLParserTest, EachDataElementIsDecodedByItsOwnAttributes)
{
    // A compressed layer first must not make the plain one after it inflate.
    const std::vector<uint32_t> second = {4, 5, 6, 7, 8, 9};
    // All three layers are 3 x 2 and the two value lists share no GID, so cells decoded with the
    // wrong settings or put into the wrong layer show up as different values, not just as a
    // different count.
    const std::string map =
        tmxMap(tmxTileset(1, 8, 8, "t.png", 16, 16) + tmxLayer("a", 3, 2, tmxData(kGIDs, "zlib")) +
                   tmxLayer("b", 3, 2, tmxData(second, "base64")) + tmxLayer("c", 3, 2, tmxData(second, "csv")),
               3, 2, 8, 8);
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(map.c_str(), "");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(tilesOf(layerAt(info, 0)), kGIDs);
    EXPECT_EQ(tilesOf(layerAt(info, 1)), second);
    EXPECT_EQ(tilesOf(layerAt(info, 2)), second);
}

TEST_F(VLTMXXMLParserTest, RefusesMapsItCannotRepresent)
{
    // A complete, valid map stored under a tileset file's name. The case near the end of the table
    // refers to it as a tileset, so the refusal is due to its content and not to a missing file.
    files.resource("map.tsx", tmxMap("", 1, 1, 8, 8));
    const std::string tileset = tmxTileset(1, 8, 8, "t.png", 16, 16);
    // Each entry has one reason to be refused. The chunked layer, for example, holds six values
    // for its 3 x 2 cells, so a wrong count cannot be what rejects it.
    const struct {
        const char* what;
        std::string map;
    } cases[] = {
        {"chunked data", tmxMap(tileset + tmxLayer("a", 3, 2,
                                                   "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"3\" "
                                                   "height=\"2\">1,2,3,4,5,6</chunk></data>"),
                                3, 2, 8, 8)},
        {"infinite map",
         "<map orientation=\"orthogonal\" infinite=\"1\" width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">" +
             tileset + tmxLayer("a", 3, 2, tmxData(kGIDs, "csv")) + "</map>"},
        {"other compression",
         tmxMap(tileset + tmxLayer("a", 3, 2, "<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"), 3, 2, 8,
                8)},
        {"other encoding", tmxMap(tileset + tmxLayer("a", 3, 2, "<data encoding=\"hex\">00</data>"), 3, 2, 8, 8)},
        {"compressed CSV",
         tmxMap(tileset + tmxLayer("a", 3, 2, "<data encoding=\"csv\" compression=\"zlib\">1</data>"), 3, 2, 8, 8)},
        {"missing tileset file", tmxMap("<tileset firstgid=\"1\" source=\"none.tsx\"/>", 3, 2, 8, 8)},
        {"not XML", "<map><layer>"},
        {"no map",
         "<objectgroup><object><properties><property name=\"a\" value=\"b\"/></properties></object>"
         "</objectgroup>"},
        {"map in a tileset file", tmxMap("<tileset firstgid=\"1\" source=\"map.tsx\"/>", 1, 1, 8, 8)},
        {"empty text", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's root is the resource path here, so that map.tsx can be found beside the
        // map text while none.tsx cannot.
        EXPECT_EQ(VLTMXMapInfo::formatWithXML(c.map.c_str(), files.root().c_str()), nullptr);
    }
    // The entry point that takes a file name reports an unreadable map in the same way, with null.
    EXPECT_EQ(VLTMXMapInfo::formatWithTMXFile("missing.tmx"), nullptr);
}

// Bad cell data costs only its own layer: the map still loads, the layer keeps its place in the
// list, and null tiles mark the loss.
TEST_F(VLTMXXMLParserTest, LayerDataThatIsNotOneGIDPerCellIsDropped)
{
    const std::vector<uint32_t> five = {1, 2, 3, 4, 5};
    const std::vector<uint32_t> seven = {1, 2, 3, 4, 5, 6, 7};
    // The lengths are one off the six cells wanted, five or seven. The malformed CSV and XML
    // entries do have six cells, so there it is the single bad value that counts: 4294967296, for
    // instance, is one more than a 32-bit GID can hold. Four base64 characters carry three bytes,
    // less than one 4-byte GID.
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"base64 short", tmxData(five, "base64")},
        {"zlib long", tmxData(seven, "zlib")},
        {"gzip short", tmxData(five, "gzip")},
        {"csv short", tmxData(five, "csv")},
        {"xml long", tmxData(seven, "xml")},
        {"base64 of no whole GID", "<data encoding=\"base64\">AQID</data>"},
        {"not base64", "<data encoding=\"base64\">====</data>"},
        {"zlib of garbage", "<data encoding=\"base64\" compression=\"zlib\">AAECAwQFBgc=</data>"},
        {"csv word", "<data encoding=\"csv\">1,2,x,4,5,6</data>"},
        {"csv negative", "<data encoding=\"csv\">1,2,-3,4,5,6</data>"},
        {"csv too large", "<data encoding=\"csv\">1,2,4294967296,4,5,6</data>"},
        {"csv empty cell", "<data encoding=\"csv\">1,2,,4,5,6</data>"},
        {"xml bad gid", "<data><tile gid=\"1\"/><tile gid=\"z\"/><tile/><tile/><tile/><tile/></data>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good layer follows the bad one to show that no half-read text or decoding state is
        // carried over. No tileset is declared, as cells are read without looking one up.
        const std::string map =
            tmxMap(tmxLayer("bad", 3, 2, c.data) + tmxLayer("good", 3, 2, tmxData(kGIDs, "csv")), 3, 2, 8, 8);
        VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(map.c_str(), "");
        ASSERT_NE(info, nullptr);
        // Asserted before indexing: a bad layer that vanished would shift the good one to index 0.
        ASSERT_EQ(info->getLayers()->count(), 2u);
        EXPECT_EQ(layerAt(info, 0)->tiles, nullptr);
        EXPECT_EQ(tilesOf(layerAt(info, 1)), kGIDs) << "the next layer is read as usual";
    }
    // Empty cells written as bare tile elements count as GID 0.
    const std::string bare =
        tmxMap(tmxLayer("a", 3, 2, "<data><tile/><tile gid=\"2\"/><tile/><tile/><tile/><tile/></data>"), 3, 2, 8, 8);
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(bare.c_str(), "");
    ASSERT_NE(info, nullptr);
    // Only the second of the six cells names a GID. A missing attribute means empty, whereas an
    // unreadable one, as in the last table entry, drops the layer.
    EXPECT_EQ(tilesOf(layerAt(info, 0)), (std::vector<uint32_t>{0, 2, 0, 0, 0, 0}));
}

TEST_F(VLTMXXMLParserTest, CompressedDataLongerThanItsLayerIsRefusedAtTheLayersSize)
{
    // 4 MiB of empty cells compress to a few KiB; the layer holds one cell.
    const std::vector<uint32_t> manyCells(1u << 20, 0);
    // Both containers are tried because each must respect the output limit.
    for (const char* compression : {"zlib", "gzip"}) {
        SCOPED_TRACE(compression);
        const std::string map = tmxMap(
            tmxLayer("big", 1, 1, tmxData(manyCells, compression)) + tmxLayer("good", 1, 1, tmxData({7}, "zlib")), 1, 1,
            8, 8);
        // The parser's message goes to standard output. The capture is ended before the first
        // ASSERT, because a failed ASSERT returns from the test and would leave the output
        // captured.
        testing::internal::CaptureStdout();
        VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(map.c_str(), "");
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->getLayers()->count(), 2u);
        EXPECT_EQ(layerAt(info, 0)->tiles, nullptr);
        EXPECT_EQ(tilesOf(layerAt(info, 1)), std::vector<uint32_t>{7});
        // One cell of 4 bytes sets the limit, although the stream would unfold to 4 MiB.
        EXPECT_NE(log.find("does not inflate to at most 4 bytes for its 1 cells"), std::string::npos) << log;
        // This check relies on the wording of the message for a wrong cell count. If that wording
        // changes, it keeps passing without proving anything, so change both together.
        EXPECT_EQ(log.find("tiles for 1 cells"), std::string::npos) << "stopped while inflating, not after: " << log;
    }
}

TEST_F(VLTMXXMLParserTest, IgnoresElementsOutsideTheirParent)
{
    // Each of these would reach for a tileset, layer, group or object that
    // does not exist, or attach to the wrong owner.
    const std::string body =
        "<tile id=\"3\"><properties><property name=\"p\" value=\"tile\"/></properties></tile>\n"
        "<image source=\"stray.png\"/>\n"
        "<data encoding=\"csv\">1,2,3,4,5,6</data>\n"
        "<object name=\"stray\" x=\"1\" y=\"1\"/>\n"
        "<polygon points=\"0,0 1,1\"/>\n"
        "<property name=\"loose\" value=\"1\"/>\n"
        "<layer name=\"l\" width=\"3\" height=\"2\"><object name=\"in layer\"/><map orientation=\"isometric\"/>"
        "<tileset firstgid=\"9\" name=\"nested\"/>" +
        tmxData(kGIDs, "csv") +
        "</layer>\n<properties><property name=\"m\" value=\"map\"/></properties>\n"
        // Inside an ignored element nothing is read either.
        "<objectgroup name=\"g\"><objectgroup name=\"inner\"><object name=\"o\"><properties>"
        "<property name=\"p\" value=\"1\"/></properties><polygon "
        "points=\"1,1\"/></object></objectgroup></objectgroup>\n"
        "<layer name=\"outer\" width=\"1\" height=\"1\"><layer name=\"inner\" width=\"1\" height=\"1\"><properties>"
        "<property name=\"q\" value=\"1\"/></properties><data encoding=\"csv\">1</data></layer></layer>\n"
        "<layer name=\"split\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,<data>x</data>2</data></layer>\n";
    // The body holds strays at map level, inside a layer, inside a group and inside a data
    // element; the checks below follow where each could have ended up.
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(tmxMap(body, 3, 2, 8, 8).c_str(), "");
    ASSERT_NE(info, nullptr);
    // The map element nested in the first layer says isometric and must not overwrite the real
    // map's orientation.
    EXPECT_EQ(info->getOrientation(), VLTMXOrientationOrtho);
    // The tileset nested in the first layer is not added, even though it has a firstgid and a
    // name.
    EXPECT_EQ(info->getTilesets()->count(), 0u);
    // Only the outer group counts. The inner one is skipped with its whole content, so its object
    // does not move up to the outer group either.
    ASSERT_EQ(info->getObjectGroups()->count(), 1u);
    EXPECT_EQ(static_cast<VLTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(0))->getObjects()->count(), 0u);
    // The stray tile carries a property, but without a tileset there is no firstgid to add to its
    // id.
    EXPECT_EQ(info->getTileProperties()->count(), 0u);
    // These are l, outer and split; the layer nested in outer adds no entry.
    ASSERT_EQ(info->getLayers()->count(), 3u);
    // The text arrives in pieces, "1," and "2", around the ignored element. They must be joined
    // and the x left out, which gives 1,2 for the two cells.
    EXPECT_EQ(tilesOf(layerAt(info, 2)), (std::vector<uint32_t>{1, 2})) << "a stray data element ends nothing";
    // The stray data element before this layer held six values too, so comparing the values, not
    // the count, shows which text was used.
    EXPECT_EQ(tilesOf(layerAt(info, 0)), kGIDs);
    EXPECT_EQ(layerAt(info, 0)->getProperties()->count(), 0u);
    EXPECT_EQ(layerAt(info, 1)->name, "outer");
    // The only data element sat in the nested layer, so the outer one, although 1 x 1, gets no
    // cells.
    EXPECT_EQ(layerAt(info, 1)->tiles, nullptr);
    // The property q belonged to the ignored inner layer and must not fall to the one around it.
    EXPECT_EQ(layerAt(info, 1)->getProperties()->count(), 0u);
    // Properties go to the element around them, even after other elements.
    ASSERT_EQ(info->getProperties()->count(), 1u);
    // The count of one also shows that the property named loose, which had no properties element
    // around it, was left out.
    EXPECT_STREQ(info->getProperties()->valueForKey("m")->getCString(), "map");
}

TEST_F(VLTMXXMLParserTest, ReadsTheLayersOfGroupsInDocumentOrder)
{
    // Groups nest; their opacity and visibility pass to what they hold.
    const std::string body =
        tmxLayer("a", 1, 1, tmxData({1}, "csv")) + "<group name=\"outer\" opacity=\"0.5\">\n" +
        tmxLayer("b", 1, 1, "<properties><property name=\"k\" value=\"v\"/></properties>" + tmxData({2}, "csv"),
                 "opacity=\"0.5\"") +
        "<objectgroup name=\"spawns\"><object name=\"hero\"/></objectgroup>\n"
        "<group name=\"inner\" visible=\"0\"><properties><property name=\"g\" value=\"1\"/></properties>" +
        tmxLayer("c", 1, 1, tmxData({3}, "zlib")) + "</group>\n</group>\n" + tmxLayer("d", 1, 1, tmxData({4}, "xml"));
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(tmxMap(body, 1, 1, 8, 8).c_str(), "");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), 4u);
    // Opacities multiply down the tree and are cut to whole bytes: b has 0.5 x 0.5 = 0.25, and 255
    // x 0.25 = 63.75 gives 63; c has only the outer 0.5, so 127.5 gives 127. Layer c is hidden by
    // its inner group alone. Layer d comes after both groups close and must be back at full
    // values.
    const struct {
        const char* name;
        uint32_t gid;
        bool visible;
        uint8_t opacity;
    } expected[] = {{"a", 1, true, 255}, {"b", 2, true, 63}, {"c", 3, false, 127}, {"d", 4, true, 255}};
    for (unsigned int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        VLTMXLayerInfo* layer = layerAt(info, i);
        EXPECT_EQ(layer->name, expected[i].name);
        EXPECT_EQ(tilesOf(layer), std::vector<uint32_t>{expected[i].gid});
        EXPECT_EQ(layer->visible, expected[i].visible);
        EXPECT_EQ(layer->opacity, expected[i].opacity);
    }
    // The layer's own properties are still read when it sits in a group.
    EXPECT_EQ(text(layerAt(info, 1)->getProperties(), "k"), "v");
    EXPECT_EQ(layerAt(info, 2)->getProperties()->count(), 0u) << "a group's properties are not its layers'";
    // The inner group's property g has no owner in the result, so it must not end up on the map.
    EXPECT_EQ(info->getProperties()->count(), 0u);
    ASSERT_EQ(info->getObjectGroups()->count(), 1u);
    // Object groups are found inside groups as well as at map level.
    EXPECT_NE(static_cast<VLTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(0))->objectNamed("hero"), nullptr);
}

TEST_F(VLTMXXMLParserTest, ReadsTilesetsObjectsAndProperties)
{
    // One map that uses most element kinds with distinct values, including attributes that are
    // empty or absent, so that defaults are checked beside explicit settings.
    const std::string body =
        "<properties><property name=\"music\" value=\"cave.ogg\"/></properties>\n"
        "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\" spacing=\"1\" margin=\"2\">\n"
        "  <image source=\"ground.png\"/>\n"
        "  <tile id=\"4\"><properties><property name=\"solid\" value=\"1\"/></properties></tile>\n"
        "</tileset>\n"
        "<layer name=\"hidden\" width=\"1\" height=\"1\" visible=\"0\" opacity=\"0.5\" x=\"2\" y=\"3\">"
        "<properties><property name=\"vl_vertexz\" value=\"-5\"/></properties>"
        "<data encoding=\"csv\">1</data></layer>\n"
        "<layer name=\"shown\" width=\"1\" height=\"1\" opacity=\"\"><data encoding=\"csv\">0</data></layer>\n"
        "<objectgroup name=\"spawns\" x=\"1\" y=\"0\">\n"
        "  <properties><property name=\"team\" value=\"red\"/></properties>\n"
        "  <object name=\"hero\" type=\"player\" x=\"10\" y=\"10\" width=\"16\" height=\"20\" gid=\"7\">"
        "    <properties><property name=\"hp\" value=\"3\"/></properties></object>\n"
        "  <object/>\n"
        "  <object name=\"zone\" x=\"0\" y=\"0\"><polygon points=\"0,0 10,5  -3,7 4\"/><polyline points=\"1,1\"/>"
        "</object>\n"
        "</objectgroup>\n";
    // Ten rows of 32 make the map 320 high, the number from which object y values are counted
    // below.
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(tmxMap(body, 10, 10, 32, 32, "hexagonal").c_str(), "");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getOrientation(), VLTMXOrientationHex);
    EXPECT_TRUE(info->getMapSize().equals(VLSize(10, 10)));
    EXPECT_EQ(text(info->getProperties(), "music"), "cave.ogg");

    VLTMXTilesetInfo* ground = tilesetAt(info, 0);
    EXPECT_EQ(ground->name, "ground");
    EXPECT_EQ(ground->firstGID, 1u);
    EXPECT_EQ(ground->spacing, 1u);
    EXPECT_EQ(ground->margin, 2u);
    EXPECT_EQ(ground->imagePath, "ground.png") << "text with an empty resource path: the bare source";
    // The key is a GID, not the id within the tileset: firstgid 1 + id 4 = 5.
    auto* tile = static_cast<VLDictionary*>(info->getTileProperties()->objectForKey(5));
    ASSERT_NE(tile, nullptr) << "under firstgid + id";
    EXPECT_EQ(text(tile, "solid"), "1");

    VLTMXLayerInfo* hidden = layerAt(info, 0);
    EXPECT_FALSE(hidden->visible);
    EXPECT_EQ(hidden->opacity, 127);
    // A layer's offset stays in cells as written, while the group's offset further down is
    // multiplied by the tile size: x = 1 becomes 32.
    EXPECT_TRUE(hidden->offset.equals(vlp(2, 3)));
    EXPECT_EQ(text(hidden->getProperties(), "vl_vertexz"), "-5");
    EXPECT_TRUE(layerAt(info, 1)->visible);
    // The opacity attribute is present but empty, which counts as opaque and not as 0; the missing
    // visible attribute counts as shown.
    EXPECT_EQ(layerAt(info, 1)->opacity, 255);

    ASSERT_EQ(info->getObjectGroups()->count(), 1u);
    auto* group = static_cast<VLTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(0));
    EXPECT_STREQ(group->getGroupName(), "spawns");
    EXPECT_TRUE(group->getPositionOffset().equals(vlp(32, 0)));
    EXPECT_STREQ(group->propertyNamed("team")->getCString(), "red");
    EXPECT_EQ(group->propertyNamed("none"), nullptr);
    VLDictionary* hero = group->objectNamed("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(text(hero, "type"), "player");
    EXPECT_EQ(text(hero, "gid"), "7");
    EXPECT_EQ(text(hero, "x"), "42") << "10 + the group offset of 32";
    EXPECT_EQ(text(hero, "y"), "290") << "320 - 10 - 20, counted from the bottom";
    // Custom properties share one dictionary with the object's own attributes such as x and type.
    EXPECT_EQ(text(hero, "hp"), "3");
    // An object without attributes still gets a name and a position: x is 0 + 32, and y is 320 - 0
    // - 0.
    auto* bare = static_cast<VLDictionary*>(group->getObjects()->objectAtIndex(1));
    EXPECT_EQ(text(bare, "name"), "");
    EXPECT_EQ(text(bare, "x"), "32");
    EXPECT_EQ(text(bare, "y"), "320");

    auto* points = static_cast<VLArray*>(group->objectNamed("zone")->objectForKey("points"));
    ASSERT_NE(points, nullptr);
    // The double blank in the list makes no empty point, and the polyline that follows in the same
    // object does not replace or extend the polygon's four points.
    ASSERT_EQ(points->count(), 4u);
    auto* third = static_cast<VLDictionary*>(points->objectAtIndex(2));
    // The x does include the offset: -3 + 32 = 29.
    EXPECT_EQ(text(third, "x"), "29");
    EXPECT_EQ(text(third, "y"), "7") << "y is not flipped";
    // The last point is a lone 4; its y key is left out instead of being filled with 0.
    EXPECT_EQ(static_cast<VLDictionary*>(points->objectAtIndex(3))->objectForKey("y"), nullptr);
    EXPECT_EQ(group->objectNamed("nobody"), nullptr);
}

TEST_F(VLTMXXMLParserTest, ReadsExternalTilesetsBesideTheMapWithTheMapsFirstGID)
{
    // The firstgid of 99 in this file is a decoy: GIDs belong to the map, whose value of 5 must
    // win.
    files.resource("maps/tiles.tsx",
                   "<?xml version=\"1.0\"?>\n<tileset firstgid=\"99\" name=\"outside\" tilewidth=\"16\" "
                   "tileheight=\"16\"><image source=\"tiles.png\"/>"
                   "<tile id=\"1\"><properties><property name=\"k\" value=\"v\"/></properties></tile></tileset>");
    files.resource("maps/level1.tmx", tmxMap("<tileset firstgid=\"5\" source=\"tiles.tsx\"/>\n" +
                                                 tmxLayer("a", 3, 2, tmxData(kGIDs, "gzip")),
                                             3, 2, 16, 16));
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithTMXFile("maps/level1.tmx");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    VLTMXTilesetInfo* tiles = tilesetAt(info, 0);
    EXPECT_EQ(tiles->name, "outside");
    EXPECT_EQ(tiles->firstGID, 5u);
    EXPECT_EQ(tiles->imagePath, files.root() + "maps/tiles.png");
    // Tile properties from the external file use the map's number too: 5 + 1 = 6.
    EXPECT_NE(info->getTileProperties()->objectForKey(6), nullptr);
    EXPECT_EQ(tilesOf(layerAt(info, 0)), kGIDs);

    // A tileset file in another folder names its image relative to itself.
    files.resource("shared/set.tsx",
                   "<tileset name=\"set\" tilewidth=\"8\" tileheight=\"8\"><image source=\"set.png\"/>"
                   "</tileset>");
    files.resource("maps/two.tmx", tmxMap("<tileset firstgid=\"1\" source=\"../shared/set.tsx\"/>", 1, 1, 8, 8));
    info = VLTMXMapInfo::formatWithTMXFile("maps/two.tmx");
    ASSERT_NE(info, nullptr);
    const std::string image = tilesetAt(info, 0)->imagePath;
    // Only the last 15 characters, the length of "/shared/set.png", are compared, so the check
    // does not depend on how the step up from the maps folder is written.
    EXPECT_EQ(image.substr(image.size() - 15), "/shared/set.png") << image;
}

// A map given as text without a resource path finds its tileset file
// through the search paths, as it finds its images, not at the root of the
// file system.
TEST_F(VLTMXXMLParserTest, TextMapsWithoutAResourcePathFindTheirTilesetFiles)
{
    // The file lies directly under the fixture's root, and the map below is parsed with an empty
    // resource path, so nothing but the search can locate it.
    files.resource("tiles.tsx",
                   "<tileset name=\"found\" tilewidth=\"8\" tileheight=\"8\">"
                   "<image source=\"tiles.png\"/></tileset>");
    const std::string map = tmxMap("<tileset firstgid=\"5\" source=\"tiles.tsx\"/>", 1, 1, 8, 8);
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithXML(map.c_str(), "");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    EXPECT_EQ(tilesetAt(info, 0)->name, "found");
    EXPECT_EQ(tilesetAt(info, 0)->firstGID, 5u);
}

TEST_F(VLTMXXMLParserTest, TilesetFilesCannotReferToTilesetFiles)
{
    // A file naming itself would otherwise be read without end: refused.
    files.resource("self.tsx", "<tileset source=\"self.tsx\" firstgid=\"1\"/>");
    files.resource("m.tmx", tmxMap("<tileset firstgid=\"1\" source=\"self.tsx\"/>", 1, 1, 8, 8));
    // One refused tileset file makes the whole map null, as a missing one does.
    EXPECT_EQ(VLTMXMapInfo::formatWithTMXFile("m.tmx"), nullptr);

    // A tileset inside a tileset is outside the map: ignored, not followed.
    files.resource("a.tsx", "<tileset name=\"a\"><tileset source=\"self.tsx\"/></tileset>");
    files.resource("n.tmx", tmxMap("<tileset firstgid=\"1\" source=\"a.tsx\"/>", 1, 1, 8, 8));
    VLTMXMapInfo* info = VLTMXMapInfo::formatWithTMXFile("n.tmx");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    // The outer tileset survives with its own name, and the count of one shows that the inner
    // element added nothing.
    EXPECT_EQ(tilesetAt(info, 0)->name, "a");
}

TEST_F(VLTMXXMLParserTest, TileRectanglesSkipMarginAndSpacing)
{
    // Filled in by hand, as rectForGID needs only these fields and no parsed map.
    VLTMXTilesetInfo tileset;
    tileset.firstGID = 1;
    tileset.tileSize = VLSize(32, 32);
    tileset.margin = 2;
    tileset.spacing = 1;
    tileset.imageSize = VLSize(102, 70);
    // The tile step is 32 + 1 = 33, and a width of 102 holds three columns. GID 5 is index 4, so
    // column 1 of row 1, at 2 + 33 = 35 both ways. The flag bits must be removed before that sum,
    // which is why the flagged forms give the same rectangle.
    const struct {
        uint32_t gid;
        VLRect rect;
    } cases[] = {
        {1, VLRect(2, 2, 32, 32)},
        {3, VLRect(68, 2, 32, 32)},
        {5, VLRect(35, 35, 32, 32)},
        {5 | kVLTMXTileHorizontalFlag, VLRect(35, 35, 32, 32)},
        {5 | kVLFlipedAll, VLRect(35, 35, 32, 32)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(tileset.rectForGID(c.gid).equals(c.rect)) << c.gid;
    }
    // An image narrower than one tile has no columns.
    tileset.imageSize = VLSize(20, 20);
    // With zero columns there is no row or column to work out, so the result is the empty
    // rectangle and not a division by zero.
    EXPECT_TRUE(tileset.rectForGID(5).equals(VLRectZero));
    tileset.imageSize = VLSizeZero;
    EXPECT_TRUE(tileset.rectForGID(1).equals(VLRectZero));
}

}  // namespace
}  // namespace vela
