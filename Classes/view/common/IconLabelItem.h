#pragma once

#include "sprite_nodes/VLSprite.h"

namespace vela::ui {
class Label;
}

// The kind of a currency label, kept as the item's node tag.
enum IconLabelTag {
    ICON_LABEL_NONE = 0,
    ICON_LABEL_GOLD = 1,
    ICON_LABEL_MONEY = 2,
    ICON_LABEL_FIGHT_POWER = 3,
    ICON_LABEL_PRESTIGE = 4,
};

// One label of a full-screen panel's currency strip: the base image, the
// icon of its kind hanging off its lower left corner, and the number. The
// number is set as given (counting towards a new value comes with the
// tweening numbers). Main thread only.
class IconLabelItem : public vela::VLSprite {
public:
    static constexpr const char* kBaseImage = "Common/icon_label_base.png";

    static IconLabelItem* create(IconLabelTag tag, const char* baseImage);
    // The icon file of a kind; null for none.
    static const char* iconOf(IconLabelTag tag);

    virtual bool initWithFile(IconLabelTag tag, const char* baseImage);
    using VLSprite::initWithFile;
    void setIcon(const char* file);
    void setValue(int value);
    vela::ui::Label* label() const { return text; }

private:
    vela::ui::Label* text = nullptr;
};
