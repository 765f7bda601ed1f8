#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <array>

namespace vela::ui {
class Button;
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui

// An entry of the information card's list: the template's skill (kind 0,
// its name drawn over the start of its text) or its identity text (kind 1).
// Sized to its wrapped text. Main thread only.
class GeneralSkillOrIdentityItem : public vela::ui::Widget {
public:
    static constexpr int kSkill = 0;
    static constexpr int kIdentity = 1;
    static constexpr float kWidth = 316;
    static constexpr float kTextWidth = 290;

    static GeneralSkillOrIdentityItem* create(int templateId, int kind)
    {
        return vela::vlCreate<GeneralSkillOrIdentityItem>(templateId, kind);
    }
    using Widget::init;
    virtual bool init(int templateId, int kind);
    // A template without a record leaves the text empty.
    void setInfo(int templateId);

private:
    ViewLayout layout;
    int itemKind = kSkill;
    vela::ui::ImageView* titleImage = nullptr;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* textLabel = nullptr;
};

// The information card's eight base attributes of a template, its two
// master properties highlighted: 1 attack, 2 defence, 3 conscription,
// 4 walking speed, 5 crit, 6 anti-crit, 7 evade, 8 hit.
class GeneralAttributeItem : public vela::ui::Widget {
public:
    static constexpr int kAttributes = 8;

    static GeneralAttributeItem* create(int templateId) { return vela::vlCreate<GeneralAttributeItem>(templateId); }
    using Widget::init;
    virtual bool init(int templateId);
    void setInfo(int templateId);
    vela::ui::Label* label(int at) const { return attributeLabels[at]; }

private:
    ViewLayout layout;
    std::array<vela::ui::Label*, kAttributes> attributeLabels{};
};

// A general template as a compact card: quality, head, name, type, and a
// list of its skill, its attributes and its identity. Template data only,
// no owned general needed. The close button removes the card from its
// parent; owners that remove it themselves hide the button. Main thread only.
class GeneralMapInfoPanel : public vela::ui::Widget {
public:
    static GeneralMapInfoPanel* create(int templateId) { return vela::vlCreate<GeneralMapInfoPanel>(templateId); }
    using Widget::init;
    virtual bool init(int templateId);
    // A template without a record changes nothing.
    void setGeneralInfo(int templateId);
    // False: the close button is neither drawn nor touchable.
    void hideCloseButton(bool enabled);
    GeneralAttributeItem* attributes() const { return attributeItem; }

private:
    ViewLayout layout;
    vela::ui::ImageView* qualityImage = nullptr;
    vela::ui::ImageView* headImage = nullptr;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::ImageView* typeImage = nullptr;
    vela::ui::Label* typeLabel = nullptr;
    vela::ui::Button* closeButton = nullptr;
    vela::ui::ListView* listView = nullptr;
    GeneralSkillOrIdentityItem* skillItem = nullptr;
    GeneralAttributeItem* attributeItem = nullptr;
    GeneralSkillOrIdentityItem* identityItem = nullptr;
};
