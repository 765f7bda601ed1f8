#include "model/proxy/GoodsProxy.h"

#include "model/GuideKeyword.h"
#include "model/ViewHooks.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLViewHost.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"
#include "support/VLNotificationCenter.h"
#include "support/user_default/VLUserDefault.h"

#include <climits>

namespace {

// Second types with reminders of their own that pb::SecondTypeDef does not name.
constexpr int kEquipQualityMaterial = 5001;
constexpr int kGeneralSkillMaterial = 4013;
constexpr int kGeneralStarMaterial = 5002;
// Where the drop effect of a used item starts, above the centre, and how far it falls.
constexpr float kDropRise = 160;
constexpr int kDropFall = 240;

GoodsProxy::BagReactions& bagReactions()
{
    static GoodsProxy::BagReactions reactions;
    return reactions;
}

bool ask(const std::function<bool()>& question, const char* name)
{
    VL_RETURN_IF(!question, false, "no %s installed: taken as false", name);
    return question();
}

bool isFashion(const pb::GoodsTemplateDef& goods)
{
    const pb::GoodsSecondType* type = GoodsData::getInstance()->getGoodsSecondType(goods.secondtypeid());
    return type && type->firsttypeid() == pb::FirstType_FirstTypeDef_FASHION;
}

void markNewFashion()
{
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    settings->setBoolForKey("hasNewFashion", true);
    settings->flush();
}

void remindBag()
{
    AlertProxy::getInstance()->bagRemindOn = true;
    ProxyReplies::post("UpdateRemindFlagState");
}

// The centre of the visible area; the origin while no view is up.
vela::VLPoint visibleCentre()
{
    vela::VLViewHost* host = vela::VLViewHost::current();
    VL_RETURN_IF(!host || !host->getOpenGLView(), vela::VLPoint(), "no view: the drop effect starts at the origin");
    const vela::VLSize size = host->getOpenGLView()->getVisibleSize();
    return vela::VLPoint(size.width / 2, size.height / 2);
}

GoodsProxy* s_instance = nullptr;

}  // namespace

GoodsProxy* GoodsProxy::getInstance()
{
    if (!s_instance) {
        s_instance = new GoodsProxy();
    }
    return s_instance;
}

void GoodsProxy::destroyInstance()
{
    if (s_instance) {
        vela::VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(s_instance);
    }
    vlReleaseNull(s_instance);
}

GoodsProxy::GoodsProxy()
{
    NetConnection* connection = NetConnection::getInstance();
    const std::pair<int, vela::SEL_CallFuncO> handlers[] = {
        {pb::CHARACTER_GOODS_ITEMS, VL_CALLFUNCO_SELECTOR(GoodsProxy::onGetCharacterGoods)},
        {pb::UPDATE_CHARACTER_GOODS_COUNT, VL_CALLFUNCO_SELECTOR(GoodsProxy::onUpdateGoodsCount)},
        {pb::BUY_GOODS_RECORDS, VL_CALLFUNCO_SELECTOR(GoodsProxy::onGetGoodsBuyRecords)},
        {pb::SELL_ITEM, VL_CALLFUNCO_SELECTOR(GoodsProxy::onSellGoodsRes)},
        {pb::USE_ITEM, VL_CALLFUNCO_SELECTOR(GoodsProxy::onUseGoodsRes)},
        {pb::SELL_RUBBISH, VL_CALLFUNCO_SELECTOR(GoodsProxy::onSellRubbishRes)},
        {pb::UNEQUIP_FASHION, VL_CALLFUNCO_SELECTOR(GoodsProxy::onUnequipFashionRes)},
        {pb::TRY_FASHIONS, VL_CALLFUNCO_SELECTOR(GoodsProxy::onTryFashions)},
        {pb::MERGE_FASHION_VALID_DAYS, VL_CALLFUNCO_SELECTOR(GoodsProxy::onMergeFashionValidDay)},
        {pb::PRICE_FACTOR, VL_CALLFUNCO_SELECTOR(GoodsProxy::onGetGoodsPriceFactorRes)},
    };
    for (const auto& [id, handler] : handlers) {
        connection->registerMessage(id, this, handler);
    }
}

void GoodsProxy::setBagReactions(BagReactions reactions)
{
    bagReactions() = std::move(reactions);
}

void GoodsProxy::sendBatchRequest()
{
    NetConnection::getInstance()->sendMessage(pb::CHARACTER_GOODS_ITEMS);
    NetConnection::getInstance()->sendMessage(pb::BUY_GOODS_RECORDS);
}

void GoodsProxy::sendUseGoodsReq(const std::string& itemId)
{
    pb::msg_useItemReq request;
    request.set_itemid(itemId);
    NetConnection::getInstance()->sendMessage(pb::USE_ITEM, request);
}

void GoodsProxy::sendSellGoodsReq(const std::string& itemId, int count)
{
    pb::msg_sellItemReq request;
    request.set_itemid(itemId);
    request.set_count(count);
    NetConnection::getInstance()->sendMessage(pb::SELL_ITEM, request);
    ViewHooks::shared().showBlockingView();
}

void GoodsProxy::sendSellRubbishReq()
{
    NetConnection::getInstance()->sendMessage(pb::SELL_RUBBISH);
}

void GoodsProxy::sendEquipFashionReq(const std::string& fashionItemId, bool swapAttr)
{
    pb::msg_equipFashion request;
    request.set_fashionitemid(fashionItemId);
    if (swapAttr) {
        request.set_swapattr(true);
    }
    NetConnection::getInstance()->sendMessage(pb::EQUIP_FASHION, request);
    ViewHooks::shared().showBlockingView();
    postGuideKeyword("DRESS_FASHION");
}

void GoodsProxy::sendUnequipFashionReq(const std::string& fashionItemId)
{
    pb::msg_unequipFashionReq request;
    request.set_fashionitemid(fashionItemId);
    NetConnection::getInstance()->sendMessage(pb::UNEQUIP_FASHION, request);
    ViewHooks::shared().showBlockingView();
}

void GoodsProxy::sendTryFashionReq(const std::vector<int>& templateIds)
{
    pb::msg_tryFashions request;
    for (int templateId : templateIds) {
        request.add_templateids(templateId);
    }
    NetConnection::getInstance()->sendMessage(pb::TRY_FASHIONS, request);
    ViewHooks::shared().showBlockingView();
}

// The first list only fills the bag. goodsListReceived and firstListHandled
// are both set at its end, so they differ only for a list delivered from
// inside the first list's closing star-count reaction: that list reacts to
// each item but, like the first, leaves the kind reminders to a star count
// at its end.
void GoodsProxy::onGetCharacterGoods(vela::VLObject* object)
{
    pb::msg_characterGoodsItems list;
    VL_RETURN_IF(!parseChecked(NetConnection::bodyOf(object), &list), , "parse msg_characterGoodsItems failed!");
    GoodsData* goods = GoodsData::getInstance();
    const BagReactions& reactions = bagReactions();
    for (const pb::CharacterGoodsItemDef& item : list.items()) {
        const pb::GoodsTemplateDef* goodsTemplate = goods->getGoodsTemplate(item.templateid());
        if (!goodsTemplate) {
            vela::VLLog("bag item %s of unknown goods %d dropped", item.itemid().c_str(), item.templateid());
            continue;
        }
        goods->setCharacterGoods(item);
        if (!goods->goodsListReceived) {
            continue;
        }
        ProxyReplies::react(reactions.refreshGeneralListPower, "refreshGeneralListPower");
        if (isFashion(*goodsTemplate)) {
            markNewFashion();
        }
        if (firstListHandled) {
            refreshKindReminder(goodsTemplate->secondtypeid(), item.templateid());
        }
        checkUpgradeStarGuide("GoodsProxy::onGetCharacterGoods---->CAN_UPGRADE_STAR");
    }
    checkActivationGuide();
    ProxyReplies::post("UpdatePlayerGoodsInfo");
    goods->goodsListReceived = true;
    if (!firstListHandled) {
        ProxyReplies::react(reactions.updateGeneralUpgradeStarCount, "updateGeneralUpgradeStarCount");
        firstListHandled = true;
    }
}

void GoodsProxy::refreshKindReminder(int secondTypeId, int templateId)
{
    const BagReactions& reactions = bagReactions();
    switch (secondTypeId) {
    case pb::GIFT_BAG:
        remindBag();
        break;
    case pb::FASHION_GEM:
        ProxyReplies::react(reactions.updateEquipGemCount, "updateEquipGemCount", templateId);
        break;
    case kEquipQualityMaterial:
        ProxyReplies::react(reactions.updateEquipUpgradeQualityCount, "updateEquipUpgradeQualityCount");
        break;
    case kGeneralSkillMaterial:
        ProxyReplies::react(reactions.updateGeneralUpgradeSkillCount, "updateGeneralUpgradeSkillCount");
        break;
    case kGeneralStarMaterial:
    case pb::GENERAL_CARD:
        ProxyReplies::react(reactions.updateGeneralUpgradeStarCount, "updateGeneralUpgradeStarCount");
        break;
    default:
        break;
    }
}

void GoodsProxy::checkUpgradeStarGuide(const char* logLine)
{
    if (ask(bagReactions().isUpgradeStar, "isUpgradeStar")) {
        vela::VLLog("%s", logLine);
        postGuideKeyword("CAN_UPGRADE_STAR");
    }
}

// The general list hands the check back when it has not arrived yet.
void GoodsProxy::checkActivationGuide()
{
    if (!ask(bagReactions().isAllActivateGeneral, "isAllActivateGeneral")) {
        return;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    if (!generals->generalsReceived) {
        generals->activationGuidePending = true;
        return;
    }
    ProxyReplies::react(bagReactions().checkMainLineGuideCondition, "checkMainLineGuideCondition",
                        std::string("HAVE_GENERAL_CAN_ACTIVATION"), std::string());
}

void GoodsProxy::onUpdateGoodsCount(vela::VLObject* object)
{
    pb::msg_updateCharacterGoodsCount update;
    VL_RETURN_IF(!parseChecked(NetConnection::bodyOf(object), &update), ,
                 "parse msg_updateCharacterGoodsCount failed!");
    GoodsData* goods = GoodsData::getInstance();
    const pb::CharacterGoodsItemDef* held = goods->getCharacterGoods(update.itemid());
    // The template is taken before the change: a count of 0 erases the item.
    const pb::GoodsTemplateDef* goodsTemplate = held ? goods->getGoodsTemplate(held->templateid()) : nullptr;
    goods->updateGoodsCountInfo(update.itemid(), update.count(), update.usecount());
    if (goodsTemplate) {
        const BagReactions& reactions = bagReactions();
        const int secondTypeId = goodsTemplate->secondtypeid();
        if (secondTypeId == pb::GIFT_BAG) {
            remindBag();
        } else if (secondTypeId == pb::FASHION_GEM) {
            ProxyReplies::react(reactions.updateEquipGemCount, "updateEquipGemCount", goodsTemplate->templateid());
        } else {
            if (isFashion(*goodsTemplate)) {
                ProxyReplies::react(reactions.refreshCharacterPower, "refreshCharacterPower");
                ProxyReplies::react(reactions.updateCharacterEquip, "updateCharacterEquip");
            }
            refreshKindReminder(secondTypeId, goodsTemplate->templateid());
        }
        checkUpgradeStarGuide("GoodsProxy::onUpdateGoodsCount---->CAN_UPGRADE_STAR");
    }
    ProxyReplies::post("UpdatePlayerGoodsInfo");
}

void GoodsProxy::onGetGoodsBuyRecords(vela::VLObject* object)
{
    pb::msg_buyGoodsRecords records;
    VL_RETURN_IF(!parseChecked(NetConnection::bodyOf(object), &records), , "parse msg_buyGoodsRecords failed!");
    for (const pb::BuyRecord& record : records.records()) {
        GoodsData::getInstance()->setGoodsBuyRecord(record);
    }
    ProxyReplies::post("UPDATE_GOODS_BUY_LIMIT_INFO");
}

void GoodsProxy::onSellGoodsRes(vela::VLObject* object)
{
    ViewHooks::shared().hideBlockingView();
    pb::msg_sellItemRes reply;
    VL_RETURN_IF(!parseChecked(NetConnection::bodyOf(object), &reply), , "parse msg_sellItemRes failed!");
    if (reply.sellgeneralcardok()) {
        ProxyReplies::showAlertOf("GENERAL_CARD_SPLIT_SUCCEED");
        ProxyReplies::post("UpdatePlayerGoodsInfo");
        return;
    }
    switch (reply.res()) {
    case pb::msg_sellItemRes::OK:
        ProxyReplies::showAlertOf("GOODS_SELL_SUCCEED");
        ProxyReplies::post("GOODS_SELL_SUCCEED");
        break;
    case pb::msg_sellItemRes::FAILED:
        ProxyReplies::showAlertOf("GOODS_SELL_FAILED");
        break;
    case pb::msg_sellItemRes::BAG_FULL:
        ProxyReplies::showAlertOf("SELL_FASHION_BAG_FULL");
        break;
    }
}

void GoodsProxy::onUseGoodsRes(vela::VLObject* object)
{
    pb::msg_useItemRes reply;
    VL_RETURN_IF(!parseChecked(NetConnection::bodyOf(object), &reply), , "parse msg_useItemRes failed!");
    if (reply.res() != pb::msg_useItemRes::OK) {
        return;
    }
    std::vector<ViewHooks::DropItem> drops;
    const auto currency = [&](ViewHooks::DropItem::Kind kind, int amount) {
        if (amount != 0) {
            ViewHooks::DropItem drop;
            drop.kind = kind;
            drop.count = amount;
            drops.push_back(drop);
        }
    };
    currency(ViewHooks::DropItem::GOLD, reply.gold());
    currency(ViewHooks::DropItem::MONEY, reply.money());
    for (const pb::GiftBagItem& gained : reply.bagitems()) {
        const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(gained.templateid());
        if (goods) {
            drops.push_back({ViewHooks::DropItem::GOODS, gained.count(), goods->name(), goods->resource() + ".png",
                             goods->quality()});
        }
    }
    vela::VLPoint from = visibleCentre();
    from.y += kDropRise;
    ViewHooks::shared().showDropItems(drops, from, kDropFall, INT_MIN);
}

// The sell-rubbish, try-fashions and merge-validity replies carry no result
// field: any reply is success.
void GoodsProxy::onSellRubbishRes(vela::VLObject*)
{
    ProxyReplies::post("RUBBISH_SELL_SUCCEED");
}

void GoodsProxy::onUnequipFashionRes(vela::VLObject* object)
{
    ViewHooks::shared().hideBlockingView();
    pb::msg_unequipFashionRes reply;
    VL_RETURN_IF(!parseChecked(NetConnection::bodyOf(object), &reply), , "parse msg_unequipFashionRes failed!");
    if (reply.res() == pb::msg_unequipFashionRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
    }
}

void GoodsProxy::onTryFashions(vela::VLObject*)
{
    ViewHooks::shared().hideBlockingView();
    ProxyReplies::showAlertOf("BUY_TRY_FASHION_SUCCEED");
}

void GoodsProxy::onMergeFashionValidDay(vela::VLObject*)
{
    ProxyReplies::showAlertOf("MERGE_FASHION_VALID_DAY");
}
