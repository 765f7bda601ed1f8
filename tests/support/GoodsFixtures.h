#pragma once

#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"

#include <string>

namespace vela::test {

// Goods tables and bag items as the goods model holds them.
inline void addSecondType(int secondType, pb::FirstType::FirstTypeDef firstType)
{
    pb::GoodsSecondType second;
    second.set_secondtypeid(secondType);
    second.set_firsttypeid(firstType);
    GoodsData::getInstance()->setGoodsSecondType(second);
}

// A fixture goods' name: words a player reads (the screens' pictures show it), one of a few chosen by its id;
// the ids the tests use get names of their own.
inline std::string fixtureGoodsName(int templateId)
{
    static const char* const kNames[] = {"Iron ring",  "Silk scarf",  "Oak shield", "Copper coin", "Jade seal",
                                         "Bronze key", "Linen cloak", "Salt pouch", "Ember stone", "Horn bow",
                                         "Wax candle", "Rope coil",   "Clay flask"};
    return kNames[templateId % (sizeof kNames / sizeof kNames[0])];
}

inline std::string fixtureGoodsDescription(int templateId)
{
    return fixtureGoodsName(templateId) + ", kept in the stores.";
}

// A template named and described as above.
inline void addGoodsTemplate(int templateId, int secondType, int goldPrice = 0, int validDaysLimit = 0)
{
    pb::GoodsTemplateDef goods;
    goods.set_templateid(templateId);
    goods.set_name(fixtureGoodsName(templateId));
    goods.set_desc(fixtureGoodsDescription(templateId));
    goods.set_secondtypeid(secondType);
    goods.set_goldprice(goldPrice);
    goods.set_buygoodsvaliddayslimit(validDaysLimit);
    GoodsData::getInstance()->setGoodsTemplate(goods);
}

// The bag's item, as the model keeps it.
inline pb::CharacterGoodsItemDef* addBagItem(const std::string& itemId, int templateId, int count)
{
    pb::CharacterGoodsItemDef item;
    item.set_itemid(itemId);
    item.set_templateid(templateId);
    item.set_count(count);
    item.set_isbind(0);
    GoodsData::getInstance()->setCharacterGoods(item);
    return GoodsData::getInstance()->getCharacterGoods(itemId);
}

}  // namespace vela::test
