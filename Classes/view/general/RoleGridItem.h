#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include "support/VLNotificationSubscription.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui
class BaseRemindFlagDelegate;

// One entry of the generals column: the leader (the empty id) or an owned
// general, by id; a tap selects it. A general's entry, once selected, tells
// the guide "TOUCH_ROLE_CELL_<template id>" then "TOUCH_ROLE_CELL". Its red
// point tells, beside the role attribute panel (mode 0), that a star or a
// skill can be raised now, in the workshop (mode 1) that a piece can be
// worked on; it asks again whenever a raise, a piece or the bag changed.
class RoleGridItem : public vela::ui::Widget {
public:
    static RoleGridItem* create(const std::string& generalId) { return vela::vlCreate<RoleGridItem>(generalId); }
    RoleGridItem();
    ~RoleGridItem() override;
    using Widget::init;
    bool init(const std::string& id);
    void onEnter() override;
    void onExit() override;
    void setSelected(bool selected);
    void setWorkshopMode(int mode) { workshopMode = mode; }
    // Shows the owner's level as the model holds it now.
    void updateLevel();
    void updateRemaindFlag();
    const BaseRemindFlagDelegate& remind() const { return *remindFlag; }
    const std::string& getGeneralId() const { return generalId; }
    void setOnSelect(std::function<void(const std::string&)> select) { onSelect = std::move(select); }

private:
    ViewLayout layout;
    std::string generalId;
    vela::ui::ImageView* selectedImage = nullptr;
    vela::ui::Label* levelLabel = nullptr;
    std::function<void(const std::string&)> onSelect;
    int workshopMode = 0;
    std::unique_ptr<BaseRemindFlagDelegate> remindFlag;
    std::vector<vela::VLNotificationSubscription> observations;
};
