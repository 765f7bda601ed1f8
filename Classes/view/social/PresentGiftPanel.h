#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "view/social/SocialRoutes.h"

#include <vector>

class BaseAutoExtendScrollView;
namespace pb {
class GoodsTemplateDef;
}
namespace vela::ui {
class Label;
}

class GiftListItemView;

// The presents for a friend who gave the player action power: the gift
// goods (second type GIFT) in a list, each with its money price and the
// popularity it brings, and a button that presents it. The friend is the one
// the gift message chose (IMData::presentPopularityFromId). Closed by its
// button or a touch no widget takes. Main thread only.
class PresentGiftPanel : public BaseTouchLayer {
public:
    static PresentGiftPanel* create() { return vela::vlCreate<PresentGiftPanel>(); }
    const char* viewName() const override { return SocialRoutes::kPresentGiftPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void updateInfo();
    vela::VLNode* createScrollItem();
    BaseAutoExtendScrollView* giftList() const { return list; }
    const std::vector<pb::GoodsTemplateDef*>& gifts() const { return goods; }

private:
    BaseAutoExtendScrollView* list = nullptr;
    vela::ui::Label* targetName = nullptr;
    std::vector<pb::GoodsTemplateDef*> goods;  // GoodsData's, not owned
};

// One gift good of the present panel (layout "ui/gift_list_item.json"): its
// icon (tips while pressed), name, price and popularity, and the button
// that presents it to the panel's friend once the player can pay for it.
class GiftListItemView : public vela::ui::Widget {
public:
    static GiftListItemView* create() { return vela::vlCreate<GiftListItemView>(); }
    bool init() override;
    void setGiftInfo(const pb::GoodsTemplateDef* gift);

private:
    void present();

    ViewLayout layout;
    const pb::GoodsTemplateDef* good = nullptr;  // GoodsData's
    vela::ui::Widget* icon = nullptr;
    vela::ui::Label* name = nullptr;
    vela::ui::Label* texts[2] = {};
    vela::ui::Label* popularity = nullptr;
    vela::ui::Label* buttonText = nullptr;
};
