#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace pb {
class GoodsTemplateDef;
}
namespace vela::ui {
class ImageView;
}

// One goods of the arena shop: a card of its quality with its name (and the
// bundle size of a sports-shop offer), its price in arena score, its icon,
// a sold mark and, when the player's arena place is not high enough, a
// lock with the place needed. A card that can be bought grows while pressed
// and opens the purchase dialog in its arena mode when released; the server
// checks the place and the price again. Main thread only.
class CRankSportsShopGoodsItem : public vela::ui::Widget {
public:
    static constexpr float kPressedScale = 1.1f;

    static CRankSportsShopGoodsItem* create(int shopItemId, int templateId, int count, int price, int neededRank,
                                            bool sold)
    {
        return vela::vlCreate<CRankSportsShopGoodsItem>(shopItemId, templateId, count, price, neededRank, sold);
    }
    using Widget::init;
    // False when the goods table has no such template.
    virtual bool init(int shopItemId, int templateId, int count, int price, int neededRank, bool sold);

    // Whether a place is too low for goods that need neededRank (0: none needed); a player without a place
    // (0) may buy only goods that need none.
    static bool isLocked(int neededRank, int ownRank);

    void pressState();
    void normalState();
    void onBuyGoods();

    bool locked() const { return isLockedCard; }
    bool sold() const { return isSold; }
    int shopItemId() const { return itemId; }
    vela::ui::ImageView* background() const { return card; }

private:
    bool buyable() const { return !isLockedCard && !isSold; }
    void addMarks(int neededRank);

    vela::ui::ImageView* card = nullptr;
    bool isLockedCard = false;
    bool isSold = false;
    int itemId = 0;
    int unitPrice = 0;
    int needRank = 0;
    int bundle = 0;
    pb::GoodsTemplateDef* goods = nullptr;  // GoodsData's
};

// A row of arena shop cards, each placed after the cards already in it.
class CRankSportsShopRowItem : public vela::ui::Widget {
public:
    static constexpr float kCardStep = 305;
    static constexpr float kFirstCardX = -440;

    static CRankSportsShopRowItem* create() { return vela::vlCreate<CRankSportsShopRowItem>(); }
    bool init() override;
    // Also every card of the row.
    void setTouchEnabled(bool enabled) override;
    // A card whose template the goods table lacks is left out.
    void addGoodsItem(int shopItemId, int templateId, int count, int price, int neededRank, bool sold);
};
