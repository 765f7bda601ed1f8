// The ranking panel against the local game server: three players stored
// there, the last one opening the panel by the hall toolbar's ranking
// button. The server's lists fill the rows a few at a time, the first row
// selected and shown on the card; the tabs switch between the lists held,
// and a tapped row takes the selection and the card. The same panel in its
// other form, opened on "ShowRankingPanel", has a renown tab that keeps the
// list shown before and finds the player's place in it by name; a tapped
// row opens the player's details from the server. Its rows show places 1 to 3
// in their larger top form; a list longer than a screen is scrolled over a
// screen of rows, each filled again with the entry coming into sight. One's
// own row, on either form, offers no friend request.
#include "view/arena/NewRankPanel.h"

#include "ArenaServerStage.h"
#include "LayoutCheck.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/ViewNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/GoodsData.h"
#include "pb/general.pb.h"
#include "pb/goods.pb.h"
#include "pb/im.pb.h"
#include "tips/CommonAlert.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/CRankScrollViewItem.h"
#include "view/arena/CharGeneralCell.h"
#include "view/arena/RankItemContent.h"
#include "view/arena/RankListView.h"
#include "view/arena/RankRoleView.h"
#include "view/arena/RankRow.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/avatar/CharacterAvatarDecorator.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vela::test {
namespace {

// The toolbar's unfolding blocks its buttons for 0.4 s.
constexpr float kToolbarBlockSeconds = 0.5f;

// The names the rows show, by place; the ranking form names its label otherwise.
std::vector<std::string> rowNames(RankListView* list, const char* label = "name_text")
{
    std::vector<std::string> names;
    for (RankRow* row : list->rows()) {
        names.push_back(ViewStage::labelText(row->rowLayout(), label));
    }
    return names;
}

// The widget's box on the screen; it lies around the widget's anchor, the origin of its node space.
VLRect screenBox(ui::Widget* widget)
{
    const VLSize size = widget->getSize();
    const VLPoint anchor = widget->getAnchorPoint();
    const VLPoint low = widget->convertToWorldSpace(VLPoint(-size.width * anchor.x, -size.height * anchor.y));
    const VLPoint high =
        widget->convertToWorldSpace(VLPoint(size.width * (1 - anchor.x), size.height * (1 - anchor.y)));
    return VLRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The stage's colour at a point of the design area (its frame's rows from the bottom, 8 points a pixel).
std::tuple<int, int, int> colourAt(ViewStage& stage, VLPoint point)
{
    const std::vector<uint8_t> frame = stage.pixels();
    const size_t at = 4 * (static_cast<size_t>(point.y / 8) * ViewStage::kWidth + static_cast<size_t>(point.x / 8));
    return {frame[at], frame[at + 1], frame[at + 2]};
}

// Whether the inner box lies within the outer one.
bool within(const VLRect& inner, const VLRect& outer)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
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
    pb::msg_charGenerals generals;  // the starting set, its general in formation 1: Cid outweighs the others
    ASSERT_TRUE(askFor(pb::CHARACTER_GENERALS, nullptr, generals));
    ASSERT_GT(generals.generals_size(), 0);
    ASSERT_TRUE(saveFormation(1, generals.generals(0).generalid()));

    NewRankPanel* panel = openByToolbar();
    ASSERT_NE(panel, nullptr) << "the toolbar's ranking button opens the panel";
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 3; })) << "the level list arrived";
    // Equal levels rank by age: Ann, Bob, Cid; the first three rows show their signatures, mark-up and all.
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(ViewStage::labelText(list->rows()[0]->rowLayout(), "signature_text"), "a<b>c");
    EXPECT_EQ(list->selectedItem(), list->rows()[0]) << "the first row is selected once built";
    EXPECT_EQ(list->roleView()->shownCharId(), list->rows()[0]->getRankInfo()->charid());
    EXPECT_EQ(ViewStage::labelText(panel->layoutRoot(), "char_rank_text"), "Your place: 3");

    stage->tap(ViewStage::widget(panel, "fighting_btn"));
    stage->stepSeconds(0.5f);
    ASSERT_EQ(rowNames(list), (std::vector<std::string>{"Cid", "Ann", "Bob"})) << "from the lists held";
    EXPECT_EQ(ViewStage::labelText(panel->layoutRoot(), "char_rank_text"), "Your place: 1");
    RankRoleView* card = list->roleView();
    EXPECT_NE(card->cell(1)->headImage(), nullptr) << "Cid's general";
    EXPECT_EQ(card->cell(2)->headImage(), nullptr);
    EXPECT_FALSE(card->friendButton()->isTouchEnabled()) << "no friend request to oneself";

    RankRow* ann = list->rows()[1];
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
    EXPECT_EQ(ViewStage::labelText(panel->layoutRoot(), "char_rank_text"), "Your place: 3");
    stage->tap(ViewStage::widget(panel, "elite_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(card->shownCharId(), "");
    EXPECT_EQ(ViewStage::labelText(panel->layoutRoot(), "char_rank_text"), "Not ranked");

    stage->tap(ViewStage::widget(panel, "close_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);
    NetConnection::getInstance()->close();
}

// Ann raised her leader's star and her general's with the stones the server gave her. On the level list the
// hall's ranking button opens, a tap on another player's row shows him on the card, and a tap on hers shows
// both stars as the server holds them, with the elite score her badge is drawn from. The card's five cells
// and its badge stand on its picture.
TEST_F(NewRankPanelServerTest, ATappedRowOfTheLevelListShowsItsPlayersStarsOnTheCardsSlots)
{
    ASSERT_TRUE(startServer({"--debug-requests"}));
    ASSERT_TRUE(storePlayer("Ann", [] {
        pb::msg_debugCreateGoods stones;
        stones.set_templateid(501001);
        stones.set_count(20);
        pb::msg_charGenerals generals;
        pb::msg_upgradeGeneralStarLevelRes raised;
        if (!ask(pb::DEBUG_CREATE_GOODS, &stones, pb::DEBUG_CREATE_GOODS) ||
            !ask(pb::UPGRADE_CHARACTER_STAR_LEVEL, nullptr, pb::UPGRADE_CHARACTER_STAR_LEVEL) ||
            !askFor(pb::CHARACTER_GENERALS, nullptr, generals) || generals.generals_size() == 0) {
            return false;
        }
        pb::msg_upgradeGeneralStarLevelReq star;
        star.set_generalid(generals.generals(0).generalid());
        return askFor(pb::UPGRADE_GENERAL_STAR_LEVEL, &star, raised);
    }));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));
    NewRankPanel* panel = openByToolbar();
    ASSERT_NE(panel, nullptr);
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 3; })) << "the level list arrived";
    ASSERT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    RankRoleView* card = list->roleView();

    stage->tap(list->rows()[1]);
    EXPECT_EQ(card->shownCharId(), list->rows()[1]->getRankInfo()->charid()) << "Bob's row shows Bob";
    EXPECT_EQ(card->cell(0)->starImage(), nullptr) << "Bob raised no star";
    EXPECT_TRUE(card->friendButton()->isTouchEnabled());

    RankRow* ann = list->rows()[0];
    stage->tap(ann);
    ASSERT_EQ(card->shownCharId(), ann->getRankInfo()->charid());
    EXPECT_TRUE(ann->getRankInfo()->has_elitescore()) << "the score her badge is drawn from";
    EXPECT_NE(card->cell(0)->starImage(), nullptr) << "her leader's star";
    ASSERT_NE(card->cell(1)->headImage(), nullptr) << "her general";
    EXPECT_NE(card->cell(1)->starImage(), nullptr) << "her general's star";
    EXPECT_EQ(card->cell(2)->headImage(), nullptr) << "one general: the other cells stay empty";

    // The card's picture: its ground, the portrait and the cells' slots.
    const VLRect ground = screenBox(ViewStage::widget(card, "bg"));
    EXPECT_TRUE(within(ground, screenBox(ViewStage::widget(panel, "rank_list_bg"))));
    EXPECT_TRUE(within(screenBox(ViewStage::widget(card, "rank_image")), ground)) << "the badge on the card";
    for (int at = 0; at < 5; ++at) {
        EXPECT_TRUE(within(screenBox(ViewStage::widget(card->cell(at), "bg")), ground)) << "cell " << at;
    }
    stage->expectGolden("goldens/arena/rank_role_view_stars.png");
    NetConnection::getInstance()->close();
}

// Ann paid for VIP 2 and wears a background; on the panel the hall's ranking button opens, the card shows the
// background of the row tapped as the server holds it, and none for a player who wears none. (This form's card
// and rows show no VIP level: the ranking form's details below do.)
TEST_F(NewRankPanelServerTest, TheToolbarsPanelShowsATappedPlayersBackgroundOnTheCard)
{
    ASSERT_TRUE(startServer({"--confirm-recharges", "0", "--debug-requests"}));
    ASSERT_TRUE(storePlayer("Ann", [] { return becomeVipWearing(kDuskSky); }));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));
    GoodsData::getInstance()->parseJsonData("dbc/");  // as the login reads them: the fashions worn
    NewRankPanel* panel = openByToolbar();
    ASSERT_NE(panel, nullptr);
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 3; })) << "the level list arrived";
    ASSERT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(list->rows()[0]->getRankInfo()->viplevel(), 2) << "the server sends the VIP level it holds";
    const auto background = [list] {
        const pb::GoodsTemplateDef* worn =
            list->roleView()->avatarNode()->layerOf(CharacterAvatarCore::kBackground)->getFashionInfo();
        return worn ? worn->templateid() : 0;
    };
    stage->tap(list->rows()[1]);
    EXPECT_EQ(list->roleView()->shownCharId(), list->rows()[1]->getRankInfo()->charid());
    EXPECT_EQ(background(), 0) << "Bob wears none";
    stage->tap(list->rows()[0]);
    EXPECT_EQ(list->roleView()->shownCharId(), list->rows()[0]->getRankInfo()->charid());
    EXPECT_EQ(background(), kDuskSky);
    NetConnection::getInstance()->close();
}

// Nothing in the game posts "ShowRankingPanel": the test does, then plays the tabs by taps. Ann paid for
// VIP 2 and wears a background: her card and her details show both as the server holds them.
TEST_F(NewRankPanelServerTest, TheRankingFormsRenownTabKeepsTheListShownAndFindsThePlayerByName)
{
    ASSERT_TRUE(startServer({"--confirm-recharges", "0", "--debug-requests"}));
    ASSERT_TRUE(storePlayer("Ann", [] { return becomeVipWearing(kDuskSky); }));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));
    GoodsData::getInstance()->parseJsonData("dbc/");  // as the login reads them: the fashions worn
    ArenaViewNotices::kShowRankingPanel.post();
    stage->step(2);
    NewRankPanel* panel = onScene<NewRankPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->form(), NewRankPanel::Form::kRanking);
    EXPECT_STREQ(panel->viewName(), "CRankPanelView");
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 3; })) << "the level list arrived";
    EXPECT_EQ(ViewStage::labelText(panel->layoutRoot(), "my_rank_txt"), "Your place: 3");

    stage->tap(ViewStage::widget(panel, "fighting_power_btn"));
    stage->stepSeconds(0.5f);
    const std::vector<std::string> byPower = rowNames(list, "charname_txt");
    stage->tap(ViewStage::widget(panel, "renown_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_EQ(panel->rankType(), NewRankPanel::kRenown);
    EXPECT_FALSE(ViewStage::widget(panel, "fighting_power_btn")->isFocused());
    EXPECT_TRUE(ViewStage::widget(panel, "renown_btn")->isFocused());
    EXPECT_EQ(rowNames(list, "charname_txt"), byPower) << "renown has no list: the one shown stays";
    const int place = RankProxy::getInstance()->getSelfFightingPowerRank();
    EXPECT_EQ(ViewStage::labelText(panel->layoutRoot(), "my_rank_txt"), "Your place: " + std::to_string(place))
        << "no renown place: the player's row in the list shown, found by name";

    stage->tap(ViewStage::widget(panel, "button_rank_sports"));
    stage->stepSeconds(0.5f);
    EXPECT_EQ(rowNames(list, "charname_txt"), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    // The first three places in the top form: no signature says so, the name takes the colour of its sex.
    for (RankRow* row : list->rows()) {
        ASSERT_NE(ViewStage::widget(row, "rank_img"), nullptr) << row->getRankInfo()->charname();
        EXPECT_EQ(ViewStage::labelText(row->rowLayout(), "char_show_txt"), "No signature yet");
        auto* name = dynamic_cast<ui::Label*>(ViewStage::widget(row, "charname_txt"));
        const vlColor3B expected =
            row->getRankInfo()->sex() == 1 ? CRankScrollViewItem::kMaleColour : CRankScrollViewItem::kOtherColour;
        EXPECT_EQ(std::make_tuple(name->getColor().r, name->getColor().g, name->getColor().b),
                  std::make_tuple(expected.r, expected.g, expected.b));
    }
    EXPECT_EQ(ViewStage::labelText(panel->layoutRoot(), "my_rank_txt"), "Your place: 3");
    // Ann's row, the first, shows on the card with the background she wears, as the server holds it.
    ASSERT_EQ(list->roleView()->shownCharId(), list->rows()[0]->getRankInfo()->charid());
    const CharacterAvatarDecorator* sky = list->roleView()->avatarNode()->layerOf(CharacterAvatarCore::kBackground);
    ASSERT_NE(sky->getFashionInfo(), nullptr);
    EXPECT_EQ(sky->getFashionInfo()->templateid(), kDuskSky);
    EXPECT_EQ(layoutFaults(*stage, panel, "NewRankPanel"), std::vector<std::string>{})
        << "ADD FRIEND clear of the generals' cells";
    // Ann's general shows in its cell, over the cell's ground.
    CharGeneralCell* general = list->roleView()->cell(1);
    ASSERT_NE(general->headImage(), nullptr);
    const std::tuple<int, int, int> ground{54, 58, 70};  // the cell's own picture
    EXPECT_NE(colourAt(*stage, ViewStage::centreOf(ViewStage::widget(general, "bg"))), ground)
        << "the cell's ground hides the general";
    stage->expectGolden("goldens/arena/rank_panel_view.png");

    // A tapped row asks for its player's details, which open over the panel.
    const std::string annId = list->rows()[0]->getRankInfo()->charid();
    stage->tap(list->rows()[0]);
    RankItemContent* details = nullptr;
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return (details = onScene<RankItemContent>()) != nullptr; }))
        << "the server's details of Ann";
    EXPECT_EQ(details->shownCharId(), annId);
    EXPECT_EQ(ViewStage::labelText(details->layoutRoot(), "Label_name_1"), "Ann");
    EXPECT_EQ(
        std::string(dynamic_cast<ui::LabelAtlas*>(ViewStage::widget(details, "AtlasLabel_vip"))->getStringValue()), "2")
        << "the VIP level Ann's recharge reached";
    stage->stepSeconds(0.5f);
    // Her general's picture sits inside its cell's frame, whatever its own size.
    int generals = 0;
    for (int n = 1; n <= RankItemContent::kGeneralCells; ++n) {
        ui::Widget* cell = ViewStage::widget(details, ("Image_general_" + std::to_string(n)).c_str());
        EXPECT_EQ(details->generalCells()[static_cast<size_t>(n - 1)]->getBackground(), cell) << n;
        if (cell->isVisible()) {
            ++generals;
            EXPECT_TRUE(
                within(screenBox(ViewStage::widget(cell, "head")), screenBox(ViewStage::widget(cell, "quality"))))
                << n;
        }
    }
    EXPECT_GT(generals, 0);
    stage->expectGolden("goldens/arena/rank_item_content.png");
    // Its button asks Ann for friendship; a tap beside it closes it, the panel stays.
    stage->tap(ViewStage::widget(details, "button_add_friend"));
    stage->step();
    EXPECT_NE(topView<CommonAlert>(), nullptr) << "the request's alert";
    stage->stepSeconds(2);
    stage->tap(VLPoint(20, 20));
    EXPECT_EQ(details->getParent(), nullptr);
    EXPECT_NE(panel->getParent(), nullptr);
    stage->tap(ViewStage::widget(panel, "close_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);
    // Opened again, the tutorial's closing of the open views removes it.
    ArenaViewNotices::kShowRankingPanel.post();
    stage->step(2);
    panel = onScene<NewRankPanel>();
    ASSERT_NE(panel, nullptr);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    stage->step();
    EXPECT_EQ(onScene<NewRankPanel>(), nullptr) << "the tutorial closes it";
    NetConnection::getInstance()->close();
}

// One's own row tapped, on either form of the panel: the card beside the
// list and the details the server sends grey their friend button, and a
// tap on it asks nothing. (Nothing in the game posts "ShowRankingPanel",
// the form whose rows open the details: the test does.)
TEST_F(NewRankPanelServerTest, OnesOwnRowTappedOffersNoFriendRequest)
{
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(storePlayer("Ann"));
    ASSERT_TRUE(logInViewer("Cid"));
    const std::string own = PlayerInfoData::getInstance()->getCharDef().charid();
    NewRankPanel* panel = openByToolbar();
    ASSERT_NE(panel, nullptr);
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 2; })) << "the level list arrived";
    ASSERT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_TRUE(list->roleView()->friendButton()->isTouchEnabled()) << "Ann's card, first";
    stage->tap(list->rows()[1]);
    ASSERT_EQ(list->roleView()->shownCharId(), own);
    EXPECT_FALSE(list->roleView()->friendButton()->isTouchEnabled());
    stage->tap(list->roleView()->friendButton());
    stage->step();
    EXPECT_EQ(topView<CommonAlert>(), nullptr) << "no request sent";
    stage->tap(ViewStage::widget(panel, "close_btn"));

    ArenaViewNotices::kShowRankingPanel.post();
    stage->step(2);
    panel = onScene<NewRankPanel>();
    ASSERT_NE(panel, nullptr);
    list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rows().size() == 2; })) << "the level list arrived";
    ASSERT_EQ(rowNames(list, "charname_txt"), (std::vector<std::string>{"Ann", "Cid"}));
    stage->tap(list->rows()[1]);
    RankItemContent* details = nullptr;
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return (details = onScene<RankItemContent>()) != nullptr; }))
        << "the server's details of Cid";
    EXPECT_EQ(details->shownCharId(), own);
    ui::Widget* ask = ViewStage::widget(details, "button_add_friend");
    EXPECT_FALSE(ask->isTouchEnabled());
    stage->stepSeconds(0.5f);
    stage->expectGolden("goldens/arena/rank_item_content_own.png");
    stage->tap(ask);
    stage->step();
    EXPECT_EQ(topView<CommonAlert>(), nullptr) << "no request sent";
    EXPECT_NE(details->getParent(), nullptr) << "the tap fell on the details, which stay";
    NetConnection::getInstance()->close();
}

// Fourteen players: three top rows and a screen of the others' rows, which
// the drags to the list's end fill again and again; no row is made for it.
TEST_F(NewRankPanelServerTest, AListLongerThanAScreenIsScrolledOverTheSameRows)
{
    constexpr int kPlayers = 14;
    // Three top rows, then 460 points of list over rows of 70 and a margin of 10: 6, and one more.
    constexpr int kRows = 3 + 7;
    ASSERT_TRUE(startServer());
    for (int at = 1; at < kPlayers; ++at) {
        ASSERT_TRUE(storePlayer("P" + std::to_string(at)));
    }
    ASSERT_TRUE(logInViewer("Viewer"));
    ArenaViewNotices::kShowRankingPanel.post();
    stage->step(2);
    NewRankPanel* panel = onScene<NewRankPanel>();
    ASSERT_NE(panel, nullptr);
    RankListView* list = panel->rankListView();
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return list->rowsMade() == kRows; })) << "the level list arrived";
    stage->stepSeconds(0.5f);
    EXPECT_EQ(list->rowsMade(), kRows) << "no more rows than a screen and one";
    const std::vector<pb::RankPlayerDef>& entries = RankListView::rankList(pb::LEVEL);
    ASSERT_EQ(entries.size(), static_cast<size_t>(kPlayers));
    for (size_t at = 0; at < entries.size(); ++at) {
        ASSERT_EQ(entries[at].rank(), static_cast<int>(at) + 1);
    }

    // Every drag moves the list up; whatever rows show, each shows the entry of its place, in order.
    ui::ScrollView* scroll = list->scrollView();
    const VLPoint centre = ViewStage::centreOf(scroll);
    for (int drags = 0; drags < 6; ++drags) {
        stage->press(VLPoint(centre.x, centre.y - 150));
        for (int move = 1; move <= 10; ++move) {
            stage->drag(VLPoint(centre.x, centre.y - 150 + 30 * move));
            stage->step();
        }
        stage->release(VLPoint(centre.x, centre.y + 150));
        stage->stepSeconds(0.5f);
        const std::vector<RankRow*> rows = list->rows();
        ASSERT_FALSE(rows.empty());
        for (size_t at = 0; at < rows.size(); ++at) {
            const pb::RankPlayerDef* shown = rows[at]->getRankInfo();
            EXPECT_EQ(shown->charid(), entries[static_cast<size_t>(shown->rank() - 1)].charid());
            EXPECT_EQ(rows[at]->getRankID(), shown->rank()) << "a refilled row takes its new number";
            if (at > 0) {
                EXPECT_EQ(shown->rank(), rows[at - 1]->getRankInfo()->rank() + 1) << "no gap, none twice";
            }
        }
    }
    const std::vector<RankRow*> rows = list->rows();
    EXPECT_EQ(rows.back()->getRankInfo()->rank(), kPlayers) << "the drags reached the list's end";
    EXPECT_EQ(ViewStage::labelText(rows.back()->rowLayout(), "charname_txt"), entries.back().charname());
    EXPECT_EQ(list->rowsMade(), kRows);
    stage->expectGolden("goldens/arena/rank_panel_view_end.png");
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
