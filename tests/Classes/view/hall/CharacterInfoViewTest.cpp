/*
 * Opens the player header on a stage and checks its words, bars and enabled widgets against a
 * record written straight into PlayerInfoData. SetUp fills that record before the view opens, so a
 * test overrides just the fields it cares about. The tests keep the opened view in the fixture's
 * view pointer, which text, enabled and percent read, so it has to be set before they are called.
 * A later change to the record reaches the widgets through a notice, which is why tests write the
 * record first and post afterwards.
 */
#include "view/hall/CharacterInfoView.h"

#include "LayoutCheck.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "mediator/ApplicationMediator.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/PopupNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "tips/AlertBox.h"
#include "view/activity/ActivityNotices.h"
#include "view/hall/HallNotices.h"
#include "view/hall/LevelOpenView.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vela::test {
namespace {

class CharacterInfoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The figures are picked to give uneven and even shares: level 10 makes an action-power
        // limit of 110, of which 50 is 45.45 percent, while 30 of 120 experience is exactly 25
        // percent.
        pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
        character.set_charname("Hero");
        character.set_gender(pb::BOY);
        character.set_level(10);
        character.set_actionpower(50);
        character.set_gold(1200);
        character.set_money(34);
        character.set_viplevel(0);
        character.set_curexp(30);
        character.set_nextlevelexp(120);
    }

    template <typename W>
    std::string text(const char* name) const
    {
        // W must be the widget's real class, since the cast yields null for another one and the
        // call would then go through a null pointer. Returning std::string makes the comparisons
        // go by content and not by address.
        return dynamic_cast<W*>(ViewStage::widget(view, name))->getStringValue();
    }
    bool enabled(const char* name) const { return ViewStage::widget(view, name)->isEnabled(); }
    int percent(const char* name) const
    {
        return dynamic_cast<ui::LoadingBar*>(ViewStage::widget(view, name))->getPercent();
    }

    ViewStage stage;
    VLNode* view = nullptr;
};

TEST_F(CharacterInfoViewTest, SlidesInAndShowsThePlayerRecord)
{
    HallNotices::kShowCharacterInfoView.post();
    view = stage.mediator().keptView("CharacterInfoView");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getParent(), stage.scene());
    const float height = view->getContentSize().height;
    // The view's bottom edge sits on the screen's top edge at 720. Eight frames later it has come
    // down by its own height, so its top edge is where the bottom edge was.
    EXPECT_FLOAT_EQ(view->getPositionY(), 720) << "it starts just above the screen";
    stage.step(8);
    EXPECT_FLOAT_EQ(view->getPositionY(), 720 - height);

    EXPECT_EQ(text<ui::Label>("character_name"), "Hero");
    EXPECT_EQ(text<ui::LabelAtlas>("character_level"), "10");
    EXPECT_EQ(text<ui::TextField>("gold"), "1200");
    EXPECT_EQ(text<ui::TextField>("money"), "34");
    EXPECT_EQ(text<ui::Label>("action_power"), "50/110");
    // 50 * 100 / 110 is 45.45, and the fraction is dropped.
    EXPECT_EQ(percent("sinew_progress_bar"), 45);
    EXPECT_EQ(percent("exp_progress_bar"), 25);
    // At VIP level 0 the vip_0 widget stands in for the flag and the level number; from level 1 on
    // the three swap, as the redraw test checks with level 3.
    EXPECT_TRUE(enabled("vip_0"));
    EXPECT_FALSE(enabled("vip_flag"));
    EXPECT_FALSE(enabled("vip_level"));
    EXPECT_FALSE(enabled("exp"));
    EXPECT_FALSE(enabled("action_power_countdown"));
    stage.expectGolden("goldens/hall/character_info_view.png");
}

// The announcement bar scrolls its message at the screen's upper left, over the header's clear strip: none of
// the header's words or buttons lies under it while the message comes in and stays.
TEST_F(CharacterInfoViewTest, AnAnnouncementPlaysOverNoneOfTheHeadersWords)
{
    HallNotices::kShowCharacterInfoView.post();
    view = stage.mediator().keptView("CharacterInfoView");
    ASSERT_NE(view, nullptr);
    stage.step(8);
    PopupNotices::kShowAnnouncement.post("The arena season opens tonight at eight");
    // The layout is checked after each of four seconds because the message moves. The parent check
    // comes first: with the bar already gone, a clean layout would prove nothing about it.
    for (int second = 1; second <= 4; ++second) {
        stage.stepSeconds(1.0f);
        ASSERT_NE(stage.mediator().keptView("AnnounceBarView")->getParent(), nullptr) << second;
        EXPECT_EQ(layoutFaults(stage, view, "CharacterInfoView"), std::vector<std::string>{}) << second;
    }
}

TEST_F(CharacterInfoViewTest, RedrawsOnTheModelsNotices)
{
    view = stage.open("CharacterInfoView");
    ASSERT_NE(view, nullptr);
    pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
    character.set_gold(99);
    character.set_money(7);
    // This notice covers gold and money; level, action power, VIP level and experience are redrawn
    // by kUpdatePlayerInfo below.
    ModelNotices::kUpdatePlayerFortuneInfo.post();
    EXPECT_EQ(text<ui::TextField>("gold"), "99");
    EXPECT_EQ(text<ui::TextField>("money"), "7");

    character.set_level(11);
    character.set_actionpower(130);
    character.set_viplevel(3);
    // Zero would be the divisor of the experience bar. The bar then stands at 0, and the words
    // read "0/0" although curexp is still 30 from SetUp.
    character.set_nextlevelexp(0);
    ManagerNotices::kUpdatePlayerInfo.post();
    EXPECT_EQ(text<ui::LabelAtlas>("character_level"), "11");
    EXPECT_EQ(text<ui::Label>("action_power"), "130/111");
    // 130 of 111 would be 117 percent, so the bar stops at 100 while the words still show the real
    // 130.
    EXPECT_EQ(percent("sinew_progress_bar"), 100);
    EXPECT_EQ(text<ui::Label>("exp"), "0/0");
    EXPECT_EQ(percent("exp_progress_bar"), 0);
    EXPECT_FALSE(enabled("vip_0"));
    EXPECT_TRUE(enabled("vip_flag"));
    EXPECT_EQ(text<ui::LabelAtlas>("vip_level"), "3");

    // A hostile level and experience: the limit computed wide, the bars held to 0 to 100.
    character.set_level(INT_MAX);
    character.set_curexp(INT_MAX);
    character.set_nextlevelexp(1);
    ManagerNotices::kUpdatePlayerInfo.post();
    // 2147483647 + 100 no longer fits a 32-bit int; added in that width it could not come out as
    // this positive number.
    EXPECT_EQ(text<ui::Label>("action_power"), "130/2147483747");
    EXPECT_EQ(percent("exp_progress_bar"), 100);
}

TEST_F(CharacterInfoViewTest, ActionPowerBarIsTheShareOfLevelPlusHundredCutToAWholeNumber)
{
    struct Case {
        int power;
        int level;
        int percent;
    };
    // The share is power * 100 / (level + 100), cut and never rounded: 1 at level 200 is 100 /
    // 300, so 0, and INT_MAX of INT_MAX + 100 stays at 99. Level -100 gives a limit of 0 and
    // INT_MIN a negative one; both yield 0, as does a negative power.
    const Case cases[] = {{50, 10, 45},
                          {130, 10, 100},
                          {110, 10, 100},
                          {0, 1, 0},
                          {1, 200, 0},
                          {99, 0, 99},
                          // a hostile level: no overflow, no division by a limit of 0
                          {INT_MAX, INT_MAX, 99},
                          {5, -100, 0},
                          {5, INT_MIN, 0},
                          {-5, 10, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterInfoView::actionPowerPercent(c.power, c.level), c.percent) << c.power << "/" << c.level;
    }
}

TEST_F(CharacterInfoViewTest, BelowSixPointsTheActionPowerShowsTheTimeToTheNextAndFollowsTheSeconds)
{
    PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(5);
    LoginManager* login = LoginManager::getInstance();
    login->sendRecoverActionPower();  // a point recovered: 300 s to the next
    // 175 of the 300 seconds are ticked away before the view exists, leaving 125, or 02:05. The
    // first redraw therefore has to take the time from LoginManager, as no tick has reached the
    // view yet.
    for (int tick = 0; tick < 175; ++tick) {
        login->onUpdateRecoverActionPowerCountdown();
    }
    view = stage.open("CharacterInfoView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(text<ui::Label>("action_power"), "02:05") << "at the first redraw";
    login->onUpdateRecoverActionPowerCountdown();
    EXPECT_EQ(text<ui::Label>("action_power"), "02:04") << "on each second's notice";
    EXPECT_FALSE(enabled("action_power_countdown"));

    // Six is the first value at which the count is shown again. A tick does not restore it, so the
    // old time stays until a redraw.
    PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(6);
    login->onUpdateRecoverActionPowerCountdown();
    EXPECT_EQ(text<ui::Label>("action_power"), "02:04") << "the label is left alone from 6 on";
    ManagerNotices::kUpdatePlayerInfo.post();
    EXPECT_EQ(text<ui::Label>("action_power"), "6/110") << "the count again at the next redraw";
}

TEST_F(CharacterInfoViewTest, ButtonsOpenTheVipViewAndTheMallsRechargeTab)
{
    view = stage.open("CharacterInfoView");
    ASSERT_NE(view, nullptr);
    stage.step(8);
    PostRecorder posts({"ShowVIPView", "ShowMallPanel"});
    stage.tap(stage.widget(view, "button_vip"));
    // The VIP view is the activity centre's last tab, which is modal: it goes before the next tap.
    ActivityNotices::kRemoveActivityCenter.post();
    stage.tap(stage.widget(view, "button_recharge"));
    ASSERT_EQ(posts.posts.size(), 2u);
    EXPECT_EQ(posts.posts[0].name, "ShowVIPView");
    EXPECT_EQ(posts.posts[1].name, "ShowMallPanel");
    // The posted object is no real object: its pointer value is the tab number itself, so it is
    // compared as an integer and must not be dereferenced.
    EXPECT_EQ(reinterpret_cast<intptr_t>(posts.posts[1].object), 4);
}

TEST_F(CharacterInfoViewTest, BuyingActionPowerAtTheDaysLimitOffersTheVipViewOrOnlyInforms)
{
    struct Case {
        int vip;
        const char* text;
    };
    const Case cases[] = {
        {0, "Today's purchases are used up. Become a VIP to buy more?"},
        {ConfigManager::getInstance()->VipMaxLevel, "Today's purchases are used up, even at the highest VIP level."}};
    PlayerInfoData* player = PlayerInfoData::getInstance();
    // Two purchases made out of two allowed use up the day, and the ample money keeps a lack of it
    // from being the reason for the box.
    player->setBuyActionPowerTimesLimit(2);
    player->mutableCharDef()->set_exchangeactionpowertimes(2);
    player->mutableCharDef()->set_money(1000);
    view = stage.open("CharacterInfoView");
    ASSERT_NE(view, nullptr);
    stage.step(8);
    for (const Case& c : cases) {
        player->mutableCharDef()->set_viplevel(c.vip);
        stage.tap(stage.widget(view, "button_sinew"));
        // A new box is the scene's last child. It is removed at the end of the round so that the
        // next tap reaches the header and the next lookup cannot find the old box.
        auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->lastObject());
        ASSERT_NE(box, nullptr) << c.vip;
        EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(box, "TextArea"))->getStringValue()), c.text);
        box->removeFromParent();
    }
}

}  // namespace
}  // namespace vela::test
