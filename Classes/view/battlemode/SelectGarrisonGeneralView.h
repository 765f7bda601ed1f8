#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "base/ViewLayout.h"

#include <google/protobuf/repeated_field.h>

#include <string>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One general offered as a building's garrison: picture, quality, kind,
// level, name and fighting power of the player's general of that id
// (blank when the player has no such general, yet still selectable).
class SelectGarrisonGeneralViewItem : public vela::ui::Widget {
public:
    static SelectGarrisonGeneralViewItem* create() { return vela::vlCreate<SelectGarrisonGeneralViewItem>(); }
    bool init() override;
    void setSelectStatus(bool selected);
    bool isSelected() const;
    const std::string& getGeneralId() const { return generalId; }
    void setGeneralId(const std::string& id);

private:
    ViewLayout layout;
    std::string generalId;
    vela::ui::Widget* selectImage = nullptr;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* border = nullptr;
    vela::ui::ImageView* kindIcon = nullptr;
    vela::ui::Label* level = nullptr;
    vela::ui::Label* name = nullptr;
    vela::ui::Label* fighting = nullptr;
};

// Asks which of the generals who took a street-overlord building stays as
// its garrison: up to four side by side, the first preselected. Closing it
// sends the choice. It swallows every touch. Main thread only.
class SelectGarrisonGeneralView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kItems = 4;

    static SelectGarrisonGeneralView* create() { return vela::vlCreate<SelectGarrisonGeneralView>(); }
    const char* viewName() const override { return "SelectGarrisonGeneralView"; }
    bool init() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void setGeneralInfos(const google::protobuf::RepeatedPtrField<std::string>& ids);
    SelectGarrisonGeneralViewItem* item(int i) const;
    const std::string& selectedGeneralId() const { return selectedId; }

private:
    void onSelectItemHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onCloseViewHandler();

    std::string selectedId;
};
