#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

// The daily sign-in with the server: the configurations, records and the
// day's prize state the server sends unasked (20035, 20039, 20038), and the
// claim of today's prize (20037, without body), which updates the
// character's sign-in and plays the month's prize for the new count.
// Main thread only.
class SignInProxy : public vela::VLObject, public Singleton<SignInProxy> {
    friend Singleton<SignInProxy>;

public:
    // The server sends the sign-in state unasked: nothing to request.
    void sendBatchRequest() {}
    void sendGainSignInPrizeReq();

    void onGetSignInConfigs(vela::VLObject* object);
    void onGetSignInRecord(vela::VLObject* object);
    void onGetSignInPrizeGainRecord(vela::VLObject* object);
    void onGainSignInPrizeRes(vela::VLObject* object);

private:
    SignInProxy();

    // The prize of the current month's first row at the new sign-in count.
    void dropPrize(int totalSignInTimes) const;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
