#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "base/ViewLayout.h"

namespace pb {
class PveShopConfigDef;
}
namespace vela::ui {
class ScrollView;
}

// One level of the star shop's level list: the level, the stars it needs
// and its six goods (touched, a good shows its tips); a level above the
// current one has the locked background. Main thread only.
class CStarShopOpenItem : public vela::ui::Widget {
public:
    static constexpr int kAwards = 6;
    static constexpr float kAwardSide = 60;

    // Null for a null record or a missing layout.
    static CStarShopOpenItem* create(const pb::PveShopConfigDef* record);
    using Widget::init;
    bool init(const pb::PveShopConfigDef* record);
    // Fills award grid index (1 to 6); hides it for 0 or an unknown template.
    void showAwardGoods(int index, int templateId);

private:
    void clickShowTips(vela::ui::Widget* grid, vela::ui::TouchEventType type);

    ViewLayout layout;
    vela::ui::Widget* bg = nullptr;
};

// The list of every star shop level, opened by the shop's preview button,
// scrolled to the current level. Main thread only.
class CStarShopOpenPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr float kListWidth = 653;
    static constexpr float kItemHeight = 155;
    static constexpr float kLevelStep = 123;

    static CStarShopOpenPanel* create() { return vela::vlCreate<CStarShopOpenPanel>(); }
    const char* viewName() const override { return "CStarShopOpenPanel"; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    vela::ui::ScrollView* list() const { return content; }
    // The list's vertical percent (0: the top) that shows the shop level.
    static float percentFor(int shopLevel, float listHeight);

private:
    vela::ui::ScrollView* content = nullptr;
};
