#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

class BaseTweenNumericIndicatorDelegate;
namespace vela::ui {
class Label;
}

// A number that counts towards each new value over a second and blinks green
// going up and red going down; the first value shows at once. It listens to
// its tween only while on the scene, and owns it. Main thread only.
class TweenNumberItem : public vela::ui::Widget {
public:
    static TweenNumberItem* create(int fontSize) { return vela::vlCreate<TweenNumberItem>(fontSize); }
    ~TweenNumberItem() override;
    using Widget::init;
    virtual bool init(int fontSize);
    void onEnter() override;
    void onExit() override;

    void setValue(int value);
    // The value set last, not the one shown.
    int getValue() const;
    void onTweenNumberHandler(int number);
    // A blink cut short leaves the number white.
    void resetLabelColor();
    float getLabelWidth() const;
    vela::ui::Label* numberLabel() const { return number; }

private:
    vela::ui::Label* number = nullptr;
    BaseTweenNumericIndicatorDelegate* tween = nullptr;  // owned
};
