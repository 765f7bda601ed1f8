/*
 * Shows the two text lines and countdown of a sent invitation, and ends the wait by running out or
 * by an acceptance. The remaining seconds live in the countdown label itself: setText puts the
 * start value there, and updateTime reads it back and rewrites it once a second between onEnter
 * and onExit. So setText has to supply a number before the first tick.
 */
#include "view/pvp/MatchPlayerSelfIngView.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "model/PvpNotices.h"
#include "pb/match.pb.h"
#include "tips/TipsManager.h"
#include "view/pvp/PvpViewNotices.h"

#include <climits>
#include <cstdlib>

using namespace vela;
using extension::VLScale9Sprite;

namespace {

ui::Label* label(ui::Widget* parent, const char* name, int fontSize, float y)
{
    ui::Label* text = ui::Label::create();
    text->setName(name);
    text->setFontSize(fontSize);
    text->setPosition(VLPoint(0, y));
    parent->addChild(text);
    return text;
}

}  // namespace

bool MatchPlayerSelfIngView::init()
{
    if (!BaseTouchLayer::init(0)) {
        return false;
    }
    ui::TouchGroup* group = ui::TouchGroup::create();
    ui::Widget* panel = ui::Widget::create();
    VLScale9Sprite* frame = VLScale9Sprite::create("Common/base.png", VLRect(0, 0, 351, 123), VLRect(30, 30, 291, 63));
    VL_RETURN_FALSE_IF(!group || !panel || !frame, "MatchPlayerSelfIngView: no panel");
    // The insets leave borders of 30 around the 351 by 123 picture (30 + 291 + 30 and 30 + 63 +
    // 30), so stretching to 583 by 277 keeps the corners undistorted.
    frame->setContentSize(VLSize(583, 277));
    panel->addNode(frame);
    first = label(panel, "Label_text_1", 25, 60);
    second = label(panel, "Label_text_2", 25, 0);
    countdown = label(panel, "Label_time_num", 35, -80);
    group->addWidget(panel);
    addChild(group);
    return true;
}

void MatchPlayerSelfIngView::onEnter()
{
    BaseTouchLayer::onEnter();
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "updateTime");
    // Modal while it counts.
    setTouchPriority(INT_MIN);
    setTouchEnabled(true);
}

void MatchPlayerSelfIngView::onExit()
{
    unschedule("updateTime");
    setTouchEnabled(false);
    BaseTouchLayer::onExit();
}

void MatchPlayerSelfIngView::setText(const std::string& firstText, const std::string& secondText,
                                     const std::string& countdownText)
{
    first->setText(firstText);
    second->setText(secondText);
    countdown->setText(countdownText);
}

std::string MatchPlayerSelfIngView::countdownText() const
{
    return countdown->getStringValue();
}

std::string MatchPlayerSelfIngView::firstText() const
{
    return first->getStringValue();
}

std::string MatchPlayerSelfIngView::secondText() const
{
    return second->getStringValue();
}

void MatchPlayerSelfIngView::updateTime(float)
{
    // Started at "10", the first tick writes 9 and the tenth writes 0, the one value that goes on
    // to the failure below.
    const int left = std::atoi(countdown->getStringValue()) - 1;
    countdown->setText(std::to_string(left));
    if (left != 0) {
        return;
    }
    unschedule("updateTime");
    TipsManager::showAlertBox(LanguageManager::translate("PVP_FIGHT_NOBODY_RECEIVE"), nullptr, nullptr,
                              "ui/common/text_img/text_confirm.png", true, "ui/common/text_img/text_cancel.png",
                              nullptr);
    // The second notice makes the find-opponent view remove and release this panel, which may drop
    // the last reference while this method still runs.
    VLKeepAlive alive(this);
    PvpNotices::kOnMatchFailed.post();
    PvpViewNotices::kRemoveMatchPlayerView.post();
}

void MatchPlayerSelfIngView::onReceiveAcceptInvatation(const pb::MatchPlayerDef& opponent)
{
    // With the countdown blank, the two lines move from 60 and 0 to 40 and -40, evenly about the
    // centre.
    first->setPositionY(40);
    first->setText(LanguageManager::translate("PVP_FIGHT_INVATED_SUCCESS"));
    second->setPositionY(-40);
    second->setText(LanguageManager::translate("PVP_FIGHTING_ACCEPTED", opponent.player().charname().c_str()));
    countdown->setText("");
    // A further tick would read the empty text as 0 and write -1 over it.
    unschedule("updateTime");
}
