#pragma once

#include "sprite_nodes/VLSprite.h"

class BaseTweenNumericIndicatorDelegate;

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
// first number is shown at once; later ones count towards the new value
// over 2 s, the label blinking green when it rises and red when it falls.
// Main thread only.
class IconLabelItem : public vela::VLSprite {
public:
    static constexpr const char* kBaseImage = "Common/icon_label_base.png";

    static constexpr int kTweenSeconds = 2;

    ~IconLabelItem() override;
    static IconLabelItem* create(IconLabelTag tag, const char* baseImage);
    // The icon file of a kind; null for none.
    static const char* iconOf(IconLabelTag tag);

    virtual bool initWithFile(IconLabelTag tag, const char* baseImage);
    using VLSprite::initWithFile;
    void setIcon(const char* file);
    void setValue(int value);
    // The next value set is shown at once.
    void skipTween(bool skip);
    void onTweenNumberHandler(int number);
    vela::ui::Label* label() const { return text; }

    void onEnter() override;
    void onExit() override;

private:
    // Undoes a blink cut short.
    void resetLabelColor();

    vela::ui::Label* text = nullptr;
    BaseTweenNumericIndicatorDelegate* tween = nullptr;
};
