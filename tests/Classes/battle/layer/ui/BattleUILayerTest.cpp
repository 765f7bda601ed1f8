#include "battle/layer/ui/BattleUILayer.h"

#include "../HudStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "battle/BattleControl.h"
#include "battle/city/CityDataDef.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/layer/BattleHudNotices.h"
#include "battle/layer/ui/BattlePauseLayer.h"
#include "battle/script/BattleLuaManager.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/LocalConfigManager.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vela::ui::Widget;

class BattleUILayerTest : public HudStage {
protected:
    BattleUILayerTest() { level = 7; }

    void SetUp() override
    {
        HudStage::SetUp();
        city(1)->playerEnter(red, 0);
        city(2)->playerEnter(red, 0);
        city(3)->playerEnter(blue, 0);
        def.Conf_MoraleMaxValue = 100;
        def.Conf_TriggerSkillConsumeMoraleValue = 20;
    }

    // As the battle builds it: the HUD first, a story or robot battle's
    // section after.
    CBattleUILayer* openHud(unsigned int mode)
    {
        root->mode = mode;
        const bool level = root->hasPve;
        root->hasPve = false;
        hud = CBattleUILayer::create(mode);
        hud->setBattleLayer(root);
        root->addChild(hud, 2);
        root->hasPve = level;
        if (mode == pb::STORY || mode == pb::ROBOT_SPORTS) {
            hud->sectionGiven();
        }
        stage.step();
        return hud;
    }

    Widget* widget(const char* name) const { return vela::test::ViewStage::widget(hud, name); }
    static LocalConfigManager* settings() { return LocalConfigManager::sharedLocalConfigManager(); }

    bool hasArmature(const char* name) const
    {
        for (unsigned int i = 0; i < hud->getChildrenCount(); ++i) {
            auto* armature = dynamic_cast<vela::extension::VLArmature*>(hud->getChildren()->objectAtIndex(i));
            if (armature && armature->getName() == name) {
                return true;
            }
        }
        return false;
    }

    CBattleUILayer* hud = nullptr;
};

// The HUD over the battle: heads, morale bar, rate buttons, switches.
TEST_F(BattleUILayerTest, TheHudDrawsOverTheBattle)
{
    root->setLevel(2, 1);
    root->countDown = vela::VLNode::create();
    root->addChild(root->countDown);
    settings()->saveSendtroopsRate(75);
    openHud(pb::STORY);
    hud->setPlayerInfo(1, 7, 0);
    red->luaSetMoraleValue(40);
    steps(6);
    stage.step();
    EXPECT_EQ(static_cast<vela::ui::LoadingBar*>(widget("morale_progress"))->getPercent(), 40);
    EXPECT_EQ(std::string(static_cast<vela::ui::LabelAtlas*>(widget("morale_txt"))->getStringValue()), "40");
    EXPECT_TRUE(widget("per75_btn")->isFocused());
    stage.expectGolden("goldens/battle/layer/battle_hud.png");
}

// Each press moves automatic play on (troops, troops and skills, off),
// tells the script, saves the state and, in a story chapter, doubles the
// battle's pace while it is on.
TEST_F(BattleUILayerTest, ThreePressesCycleAutomaticPlayAndItsPace)
{
    root->setLevel(2, 1);
    openHud(pb::STORY);
    for (int expected : {1, 2, 0}) {
        stage.tap(widget("button_ai"));
        EXPECT_EQ(hud->getAIState(), expected);
        EXPECT_EQ(settings()->isSendtroopsByAI(), expected > 0);
    }
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"StartAI red", "StartAISkill red", "StopAI red"}));
    EXPECT_EQ(root->speeds, (std::vector<float>{0.15f, 0.15f, 0.3f}));
    EXPECT_FALSE(hasArmature("chujituoguanzhong"));
}

// The saved automatic play comes back at the next battle, with a story
// chapter's pace, once however often the section is given; never on the
// corpse level.
TEST_F(BattleUILayerTest, TheSavedAutomaticPlayIsRestoredOutsideTheCorpseLevel)
{
    settings()->saveAIState(2);
    struct Case {
        int chapter;
        int state;
        std::vector<float> speeds;
    };
    for (const Case& c : {Case{2, 2, {0.15f}}, Case{201, 0, {}}}) {
        SCOPED_TRACE(c.chapter);
        root->speeds.clear();
        root->setLevel(c.chapter, 1);
        openHud(pb::STORY);
        hud->sectionGiven();
        EXPECT_EQ(hud->getAIState(), c.state);
        EXPECT_EQ(hasArmature("zhandoutuoguanzhong"), c.state == 2);
        EXPECT_EQ(root->speeds, c.speeds);
        hud->removeFromParent();
    }
}

class BattleUILayerLowLevelTest : public BattleUILayerTest {
protected:
    BattleUILayerLowLevelTest() { level = 6; }
};

// Below level 7 the switch refuses with its alert and changes nothing.
TEST_F(BattleUILayerLowLevelTest, BelowLevelSevenTheSwitchOnlyAlerts)
{
    openHud(pb::STORY);
    stage.tap(widget("button_ai"));
    EXPECT_EQ(hud->getAIState(), 0);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(alerts(), (std::vector<std::string>{LanguageManager::translate("START_AI_FAILED", 7)}));
}

// The networked matches have no switch, rank sports neither but its own banner.
TEST_F(BattleUILayerTest, MatchesAndRankSportsHaveNoAutomaticPlaySwitch)
{
    for (unsigned int mode : {pb::MATCH_SPORTS, pb::ELITE_MATCH, pb::RANK_SPORTS}) {
        SCOPED_TRACE(mode);
        openHud(mode);
        EXPECT_EQ(widget("button_ai"), nullptr);
        EXPECT_EQ(hasArmature("kuaisuzuozhanj"), mode == pb::RANK_SPORTS);
        hud->removeFromParent();
    }
}

// Each rate button sends the side's new rate as an order and takes the
// focus from the others; a saved rate of none of the four focuses no button
// until one is pressed.
TEST_F(BattleUILayerTest, ARateButtonSendsTheRateAndTakesTheFocus)
{
    struct Button {
        const char* name;
        int rate;
    };
    const Button buttons[] = {{"per75_btn", 75}, {"per25_btn", 25}, {"per100_btn", 100}, {"per50_btn", 50}};
    settings()->saveSendtroopsRate(60);
    openHud(pb::STORY);
    for (const Button& button : buttons) {
        EXPECT_FALSE(widget(button.name)->isFocused()) << button.name;
    }
    for (const Button& pressed : buttons) {
        SCOPED_TRACE(pressed.name);
        orders.playerOpts.clear();
        stage.tap(widget(pressed.name));
        ASSERT_EQ(orders.playerOpts.size(), 1u);
        EXPECT_EQ(orders.playerOpts[0].charid(), "red");
        EXPECT_EQ(orders.playerOpts[0].sendtroopsrate(), pressed.rate);
        EXPECT_EQ(settings()->sendtroopsRate(), pressed.rate);
        for (const Button& button : buttons) {
            EXPECT_EQ(widget(button.name)->isFocused(), button.rate == pressed.rate) << button.name;
        }
    }
}

// Synthesized cities: each one's attack bonus counts half of the one before.
TEST_F(BattleUILayerTest, TheSoldierEffectSumsHalvingBonuses)
{
    openHud(pb::STORY);
    EXPECT_FALSE(widget("effect_title")->isEnabled()) << "no synthesized city yet";
    SynthesizeGeneralCityDef bonus;
    bonus.Attack = 30;
    city(1)->setSynthesizeGeneralCityInfo(&bonus);
    city(2)->setSynthesizeGeneralCityInfo(&bonus);
    hud->updateEffectView();
    EXPECT_TRUE(widget("effect_title")->isEnabled());
    EXPECT_EQ(std::string(static_cast<vela::ui::Label*>(widget("effect_txt"))->getStringValue()),
              LanguageManager::translate("BATTLE_SOLDIER_EFFECT_INC", 45));
    city(1)->setSynthesizeGeneralCityInfo(nullptr);
    city(2)->setSynthesizeGeneralCityInfo(nullptr);
}

// Without an own player in the battle the HUD's steps refresh nothing.
TEST_F(BattleUILayerTest, StepsWithoutAnOwnPlayerRefreshNothing)
{
    openHud(pb::STORY);
    red->luaSetMoraleValue(40);
    CBattleDataManager::sharedBattleDataManager()->setSelfCharId("nobody");
    steps(6);
    EXPECT_NE(static_cast<vela::ui::LoadingBar*>(widget("morale_progress"))->getPercent(), 40);
}

// The first boss city keeps the bar, refreshed in logic time.
TEST_F(BattleUILayerTest, TheFirstBossCityKeepsTheBar)
{
    openHud(pb::STORY);
    map->getSwitches().closeSoldierConscribe = true;
    city(3)->setCurSoldiers(50, false);
    city(1)->setCurSoldiers(10, false);
    hud->setBossCity(city(3));
    hud->setBossCity(city(1));
    EXPECT_TRUE(widget("boss_progress_bg")->isVisible());
    steps(6);
    EXPECT_EQ(static_cast<vela::ui::LoadingBar*>(widget("boss_progress"))->getPercent(),
              static_cast<int>(50 / city(3)->getMaxSoldiers() * 100));
}

// Pause: during a skill's hold the button only ends the hold; otherwise
// the veil goes up, and in a story battle the battle holds too.
TEST_F(BattleUILayerTest, PauseEndsASkillHoldOrPutsUpTheVeil)
{
    root->setLevel(2, 1);
    openHud(pb::STORY);
    BattleControl* control = BattleControl::getInstance();
    control->triggerSkillPause();
    stage.tap(widget("Button_103"));
    EXPECT_FALSE(control->isPaused());
    EXPECT_EQ(root->getChildrenCount(), 1u) << "no veil";
    stage.tap(widget("Button_103"));
    EXPECT_TRUE(control->isPaused());
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_NE(dynamic_cast<CBattlePauseLayer*>(root->getChildren()->objectAtIndex(1)), nullptr);
}

// Script switches: all skills off at set-up hides the player's head (the
// morale bar still follows); a disabled grid is recorded only for a head
// that exists.
TEST_F(BattleUILayerTest, ScriptsSwitchSkillsOffAndGreyHeads)
{
    CBattleLuaManager::sharedManager()->disableAllSkill();
    openHud(pb::STORY);
    hud->setPlayerInfo(1, 7, 0);
    EXPECT_FALSE(widget("player_bg")->isVisible());
    red->luaSetMoraleValue(55);
    steps(6);
    EXPECT_EQ(static_cast<vela::ui::LoadingBar*>(widget("morale_progress"))->getPercent(), 55);

    hud->grayAndDisableSkillPanel(true, 0);
    hud->grayAndDisableSkillPanel(true, 7);
    EXPECT_TRUE(hud->isDisableSkillGrid(0));
    EXPECT_FALSE(hud->isDisableSkillGrid(7));
    EXPECT_FALSE(widget("player_bg")->isTouchEnabled());
    hud->grayAndDisableSkillPanel(false, 0);
    EXPECT_FALSE(hud->isDisableSkillGrid(0));
}

// The auto-enter switch keeps its state in the registry and the settings
// and tells the script, unless saved automatic play holds it on; it is off
// limits in the first sections and in rank sports.
TEST_F(BattleUILayerTest, TheAutoEnterSwitchSavesItsStateUnlessAutomaticPlayHoldsIt)
{
    root->setLevel(2, 1);
    openHud(pb::STORY);
    auto* box = static_cast<vela::ui::CheckBox*>(widget("auto_enter_city_btn"));
    ASSERT_TRUE(box->isEnabled());
    const bool before = box->getSelectedState();
    stage.tap(box);
    EXPECT_EQ(box->getSelectedState(), !before);
    EXPECT_EQ(CBattleDataManager::sharedBattleDataManager()->m_bAutoEnterCity, !before);
    EXPECT_EQ(settings()->isAutoEnterCity(), !before);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{before ? "AutoEnter off" : "AutoEnter on"}));

    if (!box->getSelectedState()) {
        stage.tap(box);
    }
    settings()->saveAIState(1);
    hooks.calls.clear();
    stage.tap(box);
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_TRUE(CBattleDataManager::sharedBattleDataManager()->m_bAutoEnterCity);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(alerts().back(), LanguageManager::translate("BATTLE_CANCEL_AUTO_ENTER_GENERAL_TIP"));
    hud->removeFromParent();

    struct Case {
        unsigned int mode;
        int chapter;
        int section;
        bool enabled;
    };
    for (const Case& c :
         {Case{pb::STORY, 1, 4, false}, Case{pb::STORY, 1, 5, true}, Case{pb::RANK_SPORTS, 2, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.section));
        root->setLevel(c.chapter, c.section);
        openHud(c.mode);
        EXPECT_EQ(widget("auto_enter_city_btn")->isEnabled(), c.enabled);
        hud->removeFromParent();
    }
}

// The friend helps left are the configured daily uses less the character's
// requests; a debug battle takes nothing from the configuration.
TEST_F(BattleUILayerTest, ADebugBattleCountsNoFriendHelpsFromTheConfiguration)
{
    ConfigManager* config = ConfigManager::getInstance();
    const int configured = config->maxFriendHelpPveBattleCount;
    config->maxFriendHelpPveBattleCount = 2;
    PlayerInfoData::getInstance()->mutableCharDef()->set_requestfriendwarsoldiertimes(1);
    bool& debug = battle::BattleDebugFlag::getInstance()->m_bDebugBattle;
    debug = true;
    openHud(pb::STORY);
    hud->updateFriendHelpCount();
    const int debugCount = hud->getFriendHelpCount();
    debug = false;
    hud->updateFriendHelpCount();
    EXPECT_EQ(debugCount, 0);
    EXPECT_EQ(hud->getFriendHelpCount(), 1);
    PlayerInfoData::getInstance()->mutableCharDef()->clear_requestfriendwarsoldiertimes();
    config->maxFriendHelpPveBattleCount = configured;
}

// The fighting-people counter starts hidden and counts against ten times
// the level's most soldiers; the count-down moves it aside.
TEST_F(BattleUILayerTest, TheFightingPeopleCountComesByItsNotice)
{
    root->setLevel(2, 1);
    root->pve.set_playermaxsoldiers(3);
    openHud(pb::STORY);
    EXPECT_FALSE(widget("Image_peopleCount_bg_0_1")->isVisible());
    BattleHudNotices::kPeopleChangeValue.post(12);
    for (const char* name : {"Label_text_1", "Label_text_2"}) {
        EXPECT_EQ(std::string(static_cast<vela::ui::Label*>(widget(name))->getStringValue()), "12/30") << name;
    }
    const float x = widget("Image_peopleCount_bg_0_1")->getPositionX();
    hud->moveFightingPeopleView();
    EXPECT_FLOAT_EQ(widget("Image_peopleCount_bg_0_1")->getPositionX(), x + 300);
}

}  // namespace
