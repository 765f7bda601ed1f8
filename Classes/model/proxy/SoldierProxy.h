#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The soldier side of the game connection: after login one batch of
// bodiless requests fetches the player's soldier data; every reply or push
// of the soldier and tattoo ids becomes a change of SoldierData, a
// translated alert and notifications for the views. Keeps no state of its
// own. Main thread only: the handlers run from the game connection's posts.
//
//     SoldierProxy::getInstance()->sendBatchRequest();
class SoldierProxy : public vela::VLObject, public Singleton<SoldierProxy> {
    friend Singleton<SoldierProxy>;

public:
    // Requests 41, 51, 52, 56, 54, 53, 60 and 62, in that order, without bodies.
    void sendBatchRequest();
    // Asks the server to make the held soldier the war soldier; the blocking view waits for the answer.
    void sendChangeWarSoldier(const std::string& soldierId);

    void onGetSoldierTemplates(vela::VLObject* object);
    void onGetCharacterSoldiers(vela::VLObject* object);
    void onChangeWarSoldierRes(vela::VLObject* object);
    void onDeleteSoldierRes(vela::VLObject* object);
    void onSoldierUpgradeRes(vela::VLObject* object);
    void onSoldierStrengthenRes(vela::VLObject* object);
    void onGetSoldierTattooTemplates(vela::VLObject* object);
    void onGetSoldierTattooTypes(vela::VLObject* object);
    void onGetSoldierTattooCost(vela::VLObject* object);
    void onGetSoldierTattooPens(vela::VLObject* object);
    void onGetSoldierTattoos(vela::VLObject* object);
    void onLockTattooCellRes(vela::VLObject* object);
    void onUnlockTattooCellRes(vela::VLObject* object);
    void onGetOpenTattooCellCost(vela::VLObject* object);
    void onOpenTattooCellRes(vela::VLObject* object);
    void onGetSoldierBagInfo(vela::VLObject* object);
    void onSoldierExchangeRes(vela::VLObject* object);
    // Replies the client does not act on: the bag count, and the named ones below.
    void onIgnoredReply(vela::VLObject*) {}
    // Buying a carving pen, carving, splitting a soldier and its breakthrough: nothing to act on.
    void onUpgradeTattooPenRes(vela::VLObject* object) { onIgnoredReply(object); }
    void onTattooSoldierRes(vela::VLObject* object) { onIgnoredReply(object); }
    void onSplitSoldierRes(vela::VLObject* object) { onIgnoredReply(object); }
    void onSoldierBreakthroughRes(vela::VLObject* object) { onIgnoredReply(object); }

private:
    SoldierProxy();

    // Sets the status of a received cell; false when the soldier or the cell is unknown.
    static bool setTattooCellStatus(vela::VLObject* object, bool lock);
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
