#pragma once

#include "cocoa/VLTypes.h"
#include "model/templates/TemplateTable.h"
#include "pb/goods.pb.h"
#include "pb/recharge.pb.h"
#include "seams/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One row of the arena shop ("rank_shop.json").
struct RankSportsShopConfig {
    int32_t shopItemId = 0;
    int32_t templateId = 0;  // a goods template id
    int32_t needScore = 0;
    int32_t needRank = 0;
};

// The goods tables read from "dbc/" at start-up (first types, second types
// with their property formats, templates, the arena shop) and the player's
// goods state filled from the server: the bag, buy records, recharge tiers
// and the first-recharge record. The tables stay for the life of the
// process; clearPlayerState forgets the player's state. Returned pointers
// point into the tables (valid for the run) or into the bag (valid until
// that item is erased). Main thread only.
//
//     GoodsData* goods = GoodsData::getInstance();
//     int exp = goods->getCharacterGoodsPropertyValue("AddExp", goods->getCharacterGoods(itemId));
class GoodsData : public Singleton<GoodsData> {
    friend Singleton<GoodsData>;

public:
    // The four tables in order; a missing file logs a line and leaves its table empty.
    void parseJsonData(const std::string& prefix);
    // The bag, buy records, recharge tiers and record, the divisors and the
    // first-seen flags (a fresh login, tests); the tables stay.
    void clearPlayerState();

    // Tables.
    void setGoodsTemplate(const pb::GoodsTemplateDef& goods);
    void setGoodsSecondType(const pb::GoodsSecondType& type);
    pb::GoodsTemplateDef* getGoodsTemplate(int templateId);
    pb::GoodsSecondType* getGoodsSecondType(int secondTypeId);
    std::vector<pb::GoodsTemplateDef*> getGoodsTemplateList();
    std::vector<pb::GoodsTemplateDef*> getGoodsTemplatesBySecondType(pb::SecondTypeDef type);
    std::vector<pb::GoodsSecondType> getGoodsSecondTypesByFirstType(pb::FirstType_FirstTypeDef type);
    // price × agio / 100 (truncated) for an agio of 1 to 100; 0 or above
    // 100 keeps the price, a negative agio gives 0.
    static int getDiscountedPrice(int price, int agio);
    // Experience goods, soldier cards and gift bags; false for a null
    // template or one whose second type is not in the table.
    bool canDirectUse(const pb::GoodsTemplateDef* goods);
    static vela::vlColor3B getQualityColor(int quality);
    // The glow armature of equipment of a quality step 1..16; "" otherwise.
    static std::string byQualityGetEquipEffectName(int quality);
    // Template 502001 and the count that splitting one general card of the
    // goods quality yields; count 0 outside qualities 1 to 5.
    static std::pair<int32_t, int32_t> getGeneralCardSplitGoodsByQuality(int quality);

    // Bag.
    pb::CharacterGoodsItemDef* getCharacterGoods(const std::string& itemId);
    void setCharacterGoods(const pb::CharacterGoodsItemDef& item);
    // Count 0 posts "REMOVE_CHARACTER_GOODS" with the item (valid during the
    // post) and erases it; otherwise sets both counts. An item not in the
    // bag changes nothing.
    void updateGoodsCountInfo(const std::string& itemId, int count, int useCount);
    std::vector<pb::CharacterGoodsItemDef*> getCharacterGoodsList();
    // The filters walk the bag in order; `excludeUsedUp` leaves out items
    // whose use count reached their count. Items whose template (or its
    // second type) is not in the table match no type.
    std::vector<pb::CharacterGoodsItemDef*> getCharacterGoodsByFirstType(pb::FirstType_FirstTypeDef type,
                                                                         bool excludeUsedUp);
    std::vector<pb::CharacterGoodsItemDef*> getCharacterGoodsBySecondType(pb::SecondTypeDef type, bool excludeUsedUp);
    std::vector<pb::CharacterGoodsItemDef*> getCharacterGoodsByTemplateId(int templateId, bool excludeUsedUp);
    // The sum of count - useCount over the items of the template.
    int getCharacterGoodsCountByTemplateId(int templateId, bool excludeUsedUp);
    int getGoodsNotUsedCountByItemId(const std::string& itemId);

    // Named properties, through the property format of the second type;
    // goods whose template or second type is not in the table have none.
    int getGoodsTemplatePropertyValue(const std::string& name, const pb::GoodsTemplateDef* goods);
    int getCharacterGoodsPropertyValue(const std::string& name, const pb::CharacterGoodsItemDef* item);
    // Writes only into the item's own slots.
    void setCharacterGoodsPropertyValue(const std::string& name, int value, pb::CharacterGoodsItemDef* item);
    // Slot texts "tp1".."tp8" and "p1".."p8" (any case); 0 or no change for others.
    static int getGoodsTemplateValue(const std::string& slot, const pb::GoodsTemplateDef* goods);
    static int getCharacterGoodsValue(const std::string& slot, const pb::CharacterGoodsItemDef* item);
    static void setCharacterGoodsValue(const std::string& slot, int value, pb::CharacterGoodsItemDef* item);

    // Mall, buy records and recharge.
    // The mall's goods tab: VIP gift bags, and money-area goods that are not
    // sold out for the account; goods of the other gender are left out.
    std::vector<pb::GoodsTemplateDef*> getOnsellGoods();
    pb::BuyRecord* getGoodsBuyRecord(int templateId);
    void setGoodsBuyRecord(const pb::BuyRecord& record);
    // Daily-limited goods of the character's gender bought today count 0 again.
    void dailyReset();
    void setRechargeConfig(const pb::RechargeConfig& config);
    // Replaces the tiers by a whole list (one sent again is not appended twice).
    void setRechargeConfigs(std::vector<pb::RechargeConfig> configs) { rechargeConfigs = std::move(configs); }
    std::vector<pb::RechargeConfig*> getRechargeConfigs();
    // The first tier of the level in list order, or null.
    pb::RechargeConfig* getRechargeConfig(int level);
    // Levels 1 to 12: the tier's first-recharge prize is still to be had.
    bool isFirstRecharge(int level) const;
    // The first-recharge prizes gained, as the server last sent them.
    const pb::msg_firstRechargePrizeGainRecord& getFirstRechargeRecord() const { return firstRechargeRecord; }
    void setFirstRechargeRecord(const pb::msg_firstRechargePrizeGainRecord& record) { firstRechargeRecord = record; }
    // Whether the bag list has arrived since the login.
    bool isGoodsListReceived() const { return goodsListReceived; }
    void setGoodsListReceived(bool received) { goodsListReceived = received; }

    // False for a permanent validity (0 days); else whether no day is left.
    static bool isExpired(double beginDate, int validDays);
    // Bag items carry no validity of their own.
    static bool isGoodsExpired(const pb::CharacterGoodsItemDef*) { return false; }

    uint32_t sevenDayPriceDivisor = 1;
    uint32_t thirtyDayPriceDivisor = 1;
    uint32_t permanentPriceDivisor = 1;
    std::vector<std::unique_ptr<RankSportsShopConfig>> rankShopConfigs;
    std::map<int32_t, pb::GoodsFirstType> goodsFirstTypes;
    std::map<int32_t, pb::GoodsSecondType> goodsSecondTypes;
    TemplateTable<pb::GoodsTemplateDef> goodsTemplates;
    std::map<std::string, pb::CharacterGoodsItemDef> characterGoods;
    std::map<int, pb::BuyRecord> buyRecords;

private:
    GoodsData();

    bool goodsListReceived = false;
    pb::msg_firstRechargePrizeGainRecord firstRechargeRecord;
    std::vector<pb::RechargeConfig> rechargeConfigs;

    // The second type of a template; null for a null template or a type not in the table.
    pb::GoodsSecondType* secondTypeOf(const pb::GoodsTemplateDef* goods);
    bool fitsCharacterGender(const pb::GoodsTemplateDef& goods) const;
    template <typename Keep>
    std::vector<pb::CharacterGoodsItemDef*> filterBag(bool excludeUsedUp, Keep keep);
};
