#include "model/data/ManufactureData.h"

#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ManufactureDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        workshop.clearPlayerState();
        goodsData.goodsTemplates.clear();
        goodsData.goodsSecondTypes.clear();
        goodsData.clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        for (int secondType : {1001, 1003, 1005, 1006}) {
            pb::GoodsSecondType type;
            type.set_secondtypeid(secondType);
            type.set_firsttypeid(pb::FirstType_FirstTypeDef_FASHION);
            goodsData.setGoodsSecondType(type);
            pb::GoodsTemplateDef def;
            def.set_templateid(secondType * 10);
            def.set_secondtypeid(secondType);
            goodsData.setGoodsTemplate(def);
        }
    }

    pb::CharacterGoodsItemDef* addItem(const std::string& id, int templateId, int count = 1, int useCount = 0)
    {
        pb::CharacterGoodsItemDef item;
        item.set_itemid(id);
        item.set_templateid(templateId);
        item.set_count(count);
        item.set_usecount(useCount);
        item.set_isbind(0);
        goodsData.setCharacterGoods(item);
        return goodsData.getCharacterGoods(id);
    }
    static std::vector<std::string> ids(const std::vector<pb::CharacterGoodsItemDef*>& items)
    {
        std::vector<std::string> list;
        for (const pb::CharacterGoodsItemDef* item : items) {
            list.push_back(item ? item->itemid() : "null");
        }
        return list;
    }

    ManufactureData& workshop = *ManufactureData::getInstance();
    GoodsData& goodsData = *GoodsData::getInstance();
    pb::AvatarInfo& avatar = *PlayerInfoData::getInstance()->mutableAvatarInfo();
};

TEST_F(ManufactureDataTest, GemCellsOpenTakeAndGiveUpGems)
{
    pb::CharacterGoodsItemDef* hat = addItem("hat", 10010);
    hat->set_p4("-1");
    hat->set_p5("gem9");
    EXPECT_TRUE(ManufactureData::isFashionEnchaseCellOpened(hat, 1));  // never set: open and empty
    EXPECT_FALSE(hat->has_p3());
    EXPECT_FALSE(ManufactureData::isFashionEnchaseCellOpened(hat, 2));
    EXPECT_TRUE(ManufactureData::isFashionEnchaseCellOpened(hat, 3));

    ManufactureData::removeFashionGemByPosition(hat, 2);
    ManufactureData::removeFashionGemByPosition(hat, 3);
    EXPECT_EQ(hat->p4(), "-1");
    EXPECT_EQ(hat->p5(), "");
    ManufactureData::setFashionGemByPosition(hat, 2, "gem1");  // a closed cell takes it as well
    EXPECT_EQ(hat->p4(), "gem1");
    ManufactureData::openFashionEnchaseCellByPosition(hat, 2);
    EXPECT_EQ(hat->p4(), "");

    const pb::CharacterGoodsItemDef before = *hat;
    for (int position : {0, 4}) {
        EXPECT_FALSE(ManufactureData::isFashionEnchaseCellOpened(hat, position));
        ManufactureData::openFashionEnchaseCellByPosition(hat, position);
        ManufactureData::setFashionGemByPosition(hat, position, "x");
        ManufactureData::removeFashionGemByPosition(hat, position);
    }
    EXPECT_EQ(hat->SerializeAsString(), before.SerializeAsString());
    EXPECT_FALSE(ManufactureData::isFashionEnchaseCellOpened(nullptr, 1));
}

TEST_F(ManufactureDataTest, WornFashionFollowsTheNineSlots)
{
    pb::CharacterGoodsItemDef* hat = addItem("hat", 10010);
    pb::CharacterGoodsItemDef* face = addItem("face", 10030);
    pb::CharacterGoodsItemDef* loose = addItem("loose", 10030);
    avatar.set_foreground("hat");  // the same item twice keeps the slot order
    avatar.set_foregroundtemplateid(10010);
    avatar.set_facetrinket("face");
    avatar.set_facetrinkettemplateid(10030);
    avatar.set_clothes("sold");
    avatar.set_clothestemplateid(10030);
    avatar.set_hat("hat");
    avatar.set_hattemplateid(10010);

    EXPECT_EQ(ids(workshop.getEquippedFashions()), (std::vector<std::string>{"hat", "face", "null", "hat"}));
    EXPECT_TRUE(workshop.isFashionEquipped(face));
    EXPECT_FALSE(workshop.isFashionEquipped(loose));
    EXPECT_TRUE(workshop.isSpecifiedCategoryFahionEquipped(10030));
    EXPECT_FALSE(workshop.isSpecifiedCategoryFahionEquipped(10050));
    EXPECT_EQ(workshop.getEquippedFashionByTemplateId(10030), face);  // face trinket comes before clothes
    EXPECT_EQ(workshop.getEquippedFashionByTemplateId(10010), hat);
    // Unset slots hold template 0 and no item.
    EXPECT_TRUE(workshop.isSpecifiedCategoryFahionEquipped(0));
    EXPECT_EQ(workshop.getEquippedFashionByTemplateId(0), nullptr);
}

TEST_F(ManufactureDataTest, BackgroundsAndForegroundsCannotBeStrengthened)
{
    addItem("a", 10010, 2, 2);  // used up, still listed
    addItem("b", 10050);
    addItem("c", 10060);
    addItem("d", 10030);
    addItem("e", 99);  // no template
    EXPECT_EQ(ids(workshop.getCanStrengthenFashions()), (std::vector<std::string>{"a", "d"}));
    EXPECT_FALSE(ManufactureData::isFashionTypeCanStrengthen(goodsData.getCharacterGoods("e")));
    EXPECT_FALSE(ManufactureData::isFashionTypeCanStrengthen(nullptr));
}

TEST_F(ManufactureDataTest, ConfigurationsAreKeptByKeyUntilAFreshLogin)
{
    for (int needGold : {10, 20}) {
        pb::FashionStrengthenLevelConfigDef config;
        config.set_strengthenlevel(3);
        config.set_needgold(needGold);
        workshop.setFashionStrengthenLevelConfig(config);
    }
    pb::OpenFashionInsetCellCost cost;
    cost.set_pos(2);
    cost.set_needmoney(40);
    workshop.setOpenFashionEnchaseCellCost(cost);
    pb::GoodsSynthetizeFormula formula;
    formula.set_targetgoodstemplateid(300102);
    workshop.setGoodsSynthetizeFormulas(formula);
    workshop.setPreventDropLevelMoneyPrice(30);

    ASSERT_NE(workshop.getFashionStrengthenLevelConfig(3), nullptr);
    EXPECT_EQ(workshop.getFashionStrengthenLevelConfig(3)->needgold(), 20);
    EXPECT_EQ(workshop.getFashionStrengthenLevelConfig(4), nullptr);
    EXPECT_EQ(workshop.getOpenFashionEnchaseCellCost(2)->needmoney(), 40);
    EXPECT_NE(workshop.getGoodsSynthetizeFormula(300102), nullptr);

    workshop.clearPlayerState();
    EXPECT_EQ(workshop.getFashionStrengthenLevelConfig(3), nullptr);
    EXPECT_EQ(workshop.getOpenFashionEnchaseCellCost(2), nullptr);
    EXPECT_EQ(workshop.getGoodsSynthetizeFormula(300102), nullptr);
    EXPECT_EQ(workshop.getPreventDropLevelMoneyPrice(), 0);
}

}  // namespace
