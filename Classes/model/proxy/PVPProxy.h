#pragma once

#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "pb/match.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// PVP matching and fight invitations: asks the server for an opponent in a
// match mode and cancels the search, turns the match result into
// notifications (and an invitation match into the matching scene), shows
// another player's invitation and sends this player's answer, invites the
// last opponent again and buys training-mode entries. The views it needs
// are PvpViews. Main thread only: the handlers run from the game
// connection's posts.
//
//     PVPProxy::getInstance()->init();  // at each login, after time synchronisation
//     PVPProxy::getInstance()->sendMatchPlayerReq(pb::ONLINE_MODE, 0, 0, 0, 0);
class PVPProxy : public vela::VLObject, public Singleton<PVPProxy> {
    friend Singleton<PVPProxy>;

public:
    // Registers the handlers (once per id) and observes the refight request.
    void init();

    // The elite match names its non-zero generals, in order; other modes none.
    void sendMatchPlayerReq(pb::MatchMode mode, int general1, int general2, int general3, int general4);
    void sendCancelMatchPlayerReq();
    // An invitation to anyone.
    void sendInviteMsg();
    // Nothing is sent for an empty id.
    void sendInvaitePlayerMsg(const std::string& charId);
    void sendAcceptInviteMsg(const std::string& charId);
    void sendBuyTrainingModeTime();
    // Asks for the player record again: a new day gives new training attempts, which the server's record holds.
    void sendGetTrainingModeTimes();

    // The box after a failed search, and its handler: search again or invite.
    void on30SecondsNobodyFind(vela::VLObject* unused);
    void onSendInvatationCheck(ConfirmBoxResultType result);
    // The banner's answer to an inviter; a refusal is not sent.
    void onAcceptOrRefuseInvatation(vela::VLObject* unused, ConfirmBoxResultType result, const char* charId);
    // The other player of the battle loading now.
    void setLastPlayerCharid(const std::string& charId) { lastPlayerCharId = charId; }
    // Invites the last opponent again (when there is one) and shows the invitation view.
    void onFightingWithLastPlayer();

    void onMatchPlayerRes(vela::VLObject* object);
    void onReceiveFightingIvatation(vela::VLObject* object);
    void onAcceptInviteMatch(vela::VLObject* object);
    void onBuyTrainingModeTime(vela::VLObject* object);

private:
    PVPProxy() = default;

    std::string lastPlayerCharId;
    // Banners shown so far: each later one stacks beneath the earlier ones.
    int bannersShown = 0;
    vela::VLNotificationSubscription refight;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
