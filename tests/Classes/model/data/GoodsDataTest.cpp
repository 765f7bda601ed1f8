/*
 * Checks the goods tables, the player's bag and the shop rules that join them. An item leads to
 * its template, the template to a second type and that to a first type, and most filters and
 * property lookups follow this chain, so the helpers add records link by link. All of it lives in
 * the GoodsData singleton, which is emptied before each test. Removal is watched through a
 * recorded notification, and the shop also depends on the player's gender.
 */
#include "model/data/GoodsData.h"

#include "DataFiles.h"
#include "PostRecorder.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// Keeps the order of the list, so comparisons check sorting as well as content. The entries must
// not be null.
std::vector<int> templateIds(const std::vector<pb::GoodsTemplateDef*>& list)
{
    std::vector<int> ids;
    for (const pb::GoodsTemplateDef* goods : list) {
        ids.push_back(goods->templateid());
    }
    return ids;
}

std::vector<std::string> itemIds(const std::vector<pb::CharacterGoodsItemDef*>& list)
{
    std::vector<std::string> ids;
    for (const pb::CharacterGoodsItemDef* item : list) {
        ids.push_back(item->itemid());
    }
    return ids;
}

class GoodsDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Tables and player state are cleared separately, because clearPlayerState keeps the
        // tables.
        goodsData.goodsFirstTypes.clear();
        goodsData.goodsSecondTypes.clear();
        goodsData.goodsTemplates.clear();
        goodsData.rankShopConfigs.clear();
        goodsData.clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
    }

    // `format` maps property names to slots, such as "<AddExp>TP3</AddExp>"; it stays empty where
    // a test reads no named property.
    void addSecondType(int id, int firstType, const std::string& format = "")
    {
        pb::GoodsSecondType type;
        type.set_secondtypeid(id);
        type.set_firsttypeid(firstType);
        type.set_typeformat(format);
        goodsData.setGoodsSecondType(type);
    }
    pb::GoodsTemplateDef& addTemplate(int id, int secondType)
    {
        pb::GoodsTemplateDef goods;
        goods.set_templateid(id);
        goods.set_secondtypeid(secondType);
        goodsData.setGoodsTemplate(goods);
        // Returns the record held by the table, not the local one, so a test can go on setting
        // fields that later lookups will see.
        return *goodsData.getGoodsTemplate(id);
    }
    // `count` is the whole stack and `useCount` the part already used, so 4 with 1 used leaves 3.
    // The result is again the stored record.
    pb::CharacterGoodsItemDef& addItem(const std::string& id, int templateId, int count, int useCount = 0)
    {
        pb::CharacterGoodsItemDef item;
        item.set_itemid(id);
        item.set_templateid(templateId);
        item.set_count(count);
        item.set_isbind(0);
        item.set_usecount(useCount);
        goodsData.setCharacterGoods(item);
        return *goodsData.getCharacterGoods(id);
    }

    GoodsData& goodsData = *GoodsData::getInstance();
};

TEST_F(GoodsDataTest, TablesLoadFromTheirFiles)
{
    vela::test::DataFiles files(false);
    files.ship("dbc/goods_first_type.json", R"({"Items": [{"FirstTypeId": 1, "TypeName": "exp", "BagTab": 2}]})");
    // 4010 stands before 4001 in the file, but the list for their first type must begin with 4001.
    files.ship("dbc/goods_second_type.json", R"({"Items": [
        {"SecondTypeId": 4010, "FirstTypeId": 4, "TypeFormat": "", "TypeName": "bag", "TypeName2": ""},
        {"SecondTypeId": 1001, "FirstTypeId": 5, "TypeFormat": "", "TypeName": "hat", "TypeName2": ""},
        {"SecondTypeId": 4001, "FirstTypeId": 4, "TypeFormat": "", "TypeName": "card", "TypeName2": ""}]})");
    // The later row for id 10 wins, its resource name is lowered, and half of 99 is cut to 49. In
    // From the bare 5 is skipped and the third number of [4, 1, 9] is ignored.
    files.ship("dbc/goods_template.json", R"({"Items": [
        {"TemplateId": 30, "Name": "b", "Description": "", "Resource": "", "SecondTypeId": 4010},
        {"TemplateId": 10, "Name": "old", "Description": "", "Resource": "", "SecondTypeId": 4010},
        {"TemplateId": 10, "Name": "new", "Description": "", "Resource": "Icon_Sword", "SecondTypeId": 4010,
         "GoldPrice": 99, "GoldPriceAgio": 50, "From": [[3, 2], 5, [4, 1, 9]]},
        {"TemplateId": 20, "Name": "h", "Description": "", "Resource": "", "SecondTypeId": 1001}]})");
    // Shop entries keep the order of the file, here 2 before 1, and a row without TemplateId loads
    // with 0.
    files.ship("dbc/rank_shop.json", R"({"Items": [
        {"ShopItemId": 2, "TemplateId": 10, "NeedScore": 300, "NeedRank": 50}, {"ShopItemId": 1}]})");
    goodsData.parseJsonData("dbc/");

    const pb::GoodsTemplateDef* sword = goodsData.getGoodsTemplate(10);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->name(), "new");
    EXPECT_EQ(sword->resource(), "icon_sword");
    EXPECT_EQ(sword->golddiscountedprice(), 49);
    ASSERT_EQ(sword->from_size(), 2);
    EXPECT_EQ(sword->from(1).chapter(), 4);
    EXPECT_EQ(sword->from(1).section(), 1);
    EXPECT_EQ(goodsData.getGoodsTemplate(11), nullptr);
    // Ascending by template id, although 30 comes first in the file.
    EXPECT_EQ(templateIds(goodsData.getGoodsTemplatesBySecondType(pb::GIFT_BAG)), (std::vector<int>{10, 30}));
    EXPECT_EQ(templateIds(goodsData.getGoodsTemplateList()), (std::vector<int>{10, 20, 30}));

    std::vector<pb::GoodsSecondType> others =
        goodsData.getGoodsSecondTypesByFirstType(pb::FirstType_FirstTypeDef_OTHER);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0].secondtypeid(), 4001);
    EXPECT_EQ(goodsData.getGoodsSecondType(1001)->typename_(), "hat");
    EXPECT_EQ(goodsData.goodsFirstTypes.at(1).bagtab(), 2);

    ASSERT_EQ(goodsData.rankShopConfigs.size(), 2u);
    EXPECT_EQ(goodsData.rankShopConfigs[0]->needScore, 300);
    EXPECT_EQ(goodsData.rankShopConfigs[1]->shopItemId, 1);
    EXPECT_EQ(goodsData.rankShopConfigs[1]->templateId, 0);
}

TEST_F(GoodsDataTest, FixedRulesOfPricesQualitiesAndCards)
{
    // The rate is a percentage and fractions are cut: 1 percent of 99 gives 0 and 99 percent gives
    // 98. A rate of 0 or of 100 and more means the full price, and a negative one gives 0.
    for (auto [agio, price] : {std::pair{50, 49}, {0, 99}, {101, 99}, {100, 99}, {-10, 0}, {1, 0}, {99, 98}}) {
        EXPECT_EQ(GoodsData::getDiscountedPrice(99, agio), price) << agio;
    }

    struct Colour {
        int quality;
        uint8_t r, g, b;
    };
    // Qualities outside 1 to 5 fall back to white, shown here by 0 and 9.
    for (const Colour& c : {Colour{0, 255, 255, 255},
                            {1, 0, 255, 24},
                            {2, 0, 102, 255},
                            {3, 222, 0, 255},
                            {4, 255, 126, 11},
                            {5, 255, 0, 0},
                            {9, 255, 255, 255}}) {
        const vela::vlColor3B colour = GoodsData::getQualityColor(c.quality);
        EXPECT_EQ(colour.r, c.r) << c.quality;
        EXPECT_EQ(colour.g, c.g) << c.quality;
        EXPECT_EQ(colour.b, c.b) << c.quality;
    }

    // Several qualities share a name: 11 and 16 give the same one. Known changes lie between 3 and
    // 4 and between 10 and 11, and outside 1 to 16 the name is empty.
    const std::pair<int, const char*> glows[] = {{0, ""},
                                                 {1, "lvsezhuangbeizx"},
                                                 {3, "lansezhuangbeizx"},
                                                 {4, "zisezhuangbeizx"},
                                                 {10, "chengsezhuangbeizx"},
                                                 {11, "hongsezhuangbeizx"},
                                                 {16, "hongsezhuangbeizx"},
                                                 {17, ""}};
    for (auto [quality, name] : glows) {
        EXPECT_EQ(GoodsData::byQualityGetEquipEffectName(quality), name) << quality;
    }

    // The goods id is the same for every quality listed; only the count varies. An unknown quality
    // gives a count of 0 rather than another id.
    for (auto [quality, count] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 10}, {0, 0}, {6, 0}}) {
        EXPECT_EQ(GoodsData::getGeneralCardSplitGoodsByQuality(quality), std::make_pair(502001, count)) << quality;
    }
}

TEST_F(GoodsDataTest, DirectUseCoversExperienceGoodsCardsAndGiftBags)
{
    addSecondType(2001, pb::FirstType_FirstTypeDef_EXPERIENCE);
    addSecondType(2002, pb::FirstType_FirstTypeDef_EXPERIENCE);
    addSecondType(4001, pb::FirstType_FirstTypeDef_OTHER);
    addSecondType(4010, pb::FirstType_FirstTypeDef_OTHER);
    addSecondType(3001, pb::FirstType_FirstTypeDef_GEM);
    // 4001 and 4010 are usable through their second type, the experience goods through their first
    // type. 9999 has no second type record, so the chain breaks and the answer is false.
    const std::pair<int, bool> cases[] = {{2001, true}, {2002, true},  {4001, true},
                                          {4010, true}, {3001, false}, {9999, false}};
    for (auto [secondType, usable] : cases) {
        // The template takes the second type's number as its own id, which keeps the cases
        // distinct in the table.
        EXPECT_EQ(goodsData.canDirectUse(&addTemplate(secondType, secondType)), usable) << secondType;
    }
    EXPECT_FALSE(goodsData.canDirectUse(nullptr));
}

TEST_F(GoodsDataTest, CountUpdatesChangeOrRemoveOnlyItemsInTheBag)
{
    addItem("a", 7, 5);
    // Taken before the removal, as the bag no longer gives b afterwards. It is used only as an
    // address to compare and is not read again.
    pb::CharacterGoodsItemDef* held = &addItem("b", 7, 2);
    vela::test::PostRecorder removals({"REMOVE_CHARACTER_GOODS"});

    // The new values replace the old: 4 in all with 1 used leaves 3.
    goodsData.updateGoodsCountInfo("a", 4, 1);
    EXPECT_EQ(goodsData.getGoodsNotUsedCountByItemId("a"), 3);
    // A count of 0 removes b and posts once. The repeat finds nothing to remove, and c, which was
    // never in the bag, is not created by its update.
    goodsData.updateGoodsCountInfo("b", 0, 0);
    goodsData.updateGoodsCountInfo("b", 0, 0);
    goodsData.updateGoodsCountInfo("c", 3, 0);
    ASSERT_EQ(removals.posts.size(), 1u);
    EXPECT_EQ(removals.posts[0].object, reinterpret_cast<vela::VLObject*>(held));
    EXPECT_EQ(itemIds(goodsData.getCharacterGoodsList()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(goodsData.getGoodsNotUsedCountByItemId("c"), 0);
}

TEST_F(GoodsDataTest, BagFiltersLeaveOutUsedUpItemsOnRequest)
{
    // Only template 31 has a type. The item x points at template 99, which is not in the table, so
    // the type filters pass over it while the search by template id still finds it.
    addSecondType(3001, pb::FirstType_FirstTypeDef_GEM);
    addTemplate(31, 3001);
    addItem("s10", 31, 3, 3);  // used up; sorts before s9
    addItem("s9", 31, 4, 1);
    addItem("x", 99, 2);  // no template in the table

    // Item ids compare as text, so s10 comes before s9.
    EXPECT_EQ(itemIds(goodsData.getCharacterGoodsByFirstType(pb::FirstType_FirstTypeDef_GEM, false)),
              (std::vector<std::string>{"s10", "s9"}));
    EXPECT_EQ(itemIds(goodsData.getCharacterGoodsByFirstType(pb::FirstType_FirstTypeDef_GEM, true)),
              (std::vector<std::string>{"s9"}));
    EXPECT_EQ(itemIds(goodsData.getCharacterGoodsBySecondType(pb::FASHION_GEM, true)),
              (std::vector<std::string>{"s9"}));
    EXPECT_EQ(itemIds(goodsData.getCharacterGoodsByTemplateId(99, true)), (std::vector<std::string>{"x"}));
    // Used units never count: 3 - 3 plus 4 - 1 gives 3, with or without the used-up item.
    EXPECT_EQ(goodsData.getCharacterGoodsCountByTemplateId(31, false), 3);
    EXPECT_EQ(goodsData.getCharacterGoodsCountByTemplateId(31, true), 3);
    EXPECT_EQ(goodsData.getCharacterGoodsCountByTemplateId(32, true), 0);
}

TEST_F(GoodsDataTest, NamedPropertiesFollowTheFormatOfTheSecondType)
{
    // The two names lead to different records: TP3 is the template's third property and p2 the
    // item's second slot.
    addSecondType(1001, pb::FirstType_FirstTypeDef_FASHION,
                  "<AddExp>TP3</AddExp><StrengthenLevel>p2</StrengthenLevel>");
    pb::GoodsTemplateDef& hat = addTemplate(11, 1001);
    hat.set_property3(250);
    pb::CharacterGoodsItemDef& item = addItem("h", 11, 1);
    // Item slots hold text. Reading "7x" as a number takes the leading digits and gives 7.
    item.set_p2("7x");

    EXPECT_EQ(goodsData.getGoodsTemplatePropertyValue("AddExp", &hat), 250);
    // The format knows the name, but its slot lies on an item, so a template alone cannot answer.
    // An unknown name and a null template give 0 as well.
    EXPECT_EQ(goodsData.getGoodsTemplatePropertyValue("StrengthenLevel", &hat), 0);  // an item slot
    EXPECT_EQ(goodsData.getGoodsTemplatePropertyValue("Missing", &hat), 0);
    EXPECT_EQ(goodsData.getGoodsTemplatePropertyValue("AddExp", nullptr), 0);
    // From an item both kinds can be read, since the item leads to its template.
    EXPECT_EQ(goodsData.getCharacterGoodsPropertyValue("AddExp", &item), 250);
    EXPECT_EQ(goodsData.getCharacterGoodsPropertyValue("StrengthenLevel", &item), 7);

    // Only item slots can be written. The AddExp call must change neither the template, which
    // every item of the kind shares, nor the item's own p3.
    goodsData.setCharacterGoodsPropertyValue("StrengthenLevel", 8, &item);
    goodsData.setCharacterGoodsPropertyValue("AddExp", 9, &item);  // a template slot: nothing
    EXPECT_EQ(item.p2(), "8");
    EXPECT_EQ(hat.property3(), 250);
    EXPECT_FALSE(item.has_p3());

    // The slot functions on their own.
    EXPECT_EQ(GoodsData::getGoodsTemplateValue("tp3", &hat), 250);
    EXPECT_EQ(GoodsData::getGoodsTemplateValue("p3", &hat), 0);
    // Slot names ignore case: "P2" reads p2 here, just as "tp3" reads the slot written TP3 in the
    // format.
    EXPECT_EQ(GoodsData::getCharacterGoodsValue("P2", &item), 8);
    // A template slot and a slot number that does not exist are both ignored, so p1 stays unset.
    GoodsData::setCharacterGoodsValue("tp1", 5, &item);
    GoodsData::setCharacterGoodsValue("p9", 5, &item);
    EXPECT_FALSE(item.has_p1());
}

TEST_F(GoodsDataTest, OnSaleListAndDailyResetHonourLimitsAndGender)
{
    PlayerInfoData::getInstance()->mutableCharDef()->set_gender(pb::BOY);
    // Sends the name GiftBagType to property1, which is how the shop can tell that goods 3 is a
    // VIP gift bag.
    addSecondType(4010, pb::FirstType_FirstTypeDef_OTHER, "<GiftBagType>tp1</GiftBagType>");
    addSecondType(4022, pb::FirstType_FirstTypeDef_OTHER);
    // Every template may be bought twice, so the buy records below decide which limits are
    // reached.
    auto goods = [&](int id, int secondType, int saleType, pb::BuyLimitType limit,
                     int needSex) -> pb::GoodsTemplateDef& {
        pb::GoodsTemplateDef& def = addTemplate(id, secondType);
        def.set_saletype(saleType);
        def.set_buylimittype(limit);
        def.set_buylimittimes(2);
        def.set_needsex(needSex);
        return def;
    };
    // 1 has reached its account limit and disappears, while 2 has reached only a daily limit and
    // stays. 3 is listed as a VIP gift bag in spite of having no sale area and a full limit.
    goods(1, 4022, pb::MONEY_AREA, pb::ACCOUNT_LIMIT, 0);                // sold out
    goods(2, 4022, pb::MONEY_AREA | pb::GOLD_AREA, pb::DAILY_LIMIT, 0);  // bought up today
    goods(3, 4010, pb::NONE_AREA, pb::ACCOUNT_LIMIT, 0).set_property1(pb::GIFT_BAG_VIP_LEVEL);
    // 4 is for the other gender and 5 is sold only in the gold area, so neither is listed. 6 still
    // has one purchase left.
    goods(4, 4022, pb::MONEY_AREA, pb::DAILY_LIMIT, pb::GIRL);
    goods(5, 4022, pb::GOLD_AREA, pb::NO_LIMIT, 0);
    goods(6, 4022, pb::MONEY_AREA, pb::ACCOUNT_LIMIT, pb::BOY);  // one bought of two
    for (auto [id, count] : {std::pair{1, 2}, {2, 2}, {3, 2}, {4, 2}, {6, 1}}) {
        pb::BuyRecord record;
        record.set_templateid(id);
        record.set_count(count);
        goodsData.setGoodsBuyRecord(record);
    }
    EXPECT_EQ(templateIds(goodsData.getOnsellGoods()), (std::vector<int>{2, 3, 6}));

    // Only the daily record of 2 goes back to 0. Account limits keep their counts, and so does 4,
    // a daily limit on goods the player's gender cannot buy.
    goodsData.dailyReset();
    const std::pair<int, int> counts[] = {{1, 2}, {2, 0}, {3, 2}, {4, 2}, {6, 1}};
    for (auto [id, count] : counts) {
        EXPECT_EQ(goodsData.getGoodsBuyRecord(id)->count(), count) << id;
    }
    EXPECT_EQ(goodsData.getGoodsBuyRecord(5), nullptr);
}

TEST_F(GoodsDataTest, RechargeTiersAndFirstRechargeFlags)
{
    // The second round adds the same levels with money 11 and 21. Nothing is replaced: four
    // entries are kept, and a lookup by level returns the first, so level 2 gives 20.
    for (int round = 0; round < 2; ++round) {
        for (int level : {1, 2}) {
            pb::RechargeConfig config;
            config.set_level(level);
            config.set_money(10 * level + round);
            config.set_firstextratimes(2);
            config.set_extra(0);
            goodsData.setRechargeConfig(config);
        }
    }
    EXPECT_EQ(goodsData.getRechargeConfigs().size(), 4u);
    EXPECT_EQ(goodsData.getRechargeConfig(2)->money(), 20);
    EXPECT_EQ(goodsData.getRechargeConfig(3), nullptr);

    pb::msg_firstRechargePrizeGainRecord recharged;
    // A set flag means that the level's first recharge is gone. Level 1 is unset and still counts
    // as first, while 0 and 13 lie outside the levels and are never first.
    recharged.set_level12(true);
    goodsData.setFirstRechargeRecord(recharged);
    for (auto [level, first] : {std::pair{0, false}, {1, true}, {12, false}, {13, false}}) {
        EXPECT_EQ(goodsData.isFirstRecharge(level), first) << level;
    }
}

TEST_F(GoodsDataTest, ExpiryOfTimedValidities)
{
    // Times are in seconds and validity in days, hence the factor 86400.
    const double now = static_cast<double>(time(nullptr));
    EXPECT_FALSE(GoodsData::isExpired(0, 0));
    // A validity of 0 days never expires, however old the start. With 30 days, a start 40 days ago
    // has run out and one from just now has not.
    EXPECT_FALSE(GoodsData::isExpired(now - 400 * 86400.0, 0));
    EXPECT_TRUE(GoodsData::isExpired(now - 40 * 86400.0, 30));
    EXPECT_FALSE(GoodsData::isExpired(now, 30));
    EXPECT_FALSE(GoodsData::isGoodsExpired(nullptr));
}

TEST_F(GoodsDataTest, AFreshLoginForgetsThePlayersGoodsAndKeepsTheTables)
{
    // The template belongs to the tables and must survive the clear; everything set after it
    // belongs to the player and must not.
    addTemplate(5, 4022);
    addItem("a", 5, 1);
    pb::BuyRecord record;
    record.set_templateid(5);
    goodsData.setGoodsBuyRecord(record);
    goodsData.setGoodsListReceived(true);
    pb::msg_firstRechargePrizeGainRecord recharged;
    recharged.set_level1(true);
    goodsData.setFirstRechargeRecord(recharged);

    goodsData.clearPlayerState();
    EXPECT_TRUE(goodsData.characterGoods.empty());
    EXPECT_EQ(goodsData.getGoodsBuyRecord(5), nullptr);
    EXPECT_FALSE(goodsData.isGoodsListReceived());
    // Level 1 was marked as used before the clear, so it counts as first again only if the record
    // was really reset.
    EXPECT_TRUE(goodsData.isFirstRecharge(1));
    // Protobuf reports a message as initialized only when no required field is unset, so the reset
    // record must still be complete.
    EXPECT_TRUE(goodsData.getFirstRechargeRecord().IsInitialized());
    EXPECT_NE(goodsData.getGoodsTemplate(5), nullptr);
}

}  // namespace
