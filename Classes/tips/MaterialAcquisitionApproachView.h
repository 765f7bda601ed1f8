#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"

namespace pb {
class GoodsTemplateDef;
class GoodsTemplateDef_FromChapter;
}  // namespace pb
namespace vela {
class VLLayerColor;
}
namespace vela::ui {
class Label;
class ScrollView;
}  // namespace vela::ui

// One source of a goods template in the material acquisition view: a story
// section (chapter and section, greyed with normal text while locked) or,
// for chapter 100, a non-story source whose kind is the section number.
class MaterialAcquisitionApproachListItem : public vela::ui::ImageView {
public:
    static constexpr const char* kLayout = "ui/leader_attribute_item_3_2.json";
    static constexpr int kOtherSource = 100;

    static MaterialAcquisitionApproachListItem* create(int chapter, int section, int kind)
    {
        return vela::vlCreate<MaterialAcquisitionApproachListItem>(chapter, section, kind);
    }

    using ImageView::init;
    virtual bool init(int chapter, int section, int kind);
    void setEnabled(bool enabled) override;
    bool isEnabled() const { return unlocked; }

    int getChapter() const { return chapter; }
    int getSection() const { return section; }

private:
    ViewLayout layout;
    int chapter = 0;
    int section = 0;
    int kind = 1;           // stored, never read
    bool unlocked = false;  // not the widget's touch switch
    vela::ui::Label* chapterLabel = nullptr;
    vela::ui::Label* sectionLabel = nullptr;
    vela::ui::Label* pieceLabel = nullptr;
    vela::ui::Label* titleLabel = nullptr;
};

// The modal pop-up that says where a goods template is obtained: the story
// sections that drop it (enterable ones first) and fixed other sources, a
// row each; a tap on a row goes there (the section's detail, the bag, the
// gem synthesis, an instance mode) and closes the view, and a touch on no
// widget closes it too. Opened from the bag and the item tips, with the
// goods' detail tips beside it when asked; or from the generals list for a
// general's id. Main thread only.
class MaterialAcquisitionApproachView : public BaseTouchLayer {
public:
    static constexpr const char* kLayout = "ui/material_acquisition_approach_view.json";
    static constexpr float kRowHeight = 120;

    static MaterialAcquisitionApproachView* create(pb::GoodsTemplateDef* goods, bool showItemTips);
    static MaterialAcquisitionApproachView* create(pb::GoodsTemplateDef* goods, int generalId);
    ~MaterialAcquisitionApproachView() override;

    const char* viewName() const override { return "MaterialAcquisitionApproachView"; }
    using BaseTouchLayer::init;
    bool init(pb::GoodsTemplateDef* goods, bool showItemTips);
    bool init(pb::GoodsTemplateDef* goods, int generalId);
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void onExit() override;

    static bool sortChapterSectionInfo(const pb::GoodsTemplateDef_FromChapter& a,
                                       const pb::GoodsTemplateDef_FromChapter& b);
    void onTouchButtonCloseHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    void onTouchListItemHandler(vela::VLObject* sender, vela::ui::TouchEventType event);

    vela::ui::ScrollView* getScrollView() const { return scrollView; }
    vela::ui::Widget* getSidePopup() const { return sidePopup; }

private:
    bool buildFrame();
    bool fillList(const pb::GoodsTemplateDef& goods);
    void showItemTips(pb::GoodsTemplateDef* goods);
    void openOtherSource(int section);
    void openSection(const MaterialAcquisitionApproachListItem& row);

    vela::VLLayerColor* dimLayer = nullptr;  // retained; on the running scene while the view is
    vela::ui::ScrollView* scrollView = nullptr;
    vela::ui::Widget* closeButton = nullptr;
    vela::ui::Widget* sidePopup = nullptr;  // in the view's touch group
};
