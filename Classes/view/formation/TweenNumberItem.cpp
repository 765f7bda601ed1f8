/*
 * Draws an integer in a label and leaves the counting to a tween: setValue hands over the target,
 * and the tween's callback writes the number to show into the label. The listener is added in
 * onEnter and removed in onExit, after the colour is reset.
 */
#include "view/formation/TweenNumberItem.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseTweenNumericIndicatorDelegate.h"

#include <string>

using namespace vela;

namespace {
constexpr int kTweenSeconds = 1;
}

TweenNumberItem::~TweenNumberItem()
{
    // Null when the base init failed, as the tween is made after it. The listener goes before the
    // release, since its callback captures this item and another holder could keep the tween
    // alive.
    if (tween) {
        tween->removeEventListener();
        tween->release();
    }
}

bool TweenNumberItem::init(int fontSize)
{
    if (!Widget::init()) {
        return false;
    }
    number = ui::Label::create();
    number->setFontSize(fontSize);
    number->setAnchorPoint(VLPoint(0, 0.5f));
    number->setPosition(VLPoint(0, getSize().height * 0.5f));
    addChild(number);
    tween = new BaseTweenNumericIndicatorDelegate(
        this, [this](int number) { onTweenNumberHandler(number); }, kTweenSeconds, number);
    return true;
}

void TweenNumberItem::onEnter()
{
    Widget::onEnter();
    tween->addEventListener(
        this, [this](int number) { onTweenNumberHandler(number); }, kTweenSeconds, number);
}

void TweenNumberItem::onExit()
{
    resetLabelColor();
    tween->removeEventListener();
    Widget::onExit();
}

void TweenNumberItem::setValue(int value)
{
    tween->setNumber(value);
}

int TweenNumberItem::getValue() const
{
    return tween->getCurrentNumber();
}

void TweenNumberItem::onTweenNumberHandler(int shown)
{
    number->setText(std::to_string(shown));
}

void TweenNumberItem::resetLabelColor()
{
    number->setColor(vlc3(255, 255, 255));
}

float TweenNumberItem::getLabelWidth() const
{
    return number->getContentSize().width;
}
