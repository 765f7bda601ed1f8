/*
 * Shows an invitation for a limited time and passes the player's answer on to the PVP proxy. A tap
 * on either button goes through answer, while a countdown that runs out goes directly to
 * slideAway, so the proxy hears nothing of a timeout. Both ways end in slideAway, which stops the
 * clock, disables the buttons and closes the view after the slide.
 */
#include "view/pvp/MatchPlayerIngView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/CColorLabelGroup.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "common/GameFonts.h"
#include "model/proxy/PVPProxy.h"
#include "platform/VLCommon.h"

#include <cstdlib>

using namespace vela;

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kRise = 180;
// The fall is 10 longer than the rise: a banner placed at y = 0 enters from -180, rests at 0 and
// leaves to -190.
constexpr float kFall = 190;
constexpr int kFontSize = 20;

ui::Label* label(ui::Widget* parent, const char* name, VLPoint at)
{
    ui::Label* text = ui::Label::create();
    text->setName(name);
    text->setFontName(GameFonts::kLayoutFontGbk);
    text->setFontSize(kFontSize);
    text->setPosition(at);
    parent->addChild(text);
    return text;
}

// The texture is a common stem for two files: "ui/common/button/113_45r" loads
// "113_45r_normal.png" and "113_45r_press.png" from that folder. The content is a picture of the
// wording, set a little left of the centre.
ui::Button* button(ui::Widget* parent, const char* name, const std::string& texture, const char* content, VLPoint at)
{
    ui::Button* made = ui::Button::create();
    made->setName(name);
    made->loadTextures((texture + "_normal.png").c_str(), (texture + "_press.png").c_str(), "");
    if (ui::ImageView* text = ui::ImageView::create()) {
        text->loadTexture(content);
        text->setPosition(VLPoint(-13, 0));
        made->addChild(text);
    }
    made->setPosition(at);
    made->setTouchEnabled(true);
    parent->addChild(made);
    return made;
}

}  // namespace

bool MatchPlayerIngView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    setTouchEnabled(true);
    ui::Widget* panel = ui::Widget::create();
    ui::ImageView* background = ui::ImageView::create();
    VL_RETURN_FALSE_IF(!panel || !background, "MatchPlayerIngView: no panel");
    background->loadTexture("ui/common/image/invite_view_bg.png");
    panel->addChild(background);
    second = label(panel, "Label_text_2", VLPoint(-95, -10));
    second->setColor(vlc3(254, 245, 0));
    first = label(panel, "Label_text_1", VLPoint(0, 60));
    inviterLine = CColorLabelGroup::create("");
    VL_RETURN_FALSE_IF(!inviterLine, "MatchPlayerIngView: no inviter line");
    inviterLine->setName("Label_inviter");
    inviterLine->setDefSize(kFontSize);
    inviterLine->setPosition(VLPoint(-160, 23));
    panel->addChild(inviterLine);
    refuseButton = button(panel, "button_refuse", "ui/common/button/113_45r", "ui/common/text_img/refuse_red.png",
                          VLPoint(-75, -55));
    acceptButton = button(panel, "button_accept", "ui/common/button/113_45g", "ui/common/text_img/receive_green.png",
                          VLPoint(75, -55));
    // The label is a child of the refuse button and moves with it. Its anchor is the middle of its
    // left edge, so the digits keep their left side when 10 becomes 9.
    countdown = label(refuseButton, "Label_time_num", VLPoint(20, 0));
    countdown->setAnchorPoint(VLPoint(0, 0.5f));
    countdown->setFontSize(25);
    countdown->setText(std::to_string(kCountdownSeconds));
    TouchRelay::listen(refuseButton, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchCancelHandler(sender, type);
    });
    TouchRelay::listen(acceptButton, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchConfirmHandler(sender, type);
    });
    addWidget(panel);
    return true;
}

void MatchPlayerIngView::onEnter()
{
    BaseView::onEnter();
    // The first tick comes after a full second, so the starting number stays up that long.
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "updateTime");
    // The resting place is whatever position the view has on entering. It is dropped by kRise
    // first and then moved back by the same amount.
    setPositionY(getPositionY() - kRise);
    runAction(VLMoveBy::create(kSlideSeconds, VLPoint(0, kRise)));
}

void MatchPlayerIngView::onExit()
{
    unscheduleAllSelectors();
    BaseView::onExit();
}

void MatchPlayerIngView::setText(const std::string& inviter, const std::string& prompt, const std::string& power,
                                 const std::string& id)
{
    charId = id;
    // The old runs are removed before parsing, so a second call replaces the inviter's line
    // instead of adding to it.
    inviterLine->removeTextNode();
    inviterLine->parseStringIntoGroups(inviter.c_str());
    first->setText(prompt);
    second->setText(power);
}

void MatchPlayerIngView::updateTime(float)
{
    // The label's text is itself the counter; there is no separate field. From 10, the tenth tick
    // writes 0 and starts the slide, so anything else written into this label would change the
    // time left.
    const int left = std::atoi(countdown->getStringValue()) - 1;
    countdown->setText(std::to_string(left));
    if (left <= 0) {
        slideAway();
    }
}

void MatchPlayerIngView::onTouchConfirmHandler(VLObject*, ui::TouchEventType type)
{
    // Only a touch that ends on the button counts; one that is cancelled by sliding off answers
    // nothing.
    if (type == ui::TOUCH_EVENT_ENDED) {
        answer(true);
    }
}

void MatchPlayerIngView::onTouchCancelHandler(VLObject*, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED) {
        answer(false);
    }
}

void MatchPlayerIngView::answer(bool accepted)
{
    // Holds the view through the proxy's call, which receives the view itself, so that slideAway
    // still has a live object to work on.
    VLKeepAlive alive(this);
    PVPProxy::getInstance()->onAcceptOrRefuseInvatation(this, accepted ? CONFIRM_BOX_CONFIRM : CONFIRM_BOX_CANCEL,
                                                        charId.c_str());
    slideAway();
}

void MatchPlayerIngView::slideAway()
{
    // Answered or timed out: once, and no button answers again on the way out.
    unschedule("updateTime");
    refuseButton->setTouchEnabled(false);
    acceptButton->setTouchEnabled(false);
    // The move is relative to the present position, and closing waits for its end. The null
    // pointer ends the variable argument list of the sequence.
    runAction(VLSequence::create(VLMoveBy::create(kSlideSeconds, VLPoint(0, -kFall)), VLCallFunc::create([this] {
                                     VLKeepAlive alive(this);  // the call may take the last reference
                                     close();
                                 }),
                                 nullptr));
}
