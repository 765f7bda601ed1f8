#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

namespace pb {
class SkillDef;
}

// The floating tip of a general's skill: its icon, name, level and
// description, on the layout kLayout (whose root sets its look and size).
// Shown in battle without a touch mask and removed by its caller; it keeps
// no skill record. A layout without one of its four widgets makes no tips.
// Main thread only.
//
//     TipsManager::showGeneralSkillTips(skill, touchPoint);
class GeneralSkillTips : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/general_skill_tips.json";

    static GeneralSkillTips* create(const pb::SkillDef* skill);

    using Widget::init;
    virtual bool init(const pb::SkillDef* skill);

private:
    ViewLayout layout;
};
