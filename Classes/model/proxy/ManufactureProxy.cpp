/*
 * Fetches the manufacture settings and applies the server's answers to work on fashion items.
 * Settings replies go straight into ManufactureData. Results of opening a cell, setting or
 * removing a gem and strengthening look up the item in the bag of GoodsData, change that record in
 * place and post kUpdatePlayerGoodsInfo, so the bag must already hold the item. Refusals and
 * outcomes reach the player as alerts, and setting a gem and strengthening also post a model
 * notice for success or failure.
 */
#include "model/proxy/ManufactureProxy.h"

#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <string>
#include <utility>

namespace {

// The bag's fashion item the reply names; null, with a log line, when the bag lacks it.
pb::CharacterGoodsItemDef* fashionItem(const std::string& itemId)
{
    pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(itemId);
    // The second argument is what the macro returns from this function. Callers test for null and
    // then skip both the change and the bag notice.
    VL_RETURN_IF(!item, nullptr, "no fashion item %s in the bag", itemId.c_str());
    return item;
}

}  // namespace

ManufactureProxy::ManufactureProxy()
{
    // The subscriptions last as long as `replies` holds them. The ids of sendBatchRequest bring
    // settings, the others answer single actions.
    replies = NetConnection::getInstance()->observeMessages(
        this,
        {
            {pb::FASHION_STRENGTHEN_LEVEL_CONFIGS,
             VL_CALLFUNCO_SELECTOR(ManufactureProxy::onGetFashionStrengthenLevelConfig)},
            {pb::OPEN_FASHION_INSET_CELL_COSTS,
             VL_CALLFUNCO_SELECTOR(ManufactureProxy::onGetOpenFashionEnchaseCellCost)},
            {pb::SYNTHETIZE_GOODS_FORMULAS, VL_CALLFUNCO_SELECTOR(ManufactureProxy::onGetGoodsSynthetizeFormulas)},
            {pb::OPEN_FASHION_INSET_CELL, VL_CALLFUNCO_SELECTOR(ManufactureProxy::onOpenFashionEnchaseCellRes)},
            {pb::INSET_FASHION_GEM, VL_CALLFUNCO_SELECTOR(ManufactureProxy::onEnchaseFashionGemRes)},
            {pb::REMOVE_FASHION_GEM, VL_CALLFUNCO_SELECTOR(ManufactureProxy::onRemoveFashionGemRes)},
            {pb::SYNTHETIZE_GOODS, VL_CALLFUNCO_SELECTOR(ManufactureProxy::onSynthesizeGoodsRes)},
            {pb::STRENGTHEN_FASHION, VL_CALLFUNCO_SELECTOR(ManufactureProxy::onStrengthenFashionRes)},
            {pb::STRENGTHEN_FASHION_PREVENT_DROP_CONFIG,
             VL_CALLFUNCO_SELECTOR(ManufactureProxy::onGetFashionStrengthenPreventDropLevelMoneyPriceRes)},
            {pb::SWP_FASHION_ATTR, VL_CALLFUNCO_SELECTOR(ManufactureProxy::onTransformFashionRes)},
        });
}

void ManufactureProxy::sendBatchRequest()
{
    // Just the settings, each asked for without a body. The action ids are left out because their
    // messages report the result of something the player did.
    for (int id : {pb::FASHION_STRENGTHEN_LEVEL_CONFIGS, pb::OPEN_FASHION_INSET_CELL_COSTS,
                   pb::SYNTHETIZE_GOODS_FORMULAS, pb::STRENGTHEN_FASHION_PREVENT_DROP_CONFIG}) {
        NetConnection::getInstance()->sendMessage(id);
    }
}

void ManufactureProxy::onGetFashionStrengthenLevelConfig(vela::VLObject* object)
{
    pb::msg_fashionStrengthenLevelConfigs reply;
    if (ProxyReplies::parseReply(object, reply, "msg_fashionStrengthenLevelConfigs")) {
        // The settings are handed over one at a time and nothing is cleared first, so a reply
        // without configs leaves the store as it is.
        for (const pb::FashionStrengthenLevelConfigDef& config : reply.configs()) {
            ManufactureData::getInstance()->setFashionStrengthenLevelConfig(config);
        }
    }
}

void ManufactureProxy::onGetOpenFashionEnchaseCellCost(vela::VLObject* object)
{
    pb::msg_openFashionInsetCellCosts reply;
    if (ProxyReplies::parseReply(object, reply, "msg_openFashionInsetCellCosts")) {
        for (const pb::OpenFashionInsetCellCost& cost : reply.costs()) {
            ManufactureData::getInstance()->setOpenFashionEnchaseCellCost(cost);
        }
    }
}

void ManufactureProxy::onGetGoodsSynthetizeFormulas(vela::VLObject* object)
{
    pb::msg_goodsSynthetizeFormulas reply;
    if (ProxyReplies::parseReply(object, reply, "msg_goodsSynthetizeFormulas")) {
        for (const pb::GoodsSynthetizeFormula& formula : reply.formulas()) {
            ManufactureData::getInstance()->setGoodsSynthetizeFormulas(formula);
        }
    }
}

void ManufactureProxy::onGetFashionStrengthenPreventDropLevelMoneyPriceRes(vela::VLObject* object)
{
    pb::msg_preventDropConfig reply;
    if (ProxyReplies::parseReply(object, reply, "msg_preventDropConfig")) {
        // A single price for all, unlike the other settings, so it is set directly and not in a
        // loop.
        ManufactureData::getInstance()->setPreventDropLevelMoneyPrice(reply.needmoney());
    }
}

void ManufactureProxy::onOpenFashionEnchaseCellRes(vela::VLObject* object)
{
    // Comes before parsing, so that an unreadable reply still frees the views.
    ModelViews::current().hideBlockingView();
    pb::msg_openFashionInsetCellRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_openFashionInsetCellRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_openFashionInsetCellRes::OK:
        // The pointer leads to the bag's own record, so the opened cell is in the bag at once. The
        // notice follows the change because observers read the bag when it arrives.
        if (pb::CharacterGoodsItemDef* item = fashionItem(reply.fashionitemid())) {
            ManufactureData::openFashionEnchaseCellByPosition(item, reply.pos());
            ManagerNotices::kUpdatePlayerGoodsInfo.post();
        }
        break;
    case pb::msg_openFashionInsetCellRes::LACK_GOLD:
        ProxyReplies::showAlertOf("LACK_GOLD");
        break;
    case pb::msg_openFashionInsetCellRes::LACK_MONEY:
        ProxyReplies::showAlertOf("LACK_MONEY");
        break;
    // A result without a case of its own changes nothing and shows no alert.
    default:
        break;
    }
}

void ManufactureProxy::onEnchaseFashionGemRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_insetFashionGemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_insetFashionGemRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_insetFashionGemRes::OK:
        // A reply without the gem leaves the cell as it was.
        if (pb::CharacterGoodsItemDef* item = fashionItem(reply.fashionitemid()); item && reply.has_insetgemitemid()) {
            // The cell is given the id of the gem item that the reply names, not a template id.
            ManufactureData::setFashionGemByPosition(item, reply.pos(), reply.insetgemitemid());
            ManagerNotices::kUpdatePlayerGoodsInfo.post();
        }
        // Outside the test above: the server has accepted the gem, so the alert and the notice go
        // out even if the bag lacks the item or the reply names no gem.
        ProxyReplies::showAlertOf("FASHION_GEM_ENCHASE_SUCCEED");
        ModelNotices::kFashionGemEnchaseSucceed.post();
        break;
    case pb::msg_insetFashionGemRes::FAILED:
        ProxyReplies::showAlertOf("FASHION_GEM_ENCHASE_FAILED");
        ModelNotices::kFashionGemEnchaseFailed.post();
        break;
    case pb::msg_insetFashionGemRes::ALREADY_INSET_SAME_ATTRIBUTE_GEM:
        // This refusal and a full bag bring only an alert; kFashionGemEnchaseFailed is kept for
        // the FAILED result.
        ProxyReplies::showAlertOf("ALREADY_ENCHASE_SAME_ATTRIBUTE_GEM");
        break;
    case pb::msg_insetFashionGemRes::BAG_FULL:
        ProxyReplies::showAlertOf("BAG_FULL");
        break;
    default:
        break;
    }
}

void ManufactureProxy::onRemoveFashionGemRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_removeFashionGemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_removeFashionGemRes")) {
        return;
    }
    // Success shows in the bag notice alone, without an alert. A full bag is the one refusal told
    // to the player.
    if (reply.res() == pb::msg_removeFashionGemRes::OK) {
        if (pb::CharacterGoodsItemDef* item = fashionItem(reply.fashionitemid())) {
            ManufactureData::removeFashionGemByPosition(item, reply.pos());
            ManagerNotices::kUpdatePlayerGoodsInfo.post();
        }
    } else if (reply.res() == pb::msg_removeFashionGemRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
    }
}

void ManufactureProxy::onStrengthenFashionRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_strengthenFashionRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_strengthenFashionRes")) {
        return;
    }
    // Handled apart because no attempt took place: the level is not touched and neither
    // strengthening notice is posted.
    if (reply.res() == pb::msg_strengthenFashionRes::LACK_GOLD) {
        ProxyReplies::showAlertOf("LACK_GOLD");
        return;
    }
    const bool succeeded = reply.res() == pb::msg_strengthenFashionRes::OK;
    // Lets only OK and FAILED through. Without this test an unknown result would count as a
    // failure below, with its alert and notice.
    if (!succeeded && reply.res() != pb::msg_strengthenFashionRes::FAILED) {
        return;
    }
    // Both results carry the level the item has now; a reply without it leaves the level as it was.
    if (reply.has_fashionitemid() && reply.has_strengthenlevel()) {
        if (pb::CharacterGoodsItemDef* item = fashionItem(reply.fashionitemid())) {
            // Written on failure too. If an item at level 5 fails and the reply carries 4, the bag
            // shows 4 afterwards.
            GoodsData::getInstance()->setCharacterGoodsPropertyValue("StrengthenLevel", reply.strengthenlevel(), item);
            ManagerNotices::kUpdatePlayerGoodsInfo.post();
        }
    }
    // The item is updated before this, so an observer of the success or failure notice already
    // reads the new level. Both go out even when no level was stored.
    ProxyReplies::showAlertOf(succeeded ? "FASHION_STRENGTHEN_SUCCEED" : "FASHION_STRENGTHEN_FAILED");
    (succeeded ? ModelNotices::kFashionStrengthenSucceed : ModelNotices::kFashionStrengthenFailed).post();
}

void ManufactureProxy::onTransformFashionRes(vela::VLObject* object)
{
    pb::msg_swapFashionAttr reply;
    if (ProxyReplies::parseReply(object, reply, "msg_swapFashionAttr")) {
        // The alert is the whole effect of this reply; the items in the bag are not changed here.
        ProxyReplies::showAlertOf("FASHION_TRANSFORM_SUCCEED");
    }
}
