#pragma once

#include "cocoa/VLObject.h"
#include "pb/goods.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The mall's purchases and the recharge bookkeeping over the game
// connection: buys and renews goods for the payment dialog, fetches the
// recharge tiers and the first-recharge record into GoodsData after login,
// and marks a credited recharge. Keeps no state of its own. Main thread
// only: the handlers run from the game connection's posts, the senders from
// the views.
//
//     PaymentProxy::getInstance()->sendBuyGoodsReq(templateId, pb::PERMANENT, 1);
class PaymentProxy : public vela::VLObject, public Singleton<PaymentProxy> {
    friend Singleton<PaymentProxy>;

public:
    // The recharge tiers (117), then the first-recharge record (120), without bodies.
    void sendBatchRequest();
    // Both show the blocking view; every field is sent.
    void sendBuyGoodsReq(int templateId, pb::RenewType renewType, int count);
    void sendRenewGoodsReq(std::string itemId, pb::RenewType renewType);

    void onGetRechargeConfig(vela::VLObject* object);
    void onBuyGoodsRes(vela::VLObject* object);
    // Hides the blocking view of the renewal and tells of a refusal; the item's new validity is not applied.
    void onRenewGoodsRes(vela::VLObject* object);
    void onGetFirstRechargeRecordRes(vela::VLObject* object);
    void onUpdateRechargeRecord(vela::VLObject* object);

private:
    PaymentProxy();
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
