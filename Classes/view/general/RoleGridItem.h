#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace vela::ui {
class ImageView;
}

// One entry of the role attribute panel's column: the leader (the empty id)
// or an owned general, by id; a tap selects it. A general's entry, once
// selected, tells the guide "TOUCH_ROLE_CELL_<template id>" then "TOUCH_ROLE_CELL".
class RoleGridItem : public vela::ui::Widget {
public:
    static RoleGridItem* create(const std::string& generalId) { return vela::vlCreate<RoleGridItem>(generalId); }
    // The ids a column of entries shows: the leader (empty) first, then the owned generals in the generals
    // list's order.
    static std::vector<std::string> columnIds();
    using Widget::init;
    bool init(const std::string& id);
    void setSelected(bool selected);
    const std::string& getGeneralId() const { return generalId; }
    void setOnSelect(std::function<void(const std::string&)> select) { onSelect = std::move(select); }

private:
    ViewLayout layout;
    std::string generalId;
    vela::ui::ImageView* selectedImage = nullptr;
    std::function<void(const std::string&)> onSelect;
};
