// The banner of another player's invitation, shown as the game shows it
// (PvpNotices), answering over a real game connection to a recording peer:
// an accept sends the inviter's id, a refusal and a countdown run out send
// nothing, and each takes the banner away once. The inviter's line shows the
// language pack's coloured run; an inviter's name with mark-up in it shows
// its characters.
#include "view/pvp/MatchPlayerIngView.h"

#include "FramePump.h"
#include "GamePeer.h"
#include "ServerReplies.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/CColorLabelGroup.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/PvpNotices.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/PVPProxy.h"
#include "pb/match.pb.h"
#include "pb/messageId.pb.h"
#include "scene/Hall/HallScene.h"
#include "service/net/NetConnection.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// The banner's inviter line: each label's text and colour, left to right.
std::vector<std::pair<std::string, std::tuple<int, int, int>>> inviterLine(MatchPlayerIngView* banner)
{
    std::vector<std::pair<std::string, std::tuple<int, int, int>>> shown;
    auto* group = dynamic_cast<CColorLabelGroup*>(ViewStage::widget(banner, "Label_inviter"));
    for (VLLabelTTF* label : group ? group->labels() : std::vector<VLLabelTTF*>{}) {
        const vlColor3B colour = label->getColor();
        if (*label->getString() != '\0') {
            shown.emplace_back(label->getString(), std::make_tuple(colour.r, colour.g, colour.b));
        }
    }
    return shown;
}

class MatchPlayerIngViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(peer.started() && connectTo(peer)); }
    void TearDown() override { NetConnection::getInstance()->close(); }
    // The banner of the inviter, as the PVP proxy asks for it.
    MatchPlayerIngView* show(const std::string& charId)
    {
        PvpNotices::Invitation invitation;
        invitation.inviterText = "<font>ff,d8,00,20,Juno</font> Lv.9";
        invitation.promptText = "fight?";
        invitation.powerText = "1200";
        invitation.fromCharId = charId;
        invitation.zOrder = 1000;
        invitation.touchPriority = -3000;
        PvpNotices::kShowInvitationBanner.post(&invitation);
        stage.stepSeconds(0.3f);  // risen into place
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int at = 0; children && at < children->count(); ++at) {
            if (auto* banner = dynamic_cast<MatchPlayerIngView*>(children->objectAtIndex(at))) {
                return banner;
            }
        }
        return nullptr;
    }
    // What the connection sent, after a request the peer must see last.
    Strings sent()
    {
        NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_INFO);
        const std::string last = "envelope " + std::to_string(pb::GET_PLAYER_INFO);
        pumpUntil([this, &last] {
            const Strings lines = peer.lines("envelope");
            return !lines.empty() && lines.back().rfind(last, 0) == 0;
        });
        Strings lines = peer.lines("envelope");
        lines.pop_back();
        return lines;
    }

    GamePeer peer{R"({"replies": {}})"};
    ViewStage stage;
};

TEST_F(MatchPlayerIngViewTest, AcceptingSendsTheInvitersIdAndTheBannerSlidesAway)
{
    MatchPlayerIngView* banner = show("char-juno");
    ASSERT_NE(banner, nullptr);
    using Line = decltype(inviterLine(banner));
    EXPECT_EQ(inviterLine(banner),
              (Line{{"Juno", std::make_tuple(0xff, 0xd8, 0)}, {" Lv.9", std::make_tuple(255, 255, 255)}}));
    EXPECT_STREQ(static_cast<ui::Label*>(ViewStage::widget(banner, "Label_time_num"))->getStringValue(), "10");
    banner->retain();
    stage.tap(ViewStage::widget(banner, "button_accept"));
    stage.tap(ViewStage::widget(banner, "button_accept"));  // on the way out: no second answer
    stage.stepSeconds(0.5f);
    EXPECT_EQ(banner->getParent(), nullptr);
    banner->release();
    pb::msg_AcceptInviteMatchReq accept;
    accept.set_charid("char-juno");
    EXPECT_EQ(sent(), (Strings{"envelope " + std::to_string(pb::ACCEPT_INVITE_MATCH) +
                               " 1 body=" + hexOf(accept.SerializeAsString())}));
}

TEST_F(MatchPlayerIngViewTest, AnOpenInvitationReachesAPlayerInTheHallOnly)
{
    RookieGuideData::getInstance()->setCurrentActivedModule("PVPFindOpponentMode");
    PVPProxy::getInstance()->init();
    pb::msg_InviteMatchBro push;
    push.set_fromcharid("char-juno");
    // A name that tries a run of its own, and to split the line's.
    push.set_fromcharname("Ju<font>00,00,ff,30,no</font>,x");
    push.set_fromcharlevel(9);
    push.set_fromcharfightingpower(1200);
    push.set_directinvite(false);
    const auto banners = [this] {
        int found = 0;
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int at = 0; children && at < children->count(); ++at) {
            found += dynamic_cast<MatchPlayerIngView*>(children->objectAtIndex(at)) != nullptr;
        }
        return found;
    };
    deliverReply(pb::INVITE_MATCH, push);
    EXPECT_EQ(banners(), 0) << "away from the hall";
    HallScene* hall = HallScene::create();
    ASSERT_NE(hall, nullptr);
    stage.scene()->addChild(hall);
    deliverReply(pb::INVITE_MATCH, push);
    ASSERT_EQ(banners(), 1);
    MatchPlayerIngView* banner = nullptr;
    for (VLObject* child : *stage.scene()->getChildren()) {
        banner = banner ? banner : dynamic_cast<MatchPlayerIngView*>(child);
    }
    using Line = decltype(inviterLine(banner));
    EXPECT_EQ(inviterLine(banner), (Line{{"Ju<font>00,00,ff,30,no</font>,x", std::make_tuple(0xff, 0xd8, 0)},
                                         {" (level 9) challenges you", std::make_tuple(255, 255, 255)}}))
        << "the language pack's run, the name its characters";
    stage.stepSeconds(0.3f);
    stage.expectGolden("goldens/pvp/match_player_ing_view.png");
    PVPProxy::destroyInstance();
}

TEST_F(MatchPlayerIngViewTest, ARefusalOrARunOutCountdownAnswersNothing)
{
    MatchPlayerIngView* refused = show("char-a");
    ASSERT_NE(refused, nullptr);
    refused->retain();
    stage.tap(ViewStage::widget(refused, "button_refuse"));
    stage.stepSeconds(0.5f);
    EXPECT_EQ(refused->getParent(), nullptr);
    refused->release();

    MatchPlayerIngView* ignored = show("char-b");
    ASSERT_NE(ignored, nullptr);
    ignored->retain();
    stage.stepSeconds(5.0f);
    EXPECT_STREQ(static_cast<ui::Label*>(ViewStage::widget(ignored, "Label_time_num"))->getStringValue(), "5");
    stage.stepSeconds(6.0f);
    EXPECT_EQ(ignored->getParent(), nullptr);
    ignored->release();
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace vela::test
