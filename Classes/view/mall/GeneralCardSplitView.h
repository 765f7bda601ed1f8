#pragma once

#include "view/mall/GoodsSellView.h"

// The split of general cards of one bag stack into souls: so many a card by
// the card's quality, the souls' icon and the total shown; the request is
// the bag's sale, which the server turns into a split for general cards.
class GeneralCardSplitView : public BaseStackSaleView {
public:
    static GeneralCardSplitView* create(pb::CharacterGoodsItemDef* item)
    {
        return vela::vlCreate<GeneralCardSplitView>(item);
    }
    const char* viewName() const override { return MallRoutes::kGeneralCardSplitView.name; }
    using BaseTouchLayer::init;
    bool init(pb::CharacterGoodsItemDef* item);

protected:
    void updateTotal() override;
};
