#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"

#include <array>
#include <string>

class AshvaneShopRowItem;
class BaseAutoExtendScrollView;
struct tm;
namespace vela::ui {
class Label;
}

// The elite season's honour shop: the honour shop's items three to a row in
// a lazily extended list (sold ones marked), the honour held, the time to
// the next free refresh (every full hour) and a refresh for honour. A tap
// on an item opens the purchase dialog in its honour mode; the server's
// answers rebuild the list from its first row. It slides in from the top
// and out again. Main thread only.
class AshvaneShopPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kItemsPerRow = 3;
    static constexpr int kRefreshHonour = 20;

    static AshvaneShopPanel* create() { return vela::vlCreate<AshvaneShopPanel>(); }
    ~AshvaneShopPanel() override;
    const char* viewName() const override { return "AshvaneShopPanel"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The count-down to the next full hour at that time, "mm:ss".
    static std::string countdownText(const struct tm& now);
    static int rowsOf(int items) { return (items + kItemsPerRow - 1) / kItemsPerRow; }

    void onTimer();
    void onUpdateHonour();
    void onUpdateAshvaneShopItem();
    AshvaneShopRowItem* onCreateSportsShopRow();
    void onRefurbishGoods();
    void onReturn();

    BaseAutoExtendScrollView* list() const { return goodsList; }
    vela::ui::Widget* honourTips() const { return tips; }

private:
    void onClickShowKOmoneyTips(vela::VLObject* sender, vela::ui::TouchEventType type);

    BaseAutoExtendScrollView* goodsList = nullptr;
    int rowsMade = 0;
    std::array<vela::ui::Label*, 2> honourLabels{};
    vela::ui::Widget* tips = nullptr;  // retained
    vela::ui::Label* countdown = nullptr;
};
