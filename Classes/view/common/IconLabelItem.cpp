/*
 * Shows a number that a tween delegate drives: setValue hands the target to the tween, which calls
 * back with the numbers to write into the label. The callback is attached in init and on entering,
 * and detached on leaving, so no counting reaches the label off the scene. The setters use the
 * tween and the label, so they need a successful init first.
 */
#include "view/common/IconLabelItem.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseTweenNumericIndicatorDelegate.h"

#include <string>

using namespace vela;

IconLabelItem::~IconLabelItem()
{
    // The tween is null when init failed at the base image.
    if (tween) {
        // The scheduler may still hold the tween: it must not call back into this.
        tween->removeEventListener();
        tween->release();
    }
}

IconLabelItem* IconLabelItem::create(IconLabelTag tag, const char* baseImage)
{
    auto* item = new IconLabelItem();
    return vlAutoreleasedIfInit(item, item->initWithFile(tag, baseImage));
}

const char* IconLabelItem::iconOf(IconLabelTag tag)
{
    switch (tag) {
    case ICON_LABEL_GOLD:
        return "ui/common/ico/gold.png";
    case ICON_LABEL_MONEY:
        return "ui/common/ico/money.png";
    case ICON_LABEL_FIGHT_POWER:
        return "ui/common/ico/fight_power.png";
    case ICON_LABEL_PRESTIGE:
        return "ui/common/ico/prestige.png";
    case ICON_LABEL_NONE:
        // No default case, so a compiler can warn about a new tag without an icon; a value outside
        // the enum also ends in null.
        break;
    }
    return nullptr;
}

bool IconLabelItem::initWithFile(IconLabelTag tag, const char* baseImage)
{
    if (!VLSprite::initWithFile(baseImage)) {
        return false;
    }
    setTag(tag);
    if (const char* icon = iconOf(tag)) {
        setIcon(icon);
    }
    text = ui::Label::create();
    // Anchored at the middle of its left edge, so a longer number grows to the right and its start
    // stays at x 50.
    text->setAnchorPoint(VLPoint(0, 0.5f));
    text->setFontSize(24);
    text->setPosition(VLPoint(50, getContentSize().height / 2));
    addChild(text);
    // The listener is given here already, so a value set before the item enters a scene has a way
    // to the label.
    tween = new BaseTweenNumericIndicatorDelegate(
        this, [this](int number) { onTweenNumberHandler(number); }, kTweenSeconds, text);
    return true;
}

void IconLabelItem::setIcon(const char* file)
{
    // A missing icon leaves the number alone.
    VLSprite* icon = VLSprite::create(file);
    if (!icon) {
        return;
    }
    const VLSize size = icon->getContentSize();
    // Whatever the icon's size, its left edge lands at -26 and its bottom at -12, given the
    // default centre anchor. An icon of 52 x 40 has its centre at (0, 8).
    icon->setPosition(VLPoint(size.width / 2 - 26, size.height / 2 - 12));
    addChild(icon);
}

void IconLabelItem::setValue(int value)
{
    tween->setNumber(value);
}

void IconLabelItem::skipTween(bool skip)
{
    tween->skipTween(skip);
}

void IconLabelItem::onTweenNumberHandler(int number)
{
    text->setText(std::to_string(number));
}

void IconLabelItem::onEnter()
{
    VLSprite::onEnter();
    // Attaches again what onExit removed; without it, an item put back on a scene would stop
    // showing new values.
    tween->addEventListener(
        this, [this](int number) { onTweenNumberHandler(number); }, kTweenSeconds, text);
}

void IconLabelItem::onExit()
{
    resetLabelColor();
    tween->removeEventListener();
    VLSprite::onExit();
}

void IconLabelItem::resetLabelColor()
{
    // The actions are stopped first, as a blink still running would tint the label again after the
    // white is set.
    text->stopAllActions();
    text->setColor(vlWHITE);
}
