#include "model/PlayerState.h"

#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GoodsProxy.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerStateTest, AFreshLoginForgetsThePlayerAndKeepsTheTables)
{
    GoodsData& goods = *GoodsData::getInstance();
    pb::GoodsTemplateDef goodsTemplate;
    goodsTemplate.set_templateid(5);
    goods.setGoodsTemplate(goodsTemplate);
    pb::CharacterGoodsItemDef item;
    item.set_itemid("a");
    goods.setCharacterGoods(item);
    goods.goodsListReceived = true;
    GoodsProxy::getInstance()->firstListHandled = true;
    EquipProxy::getInstance()->equipRecords.push_back(std::make_unique<pb::CharacterEquipDef>());
    EquipProxy::getInstance()->isFirstEquipList = false;
    SoldierData& soldiers = *SoldierData::getInstance();
    pb::CharacterSoldierDef soldier;
    soldier.set_soldierid("s");
    soldiers.setSoldier(soldier);
    pb::SoldierTemplateDef kind;
    kind.set_templateid(10001);
    soldiers.setSoldierTemplate(kind);
    ManufactureData::getInstance()->preventDropLevelMoneyPrice = 9;
    AlertProxy::getInstance()->gemListValid = true;
    PlayerInfoData::getInstance()->charDef.set_level(30);
    pb::CharacterGeneralDef2 general;
    general.set_generalid("g");
    general.set_templateid(1001);
    general.set_level(1);
    general.set_curexp(0);
    general.set_skillid(0);
    general.set_starlevel(0);
    GeneralData2::getInstance()->addCharacterGeneral(general);
    CharacterProxy::getInstance()->addCurrentWarGeneral("g");

    clearModelPlayerState();
    EXPECT_TRUE(goods.characterGoods.empty());
    EXPECT_FALSE(goods.goodsListReceived);
    EXPECT_FALSE(GoodsProxy::getInstance()->firstListHandled);
    EXPECT_TRUE(EquipProxy::getInstance()->equipRecords.empty());
    EXPECT_TRUE(EquipProxy::getInstance()->isFirstEquipList);
    EXPECT_EQ(soldiers.getCharacterSoldierCount(), 0);
    EXPECT_EQ(ManufactureData::getInstance()->preventDropLevelMoneyPrice, 0);
    EXPECT_FALSE(AlertProxy::getInstance()->gemListValid);
    EXPECT_EQ(PlayerInfoData::getInstance()->charDef.level(), 0);
    EXPECT_TRUE(GeneralData2::getInstance()->getCharacterGeneralList().empty());
    EXPECT_EQ(CharacterProxy::getInstance()->getCurrentWarGeneralCount(), 0);
    EXPECT_NE(goods.getGoodsTemplate(5), nullptr);
    EXPECT_NE(soldiers.getSoldierTemplate(10001), nullptr);
}

}  // namespace
