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

// A template named "goods <id>" described "about <id>".
inline void addGoodsTemplate(int templateId, int secondType, int goldPrice = 0, int validDaysLimit = 0)
{
    pb::GoodsTemplateDef goods;
    goods.set_templateid(templateId);
    goods.set_name("goods " + std::to_string(templateId));
    goods.set_desc("about " + std::to_string(templateId));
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
