/*
 * Builds the tip in one pass: create turns away a null skill, so init reads the record unchecked,
 * and init finds all four widgets before it attaches the layout or writes to any of them.
 */
#include "tips/GeneralSkillTips.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "pb/skill.pb.h"

#include <string>

using namespace vela;

GeneralSkillTips* GeneralSkillTips::create(const pb::SkillDef* skill)
{
    return skill ? vlCreate<GeneralSkillTips>(skill) : nullptr;
}

bool GeneralSkillTips::init(const pb::SkillDef* skill)
{
    if (!Widget::init() || !layout.load("GeneralSkillTips", kLayout)) {
        return false;
    }
    auto* icon = layout.find<ui::ImageView>("skill_icon");
    auto* name = layout.find<ui::Label>("skill_name");
    auto* level = layout.find<ui::Label>("skill_level");
    auto* description = layout.find<ui::Label>("skill_description");
    if (!icon || !name || !level || !description) {
        return false;
    }
    addChild(layout.root());
    // The record's resource carries no extension, so it is added here; the local type loads a
    // plain image file, not an atlas frame.
    icon->loadTexture((skill->resource() + ".png").c_str(), ui::UI_TEX_TYPE_LOCAL);
    name->setText(skill->name());
    level->setText(LanguageManager::translate("LEVEL_TEXT") + std::to_string(skill->level()));
    description->setText(skill->desc());
    return true;
}
