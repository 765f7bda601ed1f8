/*
 * Drives the equipment reminders of the AlertProxy singleton against a tiny player state built in
 * memory: one helm, one general, some gold and a few bag items. The helpers write straight into
 * the data singletons, and the tests then ask the proxy. The getEquipCanBe queries work out their
 * rule from the present state, while the isEquip queries keep their first answer until one of the
 * update calls runs. Those update calls announce changes as named posts, which the tests record
 * and compare.
 */
#include "model/proxy/AlertProxy.h"

#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/EquipProxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vela::test::Watcher;

constexpr int kHelm = 700;
constexpr int kStone = 300;  // quality goods
constexpr int kGem3 = 801;   // attack gems of levels 3 and 4
constexpr int kGem4 = 802;

// General "g" (template 1001, level 70) wears the helm; strengthening to
// level n costs 10 n gold; gem positions open at strengthen levels 0, 10,
// 20, 30, 40 and all take attack gems.
class AlertProxyEquipTest : public testing::Test {
protected:
    // The singletons outlive a single test, so whatever an earlier test left in them is cleared or
    // overwritten here before the templates are filled in.
    void SetUp() override
    {
        alerts.clearPlayerState();
        goodsData.goodsTemplates.clear();
        goodsData.clearPlayerState();
        generals.clearPlayerState();
        EquipProxy::getInstance()->clearPlayerState();
        playerData.clearPlayerState();
        pb::GeneralTemplateDef2 general;
        general.set_templateid(1001);
        general.set_headequipid(kHelm);
        generals.generalTemplateMap[1001] = general;
        pb::CharacterGeneralDef2 owned;
        owned.set_generalid("g");
        owned.set_templateid(1001);
        owned.set_level(70);
        owned.set_curexp(0);
        owned.set_skillid(0);
        owned.set_starlevel(0);
        generals.addCharacterGeneral(owned);
        pb::EquipTemplateDef helm;
        helm.set_equipid(kHelm);
        for (int pos = 1; pos <= 5; ++pos) {
            helm.add_needinlaygemlist(1);
            // Written again for each test because one of them moves the opening level of position
            // 1.
            equip.inlayPosOpenLevel[pos] = (pos - 1) * 10;
        }
        // The sixteenth list is the one a piece of quality 15 has to meet, here with two stones.
        auto* need = helm.add_quality16needgoodslist();
        need->set_templateid(kStone);
        need->set_count(2);
        // Assigning the whole template also drops needs that another test appended to the stored
        // helm.
        equip.equipTemplates[kHelm] = helm;
        for (int level = 1; level <= 60; ++level) {
            equip.strengthenNeedGold[level] = level * 10;
        }
        gem(kGem3, 3);
        gem(kGem4, 4);
    }
    void TearDown() override { alerts.clearPlayerState(); }

    void gem(int id, int level)
    {
        pb::GoodsTemplateDef def;
        def.set_templateid(id);
        def.set_secondtypeid(pb::FASHION_GEM);
        def.set_level(level);
        def.set_attack(1);
        goodsData.setGoodsTemplate(def);
    }
    // What is left of an item is its count less its use count, so a count of 1 with a use count of
    // 1 means nothing is left.
    void bag(const std::string& itemId, int templateId, int count, int useCount = 0)
    {
        pb::CharacterGoodsItemDef item;
        item.set_itemid(itemId);
        item.set_templateid(templateId);
        item.set_count(count);
        item.set_usecount(useCount);
        item.set_isbind(0);
        goodsData.setCharacterGoods(item);
    }
    // Puts the piece directly into the records and returns a reference to it, so a test can change
    // it later without any refresh running. The record is held by a unique_ptr, so the reference
    // stays valid for as long as the record does, even if the vector grows.
    pb::CharacterEquipDef& wear(int strengthenLevel, int quality)
    {
        auto piece = std::make_unique<pb::CharacterEquipDef>();
        piece->set_id("e");
        piece->set_generalid("g");
        piece->set_equipid(kHelm);
        piece->set_strengthenlevel(strengthenLevel);
        piece->set_quality(quality);
        EquipProxy::getInstance()->equipRecords.push_back(std::move(piece));
        return *EquipProxy::getInstance()->equipRecords.back();
    }

    // These references are bound once when the fixture is constructed, so the singletons may be
    // cleared but not destroyed between tests.
    AlertProxy& alerts = *AlertProxy::getInstance();
    GoodsData& goodsData = *GoodsData::getInstance();
    GeneralData2& generals = *GeneralData2::getInstance();
    EquipData& equip = *EquipData::getInstance();
    PlayerInfoData& playerData = *PlayerInfoData::getInstance();
};

TEST_F(AlertProxyEquipTest, StrengthenAndQualityRules)
{
    // The price belongs to the level being reached: from 59 it is 60 * 10 = 600 gold, from 9 it is
    // 100, so 99 fails and 100 passes. The rows refused at level 60 and at the owner's level carry
    // ample gold, so that only the level can refuse them.
    struct Case {
        const char* what;
        int ownerLevel;
        int strengthenLevel;
        int gold;
        bool strengthen;
    } strengthenCases[] = {
        {"59 with the gold for 60", 70, 59, 600, true},
        {"60 is the top", 70, 60, 100000, false},
        {"at the owner's level", 30, 30, 100000, false},
        {"gold one below", 70, 9, 99, false},
        {"gold equal", 70, 9, 100, true},
    };
    pb::CharacterEquipDef& piece = wear(0, 0);
    // The same piece is altered for each row without clearing the proxy, which works because this
    // query is not answered from the cache.
    for (const Case& c : strengthenCases) {
        generals.getCharacterGeneral("g")->set_level(c.ownerLevel);
        piece.set_strengthenlevel(c.strengthenLevel);
        playerData.mutableCharDef()->set_gold(c.gold);
        EXPECT_EQ(alerts.getEquipCanBeStrengthenLevel("g", kHelm, ""), c.strengthen) << c.what;
    }
    EXPECT_FALSE(alerts.getEquipCanBeStrengthenLevel("g", 999, ""));  // no such piece

    // Quality 15 goes by the sixteenth list and needs strengthen level 40; 16 is the top.
    piece.set_quality(15);
    piece.set_strengthenlevel(40);
    EXPECT_FALSE(alerts.getEquipCanBeUpgradeQuality("g", kHelm, ""));
    // Exactly the two stones asked for; nothing else changes between the two answers.
    bag("s", kStone, 2);
    EXPECT_TRUE(alerts.getEquipCanBeUpgradeQuality("g", kHelm, ""));
    piece.set_strengthenlevel(39);
    EXPECT_FALSE(alerts.getEquipCanBeUpgradeQuality("g", kHelm, ""));
    piece.set_quality(16);
    // The stones are still in the bag and the strengthen level is well above 40, so only the top
    // quality can refuse.
    piece.set_strengthenlevel(60);
    EXPECT_FALSE(alerts.getEquipCanBeUpgradeQuality("g", kHelm, ""));
}

TEST_F(AlertProxyEquipTest, GemRuleLooksAtOpenPositions)
{
    // At strengthen level 0 only position 1 is open, which confines the first check to the gem
    // already inlaid there.
    pb::CharacterEquipDef& piece = wear(0, 0);
    auto* inlaid = piece.add_inlaygemlist();
    // The inlay entry holds just a position and an item id, so the gem's level has to be found
    // through the bag item with that id.
    inlaid->set_pos(1);
    inlaid->set_itemid("in1");
    bag("in1", kGem3, 1, 1);  // the inlaid gem's item, used up in the bag
    bag("b3", kGem3, 1);
    alerts.getGemTypeGoodsList();
    EXPECT_FALSE(alerts.getEquipCanBeInlayGem("g", kHelm, ""));  // a level-3 gem over a level-3 one

    // Position 2 opens at 10: empty there, and only a used-up gem of its type in the bag.
    alerts.clearPlayerState();
    // With count and use count both 1 nothing is left of b3, and the stock dropped just before is
    // counted anew without it.
    goodsData.updateGoodsCountInfo("b3", 1, 1);
    piece.set_strengthenlevel(10);
    EXPECT_FALSE(alerts.getEquipCanBeInlayGem("g", kHelm, ""));
    // Gem counts are kept once built, so b4 would go unnoticed without this clear. The query
    // builds the stock again by itself.
    alerts.clearPlayerState();
    bag("b4", kGem4, 1);
    // Closes position 2 again, so the answer can only come from replacing the gem in position 1.
    piece.set_strengthenlevel(0);
    EXPECT_TRUE(alerts.getEquipCanBeInlayGem("g", kHelm, ""));  // a level-4 gem over the level-3 one
    piece.clear_inlaygemlist();
    EXPECT_TRUE(alerts.getEquipCanBeInlayGem("g", kHelm, ""));  // position 1 now empty
    // The helm is at strengthen level 0 while position 1 now opens at 5 and the others at 10 or
    // more. The fitting gem in the bag no longer helps.
    equip.inlayPosOpenLevel[1] = 5;
    EXPECT_FALSE(alerts.getEquipCanBeInlayGem("g", kHelm, ""));  // every position closed
}

TEST_F(AlertProxyEquipTest, CachedAnswersAndTheirRefreshes)
{
    // Declared before the watchers, whose callbacks refer to it, so it is destroyed after them.
    std::vector<std::string> posts;
    Watcher quality("UpdateIsEquipUpgradeQuality", [&](vela::VLObject*) { posts.push_back("quality"); });
    Watcher strengthen("UpdateIsEquipStrengthenLevel", [&](vela::VLObject*) { posts.push_back("strengthen"); });
    Watcher avatar("UpdatePlayerAvatarInfo", [&](vela::VLObject*) { posts.push_back("avatar"); });
    Watcher flag("UpdateRemindFlagState", [&](vela::VLObject*) { posts.push_back("flag"); });

    EXPECT_EQ(alerts.getGeneralEquipData("", 0, ""), alerts.getGeneralEquipData("", 0, ""));  // one empty slot
    EXPECT_FALSE(alerts.isEquipStrengthenLevel("", 0, ""));

    pb::CharacterEquipDef& piece = wear(9, 3);
    EXPECT_FALSE(alerts.isEquipUpgradeQuality("g", kHelm, ""));   // needs strengthen level 10
    EXPECT_FALSE(alerts.isEquipStrengthenLevel("g", kHelm, ""));  // no gold
    EXPECT_FALSE(alerts.isShowEquipArrow("g", kHelm, ""));
    EXPECT_FALSE(alerts.isShowEquipArrow("nobody", kHelm, ""));

    // Changes the piece behind the cache; the false answers taken above stand until a refresh.
    piece.set_strengthenlevel(12);
    for (int level : {12, 11}) {  // only levels 0 and 1 modulo 5 recheck the quality answer
        posts.clear();
        // The level passed in decides whether quality is rechecked, while the recheck itself reads
        // the piece, which stays at 12 in both passes. 12 % 5 is 2 and posts nothing; 11 % 5 is 1,
        // and the recheck finds 12 >= 10 with no goods listed for quality 4, so the answer turns
        // true.
        alerts.updateEquipStrengthenLevel("g", kHelm, "", level);
        const std::vector<std::string> expected =
            level == 12 ? std::vector<std::string>{} : std::vector<std::string>{"quality", "flag"};
        EXPECT_EQ(posts, expected) << level;
    }
    EXPECT_TRUE(alerts.isShowEquipBtnRedPoint());

    posts.clear();
    // Strengthening from 12 to 13 costs 130, so 1000 gold turns that answer true.
    playerData.mutableCharDef()->set_gold(1000);
    alerts.updateCharMoneyCount();
    EXPECT_EQ(posts, (std::vector<std::string>{"strengthen"}));  // the button was already on
    posts.clear();
    alerts.updateEquipInfos();
    EXPECT_EQ(posts, (std::vector<std::string>{"avatar"}));  // nothing changed, the avatar post all the same
}

TEST_F(AlertProxyEquipTest, FashionsAndTheEquipmentButton)
{
    // An unmet need for quality 1 keeps the quality reminder off, and no gold is given for
    // strengthening, so only the hat and later the gem can light the button.
    auto* need = equip.equipTemplates[kHelm].add_quality1needgoodslist();
    need->set_templateid(kStone);
    need->set_count(1);
    wear(0, 0);
    pb::GoodsTemplateDef hat;
    hat.set_templateid(500);
    hat.set_secondtypeid(pb::HEAD_WEAR);
    goodsData.setGoodsTemplate(hat);
    bag("hat", 500, 1);
    EXPECT_TRUE(alerts.isShowEquipBtnRedPoint());  // the wearable fashion alone
    // The hat lights the button without its answer being kept, which is why using the hat up turns
    // it off below with no refresh call.
    EXPECT_FALSE(alerts.isEquipBtnRedPointKnown());
    EXPECT_TRUE(alerts.isShowGeneralRedPoint(""));
    EXPECT_FALSE(alerts.isShowGeneralRedPoint("g"));
    goodsData.updateGoodsCountInfo("hat", 1, 1);
    EXPECT_FALSE(alerts.isShowEquipBtnRedPoint());

    // A gem arrives: its count and the gem answers are refreshed; while it
    // fits, every run of the button posts the guide keyword.
    int keywords = 0;
    Watcher guide("CHECK_GUIDE_CONDITION_WITH_KEYWORD", [&](vela::VLObject*) { ++keywords; });
    bag("b3", kGem3, 1);
    // The gem is in the bag, but the kept gem answers do not know of it until the count is
    // updated.
    EXPECT_FALSE(alerts.isShowEquipBtnRedPoint());
    alerts.updateEquipGemCount(kGem3);
    EXPECT_TRUE(alerts.isShowEquipBtnRedPoint());
    EXPECT_TRUE(alerts.isInlayGem());
    alerts.updateEquipBtnRedPoint();
    // The number is exact, so one more run of the button after the gem arrives would fail here.
    EXPECT_EQ(keywords, 2);
}

}  // namespace
