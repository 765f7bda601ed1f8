#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

// The fashion workshop's side of the game connection: after login one batch
// of bodiless requests fetches the workshop configurations; the replies
// become changes of ManufactureData and of the bag's fashion items,
// translated alerts and notifications. Keeps no state of its own. Main
// thread only: the handlers run from the game connection's posts.
//
//     ManufactureProxy::getInstance()->sendBatchRequest();
class ManufactureProxy : public vela::VLObject, public Singleton<ManufactureProxy> {
    friend Singleton<ManufactureProxy>;

public:
    // Requests 106, 109, 38 and 108, in that order, without bodies.
    void sendBatchRequest();

    void onGetFashionStrengthenLevelConfig(vela::VLObject* object);
    void onGetOpenFashionEnchaseCellCost(vela::VLObject* object);
    void onGetGoodsSynthetizeFormulas(vela::VLObject* object);
    void onOpenFashionEnchaseCellRes(vela::VLObject* object);
    void onEnchaseFashionGemRes(vela::VLObject* object);
    void onRemoveFashionGemRes(vela::VLObject* object);
    // Synthesis replies are not acted on.
    void onSynthesizeGoodsRes(vela::VLObject*) {}
    void onStrengthenFashionRes(vela::VLObject* object);
    void onGetFashionStrengthenPreventDropLevelMoneyPriceRes(vela::VLObject* object);
    // Success needs a reply naming the two items; any other frame shows nothing.
    void onTransformFashionRes(vela::VLObject* object);

private:
    ManufactureProxy();
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
