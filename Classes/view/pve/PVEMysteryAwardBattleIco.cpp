/*
 * Draws the battle's icon with two copies of the count-down text, a black one slightly offset
 * behind a white one, and passes taps on to the map. The time left is asked from PVEProxy once a
 * second while the icon is on screen, and no time is kept here. Touches arrive through a relay on
 * the picture, which also grows while it is pressed.
 */
#include "view/pve/PVEMysteryAwardBattleIco.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "model/proxy/PVEProxy.h"
#include "view/pve/PVEView.h"

#include <algorithm>
#include <cstdio>

using namespace vela;

namespace {

constexpr int kTimeFontSize = 20;
const VLPoint kShadowPosition(2, -48);
const VLPoint kTimePosition(0, -46);
constexpr float kPressedScale = 1.1f;
constexpr int kLastHour = 3600;
const char* const kTimerKey = "mysteryTime";

ui::Label* timeLabel(vlColor3B colour, VLPoint at)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(kTimeFontSize);
    label->setText("00:00");
    label->setColor(colour);
    label->setPosition(at);
    return label;
}

}  // namespace

bool PVEMysteryAwardBattleIco::init(PVEView* view)
{
    if (!TouchGroup::init()) {
        return false;
    }
    map = view;
    image = ui::ImageView::create();
    image->loadTexture(kPicture);
    shadow = timeLabel(vlc3(0, 0, 0), kShadowPosition);
    leftTime = timeLabel(vlc3(255, 255, 255), kTimePosition);
    // The shadow goes in first so that the white text is drawn over it.
    image->addChild(shadow);
    image->addChild(leftTime);
    // The picture fills the icon's box, its lower left at the icon's origin.
    const VLSize size = image->getSize();
    image->setPosition(VLPoint(size.width / 2, size.height / 2));
    addWidget(image);
    setContentSize(size);
    image->setTouchEnabled(true);
    TouchRelay::listen(image, this, [this](VLObject*, ui::TouchEventType type) { onTouch(type); });
    setTouchPriority(kTouchPriority);
    return true;
}

void PVEMysteryAwardBattleIco::onEnter()
{
    BaseView::onEnter();
    // The first scheduled call comes only after a second, so the text is brought up to date at
    // once.
    onTimer();
    schedule([this](float) { onTimer(); }, 1, kTimerKey);
}

void PVEMysteryAwardBattleIco::onExit()
{
    unschedule(kTimerKey);
    BaseView::onExit();
}

// The count-down shows only within its last hour; the icon stays after it.
void PVEMysteryAwardBattleIco::onTimer()
{
    const int left = PVEProxy::getInstance()->mysteryAwardBattleLeftSecond();
    // Both bounds are exclusive: 3599 seconds show as 59:59, while 3600 and 0 hide the text.
    // Minutes therefore stay within two digits.
    if (left > 0 && left < kLastHour) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2d:%.2d", left / 60, left % 60);
        setLeftTime(text);
    } else {
        shadow->setVisible(false);
        leftTime->setVisible(false);
    }
}

void PVEMysteryAwardBattleIco::setLeftTime(const std::string& text)
{
    shadow->setText(text);
    leftTime->setText(text);
    shadow->setVisible(true);
    leftTime->setVisible(true);
}

void PVEMysteryAwardBattleIco::onTouch(ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_BEGAN) {
        image->setScale(kPressedScale);
        return;
    }
    // Every event after the press restores the size, a cancelled touch included, so the icon
    // cannot stay enlarged.
    image->setScale(1);
    // Only a release on an icon that is still attached, with a map to tell, opens the section.
    if (type == ui::TOUCH_EVENT_ENDED && getParent() && map) {
        map->openMysteryAwardSection();
    }
}
