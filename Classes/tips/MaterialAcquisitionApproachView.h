#pragma once

#include "base/BaseTouchLayer.h"
#include "tips/MaterialAcquisitionApproachListItem.h"

namespace pb {
class GoodsTemplateDef;
class GoodsTemplateDef_FromChapter;
}  // namespace pb
namespace vela {
class VLLayerColor;
}
namespace vela::ui {
class ScrollView;
}

// The modal pop-up that says where a goods template is obtained: the story
// sections that drop it (enterable ones first) and fixed other sources, a
// row each; a tap on a row goes there (the section's detail, the bag, the
// gem synthesis, an instance mode) and closes the view, and a touch on no
// widget closes it too. Opened from the bag and the item tips, with the
// goods' detail tips beside it when asked; or from the generals list for a
// general's template id, with that general's card beside it (made by the
// general views through ModelViews). Main thread only.
class MaterialAcquisitionApproachView : public BaseTouchLayer {
public:
    static constexpr const char* kLayout = "ui/material_acquisition_approach_view.json";

    static MaterialAcquisitionApproachView* create(pb::GoodsTemplateDef* goods, bool showItemTips);
    static MaterialAcquisitionApproachView* create(pb::GoodsTemplateDef* goods, int generalTemplateId);
    ~MaterialAcquisitionApproachView() override;

    const char* viewName() const override { return "MaterialAcquisitionApproachView"; }
    using BaseTouchLayer::init;
    bool init(pb::GoodsTemplateDef* goods, bool showItemTips);
    bool init(pb::GoodsTemplateDef* goods, int generalTemplateId);
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void onExit() override;

    static bool sortChapterSectionInfo(const pb::GoodsTemplateDef_FromChapter& a,
                                       const pb::GoodsTemplateDef_FromChapter& b);
    void onTouchButtonCloseHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    void onTouchListItemHandler(vela::VLObject* sender, vela::ui::TouchEventType event);

    vela::ui::ScrollView* getScrollView() const { return scrollView; }
    vela::ui::Widget* getSidePopup() const { return sidePopup; }
    vela::ui::Widget* getSideCard() const { return sideCard; }

private:
    bool buildFrame();
    bool fillList(const pb::GoodsTemplateDef& goods);
    void showItemTips(pb::GoodsTemplateDef* goods);
    void showGeneralCard(int templateId);

    vela::VLLayerColor* dimLayer = nullptr;  // retained; on the running scene while the view is
    vela::ui::ScrollView* scrollView = nullptr;
    vela::ui::Widget* closeButton = nullptr;
    vela::ui::Widget* sidePopup = nullptr;  // in the view's touch group
    vela::ui::Widget* sideCard = nullptr;   // the general's, in the view's touch group
};
