// The equipment reminders: strengthen, quality and gem answers per piece,
// the promote arrow, a general's red point and the equipment button.
#include "model/proxy/AlertProxy.h"

#include "cocoa/VLString.h"
#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/ProxyReplies.h"

#include <array>

namespace {

// The character has no general id of its own, so its record sits in generalRecords beside the
// generals' under this reserved key.
const char kCharacterId[] = "1";
constexpr int kTopStrengthenLevel = 60;
constexpr int kTopQuality = 16;
constexpr int kGemPositions = 5;

// Turns a caller's id into a record key: "" and "1" both give "1", and a general's id passes
// through unchanged.
std::string recordKey(const std::string& generalId)
{
    return generalId.empty() ? kCharacterId : generalId;
}

// The reverse of recordKey for observers: notices name the character by an empty string, so the
// key "1" must not reach them.
vela::VLString* ownerObject(const std::string& ownerId)
{
    return vela::VLString::create(ownerId == kCharacterId ? "" : ownerId);
}

// The owner's level: the character's for "1", else the owned general's (0 when not owned).
int ownerLevel(const std::string& ownerId)
{
    if (ownerId == kCharacterId) {
        return PlayerInfoData::getInstance()->getCharDef().level();
    }
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(ownerId);
    return general ? general->level() : 0;
}

// Generals' slots hold equipment template ids, so their pieces are looked up by general and
// template together.
std::array<int, 6> generalSlots(const pb::GeneralTemplateDef2& general)
{
    return {general.headequipid(),          general.facedecoratorequipid(), general.clothesequipid(),
            general.backdecoratorequipid(), general.hairequipid(),          general.faceexpressionequipid()};
}

// The character's slots hold item ids instead. They are copied out as strings, and an unworn slot
// gives "", for which getCharEquipInfo finds no piece.
std::array<std::string, 6> characterSlots()
{
    const pb::AvatarInfo& avatar = *PlayerInfoData::getInstance()->mutableAvatarInfo();
    return {avatar.hat(),         avatar.facetrinket(), avatar.clothes(),
            avatar.backtrinket(), avatar.hair(),        avatar.faceexpression()};
}

// The goods template of the gem in a position, or null when the position is empty.
const pb::GoodsTemplateDef* gemIn(const pb::CharacterEquipDef& piece, int pos)
{
    for (const auto& inlaid : piece.inlaygemlist()) {
        if (inlaid.pos() == pos) {
            GoodsData* goods = GoodsData::getInstance();
            const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(inlaid.itemid());
            // An inlaid gem whose item is not among the character's goods gives null too, and so
            // counts as an empty position.
            return item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

// Finds the cached record of a piece or appends a blank one. Records are held by unique_ptr, so
// the returned pointer stays good when the vector grows later.
AlertEquipData* AlertProxy::getGeneralEquipData(std::string generalId, int equipId, std::string itemId)
{
    std::vector<std::unique_ptr<AlertEquipData>>& equips = getGeneralData(generalId)->equips;
    for (const std::unique_ptr<AlertEquipData>& record : equips) {
        // A general's piece matches by template id, the character's by item id. One matching id is
        // enough, so a record may carry just one of them.
        const bool byTemplate = equipId >= 1 && record->equipTemplateId == equipId;
        const bool byItem = !itemId.empty() && record->itemId == itemId;
        // All empty slots of an owner share a single record; without this case each question about
        // an empty slot would append another.
        const bool emptySlot = equipId < 1 && itemId.empty() && record->equipTemplateId < 1 && record->itemId.empty();
        if (byTemplate || byItem || emptySlot) {
            return record.get();
        }
    }
    equips.push_back(std::make_unique<AlertEquipData>());
    equips.back()->equipTemplateId = equipId;
    equips.back()->itemId = itemId;
    return equips.back().get();
}

// A template id finds a piece only together with a general; the character's pieces need the item
// id. The key "1" counts as the character here because the refreshes pass record keys, not the
// empty id. With neither id the result is null, which every rule below answers with false.
pb::CharacterEquipDef* AlertProxy::getCharEquipInfo(std::string generalId, int equipId, std::string itemId)
{
    if (equipId >= 1 && generalId != kCharacterId) {
        return EquipProxy::getInstance()->getEquipInfo(generalId, equipId);
    }
    return itemId.empty() ? nullptr : EquipProxy::getInstance()->getEquipInfo(itemId);
}

bool AlertProxy::getEquipCanBeStrengthenLevel(std::string generalId, int equipId, std::string itemId)
{
    const pb::CharacterEquipDef* piece = getCharEquipInfo(generalId, equipId, itemId);
    if (!piece || !EquipData::getInstance()->getEquipTemplate(piece->equipid())) {
        return false;
    }
    const int level = piece->strengthenlevel();
    // A piece may not pass its owner's level. With the owner at 30, a piece at 29 may go on to 30,
    // but a piece at 30 must wait. A general that is not owned has level 0, which stops every
    // piece.
    if (level >= kTopStrengthenLevel || level >= ownerLevel(recordKey(generalId))) {
        return false;
    }
    // The price is that of the level being reached, so a piece at 29 is checked against the cost
    // of level 30.
    return PlayerInfoData::getInstance()->getCharDef().gold() >=
           EquipData::getInstance()->getEquipStrengthNeedGold(level + 1);
}

bool AlertProxy::getEquipCanBeUpgradeQuality(std::string generalId, int equipId, std::string itemId)
{
    const pb::CharacterEquipDef* piece = getCharEquipInfo(generalId, equipId, itemId);
    // Only qualities 0 to 15 have a next step; this also keeps numbers outside that range from the
    // two table lookups below.
    if (!piece || piece->quality() >= kTopQuality || piece->quality() < 0) {
        return false;
    }
    const pb::EquipTemplateDef* equip = EquipData::getInstance()->getEquipTemplate(piece->equipid());
    // The current quality sets the strengthen level the piece must have reached before its goods
    // are counted.
    if (!equip || piece->strengthenlevel() < EquipData::getNeedStrengthenLevel(piece->quality())) {
        return false;
    }
    return isMeetUpgradeQuality(EquipData::qualityNeedGoods(*equip, piece->quality()));
}

// Each need is compared with the bag by itself. Entries without a template id are skipped, so an
// empty list counts as met.
bool AlertProxy::isMeetUpgradeQuality(
    const google::protobuf::RepeatedPtrField<pb::EquipTemplateDef_UpgradeNeedGoods>& needs)
{
    GoodsData* goods = GoodsData::getInstance();
    for (const auto& need : needs) {
        if (need.templateid() > 0 &&
            goods->getCharacterGoodsCountByTemplateId(need.templateid(), true) < need.count()) {
            return false;
        }
    }
    return true;
}

bool AlertProxy::getEquipCanBeInlayGem(std::string generalId, int equipId, std::string itemId)
{
    const pb::CharacterEquipDef* piece = getCharEquipInfo(generalId, equipId, itemId);
    const pb::EquipTemplateDef* equip = piece ? EquipData::getInstance()->getEquipTemplate(piece->equipid()) : nullptr;
    if (!equip) {
        return false;
    }
    // The stock is gathered once for the whole piece and then read per position by gem type.
    std::map<int, std::vector<pb::GoodsTemplateDef*>> stock = getGemTypeGoodsList();
    for (int pos = 1; pos <= kGemPositions; ++pos) {
        // A position that is still locked is passed over, and the later ones are still tested, so
        // the table need not open them in order.
        if (piece->strengthenlevel() < EquipData::getInstance()->getEquipInlayPosOpenStrengthenLevel(pos)) {
            continue;
        }
        // A position the table names no gem type for takes none.
        const int type = pos <= equip->needinlaygemlist_size() ? equip->needinlaygemlist(pos - 1) : 0;
        // Indexing the map adds an empty list for a type the bag has no gems of, so the reference
        // is valid in either case.
        const std::vector<pb::GoodsTemplateDef*>& gems = stock[type];
        const pb::GoodsTemplateDef* inlaid = gemIn(*piece, pos);
        // A filled position asks for a gem above the inlaid one's level, while an empty one
        // accepts any gem of its type. One such position settles the answer for the piece.
        if (inlaid ? bagHaveHighLevelGem(type, inlaid->level(), gems) : bagHaveSameTypeGoods(type, gems)) {
            return true;
        }
    }
    return false;
}

// Shared cache step behind the three questions below. The member pointers pick which flag and
// answer to use, and the rule runs on the first question only. Later changes must come through
// refreshEquip, since asking again returns the stored answer.
bool AlertProxy::cachedEquip(std::string generalId, int equipId, std::string itemId, bool AlertEquipData::*checked,
                             bool AlertEquipData::*answer, EquipRule rule)
{
    AlertEquipData* record = getGeneralEquipData(generalId, equipId, itemId);
    if (!(record->*checked)) {
        record->*checked = true;
        record->*answer = (this->*rule)(generalId, equipId, itemId);
    }
    return record->*answer;
}

bool AlertProxy::isEquipStrengthenLevel(std::string generalId, int equipId, std::string itemId)
{
    return cachedEquip(generalId, equipId, itemId, &AlertEquipData::strengthenChecked, &AlertEquipData::canStrengthen,
                       &AlertProxy::getEquipCanBeStrengthenLevel);
}

bool AlertProxy::isEquipUpgradeQuality(std::string generalId, int equipId, std::string itemId)
{
    return cachedEquip(generalId, equipId, itemId, &AlertEquipData::qualityChecked, &AlertEquipData::canUpgradeQuality,
                       &AlertProxy::getEquipCanBeUpgradeQuality);
}

bool AlertProxy::isEquipInlayGem(std::string generalId, int equipId, std::string itemId)
{
    return cachedEquip(generalId, equipId, itemId, &AlertEquipData::gemChecked, &AlertEquipData::canInlayGem,
                       &AlertProxy::getEquipCanBeInlayGem);
}

// Stops at the first yes, so the questions after it may stay unchecked. The refreshes skip those,
// and they are worked out when somebody first asks.
bool AlertProxy::getEquipIsPromote(std::string generalId, int equipId, std::string itemId, int)
{
    return isEquipStrengthenLevel(generalId, equipId, itemId) || isEquipUpgradeQuality(generalId, equipId, itemId) ||
           isEquipInlayGem(generalId, equipId, itemId);
}

bool AlertProxy::isShowEquipArrow(std::string generalId, int equipId, std::string itemId)
{
    // Leaving here for a general that is not owned also keeps a record from being created for it.
    if (!generalId.empty() && !GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        return false;
    }
    return getEquipIsPromote(generalId, equipId, itemId, ownerLevel(recordKey(generalId)));
}

bool AlertProxy::isShowGeneralRedPoint(std::string generalId)
{
    if (generalId.empty()) {
        const int level = ownerLevel(kCharacterId);
        // The character's pieces are asked by item id with template 0, the form getCharEquipInfo
        // expects for them.
        for (const std::string& worn : characterSlots()) {
            if (getEquipIsPromote("", 0, worn, level)) {
                return true;
            }
        }
        // With no piece to improve, an unused fashion item for an empty slot still lights the
        // character's point.
        return isEquipFashion();
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* owned = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* general = owned ? generals->getGeneralTemplate(owned->templateid()) : nullptr;
    if (!general) {
        return false;
    }
    // A general's slots come from its template, and each piece is asked by template id with an
    // empty item id.
    for (int equipId : generalSlots(*general)) {
        if (getEquipIsPromote(generalId, equipId, "", owned->level())) {
            return true;
        }
    }
    return false;
}

bool AlertProxy::isShowEquipBtnRedPoint()
{
    // The fashion answer is not cached, so it is worked out afresh on each call, ahead of the
    // stored button state.
    if (isEquipFashion()) {
        return true;
    }
    if (!equipBtnRedPointValid) {
        updateEquipBtnRedPoint();
    }
    return equipBtnRedPoint;
}

void AlertProxy::updateEquipBtnRedPoint()
{
    // Set before the post below, so an observer that asks isShowEquipBtnRedPoint reads the stored
    // answer instead of starting this walk again.
    equipBtnRedPointValid = true;
    const bool old = equipBtnRedPoint;
    equipBtnRedPoint = isShowGeneralRedPoint("");
    if (!equipBtnRedPoint) {
        equipRemindOn = true;
        // The generals are walked only when the character gives no reason, and the first one with
        // a reason ends the walk.
        for (const pb::CharacterGeneralDef2* general : GeneralData2::getInstance()->getCharacterGeneralList()) {
            if (isShowGeneralRedPoint(general->generalid())) {
                equipBtnRedPoint = true;
                break;
            }
        }
    }
    // Observers hear only of a change in the button's state, not of every recalculation.
    if (equipBtnRedPoint != old) {
        ManagerNotices::kUpdateRemindFlagState.post();
    }
    // Unlike the notice above, the guide keyword is posted on every run while some gem can be
    // inlaid.
    if (isInlayGem()) {
        postGuideKeyword("CAN_ENCHASE_GEM");
    }
}

// Asks the gem question of the character's pieces and then the generals'. It goes through the
// cache, so it also fills gem answers that getEquipIsPromote left out by stopping early.
bool AlertProxy::isInlayGem()
{
    for (const std::string& worn : characterSlots()) {
        if (isEquipInlayGem("", 0, worn)) {
            return true;
        }
    }
    GeneralData2* generals = GeneralData2::getInstance();
    for (const pb::CharacterGeneralDef2* owned : generals->getCharacterGeneralList()) {
        const pb::GeneralTemplateDef2* general = generals->getGeneralTemplate(owned->templateid());
        if (!general) {
            continue;
        }
        for (int equipId : generalSlots(*general)) {
            if (isEquipInlayGem(owned->generalid(), equipId, "")) {
                return true;
            }
        }
    }
    return false;
}

// Runs a rule again for one record and tells observers if the answer turned. The owner arrives as
// a record key, so "1" stands for the character.
void AlertProxy::refreshEquip(const std::string& ownerId, AlertEquipData& record, bool AlertEquipData::*checked,
                              bool AlertEquipData::*answer, EquipRule rule, const Notice<vela::VLString*>& notification)
{
    // A question nobody has asked has no answer to correct; its first asker will get a fresh one.
    if (!(record.*checked)) {
        return;
    }
    const bool old = record.*answer;
    record.*answer = (this->*rule)(ownerId, record.equipTemplateId, record.itemId);
    // The new answer is already stored when this posts, so an observer that asks again reads the
    // new value.
    if (record.*answer != old) {
        notification.post(ownerObject(ownerId));
    }
}

// Indexes, not iterators: observers may append records during the posts.
void AlertProxy::refreshEquips(bool AlertEquipData::*checked, bool AlertEquipData::*answer, EquipRule rule,
                               const Notice<vela::VLString*>& notification)
{
    for (auto& [ownerId, general] : generalRecords) {
        for (size_t i = 0; i < general->equips.size(); ++i) {
            refreshEquip(ownerId, *general->equips[i], checked, answer, rule, notification);
        }
    }
}

// Follows a change of one piece's strengthen level. Every strengthen answer asked so far is run
// again, because gold and owner levels bear on all pieces, while the quality and gem answers are
// run again just for the named piece.
void AlertProxy::updateEquipStrengthenLevel(std::string generalId, int equipId, std::string itemId, int level)
{
    const std::string target = recordKey(generalId);
    for (auto& [ownerId, general] : generalRecords) {
        for (size_t i = 0; i < general->equips.size(); ++i) {
            // The record lives on the heap, so this reference survives observers appending to the
            // vector during the posts.
            AlertEquipData& record = *general->equips[i];
            refreshEquip(ownerId, record, &AlertEquipData::strengthenChecked, &AlertEquipData::canStrengthen,
                         &AlertProxy::getEquipCanBeStrengthenLevel, ModelNotices::kUpdateIsEquipStrengthenLevel);
            const bool named =
                (equipId >= 1 && equipId == record.equipTemplateId) || (!itemId.empty() && itemId == record.itemId);
            // Must stay below the strengthen refresh, which is meant for the pieces of all owners.
            if (ownerId != target || !named) {
                continue;
            }
            // Quality is looked at again on a multiple of five and one level after it: levels 20
            // and 21 pass, 22 to 24 do not.
            if (level % 5 == 0 || level % 5 == 1) {
                refreshEquip(ownerId, record, &AlertEquipData::qualityChecked, &AlertEquipData::canUpgradeQuality,
                             &AlertProxy::getEquipCanBeUpgradeQuality, ModelNotices::kUpdateIsEquipUpgradeQuality);
            }
            // The gem answer is run again up to level 49; from 50 on it is left as stored.
            if (level < 50) {
                refreshEquip(ownerId, record, &AlertEquipData::gemChecked, &AlertEquipData::canInlayGem,
                             &AlertProxy::getEquipCanBeInlayGem, ModelNotices::kUpdateIsEquipInlayGem);
            }
        }
    }
    updateEquipBtnRedPoint();
}

void AlertProxy::updateEquipUpgradeQualityCount()
{
    refreshEquips(&AlertEquipData::qualityChecked, &AlertEquipData::canUpgradeQuality,
                  &AlertProxy::getEquipCanBeUpgradeQuality, ModelNotices::kUpdateIsEquipUpgradeQuality);
    // Has to follow the refresh: the button is worked out from the cached answers and would
    // otherwise repeat the old ones.
    updateEquipBtnRedPoint();
}

// Gold bears on the strengthen rule alone among the three, so the quality and gem answers are left
// as they are.
void AlertProxy::updateCharMoneyCount()
{
    refreshEquips(&AlertEquipData::strengthenChecked, &AlertEquipData::canStrengthen,
                  &AlertProxy::getEquipCanBeStrengthenLevel, ModelNotices::kUpdateIsEquipStrengthenLevel);
    updateEquipBtnRedPoint();
}

void AlertProxy::updateEquipGemCount(int templateId)
{
    // The new bag count is stored before the refresh, so code reached by its posts does not find
    // the old figure.
    gemCounts[templateId] = GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(templateId, true);
    refreshEquips(&AlertEquipData::gemChecked, &AlertEquipData::canInlayGem, &AlertProxy::getEquipCanBeInlayGem,
                  ModelNotices::kUpdateIsEquipInlayGem);
    updateEquipBtnRedPoint();
}

// Brings all three kinds of answers up to date. The two calls below each settle the button on
// their own, but they run before the gem refresh.
void AlertProxy::updateEquipInfos()
{
    updateEquipUpgradeQualityCount();
    updateCharMoneyCount();
    refreshEquips(&AlertEquipData::gemChecked, &AlertEquipData::canInlayGem, &AlertProxy::getEquipCanBeInlayGem,
                  ModelNotices::kUpdateIsEquipInlayGem);
    ManagerNotices::kUpdatePlayerAvatarInfo.post();
    // Repeated because the gem answers may have turned since the button was last worked out.
    updateEquipBtnRedPoint();
}

void AlertProxy::updateCharacterEquip()
{
    const int level = ownerLevel(kCharacterId);
    // No cached answer is refreshed here. A newly worn item has its own item id and so gets its
    // own record, which is worked out when it is asked about.
    for (const std::string& worn : characterSlots()) {
        if (getEquipIsPromote("", 0, worn, level)) {
            equipRemindOn = true;
            break;
        }
    }
    updateEquipBtnRedPoint();
}
