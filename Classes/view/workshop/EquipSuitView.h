#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "pb/general.pb.h"
#include "view/workshop/WorkshopRoutes.h"

#include <string>

namespace vela::ui {
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui

// One suit level of the suit view: its picture and name, the one bonus it
// gives, and a tick when attained (else a lock and a grey picture).
class EquipSuitViewItem : public vela::ui::Widget {
public:
    static EquipSuitViewItem* create() { return vela::vlCreate<EquipSuitViewItem>(); }
    bool init() override;
    void updateInfo(const pb::GeneralTemplateDef2_SuitProperty& level, int suitLevel);

private:
    ViewLayout layout;
    vela::ui::ImageView* bg = nullptr;
    vela::ui::ImageView* lock = nullptr;
    vela::ui::ImageView* picture = nullptr;
    vela::ui::ImageView* tick = nullptr;
    vela::ui::Label* name = nullptr;
    vela::ui::Label* description = nullptr;
};

// The suit levels of a general (or of the leader, an empty id) from the
// general's template, each with its bonus, those up to the general's suit
// level marked attained. A modal pop-up, closed by its button. Main thread
// only.
class EquipSuitView : public BaseTouchLayer {
public:
    static EquipSuitView* create() { return vela::vlCreate<EquipSuitView>(); }
    const char* viewName() const override { return WorkshopRoutes::kEquipSuitView.name; }
    using BaseTouchLayer::init;
    bool init() override;

    // A general the player does not own shows no template and leaves the list as it was.
    void setGeneralId(const std::string& generalId);
    void updateSuitInfos(const google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2_SuitProperty>& levels,
                         int suitLevel);
    vela::ui::ListView* list() const { return levels; }

private:
    void onCloseViewHandler();

    vela::ui::ListView* levels = nullptr;
};
