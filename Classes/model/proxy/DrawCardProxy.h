#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

// The card draw over the game connection: fetches the player's draw record
// after login into PlayerInfoData, sends draw requests and turns the drawn
// goods into cards for the draw effect view. Keeps the guard against a
// second draw while one is pending; the guard opens again on the reply, a
// lost connection or a fresh login. Main thread only: the handlers run from
// the game connection's posts, the senders from the views.
//
//     if (DrawCardProxy::getInstance()->canDraw) DrawCardProxy::getInstance()->sendDrawCardReq(true, false);
class DrawCardProxy : public vela::VLObject, public Singleton<DrawCardProxy> {
    friend Singleton<DrawCardProxy>;

public:
    // A fresh login: no draw is pending.
    void clearPlayerState();

    // The draw record request (20121) without a body.
    void sendBatchRequest();
    // One draw of the mode, once or ten times; shows the blocking view and closes the guard.
    void sendDrawCardReq(bool advanced, bool tenTimes);

    void onGetDrawCardRecordRes(vela::VLObject* object);
    void onDrawCardRes(vela::VLObject* object);

    bool canDraw = true;
    bool lastDrawAdvanced = false;

private:
    DrawCardProxy();

    // A reply lost with the connection would keep the draw buttons inert for good.
    vela::VLNotificationSubscription disconnected;
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
