// The ranking panel against the local game server: three players stored
// there, the last one opening the panel by the hall toolbar's ranking
// button. The server's lists fill the rows a few at a time, the first row
// selected and shown on the card; the tabs switch between the lists held,
// and a tapped row takes the selection and the card. The same panel in its
// other form, opened on "ShowRankingPanel", has a renown tab that keeps the
// list shown before and finds the player's place in it by name; a tapped
// row opens the player's details from the server.
#include "view/arena/NewRankPanel.h"

#include "ArenaServerStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "mediator/ApplicationMediator.h"
#include "pb/general.pb.h"
#include "pb/im.pb.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/CharGeneralCell.h"
#include "view/arena/RankItem.h"
#include "view/arena/RankItemContent.h"
#include "view/arena/RankListView.h"
#include "view/arena/RankRoleView.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// The toolbar's unfolding blocks its buttons for 0.4 s.
constexpr float kToolbarBlockSeconds = 0.5f;

std::vector<std::string> rowNames(RankListView* list)
{
    std::vector<std::string> names;
    for (RankItem* row : list->rows()) {
        names.push_back(labelText(row->rowLayout(), "name_text"));
    }
    return names;
}

class NewRankPanelServerTest : public ArenaServerStage {
protected:
    NewRankPanel* openByToolbar()
    {
        HallNotices::kShowToolBar.post();
        auto* bar = dynamic_cast<Toolbar*>(stage->mediator().keptView("Toolbar"));
        if (!bar) {
            return nullptr;
        }
        stage->stepSeconds(kToolbarBlockSeconds);
        stage->tap(bar->button(Toolbar::kRanking));
        stage->step(2);
        return onScene<NewRankPanel>();
    }
};

TEST_F(NewRankPanelServerTest, TheServersListsFillTheTabsAndATappedRowTakesTheCard)
{
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(storePlayer("Ann", [] {
        pb::msg_updatePlayerInfo signature;
        signature.set_signiture("a<b>c");
        return ask(pb::IM_UPDATE_PLAYER_INFO, &signature, pb::IM_UPDATE_PLAYER_INFO);
    }));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));
    pb::msg_charGenerals generals;  // the starting set: Cid outweighs the others
    ASSERT_TRUE(askFor(pb::CHARACTER_GENERALS, nullptr, generals));
    ASSERT_GT(generals.generals_size(), 0);

    NewRankPanel* panel = openByToolbar();
    ASSERT_NE(panel, nullptr) << "the toolbar's ranking button opens the panel";
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 3; })) << "the level list arrived";
    // Equal levels rank by age: Ann, Bob, Cid; the first three rows show their signatures, mark-up and all.
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(labelText(list->rows()[0]->rowLayout(), "signature_text"), "a<b>c");
    EXPECT_EQ(list->selectedItem(), list->rows()[0]) << "the first row is selected once built";
    EXPECT_EQ(list->roleView()->shownCharId(), list->rows()[0]->getRankInfo()->charid());
    EXPECT_EQ(labelText(panel->layoutRoot(), "char_rank_text"), "Your place: 3");

    stage->tap(ViewStage::widget(panel, "fighting_btn"));
    stage->stepSeconds(0.5f);
    ASSERT_EQ(rowNames(list), (std::vector<std::string>{"Cid", "Ann", "Bob"})) << "from the lists held";
    EXPECT_EQ(labelText(panel->layoutRoot(), "char_rank_text"), "Your place: 1");
    RankRoleView* card = list->roleView();
    EXPECT_NE(card->cell(1)->headImage(), nullptr) << "Cid's general";
    EXPECT_EQ(card->cell(2)->headImage(), nullptr);
    EXPECT_FALSE(card->friendButton()->isTouchEnabled()) << "no friend request to oneself";

    RankItem* ann = list->rows()[1];
    stage->tap(ann);
    EXPECT_EQ(list->selectedItem(), ann);
    EXPECT_FLOAT_EQ(ann->rowLayout()->getScale(), 1.03f);
    EXPECT_FLOAT_EQ(list->rows()[0]->rowLayout()->getScale(), 1.0f);
    EXPECT_EQ(card->shownCharId(), ann->getRankInfo()->charid());
    EXPECT_EQ(card->cell(1)->headImage(), nullptr) << "Ann has no generals";
    EXPECT_TRUE(card->friendButton()->isTouchEnabled());
    stage->expectGolden("goldens/arena/new_rank_panel.png");

    // The tab shown is only refocused; the arena list ranks by first sight.
    stage->tap(ViewStage::widget(panel, "fighting_btn"));
    EXPECT_EQ(list->selectedItem(), ann) << "not rebuilt";
    stage->tap(ViewStage::widget(panel, "sport_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(labelText(panel->layoutRoot(), "char_rank_text"), "Your place: 3");
    stage->tap(ViewStage::widget(panel, "elite_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(card->shownCharId(), "");
    EXPECT_EQ(labelText(panel->layoutRoot(), "char_rank_text"), "Not ranked");

    stage->tap(ViewStage::widget(panel, "close_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);
    NetConnection::getInstance()->close();
}

// Nothing in the game posts "ShowRankingPanel": the test does, then plays the tabs by taps.
TEST_F(NewRankPanelServerTest, TheRankingFormsRenownTabKeepsTheListShownAndFindsThePlayerByName)
{
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(storePlayer("Ann"));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));
    ArenaViewNotices::kShowRankingPanel.post();
    stage->step(2);
    NewRankPanel* panel = onScene<NewRankPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->form(), NewRankPanel::Form::kRanking);
    EXPECT_STREQ(panel->viewName(), "CRankPanelView");
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 3; })) << "the level list arrived";
    EXPECT_EQ(labelText(panel->layoutRoot(), "my_rank_txt"), "Your place: 3");

    stage->tap(ViewStage::widget(panel, "fighting_power_btn"));
    stage->stepSeconds(0.5f);
    const std::vector<std::string> byPower = rowNames(list);
    stage->tap(ViewStage::widget(panel, "renown_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_EQ(panel->rankType(), NewRankPanel::kRenown);
    EXPECT_FALSE(ViewStage::widget(panel, "fighting_power_btn")->isFocused());
    EXPECT_TRUE(ViewStage::widget(panel, "renown_btn")->isFocused());
    EXPECT_EQ(rowNames(list), byPower) << "renown has no list: the one shown stays";
    const int place = RankProxy::getInstance()->getSelfFightingPowerRank();
    EXPECT_EQ(labelText(panel->layoutRoot(), "my_rank_txt"), "Your place: " + std::to_string(place))
        << "no renown place: the player's row in the list shown, found by name";

    stage->tap(ViewStage::widget(panel, "button_rank_sports"));
    stage->stepSeconds(0.5f);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(labelText(panel->layoutRoot(), "my_rank_txt"), "Your place: 3");
    stage->expectGolden("goldens/arena/rank_panel_view.png");

    // A tapped row asks for its player's details, which open over the panel.
    const std::string annId = list->rows()[0]->getRankInfo()->charid();
    stage->tap(list->rows()[0]);
    RankItemContent* details = nullptr;
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return (details = onScene<RankItemContent>()) != nullptr; }))
        << "the server's details of Ann";
    EXPECT_EQ(details->shownCharId(), annId);
    EXPECT_EQ(labelText(details->layoutRoot(), "Label_name_1"), "Ann");
    stage->stepSeconds(0.5f);
    stage->expectGolden("goldens/arena/rank_item_content.png");
    // Its button asks Ann for friendship; a tap beside it closes it, the panel stays.
    stage->tap(ViewStage::widget(details, "button_add_friend"));
    stage->stepSeconds(2);
    stage->tap(VLPoint(20, 20));
    EXPECT_EQ(details->getParent(), nullptr);
    EXPECT_NE(panel->getParent(), nullptr);
    stage->tap(ViewStage::widget(panel, "close_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
