// The instance-mode chooser: its five cards by the character's level (grey, the level alert, the counts), their
// taps, the arrows that follow the list, and its picture.
#include "view/pve/TranscripModeChoseView.h"

#include "../battlemode/BattleModeFixtures.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "shaders/VLShaderCache.h"
#include "view/activity/EarnGoldView.h"
#include "view/battlemode/StreetOverlordModeView.h"
#include "view/guide/RookieGuide.h"
#include "view/pve/CorpseModeView.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

// Each test gets a fresh stage, but the player's data lives in a singleton that outlasts it. A
// test therefore calls setPlayer before enter, so the chooser is built from known values and not
// from what an earlier test left.
class TranscripModeChoseViewTest : public ::testing::Test {
protected:
    static void setPlayer(int level)
    {
        // The three counts differ (3, 4 and 2), so a card that showed another mode's count would
        // fail its text check.
        pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
        player->set_level(level);
        player->set_trainingmodetimes(3);
        player->set_remaincorpsebattletimes(4);
        player->set_towermoderemianresettimes(2);
    }
    // The chooser's scene as the hall's instance-mode button opens it, past the entry's touch block.
    TranscripModeChoseView* enter()
    {
        VLScene* scene = TranscripModeChoseView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        stage.stepSeconds(0.6f);
        // The chooser is expected as the scene's first child. A failed cast returns null, which
        // callers assert on before using it.
        return dynamic_cast<TranscripModeChoseView*>(scene->getChildren()->objectAtIndex(0));
    }
    static bool isGray(TranscripModeChoseViewItem* card)
    {
        // Grey is recognised by the shader that draws the card's background. The cache hands out
        // one shared program per key, so comparing pointers is enough. A card without that picture
        // counts as not grey.
        auto* picture = dynamic_cast<ui::ImageView*>(ViewStage::widget(card, "bg1"));
        return picture && picture->getVirtualRenderer()->getShaderProgram() ==
                              VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureGray);
    }
    static VLScene* running() { return VLDirector::sharedDirector()->getRunningScene(); }

    ViewStage stage;
};

TEST_F(TranscripModeChoseViewTest, CardsOpenByLevelWithTheirCountsOrTheLevelAlert)
{
    struct Case {
        int level;
        TranscripMode mode;
        bool open;
        std::string text;
    };
    // The corpse mode is tried on both sides of its limit: closed at 11, open at 12. The seal and
    // street rush rows sit one level below theirs, 14 for 15 and 24 for 25.
    const Case cases[] = {
        {1, kEarnGoldMode, true, "3 left today"},        {11, kCorpseMode, false, "Opens at level 12."},
        {12, kCorpseMode, true, "4 left today"},         {14, kLiveSealMode, false, "Opens at level 15."},
        {24, kClimbingTowerMode, true, "2 resets left"}, {24, kStreetRushMode, false, "Opens at level 25."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " mode " + std::to_string(c.mode));
        setPlayer(c.level);
        // Every row enters a new scene, so a tip raised by the previous row's closed card can't be
        // mistaken for this row's.
        TranscripModeChoseView* chooser = enter();
        ASSERT_NE(chooser, nullptr);
        TranscripModeChoseViewItem* card = chooser->card(c.mode);
        EXPECT_EQ(isGray(card), !c.open);
        EXPECT_EQ(card->countStr(), c.text);
        stage.tap(ViewStage::centreOf(card));
        // A closed card's tap raises a tip with the same text as the card itself; an open card's
        // tap must raise none.
        EXPECT_EQ(lastTipText(running()), c.open ? "" : c.text);
    }
}

TEST_F(TranscripModeChoseViewTest, ALevelUpColoursACardAtOnceAndTheNextRefreshShowsItsCount)
{
    setPlayer(11);
    TranscripModeChoseView* chooser = enter();
    ASSERT_NE(chooser, nullptr);
    // Changing the data alone announces nothing; the notices posted below are what the cards react
    // to. No frame is stepped between a post and its checks, so the cards must respond within the
    // post itself.
    setPlayer(12);
    ModelNotices::kCharacterLevelUp.post();
    EXPECT_FALSE(isGray(chooser->card(kCorpseMode)));
    // The level-up notice only lifts the grey. The old alert text stays until the player-info
    // notice rewrites it with the remaining count, here 4.
    EXPECT_EQ(chooser->card(kCorpseMode)->countStr(), "Opens at level 12.");
    ManagerNotices::kUpdatePlayerInfo.post();
    EXPECT_EQ(chooser->card(kCorpseMode)->countStr(), "4 left today");
}

TEST_F(TranscripModeChoseViewTest, TheStreetRushCardOpensItsViewOverTheChooserAndTheArrowsFollowTheList)
{
    // Level 25 is the first at which the street rush card is open, so the tap near the end can
    // open its view.
    setPlayer(25);
    TranscripModeChoseView* chooser = enter();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->leftArrow()->isVisible());
    EXPECT_TRUE(chooser->rightArrow()->isVisible());
    stage.expectGolden("goldens/pve/transcrip_mode_chose_view.png");

    stage.tap(chooser->rightArrow());
    EXPECT_TRUE(chooser->leftArrow()->isVisible());
    EXPECT_FALSE(chooser->rightArrow()->isVisible());
    stage.tap(chooser->leftArrow());
    EXPECT_FALSE(chooser->leftArrow()->isVisible());
    // The list scrolled past half a step shows the left arrow again.
    chooser->list()->getInnerContainer()->setPositionX(-TranscripModeChoseView::kArrowStep);
    // Moving the container directly bypasses the arrows' own taps, so frames must run before their
    // visibility is read.
    stage.step(2);
    EXPECT_TRUE(chooser->leftArrow()->isVisible());

    chooser->list()->jumpToRight();
    stage.step(2);
    // The card's centre is taken only after the list has jumped and settled, because the tap lands
    // where the card is at that moment.
    stage.tap(ViewStage::centreOf(chooser->card(kStreetRushMode)));
    VLArray* shown = running()->getChildren();
    bool opened = false;
    for (unsigned int i = 0; i < shown->count(); ++i) {
        // All the scene's children are searched, since the view's place among them is not fixed
        // here; once found, the result stays true.
        opened = opened || dynamic_cast<StreetOverlordModeView*>(shown->objectAtIndex(i)) != nullptr;
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(chooser->getParent(), running()) << "the chooser stays below the mode";
}

// A guide step's notice scrolls the list to its right end, as the right arrow does.
TEST_F(TranscripModeChoseViewTest, TheGuidesScrollNoticeJumpsTheListToItsRightEnd)
{
    setPlayer(25);
    TranscripModeChoseView* chooser = enter();
    ASSERT_NE(chooser, nullptr);
    // The notice's name speaks of the left because the content moves that way, which brings the
    // list's right end into view.
    RookieGuide::getInstance()->executeAction("PostNotification", "SCROLL_WHARF_VIEW_TO_LEFT");
    stage.step(2);
    EXPECT_TRUE(chooser->leftArrow()->isVisible());
    EXPECT_FALSE(chooser->rightArrow()->isVisible());
    ui::ListView* list = chooser->list();
    // At the right end the container's x is the list's width less the content's. For example, a
    // list 800 wide over content of 1100 would rest at -300.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(),
                    list->getSize().width - list->getInnerContainerSize().width);
}

// The earn-gold mode's view is the activity views': the card opens it by its notice, over the chooser.
TEST_F(TranscripModeChoseViewTest, TheEarnGoldCardOpensTheEarnGoldViewOverTheChooser)
{
    PVEData::getInstance()->parseJsonData("dbc/");
    setPlayer(20);
    TranscripModeChoseView* chooser = enter();
    ASSERT_NE(chooser, nullptr);
    stage.tap(ViewStage::centreOf(chooser->card(kEarnGoldMode)));
    // The view just opened is the scene's last child, drawn above the chooser; the cast yields
    // null if the tap opened something else.
    auto* view = dynamic_cast<EarnGoldView*>(static_cast<VLNode*>(running()->getChildren()->lastObject()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(chooser->getParent(), running());
    stage.step(10);
    EXPECT_EQ(view->difficulty(), 1) << "level 20";
}

// A guide step that clears the open views takes the mode's view away but leaves the chooser it returns to.
TEST_F(TranscripModeChoseViewTest, TheGuidesAutomaticRemovalOfViewsLeavesTheChooserOpen)
{
    setPlayer(12);
    TranscripModeChoseView* chooser = enter();
    ASSERT_NE(chooser, nullptr);
    // Level 12 is the lowest that opens the corpse mode, so this tap gives the guide a view to
    // remove.
    stage.tap(ViewStage::centreOf(chooser->card(kCorpseMode)));
    auto* corpse = dynamic_cast<CorpseModeView*>(static_cast<VLNode*>(running()->getChildren()->lastObject()));
    ASSERT_NE(corpse, nullptr);
    // The removal may drop the last reference to the view. Holding one from before the action
    // until the test ends keeps the pointer valid for the parent check below.
    const VLKeepAlive keep(corpse);
    RookieGuide::getInstance()->executeAction("AutoCloseView", "");
    stage.step(2);
    // A null parent shows that the view has left the scene, while the chooser must still be
    // attached to it.
    EXPECT_EQ(corpse->getParent(), nullptr);
    EXPECT_EQ(chooser->getParent(), running());
}

}  // namespace
}  // namespace vela::test
