// The guided first match on the view stage: a new player's unanswered
// search brings the guide, whose greeting, once closed, puts the guide in
// the opponent's place; the card choice's lines and the two closing ones;
// the dialogue swallowing every touch; and a dialogue that cannot be made.
#include "manager/LanguageManager.h"
#include "view/pvp/PVPFirstGuide.h"

#include "PostRecorder.h"
#include "TempDir.h"
#include "TouchEventLog.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseView.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "battle/net/BattleNet.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/SceneManager.h"
#include "model/PvpViews.h"
#include "model/data/PVEData.h"
#include "platform/VLFileUtils.h"
#include "view/formation/FormationNotices.h"
#include "view/pvp/DialogView.h"
#include "view/pvp/PVPFindOpponentModeView.h"
#include "view/pvp/PvpViewNotices.h"

#include <gtest/gtest.h>

#include <climits>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// The dialogues on the running scene, oldest first.
std::vector<CDialogView*> dialogues()
{
    std::vector<CDialogView*> found;
    VLArray* children = VLDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        if (auto* view = dynamic_cast<CDialogView*>(children->objectAtIndex(at))) {
            found.push_back(view);
        }
    }
    return found;
}

class PVPFirstGuideTest : public ::testing::Test {
protected:
    // Taps the one dialogue up once its line is shown; false when there is none.
    bool closeDialogue()
    {
        stage.stepSeconds(0.3f);
        if (dialogues().size() != 1) {
            return false;
        }
        stage.tap(VLPoint(640, 100));
        stage.step();
        return true;
    }

    ViewStage stage;
    PostRecorder posts{"pvp_find_completed_go", "hide_pvp_choose_view"};
};

TEST_F(PVPFirstGuideTest, ANewPlayersUnansweredSearchBringsTheGuideInTheOpponentsPlace)
{
    // Where the mode choice puts it: under what comes onto the scene later.
    pb::PveMap match;
    match.set_chapter(PVPFindOpponentModeView::kGuideChapter);
    match.set_section(PVPFindOpponentModeView::kGuideSection);
    PVEData::getInstance()->setPVEMap(match);
    PVPFindOpponentModeView* view = PVPFindOpponentModeView::create();
    ASSERT_NE(view, nullptr);
    stage.scene()->addChild(view, 0);
    stage.step(2);
    FormationNotices::kStartMatchBattle.post();
    stage.stepSeconds(PVPFindOpponentModeView::kGuideDelaySeconds + 0.2f);
    CPVPFirstGuide* guide = CPVPFirstGuide::running();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getStep(), 1);
    ASSERT_EQ(dialogues().size(), 1u);
    CDialogView* greeting = dialogues()[0];
    EXPECT_EQ(greeting->lineLabel()->getText(), LanguageManager::translate("PVP_FIND_GUIDE_TIP1"));
    EXPECT_EQ(greeting->nameLabel()->getText(), LanguageManager::translate("PVP_FIND_GUIDER_NAME"));
    stage.stepSeconds(0.3f);
    stage.expectGolden("goldens/pvp/first_guide_greeting.png");

    const TouchEventLog& below = stage.recordTouchesBelow(INT_MIN + 1);
    ASSERT_TRUE(closeDialogue());
    EXPECT_TRUE(below.events.empty()) << "the dialogue takes the touch that closes it";
    EXPECT_EQ(posts.names(), Strings{"pvp_find_completed_go"});
    EXPECT_TRUE(dialogues().empty());
    EXPECT_STREQ(static_cast<ui::Label*>(ViewStage::widget(view, "opponent_name"))->getStringValue(),
                 LanguageManager::translate("PVP_FIND_GUIDER_NAME").c_str());
    EXPECT_TRUE(ViewStage::widget(view, "opponent_name_base")->isVisible());
    EXPECT_FALSE(ViewStage::widget(view, "button_search")->isVisible());
    EXPECT_EQ(view->searchingAnimation(), nullptr);
    // The guided match is started as the story battle of its section.
    const CBattleNet* net = CBattleNet::sharedBattleNet();
    EXPECT_EQ(net->getBattleMode(), pb::STORY);
    ASSERT_NE(net->getCurPveMap(), nullptr);
    EXPECT_EQ(net->getCurPveMap()->chapter(), PVPFindOpponentModeView::kGuideChapter);
    EXPECT_EQ(net->getCurPveMap()->section(), PVPFindOpponentModeView::kGuideSection);
}

TEST_F(PVPFirstGuideTest, TheCardChoiceLinesLeadToTheTwoClosingOnes)
{
    CPVPFirstGuide* guide = CPVPFirstGuide::start();
    PvpViewNotices::kEnterChooseCardLayer.post();
    EXPECT_EQ(guide->getStep(), 2);
    ASSERT_TRUE(closeDialogue());
    PvpViewNotices::kChooseFirstCard.post();
    EXPECT_EQ(guide->getStep(), 3);
    ASSERT_TRUE(closeDialogue());
    EXPECT_TRUE(posts.posts.empty()) << "lines 2 and 3 move nothing on";

    PvpViewNotices::kChooseSecondCard.post();
    ASSERT_TRUE(closeDialogue());
    EXPECT_EQ(posts.names(), Strings{"hide_pvp_choose_view"});
    EXPECT_EQ(guide->getStep(), 5);
    ASSERT_EQ(dialogues().size(), 1u);
    EXPECT_EQ(dialogues()[0]->lineLabel()->getText(), LanguageManager::translate("PVP_FIND_GUIDE_TIP5"));
    ASSERT_TRUE(closeDialogue());
    EXPECT_EQ(guide->getStep(), 6);
    ASSERT_TRUE(closeDialogue());
    EXPECT_TRUE(dialogues().empty()) << "the last line ends the guide's talk";
    EXPECT_EQ(posts.posts.size(), 1u);

    // An earlier moment again shows its line again and sets the step back.
    PvpViewNotices::kEnterChooseCardLayer.post();
    EXPECT_EQ(guide->getStep(), 2);
    EXPECT_EQ(dialogues().size(), 1u);
}

TEST_F(PVPFirstGuideTest, ADialogueThatCannotBeMadeCountsAsClosed)
{
    // A continue hint that names no armature: no dialogue can be made.
    TempDir shadow;
    shadow.write("Animation/juqingdianjijixu/juqingdianjijixu.ExportJson", "{}");
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), shadow.path());
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    ASSERT_EQ(CDialogView::create(), nullptr);

    CPVPFirstGuide* guide = CPVPFirstGuide::start();
    PvpViewNotices::kShowFindAnimation.post();
    EXPECT_EQ(posts.names(), Strings{"pvp_find_completed_go"}) << "the match goes on without the greeting";
    posts.posts.clear();
    PvpViewNotices::kChooseSecondCard.post();
    EXPECT_EQ(posts.names(), Strings{"hide_pvp_choose_view"});
    EXPECT_EQ(guide->getStep(), 6) << "through the closing lines, none of them shown";
    EXPECT_TRUE(dialogues().empty());
}

TEST_F(PVPFirstGuideTest, TheGuidedMatchsEndStopsTheGuideAndFadesBackToTheSearch)
{
    // The view the search started from is still on the scene that fades out.
    PVPFindOpponentModeView* old = PVPFindOpponentModeView::create();
    ASSERT_NE(old, nullptr);
    stage.scene()->addChild(old);
    stage.step(2);
    CPVPFirstGuide::start();
    PvpViews::current().endGuidedMatch();
    EXPECT_EQ(CPVPFirstGuide::running(), nullptr);
    PvpViewNotices::kShowFindAnimation.post();
    EXPECT_TRUE(dialogues().empty()) << "a stopped guide greets no one";

    stage.stepSeconds(SceneManager::kFadeSeconds + 0.2f);
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // The mode choice, with the find-opponent view open on it.
    ASSERT_EQ(running->getChildrenCount(), 1u);
    auto* hub = static_cast<VLNode*>(running->getChildren()->objectAtIndex(0));
    auto* named = dynamic_cast<NamedView*>(hub);
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named->viewName(), "PVPModeChooseView");
    EXPECT_TRUE(PVPFindOpponentModeView::isAtCurView_) << "the new view is up when the old one has left";
    bool open = false;
    for (unsigned int at = 0; at < hub->getChildrenCount(); ++at) {
        open = open || dynamic_cast<PVPFindOpponentModeView*>(hub->getChildren()->objectAtIndex(at)) != nullptr;
    }
    EXPECT_TRUE(open);
}

}  // namespace
}  // namespace vela::test
