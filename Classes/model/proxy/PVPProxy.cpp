/*
 * Sends match and invitation requests over the game connection and turns the replies into views,
 * alerts and PvpNotices posts. init subscribes the handlers, so it has to run before replies can
 * reach them. A failed search can lead from onMatchPlayerRes to a box, whose answer in
 * onSendInvatationCheck either searches again or sends an open invitation; a successful one hands
 * the players to the observers. Two values last between calls: the last opponent's id, which a
 * refight reads, and the banner counter, which stacks incoming invitations. Bought training
 * entries go straight into the player record.
 */
#include "model/proxy/PVPProxy.h"

#include "manager/LanguageManager.h"
#include "model/ModelViews.h"
#include "model/PvpNotices.h"
#include "model/PvpViews.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
#include "utils/MarkupText.h"

#include <climits>
#include <vector>

void PVPProxy::init()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::MATCH_PLAYER, VL_CALLFUNCO_SELECTOR(PVPProxy::onMatchPlayerRes)},
                  {pb::INVITE_MATCH, VL_CALLFUNCO_SELECTOR(PVPProxy::onReceiveFightingIvatation)},
                  {pb::ACCEPT_INVITE_MATCH, VL_CALLFUNCO_SELECTOR(PVPProxy::onAcceptInviteMatch)},
                  {pb::BUY_TRAINING_MODE_TIMES, VL_CALLFUNCO_SELECTOR(PVPProxy::onBuyTrainingModeTime)},
              });
    // The notice brings no opponent along: the refight uses the id last given to
    // setLastPlayerCharid.
    refight = PvpNotices::kRefightLastPlayer.observe([this] { onFightingWithLastPlayer(); });
}

void PVPProxy::sendMatchPlayerReq(pb::MatchMode mode, int general1, int general2, int general3, int general4)
{
    pb::msg_matchPlayersReq request;
    request.set_mode(mode);
    if (mode == pb::ELITE_MATCH_MODE) {
        for (int general : {general1, general2, general3, general4}) {
            // Zero marks an empty slot and is skipped, so the list closes up: 5, 0, 8, 0 is sent
            // as 5, 8, and the server does not learn which slots were empty.
            if (general != 0) {
                request.add_elitematchselectgenerals(general);
            }
        }
    }
    NetConnection::getInstance()->sendMessage(pb::MATCH_PLAYER, request);
    vela::VLLog("PVPProxy::sendMatchPlayerReq---->mode:%d", mode);
}

void PVPProxy::sendCancelMatchPlayerReq()
{
    NetConnection::getInstance()->sendMessage(pb::CANCEL_MATCH_PLAYER);
}

void PVPProxy::sendInviteMsg()
{
    NetConnection::getInstance()->sendMessage(pb::INVITE_MATCH);
}

void PVPProxy::sendInvaitePlayerMsg(const std::string& charId)
{
    // The empty second argument is the return value, which a void method does not have.
    VL_RETURN_IF(charId.empty(), , "no last opponent to invite");
    pb::msg_inviteBattleReq request;
    request.set_invitecharid(charId);
    NetConnection::getInstance()->sendMessage(pb::INVITE_PLAYER_BATTLE, request);
}

void PVPProxy::sendAcceptInviteMsg(const std::string& charId)
{
    pb::msg_AcceptInviteMatchReq request;
    request.set_charid(charId);
    NetConnection::getInstance()->sendMessage(pb::ACCEPT_INVITE_MATCH, request);
}

void PVPProxy::sendBuyTrainingModeTime()
{
    NetConnection::getInstance()->sendMessage(pb::BUY_TRAINING_MODE_TIMES);
}

void PVPProxy::sendGetTrainingModeTimes()
{
    NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_INFO);
}

// The parameter is not read, which lets onMatchPlayerRes call this directly with null. The box
// returns its answer through the lambda to onSendInvatationCheck.
void PVPProxy::on30SecondsNobodyFind(vela::VLObject*)
{
    PvpViews::current().showNobodyFoundBox(LanguageManager::translate("PVP_FIND_NOBODY_CONTINUE_TIP"), this,
                                           [this](ConfirmBoxResultType result) { onSendInvatationCheck(result); });
}

// Confirm searches again, always in the online mode and without generals, whatever mode the failed
// search had. Cancel does not end the matter but sends an open invitation and asks for the
// invitation view. Another result does nothing.
void PVPProxy::onSendInvatationCheck(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        vela::VLLog("continue find----");
        sendMatchPlayerReq(pb::ONLINE_MODE, 0, 0, 0, 0);
    } else if (result == CONFIRM_BOX_CANCEL) {
        vela::VLLog("send invatation ----");
        sendInviteMsg();
        PvpNotices::kSelfShowInvitationView.post();
    }
}

void PVPProxy::onAcceptOrRefuseInvatation(vela::VLObject*, ConfirmBoxResultType result, const char* charId)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        vela::VLLog("accept invatation----");
        // A std::string must not be built from a null pointer, so a null id becomes an empty one.
        sendAcceptInviteMsg(charId ? charId : "");
    } else if (result == CONFIRM_BOX_CANCEL) {
        vela::VLLog("refuse invatation ----");
    }
}

void PVPProxy::onFightingWithLastPlayer()
{
    const std::string charId = lastPlayerCharId;
    sendInvaitePlayerMsg(charId);
    PvpNotices::kSelfShowInvitationView.post();
}

void PVPProxy::onMatchPlayerRes(vela::VLObject* object)
{
    vela::VLLog("PVPProxy::onMatchPlayerRes");
    pb::msg_matchPlayersRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_matchPlayersRes")) {
        return;
    }
    PvpViews& views = PvpViews::current();
    // A failure is always alerted and posted. What follows depends on the find-opponent view:
    // without it the handler stops; with it the player gets the box to search again or invite, or,
    // when battle invitations are not allowed, kOnMatchFailed is posted instead.
    if (reply.res() == pb::msg_matchPlayersRes::FAILED) {
        ProxyReplies::showAlertOf("PVP_MATCH_PLAYER_FAILED");
        PvpNotices::kMatchFailed.post();
        if (!views.isFindOpponentViewShown()) {
            return;
        }
        if (PlayerInfoData::getInstance()->isBattleInviteAllowed()) {
            on30SecondsNobodyFind(nullptr);
        } else {
            PvpNotices::kOnMatchFailed.post();
        }
        return;
    }
    // Results other than OK and FAILED end here without an alert or a notice.
    if (reply.res() != pb::msg_matchPlayersRes::OK) {
        return;
    }
    // Observers receive a pointer to this local list, which dies when the handler returns. One
    // that needs the players later has to copy them.
    const std::vector<pb::MatchPlayerDef> players(reply.players().begin(), reply.players().end());
    // An invitation match can succeed while no search is on screen. Its matching scene is then
    // opened first, before the notices below go out.
    if (!views.isFindOpponentViewShown() && reply.isinvitematch()) {
        views.showInvitationMatch(players);
    }
    if (reply.mode() == pb::ELITE_MATCH_MODE) {
        // An elite match posts both notices, this one first, so an observer of the two hears of
        // the same match twice.
        PvpNotices::kEliteMatchSuccess.post(&players);
    }
    PvpNotices::kPostMatchPlayerInfo.post(&players);
}

void PVPProxy::onReceiveFightingIvatation(vela::VLObject* object)
{
    pb::msg_InviteMatchBro push;
    if (!ProxyReplies::parseReply(object, push, "msg_InviteMatchBro")) {
        return;
    }
    const PvpViews& views = PvpViews::current();
    // Two gates: the guide module has to be active, and outside the hall only a direct invitation
    // passes. In the hall an open invitation passes as well.
    if (!views.isGuideModuleActive("PVPFindOpponentMode") || (!views.isInHall() && !push.directinvite())) {
        return;
    }
    // An invitation that comes during a battle is dropped (logged): showing it would end the battle.
    VL_RETURN_IF(views.isBattleRunning(), , "an invitation from %s during a battle is not shown",
                 push.fromcharid().c_str());
    PvpNotices::Invitation invitation;
    // The line's colours come from the language pack; the inviter's name shows as its characters.
    invitation.inviterText = LanguageManager::translate("PVP_SEND_FIGHT_INVATATION1",
                                                        MarkupText::literal(push.fromcharname()), push.fromcharlevel());
    invitation.promptText = LanguageManager::translate("PVP_SEND_FIGHT_INVATATION2");
    invitation.powerText = LanguageManager::translate("PVP_MATCHPLAYER_FIGHT_POWER", push.fromcharfightingpower());
    invitation.fromCharId = push.fromcharid();
    // Both values move with the counter. The first banner gets INT_MAX and INT_MIN, the third
    // INT_MAX - 2 and INT_MIN + 2, so a later banner lies lower and is offered touches later than
    // an earlier one.
    invitation.zOrder = INT_MAX - bannersShown;
    invitation.touchPriority = INT_MIN + bannersShown;
    PvpNotices::kShowInvitationBanner.post(&invitation);
    // Counted only after a banner is posted: invitations dropped above use up no place in the
    // stack.
    ++bannersShown;
}

void PVPProxy::onAcceptInviteMatch(vela::VLObject* object)
{
    pb::msg_AcceptInviteMatchRes reply;
    // Only an opponent who is already matched is reported. A reply that fails to parse, or has
    // another result, shows nothing here.
    if (ProxyReplies::parseReply(object, reply, "msg_AcceptInviteMatchRes") &&
        reply.res() == pb::msg_AcceptInviteMatchRes::ALREAD_MATCH) {
        ModelViews::current().showConfirmBox(LanguageManager::translate("INVITE_MATCH_FAILED"), nullptr, nullptr);
    }
}

void PVPProxy::onBuyTrainingModeTime(vela::VLObject* object)
{
    pb::msg_buyTrainingModeTimesRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyTrainingModeTimesRes")) {
        return;
    }
    switch (reply.res()) {
    // The braces are required: a later case label may not jump past the initialised charDef.
    case pb::msg_buyTrainingModeTimesRes::OK: {
        pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
        // A reply without the new count leaves the held one.
        if (reply.has_trainingmodetimes()) {
            charDef.set_trainingmodetimes(reply.trainingmodetimes());
        }
        // The number of purchases is counted here, since only the remaining entries are read from
        // the reply. With 1 purchase held and a reply of 5 entries, the record ends at 5 entries
        // and 2 purchases.
        charDef.set_buytrainingmodetimes(charDef.buytrainingmodetimes() + 1);
        // Posted after both changes, so observers that read the record find the new counts.
        PvpNotices::kBuyTrainingModeTimesSuccess.post();
        break;
    }
    case pb::msg_buyTrainingModeTimesRes::EXCEED_BUY_TIMES_LIMIT:
        ProxyReplies::showAlertOf("BUY_TRAINING_MODE_TIMES_EXCEED_BUY_TIMES_LIMIT");
        break;
    case pb::msg_buyTrainingModeTimesRes::FAILED:
        ProxyReplies::showAlertOf("BUY_TRAINING_MODE_TIMES_FAILED");
        break;
    }
}
