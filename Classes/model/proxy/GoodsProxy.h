#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The goods model's side of the game connection: fetches the bag and the
// buy records after login, keeps the bag of GoodsData current from the
// server's lists and count updates, sends the goods actions (use, sell, sell
// rubbish, wear, take off and try fashion) and turns the replies into
// alerts, the drop effect and notifications. Main thread only: the handlers
// run from the game connection's posts, the senders from the views.
//
//     GoodsProxy::getInstance()->sendUseGoodsReq(item->itemid());
class GoodsProxy : public vela::VLObject, public Singleton<GoodsProxy> {
    friend Singleton<GoodsProxy>;

public:
    // A fresh login: the next bag list is a first list again.
    void clearPlayerState() { firstListHandled = false; }

    // The bag (25) and the buy records (20127), without bodies.
    void sendBatchRequest();
    void sendUseGoodsReq(const std::string& itemId);
    // Shows the blocking view, as do the fashion senders.
    void sendSellGoodsReq(const std::string& itemId, int count);
    void sendSellRubbishReq();
    // The interval from a wear request to the avatar record that answers it,
    // logged by LoginManager::onGetAvatarInfo.
    static constexpr const char* kEquipFashionTiming = "update avatar info";
    // `swapAttr` goes out only when true; opens kEquipFashionTiming and posts
    // the guide keyword "DRESS_FASHION".
    void sendEquipFashionReq(const std::string& fashionItemId, bool swapAttr);
    void sendUnequipFashionReq(const std::string& fashionItemId);
    void sendTryFashionReq(const std::vector<int>& templateIds);

    void onGetCharacterGoods(vela::VLObject* object);
    void onUpdateGoodsCount(vela::VLObject* object);
    void onGetGoodsBuyRecords(vela::VLObject* object);
    void onSellGoodsRes(vela::VLObject* object);
    void onUseGoodsRes(vela::VLObject* object);
    void onSellRubbishRes(vela::VLObject* object);
    void onUnequipFashionRes(vela::VLObject* object);
    void onTryFashions(vela::VLObject* object);
    void onMergeFashionValidDay(vela::VLObject* object);
    // The price divisors stay as they are.
    void onGetGoodsPriceFactorRes(vela::VLObject*) {}

    // The guide keyword "HAVE_GENERAL_CAN_ACTIVATION" while a general can be
    // activated; before the general list it is left pending for that list.
    void checkActivationGuide();

    bool firstListHandled = false;

private:
    GoodsProxy();

    // The reminder of the goods' kind after one item of a later list arrived.
    void refreshKindReminder(int secondTypeId, int templateId);
    void checkUpgradeStarGuide(const char* logLine);
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
