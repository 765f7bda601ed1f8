// What the root layer shows over its map on the view stage: the story talk,
// the guide mask and the armature animations a script asks for, the opening
// guide tip, the city menu its touch input opens, the dense fog and the own
// master city's entry marker.
#include "BattleStage.h"

#include "DataFiles.h"
#include "ImageEncoders.h"
#include "TempDir.h"

#include "battle/layer/CloudLayer.h"
#include "battle/layer/MapView.h"
#include "battle/layer/ScriptStudioAnims.h"
#include "battle/layer/operate/CityMenu.h"
#include "battle/layer/operate/OperateLayer.h"
#include "battle/layer/ui/BattleGuideTipLayer.h"
#include "battle/layer/ui/BattleTalkLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/layer/ui/GuideMaskLayer.h"
#include "battle/layer/ui/PVEStarPanel.h"
#include "battle/layer/ui/StudioAnim.h"
#include "battle/script/BattleLua.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"
#include "cocoa/VLString.h"
#include "manager/DataManager.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "sprite_nodes/VLSprite.h"
#include "vela_support/VLLuaStack.h"

#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

namespace {

// The script of a story battle: a talk of two lines at the start, a guide
// mask when asked, and what it heard back in globals.
const char* const kStory = R"(
local battle = CBattleLuaManager:sharedManager()
battle:registerLuaBattleStartHandler(function()
    battle:setStoryTalkId(7)
    battle:addStoryTalk("Common/boy_avatar.png", "Scout", "They come from the north.", true)
    battle:addStoryTalk("Common/girl_avatar.png", "Captain", "Hold the bridge.", false)
    battle:showStoryTalk()
end)
battle:registerLuaTalkComplete(function(id)
    battle:hideStoryTalk()
    battle:addGuideMaskLayer(240, 300, 70)
end)
)";

// A script that opens the battle with a guide tip.
const char* const kGuided = R"(
local battle = CBattleLuaManager:sharedManager()
battle:registerLuaBattleInitHandler(function() battle:showGuideDialog("map1.png") end)
)";

// A script that switches the player's operation and the skills off in its
// top-level code, which runs before the battle's map is built.
const char* const kSwitchedEarly = R"(
local battle = CBattleLuaManager:sharedManager()
battle:disableOperator()
battle:disableAllSkill()
)";

// A script that plays armatures at the start (each named as its armature),
// endless ones and ones that end by themselves, tries what cannot be shown,
// and removes its first endless one and its banner twenty steps later.
const char* const kAnimated = R"(
local battle = CBattleLuaManager:sharedManager()
local csy = "battle/studio_anim/csy/csy"
steps = 0
battle:registerLuaBattleStartHandler(function()
    battle:addStudioAnim2("csy", "play", csy .. ".ExportJson", 300, 300, -1)
    battle:addStudioAnimByMap("jiangbeibiaohzhi", "play", "Animation/jiangbeibiaohzhi/jiangbeibiaohzhi.ExportJson",
                              500, 300, 0)
    battle:addStudioAnimByUI("xihunxiaoguo2", "glow", "Animation/xihunxiaoguo2/xihunxiaoguo2.ExportJson", 640, 360, 2)
    battle:addStudioAnim("csy", csy .. ".ExportJson", csy .. "0.plist", csy .. "0.png", 700, 300, 1)
    battle:disableOperator()
    battle:addStudioAnim2("none", "play", "Animation/none/none.ExportJson", 0, 0, 1)
    battle:addStudioAnim2(nil, "play", csy .. ".ExportJson", 0, 0, 1)
    -- A file outside the resources is the script's error; none is refused with a log line.
    outsideRefused = not pcall(battle.addStudioAnim2, battle, "csy", "play", "../" .. csy .. ".ExportJson", 0, 0, 1)
        and not pcall(battle.addStudioAnim2, battle, "csy", "play", "/etc/hostname", 0, 0, 1)
    battle:addStudioAnim("csy", nil, nil, nil, 0, 0, 1)
    battle:removeStudioAnim("nobody")
    battle:removeStudioAnim(nil)
    wrongArgument = pcall(battle.addStudioAnim2, battle, "csy", "play", csy .. ".ExportJson", "far", 0, 1)
end)
battle:registerLuaSyncUpdateHandler(function()
    steps = steps + 1
    if steps == 20 then
        battle:removeStudioAnim("csy")
        battle:removeStudioAnim("csy")
        battle:enableOperator()
    end
end)
)";

// A script that notes when the star conditions' detail shows and goes.
const char* const kStarsHeard = R"(
local battle = CBattleLuaManager:sharedManager()
heard = ""
battle:registerLuaShowPveStarPanel(function() heard = heard .. "shown;" end)
battle:registerLuaClosePveStarPanel(function() heard = heard .. "closed;" end)
)";

// A global of the running script as text, or its type's name.
std::string scriptGlobal(const char* name)
{
    lua_State* state = CBattleLua::sharedManager()->getLuaStack()->getLuaState();
    lua_getglobal(state, name);
    std::string value = lua_isboolean(state, -1)  ? (lua_toboolean(state, -1) ? "true" : "false")
                        : lua_isstring(state, -1) ? lua_tostring(state, -1)
                                                  : lua_typename(state, lua_type(state, -1));
    lua_settop(state, 0);
    return value;
}

template <typename Node>
Node* childOf(vela::VLNode* parent)
{
    for (unsigned int i = 0; i < parent->getChildrenCount(); ++i) {
        if (auto* found = dynamic_cast<Node*>(parent->getChildren()->objectAtIndex(i))) {
            return found;
        }
    }
    return nullptr;
}

class BattleLayerOverlaysTest : public BattleStage {
protected:
    // The resources are the stage's, linked file by file into a temporary
    // root that also holds the test's scripts and pictures (the scripts'
    // loader reads under the root alone, and look-ups follow no symbolic
    // link out of it).
    void SetUp() override
    {
        BattleStage::SetUp();
        drawWhole();
        namespace fs = std::filesystem;
        shipped = files()->getResourceRoot();
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "battle") {
                folder.linkTree(entry.path().string(), entry.path().filename().string());
            }
        }
        fs::create_directories(folder.file("battle"));
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(shipped) / "battle")) {
            // The scripts and the guide's pictures are the tests' own: written here, not into the shipped folder.
            const std::string name = entry.path().filename().string();
            if (name != "story" && name != "guide") {
                folder.linkTree(entry.path().string(), "battle/" + name);
            }
        }
        files()->setResourceRoot(folder.path());
    }

    void TearDown() override
    {
        BattleStage::TearDown();
        files()->setResourceRoot(shipped);
    }

    // Stored as the game ships its scripts.
    void writeScript(const char* module, const char* code)
    {
        folder.write(module, FileIOUtil::m_bFileIsSecret ? vela::test::DataFiles::scrambled(code) : code);
    }

    // A plain grey picture in the temporary resources.
    void writePicture(const char* name, int size)
    {
        vela::test::PngFixture image;
        image.width = size;
        image.height = size;
        image.colorType = PNG_COLOR_TYPE_RGB;
        image.rows.assign(static_cast<size_t>(size * size * 3), 200);
        folder.write(name, vela::test::encodePng(image));
    }

    CBattleTalkLayer* talk() const { return battle->getBattleTalkLayer(); }
    static vela::VLFileUtilsLinux* files()
    {
        return static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils());
    }

    vela::test::TempDir folder;
    std::string shipped;
};

// The script's talk shows through the root layer over the hidden HUD; touches
// on the battle move it on through the touch input, and at its end the
// script hides it and puts a guide mask on the root, over everything.
TEST_F(BattleLayerOverlaysTest, AScriptsTalkAndGuideMaskShowThroughTheRoot)
{
    writeScript("battle/story/talk_test.lua", kStory);
    storyScript = "battle/story/talk_test.lua";
    ASSERT_TRUE(start(pb::STORY));
    ASSERT_NE(talk(), nullptr);
    EXPECT_EQ(talk()->getParent(), battle);
    EXPECT_EQ(talk()->getZOrder(), 3);
    EXPECT_EQ(battle->getCloudLayer(), nullptr) << "the map has no fog";
    logicSteps(30);
    EXPECT_TRUE(talk()->isShown());
    EXPECT_FALSE(battle->getBattleUILayer()->isVisible());
    stage.expectGolden("goldens/battle/layer/story_talk.png");

    stage.tap(vela::VLPoint(640, 500));
    logicSteps(30);
    EXPECT_EQ(talk()->getCompletedTalkId(), 0u) << "one line left";
    EXPECT_EQ(talk()->queuedLines(), 0u);
    stage.tap(vela::VLPoint(640, 500));
    EXPECT_EQ(talk()->getCompletedTalkId(), 7u);
    GuideMaskLayer* mask = battle->getOverlays().getGuideMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getParent(), battle);
    stage.stepSeconds(0.5f);
    EXPECT_FALSE(talk()->isShown());
    stage.expectGolden("goldens/battle/layer/guide_mask.png");

    battle->finishWar();
    EXPECT_EQ(battle->getBattleTalkLayer(), nullptr);
    EXPECT_EQ(battle->getChildrenCount(), 0u);
}

// The story the shipped tables give section 2-1, from the shipped folder:
// its talk of two lines opens the battle over the hidden HUD, whose controls
// take no tap meanwhile; two touches move it on, and at its end the strip
// goes and the HUD is back.
TEST_F(BattleLayerOverlaysTest, TheShippedStoryOfASectionTalksAtTheStart)
{
    const std::unique_ptr<rapidjson::Document> sections(DataManager::parseJsonDocument("dbc/pve_map.json"));
    ASSERT_TRUE(sections && sections->HasMember("Items"));
    std::string story;
    for (const rapidjson::Value& row : (*sections)["Items"].GetArray()) {
        if (row["Chapter"].GetInt() == 2 && row["Section"].GetInt() == 1) {
            story = row["StoryURL"].GetString();
        }
    }
    ASSERT_FALSE(story.empty());
    folder.linkTree(shipped + "/" + story, story);
    storyScript = story.c_str();
    ASSERT_TRUE(start(pb::STORY));
    ASSERT_NE(talk(), nullptr);
    logicSteps(30);
    EXPECT_TRUE(talk()->isShown());
    EXPECT_EQ(talk()->queuedLines(), 1u);
    EXPECT_FALSE(battle->getBattleUILayer()->isVisible());
    vela::ui::Widget* fullRate = battle->getBattleUILayer()->getWidgetByName("per100_btn");
    ASSERT_NE(fullRate, nullptr);
    ASSERT_FALSE(fullRate->isFocused());

    stage.tap(fullRate);
    EXPECT_FALSE(fullRate->isFocused()) << "a hidden rate button";
    logicSteps(30);
    EXPECT_EQ(talk()->queuedLines(), 0u);
    stage.tap(vela::VLPoint(640, 500));
    EXPECT_EQ(talk()->getCompletedTalkId(), 1u);
    stage.stepSeconds(0.5f);
    EXPECT_FALSE(talk()->isShown());
    EXPECT_TRUE(battle->getBattleUILayer()->isVisible());
    stage.tap(fullRate);
    EXPECT_TRUE(fullRate->isFocused());
}

// A tap on the own city opens its menu of generals on the touch input; the
// script's hideCityMenu closes it.
TEST_F(BattleLayerOverlaysTest, ATapOnTheOwnCityOpensItsMenu)
{
    registry()->getCityDefInfo(kCityTemplate)->set_iscanentergeneral(true);
    for (const char* id : {"g1", "g2"}) {
        pb::BattlePlayerGeneralDef* general = players[0].add_wargenerals();
        general->set_generalid(id);
        general->set_resource(std::string("general_100") + id[1]);
    }
    ASSERT_TRUE(start(pb::STORY));
    CityMenu* menu = childOf<CityMenu>(battle->getOperateLayer());
    ASSERT_NE(menu, nullptr);
    logicSteps(5);
    stage.tap(screenOf(3));
    EXPECT_FALSE(menu->isShowMenu()) << "not over the enemy's city";
    stage.tap(screenOf(1));
    ASSERT_TRUE(menu->isShowMenu());
    EXPECT_EQ(menu->getSelectedCity(), city(1));
    stage.stepSeconds(0.3f);
    stage.expectGolden("goldens/battle/layer/city_menu.png");

    static_cast<BattleScriptStage*>(battle)->hideCityMenu();
    stage.stepSeconds(0.3f);
    EXPECT_FALSE(menu->isShowMenu());
}

// The end of the battle closes a city menu left open.
TEST_F(BattleLayerOverlaysTest, TheEndClosesAnOpenCityMenu)
{
    registry()->getCityDefInfo(kCityTemplate)->set_iscanentergeneral(true);
    ASSERT_TRUE(start(pb::STORY));
    CityMenu* menu = childOf<CityMenu>(battle->getOperateLayer());
    ASSERT_NE(menu, nullptr);
    logicSteps(5);
    stage.tap(screenOf(1));
    ASSERT_TRUE(menu->isShowMenu());
    battle->onGameOver(1);
    stage.stepSeconds(1.4f);
    EXPECT_TRUE(menu->isShowMenu());
    stage.stepSeconds(0.5f);
    ASSERT_EQ(controller.reports.size(), 1u);
    EXPECT_FALSE(menu->isShowMenu());
}

// What a story script switches before the map exists holds in its battle.
TEST_F(BattleLayerOverlaysTest, TheScriptsEarlySwitchesHoldInItsBattle)
{
    writeScript("battle/story/switched_test.lua", kSwitchedEarly);
    storyScript = "battle/story/switched_test.lua";
    ASSERT_TRUE(start(pb::STORY));
    EXPECT_TRUE(battle->getMapLayer()->getSwitches().disableOperator);
    EXPECT_TRUE(battle->getMapLayer()->getSwitches().disableAllSkill);
}

// A story the script opens with a guide tip starts neither its logic nor its
// end checks until the tip is confirmed; without the tip's picture it starts
// at once.
TEST_F(BattleLayerOverlaysTest, TheOpeningGuideTipHoldsTheStartUntilConfirmed)
{
    writeScript("battle/story/guided_test.lua", kGuided);
    storyScript = "battle/story/guided_test.lua";
    ASSERT_TRUE(start(pb::STORY, true));
    EXPECT_TRUE(battle->getIsStart()) << "no picture, no tip";
    EXPECT_EQ(childOf<CBattleGuideTipLayer>(battle), nullptr);
    dropBattle();

    for (const char* name : {"battle/guide/map1.png", "battle/guide/ok_normal.png", "battle/guide/ok_selected.png"}) {
        writePicture(name, 40);
    }
    ASSERT_TRUE(start(pb::STORY));
    CBattleGuideTipLayer* tip = childOf<CBattleGuideTipLayer>(battle);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getZOrder(), 10);
    EXPECT_FALSE(battle->getIsStart());
    EXPECT_FALSE(battle->getIsCheckGameOver());
    EXPECT_TRUE(battle->getIsPause());
    const unsigned int frames = clock()->getFrameCount();
    stage.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(tip->getScale(), 0) << "it grows in after a second";
    stage.stepSeconds(1);
    EXPECT_FLOAT_EQ(tip->getScale(), 1);
    EXPECT_EQ(clock()->getFrameCount(), frames) << "no logic step while the tip is up";

    stage.tap(vela::VLPoint(640 + 229, 360 - 280));
    stage.stepSeconds(0.3f);
    EXPECT_EQ(childOf<CBattleGuideTipLayer>(battle), nullptr);
    EXPECT_TRUE(battle->getIsStart());
    EXPECT_TRUE(battle->getIsCheckGameOver());
    EXPECT_FALSE(battle->getIsPause());
    logicSteps(3);
}

// On a map with dense fog the fog covers the map under the HUD and every
// city's picture and panels hide in it but the own city's, which lights the
// fog around it with its torch; the own master city (and no other) shows
// its entry marker at the start.
TEST_F(BattleLayerOverlaysTest, TheFogAndTheOwnMasterCitysEntryAtTheStart)
{
    map.set_hascloud(true);
    registry()->getCityDefInfo(kCityTemplate)->set_attackradius(60);
    ASSERT_TRUE(start(pb::MATCH_SPORTS));
    CloudLayer* fog = battle->getCloudLayer();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getParent(), battle);
    EXPECT_EQ(fog->getZOrder(), 1);
    EXPECT_FALSE(BattleFigures::graphicOf(*city(1))->isInDenseFog());
    EXPECT_TRUE(BattleFigures::graphicOf(*city(1))->getStaticPicture()->isVisible());
    for (unsigned int id = 2; id <= 3; ++id) {
        CCityGraphic* graphic = BattleFigures::graphicOf(*city(id));
        ASSERT_NE(graphic, nullptr);
        EXPECT_TRUE(graphic->isInDenseFog()) << "city " << id;
        EXPECT_FALSE(graphic->getStaticPicture()->isVisible()) << "city " << id;
        graphic->setVisible(true);
        EXPECT_FALSE(graphic->getStaticPicture()->isVisible()) << "still in the fog";
    }
    auto marked = [this](unsigned int id) {
        vela::VLNode* graphic = BattleFigures::graphicOf(*city(id));
        for (unsigned int i = 0; i < graphic->getChildrenCount(); ++i) {
            auto* child = dynamic_cast<BattleControlAnim*>(graphic->getChildren()->objectAtIndex(i));
            if (child != nullptr && child->getName() == std::string("wanjiajudianbiaozhu")) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    EXPECT_FALSE(marked(3));
    stage.step(10);
    stage.expectGolden("goldens/battle/layer/fog_entry.png");
    stage.stepSeconds(3);
    EXPECT_FALSE(marked(1)) << "the marker takes itself off";
}

// A script's armatures go where it asks: over the map's figures (40 points
// to the left, as the map is shown), under them, or over the touch input;
// those that play their count through take themselves off, the script
// removes the others by name (a second time finds none), and the battle's
// end takes off what is left. Nothing is added for a missing armature, a
// missing name or file, or a file outside the resources, and an argument
// of the wrong kind is the script's own error. The pause holds them.
TEST_F(BattleLayerOverlaysTest, AScriptsArmaturesPlayEndAndGoWhereItAsks)
{
    writeScript("battle/story/anim_test.lua", kAnimated);
    storyScript = "battle/story/anim_test.lua";
    ASSERT_TRUE(start(pb::STORY));
    logicSteps(2);
    ScriptStudioAnims& anims = battle->getScriptAnims();
    struct Placed {
        const char* name;
        vela::VLNode* parent;
        int zOrder;
        float x;
    };
    const std::vector<Placed> placed = {{"csy", battle->getMapView(), 10000, 260},
                                        {"jiangbeibiaohzhi", battle->getMapView(), 4, 460},
                                        {"xihunxiaoguo2", battle->getOperateLayer(), 10000, 640},
                                        {"csy", battle->getMapView(), 10000, 660},
                                        {"juqingjinxingzhong", battle->getOperateLayer(), 10000, 640}};
    ASSERT_EQ(anims.count(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        CStudioAnim* anim = anims.all()[i];
        EXPECT_EQ(anim->getName()->getCString(), std::string(placed[i].name));
        EXPECT_EQ(anim->getParent(), placed[i].parent);
        EXPECT_EQ(anim->getZOrder(), placed[i].zOrder);
        EXPECT_FLOAT_EQ(anim->getArmature()->getPositionX(), placed[i].x);
    }
    EXPECT_EQ(scriptGlobal("wrongArgument"), "false") << "the call raised the script's error";
    EXPECT_EQ(scriptGlobal("outsideRefused"), "true");

    registry()->pauseBattle();
    EXPECT_TRUE(anims.find("csy")->getArmature()->getAnimation()->getIsPause());
    registry()->resumeBattle();
    EXPECT_FALSE(anims.find("csy")->getArmature()->getAnimation()->getIsPause());

    CStudioAnim* ground = anims.all()[1];
    ground->retain();
    logicSteps(40);
    ASSERT_EQ(anims.count(), 1u) << "the counted ones ended, the script removed the rest";
    EXPECT_EQ(anims.all()[0], ground);
    battle->finishWar();
    EXPECT_EQ(anims.count(), 0u);
    EXPECT_EQ(ground->getParent(), nullptr);
    ground->release();
}

// The star conditions' detail tells a running story script when it shows
// and when it goes.
TEST_F(BattleLayerOverlaysTest, TheStarConditionsDetailTellsTheScriptWhenItShowsAndGoes)
{
    writeScript("battle/story/stars_test.lua", kStarsHeard);
    storyScript = "battle/story/stars_test.lua";
    ASSERT_TRUE(start(pb::STORY));
    PVEStarPanel* detail = PVEStarPanel::create(ConditionsData(), 201);
    ASSERT_NE(detail, nullptr);
    stage.scene()->addChild(detail);
    EXPECT_EQ(scriptGlobal("heard"), "shown;");
    stage.tap(stage.widget(detail, "button_close"));
    EXPECT_EQ(scriptGlobal("heard"), "shown;closed;");
}

}  // namespace
