#pragma once

#include "view/mall/BaseMallTabPanel.h"

#include "seams/Notice.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

class BaseAutoExtendScrollView;
namespace pb {
class GoodsTemplateDef;
}

// A page of the mall's goods: a grid of cells, three to a row, made as the
// list scrolls, showing the page's templates sorted by their sort key. The
// cells are refilled from the same list when the buy records change
// ("UPDATE_GOODS_BUY_LIMIT_INFO"). Main thread only.
class GoodsCellPanel : public BaseMallTabPanel {
public:
    static constexpr int kCellsPerRow = 3;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Sorts the list and shows it.
    virtual void fillGoodsInfo(std::vector<pb::GoodsTemplateDef*> list);
    const std::vector<pb::GoodsTemplateDef*>& goodsList() const { return goods; }
    BaseAutoExtendScrollView* grid() const { return scrollView; }

protected:
    virtual vela::VLNode* createCell();
    // The template a new cell of the grid shows, or null past the list.
    pb::GoodsTemplateDef* templateOfNewCell() const;
    void refill();
    std::vector<vela::VLNotificationSubscription> observations;

private:
    BaseAutoExtendScrollView* scrollView = nullptr;
    std::vector<pb::GoodsTemplateDef*> goods;
};

// The props tab: every goods on sale but fashion, and gift bags of a level
// the player has reached; VIP gift bags get their own cell. Refilled when
// the VIP level changes ("PlayerUpdateVipLevel") and on each entering.
class MallPropPanel : public GoodsCellPanel {
public:
    static MallPropPanel* create() { return vela::vlCreate<MallPropPanel>(); }
    // The props list of the on-sale goods, for the player's level.
    static std::vector<pb::GoodsTemplateDef*> propsList();

    void onEnter() override;

protected:
    vela::VLNode* createCell() override;
};
