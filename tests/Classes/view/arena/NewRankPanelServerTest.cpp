// The ranking panel against the local game server: three players stored
// there, the last one opening the panel by the hall toolbar's ranking
// button. The server's lists fill the rows a few at a time, the first row
// selected and shown on the card; the tabs switch between the lists held,
// and a tapped row takes the selection and the card.
#include "view/arena/NewRankPanel.h"

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/RankProxy.h"
#include "pb/general.pb.h"
#include "pb/im.pb.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "view/arena/CharGeneralCell.h"
#include "view/arena/RankItem.h"
#include "view/arena/RankListView.h"
#include "view/arena/RankRoleView.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vela::test {
namespace {

// The toolbar's unfolding blocks its buttons for 0.4 s.
constexpr float kToolbarBlockSeconds = 0.5f;

std::string labelText(ui::Widget* within, const char* name)
{
    auto* label = dynamic_cast<ui::Label*>(ViewStage::widget(within, name));
    return label ? label->getStringValue() : "<no label " + std::string(name) + ">";
}

std::vector<std::string> rowNames(RankListView* list)
{
    std::vector<std::string> names;
    for (RankItem* row : list->rows()) {
        names.push_back(labelText(row->rowLayout(), "name_text"));
    }
    return names;
}

class NewRankPanelServerTest : public ::testing::Test {
protected:
    // A stored player who did something on the way (set a signature, looked at its generals).
    bool storePlayer(const std::string& name, const std::function<bool()>& doing)
    {
        const bool stored = logInNewPlayer(port, name, name) && doing();
        NetConnection::getInstance()->close();
        return stored;
    }

    // The player of the test, logged in with its record as the login leaves it.
    bool logInViewer(const std::string& name)
    {
        if (!logInNewPlayer(port, name, name)) {
            return false;
        }
        pb::msg_playerInfo info;
        if (!askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
            return false;
        }
        PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
        RankProxy::getInstance()->init();
        return true;
    }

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
        VLArray* children = stage->scene()->getChildren();
        for (unsigned int at = 0; children && at < children->count(); ++at) {
            if (auto* panel = dynamic_cast<NewRankPanel*>(children->objectAtIndex(at))) {
                return panel;
            }
        }
        return nullptr;
    }

    LocalGameServer server;
    int port = 0;
    // Made once the other players are stored: their logging out reaches no view.
    std::optional<ViewStage> stage;
};

TEST_F(NewRankPanelServerTest, TheServersListsFillTheTabsAndATappedRowTakesTheCard)
{
    ASSERT_TRUE(server.started());
    port = gamePort(server.httpPort());
    ASSERT_GT(port, 0);
    ASSERT_TRUE(storePlayer("Ann", [] {
        pb::msg_updatePlayerInfo signature;
        signature.set_signiture("a<b>c");
        return ask(pb::IM_UPDATE_PLAYER_INFO, &signature, pb::IM_UPDATE_PLAYER_INFO);
    }));
    ASSERT_TRUE(storePlayer("Bob", [] { return true; }));
    stage.emplace();
    GeneralData2::getInstance()->parseJsonData("dbc/");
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

    // The tab shown is only refocused; the arena list ranks by first sight: Cid asked first.
    stage->tap(ViewStage::widget(panel, "fighting_btn"));
    EXPECT_EQ(list->selectedItem(), ann) << "not rebuilt";
    stage->tap(ViewStage::widget(panel, "sport_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"Cid"}));
    EXPECT_EQ(labelText(panel->layoutRoot(), "char_rank_text"), "Your place: 1");
    stage->tap(ViewStage::widget(panel, "elite_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(card->shownCharId(), "");
    EXPECT_EQ(labelText(panel->layoutRoot(), "char_rank_text"), "Not ranked");

    stage->tap(ViewStage::widget(panel, "close_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
