#include "../view/FigureFixtures.h"
#include "BattleStage.h"
#include "ImageEncoders.h"
#include "TempDir.h"

#include "battle/BattleControl.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/layer/MapView.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelAtlas.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <png.h>

#include <string>

namespace {

class MapViewTest : public BattleStage {
protected:
    unsigned int childrenAt(int zOrder) const
    {
        unsigned int count = 0;
        vela::VLArray* children = battle->getMapView()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            count += static_cast<vela::VLNode*>(children->objectAtIndex(i))->getZOrder() == zOrder ? 1 : 0;
        }
        return count;
    }
};

// A tile whose frame is in no sheet ends the search at the first missing
// sheet and the map goes on without tiles; so does a tile whose city base
// is missing. The background and the map's place stay.
TEST_F(MapViewTest, TilesThatCannotBeFoundLeaveTheMapWithoutTiles)
{
    _CityBase base;
    base.id = 5;
    base.resource = "citybases/tile_grass";
    registry()->addCityBaseInfo(base);
    for (int titleId : {5, 6}) {
        SCOPED_TRACE(titleId);
        map.clear_maptiles();
        pb::MapTileDef* tile = map.add_maptiles();
        tile->set_titleid(titleId);
        tile->set_x(100);
        tile->set_y(200);
        ASSERT_TRUE(start(pb::STORY));
        EXPECT_EQ(childrenAt(2), 0u);
        EXPECT_EQ(childrenAt(-1), 1u);
        EXPECT_FLOAT_EQ(battle->getMapView()->getPositionX(), 40);
        dropBattle();
    }
}

// A one-frame sprite sheet of a 2 x 2 picture beside it.
void writeSheet(const vela::test::TempDir& folder, const std::string& name, const std::string& frame)
{
    vela::test::PngFixture image;
    image.width = 2;
    image.height = 2;
    image.colorType = PNG_COLOR_TYPE_RGBA;
    image.rows.assign(2 * 2 * 4, 200);
    folder.write(name + ".png", vela::test::encodePng(image));
    folder.write(name + ".plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
                 "<key>" +
                     frame +
                     "</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key>"
                     "<string>{0,0}</string><key>sourceSize</key><string>{2,2}</string></dict></dict>"
                     "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n");
}

// A tile's frame is looked for in the city-base sheets in number order: the
// shipped first holds the ford, a second and a third follow it, the third
// holds the tile's frame, and the tile hangs from its top-left corner at the
// map's point counted from the top.
TEST_F(MapViewTest, ATileFindsItsFrameInTheNumberedSheetsInTurn)
{
    vela::test::TempDir folder;
    const char* sheets[] = {"ford.png", "other_b.png", "tile_grass.png"};
    for (int n = 2; n <= 3; ++n) {
        writeSheet(folder, "battle/cities/citybases/citybases_" + std::to_string(n), sheets[n - 1]);
    }
    vela::VLFileUtils::sharedFileUtils()->addSearchPath((folder.path() + "/").c_str());
    _CityBase base;
    base.id = 5;
    base.resource = "citybases/tile_grass";
    registry()->addCityBaseInfo(base);
    pb::MapTileDef* tile = map.add_maptiles();
    tile->set_titleid(5);
    tile->set_x(100);
    tile->set_y(200);
    ASSERT_TRUE(start(pb::STORY));
    vela::VLSpriteFrameCache* cache = vela::VLSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* frame : sheets) {
        EXPECT_NE(cache->spriteFrameByName(frame), nullptr) << frame;
    }
    ASSERT_EQ(childrenAt(2), 1u);
    vela::VLNode* tiles = nullptr;
    vela::VLArray* children = battle->getMapView()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<vela::VLNode*>(children->objectAtIndex(i));
        tiles = child->getZOrder() == 2 ? child : tiles;
    }
    ASSERT_EQ(tiles->getChildrenCount(), 1u);
    auto* sprite = dynamic_cast<vela::VLSprite*>(static_cast<vela::VLNode*>(tiles->getChildren()->objectAtIndex(0)));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition().x, 100);
    EXPECT_EQ(sprite->getPosition().y, 520);
    EXPECT_EQ(sprite->getAnchorPoint().y, 1);
    vela::VLFileUtils::sharedFileUtils()->removeSearchPath((folder.path() + "/").c_str());
}

// Map animations need a "/" and a name that stays in its folder; one that
// cannot be made is skipped.
TEST_F(MapViewTest, MapAnimationsThatCannotBeMadeAreSkipped)
{
    map.set_mapanimation("|effects/nowhere|noslash|up/..|");
    ASSERT_TRUE(start(pb::STORY));
    EXPECT_EQ(childrenAt(10000), 0u);
}

// A piece names its armature by its text after the last "/"; the map's
// armatures are the battle's, held still while a skill cast pauses the
// battle's animations.
TEST_F(MapViewTest, MapAnimationsHoldStillWhileASkillCastPausesTheBattle)
{
    figures_test::registerArmatureWith("waterfall", figures_test::movementJson("flow", 60, true));
    map.set_mapanimation("effects/river/waterfall|waterfall");
    ASSERT_TRUE(start(pb::STORY));
    ASSERT_EQ(childrenAt(10000), 1u);
    BattleControlAnim* armature = nullptr;
    vela::VLArray* children = battle->getMapView()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<vela::VLNode*>(children->objectAtIndex(i));
        if (child->getZOrder() == 10000) {
            armature = dynamic_cast<BattleControlAnim*>(child);
        }
    }
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getName(), "waterfall");
    EXPECT_TRUE(armature->getPosition().equals(vela::VLPoint(640, 480)));
    const auto frame = [armature] { return armature->getAnimation()->getCurrentFrameIndex(); };
    stage.step(3);
    const int paused = frame();
    BattleControl::getInstance()->triggerSkillPause();
    stage.step(5);
    EXPECT_EQ(frame(), paused);
    BattleControl::getInstance()->triggerSkillContinue();
    stage.step(5);
    EXPECT_GT(frame(), paused);
}

// A script's number changes and goes by its tag; a picture's tag is no number.
TEST_F(MapViewTest, ScriptNumbersAndPicturesGoByTheirTags)
{
    ASSERT_TRUE(start(pb::STORY));
    CMapView* view = battle->getMapView();
    view->addDynamicNum(10, 10, 3, "ui/battle_time_view/number.png", 1, 1);
    view->addPicResource(10, 10, "ui/battle_time_view/point.png", 1, 2);
    view->addPicResource(10, 10, "no/such/picture.png", 1, 3);
    EXPECT_EQ(childrenAt(10001), 2u);
    view->setDynamicNum(1, 17);
    EXPECT_STREQ(dynamic_cast<vela::VLLabelAtlas*>(view->getChildByTag(1))->getString(), "17");
    view->setDynamicNum(2, 5);
    view->removeDynamicNum(2);
    EXPECT_NE(view->getChildByTag(2), nullptr);
    view->removeResource(2);
    view->removeDynamicNum(1);
    EXPECT_EQ(childrenAt(10001), 0u);
}

// A conquered city drops the icons it is told and a box, which fly to the
// top-left corner and go; a city the map lacks, or a boss-rush battle, drops nothing. Showing
// them counts nothing on anyone.
TEST_F(MapViewTest, AConqueredCityDropsTheIconsItIsToldOutsideBossRush)
{
    for (unsigned int mode : {pb::STORY, pb::BOSS_RUSH}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(start(mode));
        CMapView* view = battle->getMapView();
        view->playOccupyCityWinDropAnim(99, 7, 6);
        view->playOccupyCityWinDropAnim(2, 7, 6);
        EXPECT_EQ(childrenAt(10002), mode == pb::STORY ? 14u : 0u);
        const CBattlePlayer* red = registry()->getBattlePlayer("red");
        EXPECT_EQ(red->getDropExpIcoCount() + red->getDropPrestigeIcoCount(), 0u);
        stage.stepSeconds(4.5f);  // the longest flight takes 3.9 s
        EXPECT_EQ(childrenAt(10002), 0u);
        dropBattle();
    }
}

}  // namespace

namespace {

// The skill pause dims the picture of the running battle's map.
TEST_F(MapViewTest, TheSkillPauseDimsTheMapsPicture)
{
    ASSERT_TRUE(start(pb::STORY));
    const unsigned int before = battle->getMapView()->getChildrenCount();
    BattleControl::getInstance()->triggerSkillPause();
    EXPECT_EQ(battle->getMapView()->getChildrenCount(), before + 1);
    BattleControl::getInstance()->triggerSkillContinue();
    EXPECT_EQ(battle->getMapView()->getChildrenCount(), before);
}

// The logic's debug overlays show over the map's background once the
// master switch and a drawing switch are on: here the collision cells that
// hold the cities, filled red, with the bodies' circles; the drawing
// switches alone draw nothing.
TEST_F(MapViewTest, TheDebugSwitchesDrawTheLogicsOverlaysOverTheMap)
{
    battle::BattleDebugFlag* flags = battle::BattleDebugFlag::getInstance();
    struct Restore {
        battle::BattleDebugFlag* flags;
        ~Restore() { flags->m_bDebugServer = flags->m_bDrawCollision = flags->m_bDrawSync = false; }
    } restore{flags};
    ASSERT_TRUE(start(pb::STORY));
    auto redPixels = [this] {
        const std::vector<uint8_t> frame = stage.pixels();
        int count = 0;
        for (size_t i = 0; i + 3 < frame.size(); i += 4) {
            count += frame[i] > 200 && frame[i + 1] < 60 && frame[i + 2] < 60 ? 1 : 0;
        }
        return count;
    };
    stage.step();
    const int plain = redPixels();
    flags->m_bDrawCollision = flags->m_bDrawSync = true;
    stage.step();
    EXPECT_EQ(redPixels(), plain) << "nothing without the master switch";
    flags->m_bDebugServer = true;
    stage.step();
    EXPECT_GT(redPixels(), plain + 50);
    stage.expectGolden("goldens/battle/layer/debug_overlays.png");
}

}  // namespace
