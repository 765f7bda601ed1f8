#pragma once

#include "base/BaseTouchLayer.h"
#include "view/arena/ArenaRoutes.h"

#include <ctime>
#include <string>

class BaseAutoExtendScrollView;
class CRankSportsShopRowItem;
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// The arena shop, where the arena score is spent: two tabs, the sports shop
// (the server's offer, each a bundle that sells once, renewed for the
// configuration's refresh score) and the rank shop (the shipped table's goods,
// each needing an arena place), in rows of cards made as the lists scroll.
// A card opens the purchase dialog in its arena mode. The score shows at the
// bottom, with its tips on a press. The shop slides in from the top and out
// again when closed; while open it tells the arena view to hide its own
// score and shop button. Main thread only.
class CRankSportsShopPanel : public BaseTouchLayer {
public:
    // Shows the score's tips on the view by the finger (the press at `at`), or, when shown, puts them back
    // with their layout's root, which keeps them while off the screen.
    static void toggleScoreTips(vela::VLNode* view, vela::ui::Widget* tips, vela::ui::Widget* home,
                                const vela::VLPoint& at);
    static constexpr int kRankCardsPerRow = 4;
    static constexpr int kSportsCardsPerRow = 3;
    static constexpr float kSlideSeconds = 0.2f;

    static CRankSportsShopPanel* create() { return vela::vlCreate<CRankSportsShopPanel>(); }
    const char* viewName() const override { return ArenaRoutes::kCRankSportsShopPanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onSelectSportsShop();
    void onSelectRankShop();
    void onRefurbishGoods();
    void onReturn();
    // Minutes and seconds to the next hour as the offer's countdown reads them.
    static std::string countdownText(const std::tm& now);

    BaseAutoExtendScrollView* sportsList() const { return sportsShop; }
    BaseAutoExtendScrollView* rankList() const { return rankShop; }
    vela::ui::Widget* scoreTips() const { return tips; }

private:
    bool bindLayout();
    // The paid refresh's button, its price and the cooldown's words; skipped when the layout lacks the button
    // or its price.
    void bindRefresh();
    bool makeLists();
    CRankSportsShopRowItem* onCreateRankShopRow();
    CRankSportsShopRowItem* onCreateSportsShopRow();
    void onUpdateKOjifen();
    void onUpdateSportsShopItem();
    void onClickShowKOmoneyTips(const vela::VLPoint& at);
    void onTimer();

    BaseAutoExtendScrollView* rankShop = nullptr;
    BaseAutoExtendScrollView* sportsShop = nullptr;
    int rankRowsMade = 0;
    int sportsRowsMade = 0;
    vela::ui::Label* scores[2] = {};
    vela::ui::Label* countdown = nullptr;
    ViewLayout tipsLayout;             // holds the score tips while they are off the screen
    vela::ui::Widget* tips = nullptr;  // a child of the view while shown, else of its layout's root
    vela::ui::Button* sportsTab = nullptr;
    vela::ui::Button* rankTab = nullptr;
    vela::ui::ImageView* sportsArea = nullptr;
    vela::ui::ImageView* rankArea = nullptr;
};
