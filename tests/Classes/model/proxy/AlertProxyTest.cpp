/*
 * Tests how AlertProxy sorts gem templates into lists by attribute and counts the gems in the bag.
 * The lists and counts are built together on the first call of getGemTypeGoodsList and stay as
 * they are until the player state is cleared. The bag queries therefore come after that build.
 */
#include "model/proxy/AlertProxy.h"

#include "model/data/GoodsData.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class AlertProxyGemTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The gem lists consist of raw pointers to templates, so they are dropped before the
        // templates themselves.
        alerts.clearPlayerState();
        goodsData.goodsTemplates.clear();
        goodsData.clearPlayerState();
    }

    // A gem of the level raising the named attributes by 1 each (field
    // names of the goods template).
    pb::GoodsTemplateDef& gem(int id, int level, std::initializer_list<const char*> attributes)
    {
        pb::GoodsTemplateDef def;
        def.set_templateid(id);
        def.set_secondtypeid(pb::FASHION_GEM);
        def.set_level(level);
        for (const char* attribute : attributes) {
            // The attribute is set by name through reflection, so a name has to match an int32
            // field of the template exactly; an unknown one yields a null descriptor.
            def.GetReflection()->SetInt32(&def, def.GetDescriptor()->FindFieldByName(attribute), 1);
        }
        goodsData.setGoodsTemplate(def);
        return *goodsData.getGoodsTemplate(id);
    }
    void bagItem(const std::string& id, int templateId, int count, int useCount = 0)
    {
        pb::CharacterGoodsItemDef item;
        item.set_itemid(id);
        item.set_templateid(templateId);
        item.set_count(count);
        item.set_usecount(useCount);
        item.set_isbind(0);
        goodsData.setCharacterGoods(item);
    }
    static std::vector<int> ids(const std::vector<pb::GoodsTemplateDef*>& gems)
    {
        std::vector<int> list;
        for (const pb::GoodsTemplateDef* gem : gems) {
            list.push_back(gem->templateid());
        }
        return list;
    }

    AlertProxy& alerts = *AlertProxy::getInstance();
    GoodsData& goodsData = *GoodsData::getInstance();
};

TEST_F(AlertProxyGemTest, GemsAreGroupedByTheirFirstRaisedAttribute)
{
    // Names defence first but still lands in list 1 with the attack gems: the proxy's own order of
    // attributes decides, not the order given here.
    gem(3, 1, {"defence", "attack"});
    gem(2, 1, {"conscribeSpeed", "walkSpeed"});
    gem(1, 2, {"attack"});
    gem(4, 1, {});
    gem(5, 1, {"evadeRate"});
    // A copy, so the stored template changes only when it is set again under the same id, now with
    // a second type that is not a gem's.
    pb::GoodsTemplateDef other = gem(6, 1, {"attack"});
    other.set_secondtypeid(4022);
    goodsData.setGoodsTemplate(other);
    bagItem("a", 4, 2);
    bagItem("b", 1, 3, 1);

    EXPECT_EQ(alerts.getGemCount(1), 0);  // nothing counted before the build
    std::map<int, std::vector<pb::GoodsTemplateDef*>> stock = alerts.getGemTypeGoodsList();
    // Lists without a gem are present as well.
    ASSERT_EQ(stock.size(), 8u);
    // Sorted by id: gem 3 was added first, and gem 1 has the higher level.
    EXPECT_EQ(ids(stock[1]), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(stock[4]), (std::vector<int>{2}));
    EXPECT_EQ(ids(stock[7]), (std::vector<int>{5}));
    EXPECT_TRUE(stock[2].empty());
    EXPECT_TRUE(stock[3].empty());
    EXPECT_EQ(alerts.getGemCount(4), 2);  // counted though in no list
    // Three in the bag less one used.
    EXPECT_EQ(alerts.getGemCount(1), 2);
    EXPECT_EQ(alerts.getGemCount(6), 0);
}

TEST_F(AlertProxyGemTest, TheStockIsBuiltOnce)
{
    gem(1, 1, {"attack"});
    bagItem("a", 1, 2);
    alerts.getGemTypeGoodsList();
    gem(2, 1, {"attack"});
    // Neither the new template nor the used-up item reaches the stock: the list still holds gem 1
    // alone and its count stays 2.
    goodsData.updateGoodsCountInfo("a", 2, 2);  // used up
    EXPECT_EQ(ids(alerts.getGemTypeGoodsList()[1]), (std::vector<int>{1}));
    EXPECT_EQ(alerts.getGemCount(1), 2);
}

TEST_F(AlertProxyGemTest, HigherAndSameTypeGemsInTheBag)
{
    std::vector<pb::GoodsTemplateDef*> gems = {&gem(1, 1, {"attack"}), &gem(2, 2, {"attack"}), &gem(3, 3, {"attack"})};
    bagItem("a", 2, 1);
    // Counts read 0 until the stock is built, so this comes before the questions about the bag.
    alerts.getGemTypeGoodsList();
    EXPECT_TRUE(alerts.bagHaveHighLevelGem(1, 1, gems));
    EXPECT_FALSE(alerts.bagHaveHighLevelGem(1, 2, gems));  // the same level does not count
    // The gems passed in decide, not the type number: 5 is given here with attack gems, and gem 2
    // from the bag is among them.
    EXPECT_TRUE(alerts.bagHaveSameTypeGoods(5, gems));
    EXPECT_FALSE(alerts.bagHaveSameTypeGoods(1, {gems[0], gems[2]}));
    EXPECT_FALSE(alerts.bagHaveSameTypeGoods(1, {}));
}

}  // namespace
