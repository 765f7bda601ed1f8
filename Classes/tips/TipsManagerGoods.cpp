// The tips manager's goods pop-ups and the fashion request they lead to.
#include "tips/TipsManager.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/AbilityData.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/GoodsProxy.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "tips/ItemTips2.h"
#include "tips/MaterialAcquisitionApproachView.h"
#include "tips/TipsNotices.h"

#include <string>

using namespace vela;

namespace {

constexpr const char* kSell = "ui/common/text_img/text_sell.png";
constexpr const char* kSplit = "ui/common/text_img/text_split.png";
constexpr const char* kUse = "ui/common/text_img/text_use.png";
constexpr const char* kSynthesize = "ui/common/text_img/text_synthetize.png";
constexpr const char* kGetFrom = "ui/common/text_img/text_get_from.png";
constexpr const char* kEquipFashion = "ui/common/text_img/text_equip_fashion.png";
constexpr const char* kUnequipFashion = "ui/common/text_img/text_unequip_fashion.png";
// This and the next constant are compared with a template's second type id, not with the first
// type that the switches below use.
constexpr int kGiftBagType = 4010;
constexpr int kGeneralCardType = 5010;

// Null for a null template as well as for an unknown second type. Callers rely on this: a non-null
// result proves that the template, and the item it came from, were found too.
const pb::GoodsSecondType* secondTypeOf(const pb::GoodsTemplateDef* goods)
{
    return goods ? GoodsData::getInstance()->getGoodsSecondType(goods->secondtypeid()) : nullptr;
}

// The detail tips placed at half its panel's size, as the pop-up frames it.
ItemTips2* placed(ItemTips2* tips)
{
    // A null tip passes through, so the create call can be wrapped directly. A panel of 300 by 400
    // puts the tip at (150, 200).
    if (tips) {
        const VLSize size = tips->getPanel()->getSize();
        tips->setPosition(VLPoint(size.width / 2, size.height / 2));
    }
    return tips;
}

// The worn piece of the fashion slot of the second type; "" for none.
std::string wornInSlot(int secondType)
{
    // Bound by reference, so the avatar record isn't copied; only the chosen id is returned by
    // value.
    const pb::AvatarInfo& avatar = *PlayerInfoData::getInstance()->mutableAvatarInfo();
    switch (secondType) {
    case 1001:
        return avatar.hat();
    case 1002:
        return avatar.hair();
    case 1003:
        return avatar.clothes();
    case 1004:
        return avatar.facetrinket();
    case 1007:
        return avatar.backtrinket();
    case 1008:
        return avatar.faceexpression();
    // A second type without a case here counts as an empty slot, so sendEquipFashion asks no
    // question for it.
    default:
        return "";
    }
}

// The answers of the goods pop-ups and of the fashion question; the pop-up's
// user object is the item's id.
class GoodsAnswers : public VLObject {
public:
    static GoodsAnswers* shared()
    {
        static GoodsAnswers* answers = new GoodsAnswers();  // lives with the process
        return answers;
    }

    // The answers of an item's pop-up, by its id, and of a template's.
    PopupTipsAnswer ownedItem(const std::string& itemId);
    PopupTipsAnswer templateAnswer(int templateId);
    // An owned item's pop-up answered, and a template's.
    void onHandleableItemTipsCallback1(const std::string& itemId, PopupTipsResultType result);
    void onHandleableItemTipsCallback2(int templateId, PopupTipsResultType result);
    // The question before a weaker piece goes on: confirm exchanges the
    // attributes, cancel or close puts it on as it is.
    void onEquipFashionResult(ConfirmBoxResultType result);

    // The id waiting for the fashion question's answer. sendEquipFashion sets it, and it is
    // emptied when the request is sent. There is one for the whole process, so a later call
    // replaces an id still waiting.
    std::string pendingFashion;

private:
    void useItem(const pb::CharacterGoodsItemDef& item, const pb::GoodsTemplateDef& goods);
};

PopupTipsAnswer GoodsAnswers::ownedItem(const std::string& itemId)
{
    // The id is captured by value, because the item record may be replaced while the pop-up is
    // open. The answers object itself lives with the process, so capturing this is enough.
    return [this, itemId](PopupTipsResultType result) { onHandleableItemTipsCallback1(itemId, result); };
}

PopupTipsAnswer GoodsAnswers::templateAnswer(int templateId)
{
    return [this, templateId](PopupTipsResultType result) { onHandleableItemTipsCallback2(templateId, result); };
}

// Starts from the id alone and looks up the item, its template and its second type anew, then acts
// on the button pressed. The branches must match the captions chosen in showHandleableItemTips, or
// a button would do something other than it says.
void GoodsAnswers::onHandleableItemTipsCallback1(const std::string& itemId, PopupTipsResultType result)
{
    GoodsData* goods = GoodsData::getInstance();
    const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(itemId);
    const pb::GoodsTemplateDef* type = item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
    const pb::GoodsSecondType* second = secondTypeOf(type);
    // Testing the second type covers the item and its template as well, since each lookup yields
    // null when the one before it did.
    VL_RETURN_IF(!second, , "the item is gone or unknown");
    if (result == POPUP_TIPS_LEFT) {
        // Mirrors the choice of the left caption: split for the general card type, sell for the
        // others.
        if (type->secondtypeid() == kGeneralCardType) {
            TipsNotices::kShowGeneralCardSplitView.post(item);
        } else {
            TipsNotices::kShowPaymentPanelWithSellGoodsMode.post(item);
        }
    } else if (result == POPUP_TIPS_RIGHT) {
        switch (second->firsttypeid()) {
        case pb::FirstType::EXPERIENCE:
            useItem(*item, *type);
            break;
        case pb::FirstType::GEM:
            TipsNotices::kShowGemSyntheticPanel.post(type->templateid());
            break;
        case pb::FirstType::FASHION:
            // Doesn't send the request directly, since the worn piece may be stronger and the
            // player then has to be asked first.
            TipsManager::sendEquipFashion(item);
            break;
        case pb::FirstType::GENERAL_CHIP:
        case pb::FirstType::OTHER:
            // create takes a non-const template, hence the cast.
            if (auto* view = MaterialAcquisitionApproachView::create(const_cast<pb::GoodsTemplateDef*>(type), true)) {
                if (VLScene* running = VLDirector::sharedDirector()->getRunningScene()) {
                    running->addChild(view, view->viewDepth().zOrder);  // over the bag or panel the tips came from
                }
            }
            break;
        default:
            break;
        }
    } else if (result == POPUP_TIPS_CENTER) {
        // The centre result belongs to the one-button pop-up, which is opened here only to take a
        // piece off.
        GoodsProxy::getInstance()->sendUnequipFashionReq(item->itemid());
    }
}

// Sends the use request unless a level condition on the goods fails. The condition applies only to
// the gift bag second type whose "GiftBagType" property is 2; other goods go straight to the
// request.
void GoodsAnswers::useItem(const pb::CharacterGoodsItemDef& item, const pb::GoodsTemplateDef& goods)
{
    GoodsData* data = GoodsData::getInstance();
    // With a "CharacterLevel" of 30, a player at level 29 gets the alert and nothing is sent,
    // while at level 30 the request goes out.
    if (goods.secondtypeid() == kGiftBagType && data->getGoodsTemplatePropertyValue("GiftBagType", &goods) == 2 &&
        PlayerInfoData::getInstance()->getCharDef().level() <
            data->getGoodsTemplatePropertyValue("CharacterLevel", &goods)) {
        TipsManager::showAlert(LanguageManager::translate("LACK_CHARACTER_LEVEL"));
        return;
    }
    GoodsProxy::getInstance()->sendUseGoodsReq(item.itemid());
}

void GoodsAnswers::onHandleableItemTipsCallback2(int templateId, PopupTipsResultType result)
{
    pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
    // A template's pop-up has its left button disabled and its right one enabled only for getting
    // the goods, so the right result can mean just that one thing.
    if (result != POPUP_TIPS_RIGHT || !goods) {
        return;
    }
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    if (auto* view = running ? MaterialAcquisitionApproachView::create(goods, true) : nullptr) {
        running->addChild(view, view->viewDepth().zOrder);  // over the panel the tips came from
    }
}

void GoodsAnswers::onEquipFashionResult(ConfirmBoxResultType result)
{
    // Returning before pendingFashion is cleared matters: the box's later answer still needs the
    // id.
    if (result == CONFIRM_BOX_DISMISS) {
        return;  // a touch beside the box: the question stands
    }
    // Closing the box still puts the piece on, without exchanging attributes.
    const std::string itemId = pendingFashion;
    // The id was copied out first, as clearing the member would otherwise lose what the request
    // needs.
    pendingFashion.clear();
    // Only confirm passes true and so exchanges the attributes; the remaining results put the
    // piece on with false.
    GoodsProxy::getInstance()->sendEquipFashionReq(itemId, result == CONFIRM_BOX_CONFIRM);
}

}  // namespace

void TipsManager::showHandleableItemTips(const pb::CharacterGoodsItemDef* item)
{
    const pb::GoodsTemplateDef* goods = item ? GoodsData::getInstance()->getGoodsTemplate(item->templateid()) : nullptr;
    const pb::GoodsSecondType* second = secondTypeOf(goods);
    // Stops null items, unknown templates and unknown second types at once, so goods can be used
    // below without another check.
    if (!second) {
        return;
    }
    const int secondType = goods->secondtypeid();
    const char* left = secondType == kGeneralCardType ? kSplit : kSell;
    // Goods of the gift bag type keep the sell button, but disabled.
    const bool leftDisabled = secondType == kGiftBagType;
    GoodsAnswers* answers = GoodsAnswers::shared();
    const PopupTipsAnswer answer = answers->ownedItem(item->itemid());
    switch (second->firsttypeid()) {
    case pb::FirstType::EXPERIENCE:
        // The last argument disables the use button, so it is the negation of canDirectUse.
        showHandleableTips(left, kUse, placed(ItemTips2::create(item)), answers, answer, leftDisabled,
                           !GoodsData::getInstance()->canDirectUse(goods));
        break;
    case pb::FirstType::GEM:
        showHandleableTips(left, kSynthesize, placed(ItemTips2::create(item)), answers, answer, leftDisabled, false);
        break;
    case pb::FirstType::GENERAL_CHIP:
    case pb::FirstType::OTHER:
        showHandleableTips(left, kGetFrom, placed(ItemTips2::create(item)), answers, answer, leftDisabled, false);
        break;
    case pb::FirstType::FASHION:
        // A worn piece gets the single take-off button, answered as the centre result; one not
        // worn gets sell and put on, answered as left and right.
        if (ManufactureData::getInstance()->isFashionEquipped(item)) {
            showHandleableTips(kUnequipFashion, placed(ItemTips2::create(item)), answers, answer, false);
        } else {
            showHandleableTips(kSell, kEquipFashion, placed(ItemTips2::create(item)), answers, answer, leftDisabled,
                               false);
        }
        break;
    // Goods of the remaining first types open no pop-up.
    default:
        break;
    }
}

void TipsManager::showHandleableItemTips(const pb::GoodsTemplateDef* goods)
{
    const pb::GoodsSecondType* second = secondTypeOf(goods);
    // 0 stands in for an unknown second type, so the choices below need no null check of their
    // own.
    const int firstType = second ? second->firsttypeid() : 0;
    // Uses the same captions as an owned item's pop-up. Fashion falls through to null here,
    // because a template has no item id that could be put on.
    const char* right = firstType == pb::FirstType::GENERAL_CHIP || firstType == pb::FirstType::OTHER ? kGetFrom
                        : firstType == pb::FirstType::GEM                                             ? kSynthesize
                        : firstType == pb::FirstType::EXPERIENCE                                      ? kUse
                                                                                                      : nullptr;
    // Of the three captions, only "get from" works without owning the item. Synthesize and use are
    // shown disabled, and sell is always disabled by the true passed below.
    const bool rightEnabled = firstType == pb::FirstType::GENERAL_CHIP || firstType == pb::FirstType::OTHER;
    if (ItemTips2* tips = placed(ItemTips2::create(goods))) {
        GoodsAnswers* answers = GoodsAnswers::shared();
        showHandleableTips(kSell, right, tips, answers, answers->templateAnswer(goods->templateid()), true,
                           !rightEnabled);
    }
}

void TipsManager::showHandleableItemTips(const pb::CharacterEquipDef* piece)
{
    // The centre button takes the piece off, as for a worn bag item of its id.
    if (ItemTips2* tips = placed(ItemTips2::create(piece))) {
        GoodsAnswers* answers = GoodsAnswers::shared();
        // The answer looks the piece up by its id among the character's goods, so the take-off
        // request is sent only if it is found there.
        showHandleableTips(kUnequipFashion, tips, answers, answers->ownedItem(piece->itemid()), false);
    }
}

// Either sends the request at once or leaves the id in pendingFashion and opens the question, in
// which case onEquipFashionResult sends it later.
void TipsManager::sendEquipFashion(const pb::CharacterGoodsItemDef* item)
{
    if (!item) {
        return;
    }
    GoodsAnswers* answers = GoodsAnswers::shared();
    // Set before the question opens, because the answer carries only the button pressed and not
    // the piece it concerns.
    answers->pendingFashion = item->itemid();
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(item->templateid());
    // An unknown template gives an empty id, just as an empty slot does, and the piece is then put
    // on without a question.
    const std::string worn = goods ? wornInSlot(goods->secondtypeid()) : "";
    // The comparison is strict: a worn piece of power 120 against a new one of 100 brings up the
    // question, while 100 against 100 sends the request directly.
    if (!worn.empty() && static_cast<float>(AbilityData::getCharEquipFigthPower(worn)) >
                             static_cast<float>(AbilityData::getCharEquipFigthPower(item->itemid()))) {
        showAlertBox(
            LanguageManager::translate("IS_EXCHANGE_EQUIP_ATTRIBUTE"), answers,
            [answers](ConfirmBoxResultType result) { answers->onEquipFashionResult(result); }, kConfirmCaption, true,
            kCancelCaption, nullptr);
        return;
    }
    const std::string itemId = answers->pendingFashion;
    // No question is open on this path, so the id is cleared and no stale one remains for a later
    // answer.
    answers->pendingFashion.clear();
    GoodsProxy::getInstance()->sendEquipFashionReq(itemId, false);
}
