/*
 * Sends the player's bag requests to the game server and turns the replies into model changes,
 * reminders and notices for the views. Each sender builds a protobuf message and hands it to
 * NetConnection without waiting; the constructor ties reply ids to the handlers, which parse,
 * write to GoodsData, let ModelReactions recompute, and then post. Stock changes are applied only
 * by the list and count handlers, while the sell, use and fashion replies just report an outcome.
 * The handlers share the received flag in GoodsData and firstListHandled, which together keep the
 * first list from setting off reactions per item.
 */
#include "model/proxy/GoodsProxy.h"

#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/LogManager.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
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

// Goes through the second-type table to reach the first type. A second type without a row there
// counts as not fashion.
bool isFashion(const pb::GoodsTemplateDef& goods)
{
    const pb::GoodsSecondType* type = GoodsData::getInstance()->getGoodsSecondType(goods.secondtypeid());
    return type && type->firsttypeid() == pb::FirstType_FirstTypeDef_FASHION;
}

// The flag goes to the user defaults rather than to memory, and is flushed at once instead of
// waiting for a later save.
void markNewFashion()
{
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    settings->setBoolForKey("hasNewFashion", true);
    settings->flush();
}

// The flag is set before the notice goes out, so an observer that reads it on being notified finds
// it on.
void remindBag()
{
    AlertProxy::getInstance()->setBagRemindOn(true);
    ManagerNotices::kUpdateRemindFlagState.post();
}

}  // namespace

GoodsProxy::GoodsProxy()
{
    NetConnection* connection = NetConnection::getInstance();
    // The subscriptions are kept in a member so that they last beyond the constructor.
    // EQUIP_FASHION is sent by this class but is not in the table, so none of the handlers below
    // runs for it.
    replies = connection->observeMessages(
        this, {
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
              });
}

// Two requests without a body; the answers arrive separately, in onGetCharacterGoods and
// onGetGoodsBuyRecords.
void GoodsProxy::sendBatchRequest()
{
    NetConnection::getInstance()->sendMessage(pb::CHARACTER_GOODS_ITEMS);
    NetConnection::getInstance()->sendMessage(pb::BUY_GOODS_RECORDS);
}

// Raises no blocking view, and onUseGoodsRes accordingly hides none; a change to one side needs
// the same change on the other.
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
    // Taken down again at the top of onSellGoodsRes.
    ModelViews::current().showBlockingView();
}

void GoodsProxy::sendSellRubbishReq()
{
    NetConnection::getInstance()->sendMessage(pb::SELL_RUBBISH);
}

void GoodsProxy::sendEquipFashionReq(const std::string& fashionItemId, bool swapAttr)
{
    pb::msg_equipFashion request;
    request.set_fashionitemid(fashionItemId);
    // The field is left unset for false instead of being written as false.
    if (swapAttr) {
        request.set_swapattr(true);
    }
    NetConnection::getInstance()->sendMessage(pb::EQUIP_FASHION, request);
    ModelViews::current().showBlockingView();
    LogManager::instance()->recordStartTimeStamp(kEquipFashionTiming);
    // Posted on sending, so the guide moves on without waiting for the server to confirm the
    // change.
    postGuideKeyword("DRESS_FASHION");
}

void GoodsProxy::sendUnequipFashionReq(const std::string& fashionItemId)
{
    pb::msg_unequipFashionReq request;
    request.set_fashionitemid(fashionItemId);
    NetConnection::getInstance()->sendMessage(pb::UNEQUIP_FASHION, request);
    ModelViews::current().showBlockingView();
}

void GoodsProxy::sendTryFashionReq(const std::vector<int>& templateIds)
{
    pb::msg_tryFashions request;
    // Ids are copied in order with duplicates kept, and an empty vector still sends a request and
    // raises the blocking view.
    for (int templateId : templateIds) {
        request.add_templateids(templateId);
    }
    NetConnection::getInstance()->sendMessage(pb::TRY_FASHIONS, request);
    ModelViews::current().showBlockingView();
}

// The first list only fills the bag. goodsListReceived and firstListHandled
// are both set at its end, so they differ only for a list delivered from
// inside the first list's closing star-count reaction: that list reacts to
// each item but, like the first, leaves the kind reminders to a star count
// at its end.
void GoodsProxy::onGetCharacterGoods(vela::VLObject* object)
{
    pb::msg_characterGoodsItems list;
    if (!ProxyReplies::parseReply(object, list, "msg_characterGoodsItems")) {
        return;
    }
    GoodsData* goods = GoodsData::getInstance();
    ModelReactions& reactions = ModelReactions::current();
    // Items are only added or overwritten here; a held item that the list does not mention is left
    // alone.
    for (const pb::CharacterGoodsItemDef& item : list.items()) {
        const pb::GoodsTemplateDef* goodsTemplate = goods->getGoodsTemplate(item.templateid());
        if (!goodsTemplate) {
            vela::VLLog("bag item %s of unknown goods %d dropped", item.itemid().c_str(), item.templateid());
            continue;
        }
        // Stored before any reaction below, because those recompute from the bag and would
        // otherwise miss this item.
        goods->setCharacterGoods(item);
        // The flag turns true only after the loop. A first list of three items therefore stores
        // three and reacts to none, while a later list of two runs the steps below twice.
        if (!goods->isGoodsListReceived()) {
            continue;
        }
        reactions.refreshGeneralListPower();
        if (isFashion(*goodsTemplate)) {
            markNewFashion();
        }
        if (firstListHandled) {
            refreshKindReminder(goodsTemplate->secondtypeid(), item.templateid());
        }
        checkUpgradeStarGuide("GoodsProxy::onGetCharacterGoods---->CAN_UPGRADE_STAR");
    }
    checkActivationGuide();
    ManagerNotices::kUpdatePlayerGoodsInfo.post();
    // Set before the star count is brought up to date, so a list arriving during that call is
    // already treated as a later one.
    goods->setGoodsListReceived(true);
    if (!firstListHandled) {
        reactions.updateGeneralUpgradeStarCount();
        firstListHandled = true;
    }
}

// Maps a second type to the one reminder it can change; kinds not listed have none. Star materials
// and general cards share the star count, and only the gem case uses templateId.
void GoodsProxy::refreshKindReminder(int secondTypeId, int templateId)
{
    ModelReactions& reactions = ModelReactions::current();
    switch (secondTypeId) {
    case pb::GIFT_BAG:
        remindBag();
        break;
    case pb::FASHION_GEM:
        reactions.updateEquipGemCount(templateId);
        break;
    case kEquipQualityMaterial:
        reactions.updateEquipUpgradeQualityCount();
        break;
    case kGeneralSkillMaterial:
        reactions.updateGeneralUpgradeSkillCount();
        break;
    case kGeneralStarMaterial:
    case pb::GENERAL_CARD:
        reactions.updateGeneralUpgradeStarCount();
        break;
    default:
        break;
    }
}

// There is no once-only guard: the keyword is posted on every call while the condition holds, so a
// later list of five items can post it five times.
void GoodsProxy::checkUpgradeStarGuide(const char* logLine)
{
    if (ModelReactions::current().isUpgradeStar()) {
        vela::VLLog("%s", logLine);
        postGuideKeyword("CAN_UPGRADE_STAR");
    }
}

// The general list hands the check back when it has not arrived yet.
void GoodsProxy::checkActivationGuide()
{
    if (!ModelReactions::current().isAllActivateGeneral()) {
        return;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    if (!generals->isGeneralsReceived()) {
        // Only leaves a mark in GeneralData2; nothing here retries the check, and no mark is left
        // when no general can be activated.
        generals->setActivationGuidePending(true);
        return;
    }
    ModelReactions::current().checkMainLineGuideCondition("HAVE_GENERAL_CAN_ACTIVATION", "");
}

void GoodsProxy::onUpdateGoodsCount(vela::VLObject* object)
{
    pb::msg_updateCharacterGoodsCount update;
    if (!ProxyReplies::parseReply(object, update, "msg_updateCharacterGoodsCount")) {
        return;
    }
    GoodsData* goods = GoodsData::getInstance();
    // Null for an item not in the bag. The count is still passed on and the closing notice still
    // posted, but the reactions are skipped.
    const pb::CharacterGoodsItemDef* held = goods->getCharacterGoods(update.itemid());
    // The template is taken before the change: a count of 0 erases the item.
    const pb::GoodsTemplateDef* goodsTemplate = held ? goods->getGoodsTemplate(held->templateid()) : nullptr;
    // Do not read held after this call, since the item it points to may be gone. The reactions
    // must come later, as they depend on the new count.
    goods->updateGoodsCountInfo(update.itemid(), update.count(), update.usecount());
    if (goodsTemplate) {
        ModelReactions& reactions = ModelReactions::current();
        const int secondTypeId = goodsTemplate->secondtypeid();
        if (secondTypeId == pb::GIFT_BAG) {
            remindBag();
        } else if (secondTypeId == pb::FASHION_GEM) {
            reactions.updateEquipGemCount(goodsTemplate->templateid());
        } else {
            // A fashion changes the character's power and equipment first, then still goes through
            // the reminder switch. A star material (5002) skips this block and reaches the star
            // count through the switch.
            if (isFashion(*goodsTemplate)) {
                reactions.refreshCharacterPower(true);
                reactions.updateCharacterEquip();
            }
            refreshKindReminder(secondTypeId, goodsTemplate->templateid());
        }
        checkUpgradeStarGuide("GoodsProxy::onUpdateGoodsCount---->CAN_UPGRADE_STAR");
    }
    ManagerNotices::kUpdatePlayerGoodsInfo.post();
}

void GoodsProxy::onGetGoodsBuyRecords(vela::VLObject* object)
{
    pb::msg_buyGoodsRecords records;
    if (!ProxyReplies::parseReply(object, records, "msg_buyGoodsRecords")) {
        return;
    }
    for (const pb::BuyRecord& record : records.records()) {
        GoodsData::getInstance()->setGoodsBuyRecord(record);
    }
    // Posted once after all records are stored, so observers do not see a half-filled set.
    ModelNotices::kUpdateGoodsBuyLimitInfo.post();
}

void GoodsProxy::onSellGoodsRes(vela::VLObject* object)
{
    // Hidden before parsing, so that a reply that fails to parse does not leave the screen
    // blocked.
    ModelViews::current().hideBlockingView();
    pb::msg_sellItemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_sellItemRes")) {
        return;
    }
    // A card split is decided by this flag alone: res is not looked at, and the bag notice is
    // posted in place of the sell notice.
    if (reply.sellgeneralcardok()) {
        ProxyReplies::showAlertOf("GENERAL_CARD_SPLIT_SUCCEED");
        ManagerNotices::kUpdatePlayerGoodsInfo.post();
        return;
    }
    switch (reply.res()) {
    case pb::msg_sellItemRes::OK:
        ProxyReplies::showAlertOf("GOODS_SELL_SUCCEED");
        ModelNotices::kGoodsSellSucceed.post();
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
    if (!ProxyReplies::parseReply(object, reply, "msg_useItemRes")) {
        return;
    }
    // A refused use ends silently, with no alert and no drop effect.
    if (reply.res() != pb::msg_useItemRes::OK) {
        return;
    }
    PopupNotices::ItemDrop drop{{}, ProxyReplies::visibleCentre(), kDropFall, INT_MIN};
    std::vector<PopupNotices::DropItem>& drops = drop.items;
    // Skips zero amounts so that no empty entry is shown. With gold 500, money 0 and two bag
    // items, one of an unknown template, the list ends with two entries: the gold and the known
    // item.
    const auto currency = [&](PopupNotices::DropItem::Kind kind, int amount) {
        if (amount != 0) {
            PopupNotices::DropItem drop;
            drop.kind = kind;
            drop.count = amount;
            drops.push_back(drop);
        }
    };
    currency(PopupNotices::DropItem::GOLD, reply.gold());
    currency(PopupNotices::DropItem::MONEY, reply.money());
    for (const pb::GiftBagItem& gained : reply.bagitems()) {
        const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(gained.templateid());
        if (goods) {
            drops.push_back({PopupNotices::DropItem::GOODS, gained.count(), goods->name(), goods->resource() + ".png",
                             goods->quality()});
        }
    }
    // Starting 160 above the centre and falling 240, the effect ends 80 below it.
    drop.from.y += kDropRise;
    // The record is a local passed by address, so an observer must copy what it needs before the
    // post returns.
    PopupNotices::kShowDropItems.post(&drop);
}

// The sell-rubbish and merge-validity replies carry no result field: any
// reply is success.
void GoodsProxy::onSellRubbishRes(vela::VLObject*)
{
    ModelNotices::kRubbishSellSucceed.post();
}

void GoodsProxy::onUnequipFashionRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_unequipFashionRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_unequipFashionRes")) {
        return;
    }
    // Only a full bag is reported; other results just lift the blocking view.
    if (reply.res() == pb::msg_unequipFashionRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
    }
}

// The reply names the fashions bought: none when the server refused the purchase.
void GoodsProxy::onTryFashions(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_tryFashions reply;
    // A reply that cannot be parsed counts as not bought, so the player gets an alert either way:
    // two ids give success, none gives failure.
    const bool bought = ProxyReplies::parseReply(object, reply, "msg_tryFashions") && reply.templateids_size() > 0;
    ProxyReplies::showAlertOf(bought ? "BUY_TRY_FASHION_SUCCEED" : "GOODS_BUY_FAILED");
}

void GoodsProxy::onMergeFashionValidDay(vela::VLObject*)
{
    ProxyReplies::showAlertOf("MERGE_FASHION_VALID_DAY");
}
