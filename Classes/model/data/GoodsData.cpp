/*
 * Keeps the goods tables together with the player's bag, buy records and recharge state, and
 * answers queries that join them. A bag item leads by template id to its template, from there to
 * its second type and on to its first type; most filters and property reads follow this chain
 * through getGoodsTemplate and secondTypeOf, so parseJsonData must have filled the tables before
 * they find anything. Bag queries go through filterBag, and shop queries combine templates with
 * buy records and the character's gender. Pointers returned lead into the stored entries, so
 * writing through them changes the shared state.
 */
#include "model/data/GoodsData.h"

#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/templates/GoodsPropertyFormat.h"
#include "model/templates/GoodsTemplateReader.h"
#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"
#include "platform/VLCommon.h"

namespace {

constexpr int32_t kGeneralCardSplitGoods = 502001;

using RechargeFlag = bool (pb::msg_firstRechargePrizeGainRecord::*)() const;
// The position is the meaning: entry level - 1 belongs to recharge level `level`, so a new flag
// must go in at its own place. isFirstRecharge takes its upper bound from the length of this
// table.
constexpr RechargeFlag kRechargeFlags[] = {
    &pb::msg_firstRechargePrizeGainRecord::level1,  &pb::msg_firstRechargePrizeGainRecord::level2,
    &pb::msg_firstRechargePrizeGainRecord::level3,  &pb::msg_firstRechargePrizeGainRecord::level4,
    &pb::msg_firstRechargePrizeGainRecord::level5,  &pb::msg_firstRechargePrizeGainRecord::level6,
    &pb::msg_firstRechargePrizeGainRecord::level7,  &pb::msg_firstRechargePrizeGainRecord::level8,
    &pb::msg_firstRechargePrizeGainRecord::level9,  &pb::msg_firstRechargePrizeGainRecord::level10,
    &pb::msg_firstRechargePrizeGainRecord::level11, &pb::msg_firstRechargePrizeGainRecord::level12};

template <typename Map, typename Found = typename Map::mapped_type*>
Found findIn(Map& table, const typename Map::key_type& key)
{
    // Uses find rather than operator[], so asking for an unknown key does not add an empty entry.
    auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

bool usedUp(const pb::CharacterGoodsItemDef& item)
{
    // count() is the total including used pieces, so what remains is count() - usecount(): 5 and 5
    // is used up, 5 and 3 leaves 2.
    return item.count() == item.usecount();
}

// A record whose required fields are all false.
pb::msg_firstRechargePrizeGainRecord noPrizeGained()
{
    pb::msg_firstRechargePrizeGainRecord record;
    const google::protobuf::Descriptor* descriptor = record.GetDescriptor();
    // Setting each field explicitly also marks it as present, which protobuf demands of required
    // fields before a message counts as complete. SetBool accepts only singular bool fields, so a
    // field of another kind added to this message would abort here.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        record.GetReflection()->SetBool(&record, descriptor->field(i), false);
    }
    return record;
}

}  // namespace

// With no prize marked as gained, isFirstRecharge answers true for levels 1 to 12 until another
// record is stored.
GoodsData::GoodsData() : firstRechargeRecord(noPrizeGained()) {}

void GoodsData::parseJsonData(const std::string& prefix)
{
    readTableFile(prefix, "goods_first_type.json", [this](const rapidjson::Value& table) {
        GoodsTemplateReader::readFirstTypes(table, goodsFirstTypes);
    });
    readTableFile(prefix, "goods_second_type.json", [this](const rapidjson::Value& table) {
        GoodsTemplateReader::readSecondTypes(table, goodsSecondTypes);
    });
    GoodsTemplateReader::readTemplateFile(prefix, goodsTemplates);
    readTableFile(prefix, "rank_shop.json", [this](const rapidjson::Value& table) {
        // The clearing sits inside the callback, so it happens only once there is a document to
        // read.
        rankShopConfigs.clear();  // a second read replaces the table rather than repeating it
        forEachTemplateRow(table, "rank_shop.json", [this](TemplateRow& row) {
            auto config = std::make_unique<RankSportsShopConfig>();
            config->shopItemId = row.integer("ShopItemId");
            config->templateId = row.integer("TemplateId");
            config->needScore = row.integer("NeedScore");
            config->needRank = row.integer("NeedRank");
            // Tested after all four columns are read, so a row that failed on one of them is
            // dropped whole and its config freed.
            if (row.good()) {
                rankShopConfigs.push_back(std::move(config));
            }
        });
    });
}

void GoodsData::clearPlayerState()
{
    // The divisors return to 1, not 0, because dividing by 1 leaves a price as it is.
    sevenDayPriceDivisor = 1;
    thirtyDayPriceDivisor = 1;
    permanentPriceDivisor = 1;
    goodsListReceived = false;
    firstRechargeRecord = noPrizeGained();
    // Drops the whole bag without posting the removal notice that updateGoodsCountInfo sends. Item
    // pointers handed out earlier dangle from here on. Templates, goods types and the rank shop
    // stay.
    characterGoods.clear();
    rechargeConfigs.clear();
    buyRecords.clear();
}

void GoodsData::setGoodsTemplate(const pb::GoodsTemplateDef& goods)
{
    // Adds the template or overwrites the one held under the same id.
    goodsTemplates[goods.templateid()] = goods;
}

void GoodsData::setGoodsSecondType(const pb::GoodsSecondType& type)
{
    goodsSecondTypes[type.secondtypeid()] = type;
}

pb::GoodsTemplateDef* GoodsData::getGoodsTemplate(int templateId)
{
    return goodsTemplates.find(templateId);
}

pb::GoodsSecondType* GoodsData::getGoodsSecondType(int secondTypeId)
{
    return findIn(goodsSecondTypes, secondTypeId);
}

std::vector<pb::GoodsTemplateDef*> GoodsData::getGoodsTemplateList()
{
    std::vector<pb::GoodsTemplateDef*> list;
    list.reserve(goodsTemplates.size());
    for (const auto& [id, goods] : goodsTemplates) {
        list.push_back(goods);
    }
    return list;
}

std::vector<pb::GoodsTemplateDef*> GoodsData::getGoodsTemplatesBySecondType(pb::SecondTypeDef type)
{
    std::vector<pb::GoodsTemplateDef*> list;
    for (const auto& [id, goods] : goodsTemplates) {
        if (goods->secondtypeid() == type) {
            list.push_back(goods);
        }
    }
    return list;
}

std::vector<pb::GoodsSecondType> GoodsData::getGoodsSecondTypesByFirstType(pb::FirstType_FirstTypeDef type)
{
    // Returns copies, unlike the template lists, so changes to them do not reach the table.
    std::vector<pb::GoodsSecondType> list;
    for (const auto& [id, secondType] : goodsSecondTypes) {
        if (secondType.firsttypeid() == type) {
            list.push_back(secondType);
        }
    }
    return list;
}

int GoodsData::getDiscountedPrice(int price, int agio)
{
    return GoodsTemplateReader::discountedPrice(price, agio);
}

bool GoodsData::canDirectUse(const pb::GoodsTemplateDef* goods)
{
    if (!goods) {
        return false;
    }
    // These two second types are usable whatever their first type is, so they are settled before
    // the type table is consulted.
    if (goods->secondtypeid() == pb::SOLDIER_CARD || goods->secondtypeid() == pb::GIFT_BAG) {
        return true;
    }
    const pb::GoodsSecondType* type = secondTypeOf(goods);
    // Other goods qualify only through the first type; a second type missing from the table means
    // false.
    return type && type->firsttypeid() == pb::FirstType_FirstTypeDef_EXPERIENCE;
}

vela::vlColor3B GoodsData::getQualityColor(int quality)
{
    switch (quality) {
    case pb::QUALITY_GREEN:
        return vela::vlc3(0, 255, 24);
    case pb::QUALITY_BLUE:
        return vela::vlc3(0, 102, 255);
    case pb::QUALITY_PURPLE:
        return vela::vlc3(222, 0, 255);
    case pb::QUALITY_ORANGE:
        return vela::vlc3(255, 126, 11);
    case pb::QUALITY_RED:
        return vela::vlc3(255, 0, 0);
    default:
        return vela::vlc3(255, 255, 255);
    }
}

std::string GoodsData::byQualityGetEquipEffectName(int quality)
{
    // Checked first, because the bands below are open-ended: 0 would fall into the "<= 3" band and
    // 17 into the last one. Within the range, 1, 2-3, 4-6, 7-10 and 11-16 each share one name, so
    // 5 gives "zisezhuangbeizx".
    if (quality < 1 || quality > 16) {
        return "";
    }
    if (quality == 1) {
        return "lvsezhuangbeizx";
    }
    if (quality <= 3) {
        return "lansezhuangbeizx";
    }
    if (quality <= 6) {
        return "zisezhuangbeizx";
    }
    return quality <= 10 ? "chengsezhuangbeizx" : "hongsezhuangbeizx";
}

std::pair<int32_t, int32_t> GoodsData::getGeneralCardSplitGoodsByQuality(int quality)
{
    constexpr int32_t kCounts[] = {1, 2, 3, 5, 10};
    // Quality 4 reads kCounts[3], which is 5. Outside 1 to 5 the count is 0 while the goods id is
    // still filled in, so test the count, not the id.
    const int32_t count = quality >= 1 && quality <= 5 ? kCounts[quality - 1] : 0;
    return {kGeneralCardSplitGoods, count};
}

pb::CharacterGoodsItemDef* GoodsData::getCharacterGoods(const std::string& itemId)
{
    return findIn(characterGoods, itemId);
}

void GoodsData::setCharacterGoods(const pb::CharacterGoodsItemDef& item)
{
    // An item with the same id is replaced whole, including its counts.
    characterGoods[item.itemid()] = item;
}

void GoodsData::updateGoodsCountInfo(const std::string& itemId, int count, int useCount)
{
    auto found = characterGoods.find(itemId);
    if (found == characterGoods.end()) {
        return;
    }
    // Only a total of 0 removes the item. With count 3 and useCount 3 it stays in the bag as used
    // up, and the queries with excludeUsedUp leave it out.
    if (count == 0) {
        // Posted before the erase, so observers can still read the item. The pointer dies with the
        // erase below and must not be kept.
        ModelNotices::kRemoveCharacterGoods.post(&found->second);
        // An observer may have changed the bag: look the item up again.
        characterGoods.erase(itemId);
        return;
    }
    found->second.set_count(count);
    found->second.set_usecount(useCount);
}

std::vector<pb::CharacterGoodsItemDef*> GoodsData::getCharacterGoodsList()
{
    return filterBag(false, [](const pb::CharacterGoodsItemDef&) { return true; });
}

// The common loop of the bag queries. `keep` is not called for an item already dropped as used up.
// Being a template defined here, it can be instantiated only from this source file.
template <typename Keep>
std::vector<pb::CharacterGoodsItemDef*> GoodsData::filterBag(bool excludeUsedUp, Keep keep)
{
    std::vector<pb::CharacterGoodsItemDef*> list;
    for (auto& [id, item] : characterGoods) {
        if (!(excludeUsedUp && usedUp(item)) && keep(item)) {
            list.push_back(&item);
        }
    }
    return list;
}

std::vector<pb::CharacterGoodsItemDef*> GoodsData::getCharacterGoodsByFirstType(pb::FirstType_FirstTypeDef type,
                                                                                bool excludeUsedUp)
{
    return filterBag(excludeUsedUp, [&](const pb::CharacterGoodsItemDef& item) {
        // Goes from item to template to second type to first type. secondTypeOf accepts null, so
        // an item with an unknown template or second type is left out instead of failing.
        const pb::GoodsSecondType* secondType = secondTypeOf(getGoodsTemplate(item.templateid()));
        return secondType && secondType->firsttypeid() == type;
    });
}

std::vector<pb::CharacterGoodsItemDef*> GoodsData::getCharacterGoodsBySecondType(pb::SecondTypeDef type,
                                                                                 bool excludeUsedUp)
{
    return filterBag(excludeUsedUp, [&](const pb::CharacterGoodsItemDef& item) {
        const pb::GoodsTemplateDef* goods = getGoodsTemplate(item.templateid());
        return goods && goods->secondtypeid() == type;
    });
}

std::vector<pb::CharacterGoodsItemDef*> GoodsData::getCharacterGoodsByTemplateId(int templateId, bool excludeUsedUp)
{
    return filterBag(excludeUsedUp,
                     [&](const pb::CharacterGoodsItemDef& item) { return item.templateid() == templateId; });
}

int GoodsData::getCharacterGoodsCountByTemplateId(int templateId, bool excludeUsedUp)
{
    int total = 0;
    for (const pb::CharacterGoodsItemDef* item : getCharacterGoodsByTemplateId(templateId, excludeUsedUp)) {
        // Sums what is left over all stacks. A used-up stack adds 0, so excludeUsedUp does not
        // alter the total: stacks of 10 with 4 used and 5 with 5 used give 6 either way.
        total += item->count() - item->usecount();
    }
    return total;
}

int GoodsData::getGoodsNotUsedCountByItemId(const std::string& itemId)
{
    const pb::CharacterGoodsItemDef* item = getCharacterGoods(itemId);
    return item ? item->count() - item->usecount() : 0;
}

int GoodsData::getGoodsTemplatePropertyValue(const std::string& name, const pb::GoodsTemplateDef* goods)
{
    return GoodsPropertyFormat::readTemplate(goods, secondTypeOf(goods), name);
}

int GoodsData::getCharacterGoodsPropertyValue(const std::string& name, const pb::CharacterGoodsItemDef* item)
{
    if (!item) {
        return 0;
    }
    const pb::GoodsTemplateDef* goods = getGoodsTemplate(item->templateid());
    return GoodsPropertyFormat::readItem(*item, goods, secondTypeOf(goods), name);
}

void GoodsData::setCharacterGoodsPropertyValue(const std::string& name, int value, pb::CharacterGoodsItemDef* item)
{
    if (!item) {
        return;
    }
    // Writes to the item alone; the shared template is only consulted for its second type, so
    // other items of the template keep their values.
    GoodsPropertyFormat::writeItem(*item, secondTypeOf(getGoodsTemplate(item->templateid())), name, value);
}

int GoodsData::getGoodsTemplateValue(const std::string& slot, const pb::GoodsTemplateDef* goods)
{
    // Addresses the value by a slot text that parseSlot decodes, so no second type is needed,
    // unlike in getGoodsTemplatePropertyValue.
    return GoodsPropertyFormat::templateSlotValue(goods, GoodsPropertyFormat::parseSlot(slot));
}

int GoodsData::getCharacterGoodsValue(const std::string& slot, const pb::CharacterGoodsItemDef* item)
{
    return item ? GoodsPropertyFormat::itemSlotValue(*item, GoodsPropertyFormat::parseSlot(slot)) : 0;
}

void GoodsData::setCharacterGoodsValue(const std::string& slot, int value, pb::CharacterGoodsItemDef* item)
{
    if (item) {
        GoodsPropertyFormat::writeItemSlot(*item, GoodsPropertyFormat::parseSlot(slot), value);
    }
}

std::vector<pb::GoodsTemplateDef*> GoodsData::getOnsellGoods()
{
    std::vector<pb::GoodsTemplateDef*> list;
    for (const auto& [id, goods] : goodsTemplates) {
        // Applies to everything on sale, so it comes before the gift-bag shortcut below.
        if (!fitsCharacterGender(*goods)) {
            continue;
        }
        // VIP level gift bags are listed at once: neither an exhausted account limit nor a missing
        // MONEY_AREA bit hides them. The property is read only for gift bags.
        if (goods->secondtypeid() == pb::GIFT_BAG &&
            getGoodsTemplatePropertyValue("GiftBagType", goods) == pb::GIFT_BAG_VIP_LEVEL) {
            list.push_back(goods);
            continue;
        }
        const pb::BuyRecord* record = getGoodsBuyRecord(goods->templateid());
        // Only an account limit hides goods, and only once the recorded count equals it: with a
        // limit of 3, a count of 2 still shows them. Goods at their daily limit stay listed.
        if (goods->buylimittype() == pb::ACCOUNT_LIMIT && record && record->count() == goods->buylimittimes()) {
            continue;
        }
        // saletype is a set of bits, so goods sold in several areas pass as long as this one is
        // among them.
        if (goods->saletype() & pb::MONEY_AREA) {
            list.push_back(goods);
        }
    }
    return list;
}

pb::BuyRecord* GoodsData::getGoodsBuyRecord(int templateId)
{
    return findIn(buyRecords, templateId);
}

void GoodsData::setGoodsBuyRecord(const pb::BuyRecord& record)
{
    buyRecords[record.templateid()] = record;
}

void GoodsData::dailyReset()
{
    vela::VLLog("GoodsData::dailyReset");
    for (const auto& [id, goods] : goodsTemplates) {
        pb::BuyRecord* record = getGoodsBuyRecord(id);
        // Records are set to 0, not erased, so pointers to them stay valid. Account-limited goods
        // keep their count, as do goods for the other gender and records whose template is not in
        // the table.
        if (record && fitsCharacterGender(*goods) && goods->buylimittype() == pb::DAILY_LIMIT) {
            record->set_count(0);
        }
    }
}

void GoodsData::setRechargeConfig(const pb::RechargeConfig& config)
{
    // Appends without looking for the level, so storing one twice keeps both, and
    // getRechargeConfig then answers with the earlier.
    rechargeConfigs.push_back(config);
}

std::vector<pb::RechargeConfig*> GoodsData::getRechargeConfigs()
{
    std::vector<pb::RechargeConfig*> list;
    for (pb::RechargeConfig& config : rechargeConfigs) {
        // Points at the stored configs, so the list must not be used after clearPlayerState.
        list.push_back(&config);
    }
    return list;
}

pb::RechargeConfig* GoodsData::getRechargeConfig(int level)
{
    for (pb::RechargeConfig& config : rechargeConfigs) {
        if (config.level() == level) {
            return &config;
        }
    }
    return nullptr;
}

bool GoodsData::isFirstRecharge(int level) const
{
    constexpr int kLevels = sizeof(kRechargeFlags) / sizeof(kRechargeFlags[0]);
    // The range test must come first, as it guards the table index. A level outside 1 to 12 is
    // false, the same answer as for a prize already gained.
    return level >= 1 && level <= kLevels && !(firstRechargeRecord.*kRechargeFlags[level - 1])();
}

bool GoodsData::isExpired(double beginDate, int validDays)
{
    // A validity of 0 days means no expiry and skips the timer; otherwise the item has expired
    // once no days remain.
    return validDays != 0 && TimerManager::sharedTimerManager()->getRemainDays(beginDate, validDays) == 0;
}

pb::GoodsSecondType* GoodsData::secondTypeOf(const pb::GoodsTemplateDef* goods)
{
    // Passes null through, so callers can feed it the result of a lookup without a check of their
    // own.
    return goods ? getGoodsSecondType(goods->secondtypeid()) : nullptr;
}

bool GoodsData::fitsCharacterGender(const pb::GoodsTemplateDef& goods) const
{
    // A needsex of 0 fits everybody. The gender is read at each call, so the answer follows the
    // current character record.
    return goods.needsex() == 0 || goods.needsex() == PlayerInfoData::getInstance()->getCharDef().gender();
}
