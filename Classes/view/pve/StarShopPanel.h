#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"
#include "pb/pve.pb.h"

#include <string>
#include <vector>

namespace vela::ui {
class ImageView;
}

// The star shop over the chapter map: the shop level that the stars gained
// reach and the progress to the next, up to six goods of the server's offer
// with their prices and the sold mark, the countdown to the next hourly
// refresh and the refresh for money, the level preview and the return. A
// good touched opens its buy confirmation; a sold one takes no touch. Each
// grid keeps a copy of the good it shows, not a pointer into the proxy's
// list, which the server's replies replace. It takes every touch while it
// is shown. Main thread only.
class CStarShopPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kGrids = 6;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kPressedScale = 1.1f;

    static CStarShopPanel* create() { return vela::vlCreate<CStarShopPanel>(); }
    const char* viewName() const override { return "StarShopPanel"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    void setRefurbishPrice(int price);
    void setLevel(int level);
    void setUpgradeProgress(int gained, int needed);
    void setGold(unsigned gold);
    void setMoney(unsigned money);
    // Nothing for a missing grid.
    void setGridInfo(int index, const pb::PveShopItemDef& good);
    void clearGridInfo(int index);
    void updateRefurbishLeftTime();
    // "mm:ss" to the next full hour from a time's minute and second.
    static std::string refurbishLeftText(int minute, int second);

    vela::ui::ImageView* grid(int index) const { return grids[index]; }
    // The good a grid shows, or null.
    const pb::PveShopItemDef* gridGood(int index) const;

private:
    void onClickGrid(int index, vela::ui::TouchEventType type);
    void onRefurbish();
    void onRefurbishClick(ConfirmBoxResultType result);
    void onNextLevelGoodsPreview();
    void onReturn();
    void onReturnComplete();
    void onUpdateShopItem();
    void onBuyGoodsSucceed();
    void onUpdateFortuneInfo();
    void setLabel(const char* name, const std::string& text);

    std::vector<vela::ui::ImageView*> grids;
    std::vector<pb::PveShopItemDef> goods;  // by grid
    std::vector<bool> filled;               // by grid
    bool returning = false;
};
