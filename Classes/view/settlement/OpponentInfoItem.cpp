/*
 * Builds an opponent's row from a frame, two labels and a friend button, then fills it through
 * separate setters. setId decides whether the button can be pressed and keeps the id that the
 * button's handler later sends. The handler runs through TouchRelay and relies on that stored id,
 * so setId has to come before a tap can do anything.
 */
#include "view/settlement/OpponentInfoItem.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/IMData.h"
#include "model/proxy/IMProxy.h"
#include "tips/TipsManager.h"

using namespace vela;

namespace {

constexpr int kOpponentFontSize = 22;

ui::Label* labelAt(const VLPoint& at, const vlColor3B& colour, ui::Widget* parent)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(kOpponentFontSize);
    label->setColor(colour);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

}  // namespace

bool OpponentInfoItem::init()
{
    if (!ImageView::init()) {
        return false;
    }
    loadTexture("ui/battle_settlement_view/opponent_info_base.png");
    ui::ImageView* frame = ui::ImageView::create();
    frame->loadTexture("ui/battle_settlement_view/head_cell.png");
    frame->setPosition(VLPoint(-104, -2));
    addChild(frame);
    avatar = ui::ImageView::create();
    // With the adaptation off, the avatar keeps its 60 x 60 size whatever the dimensions of the
    // picture setAvatar loads later.
    avatar->ignoreContentAdaptWithSize(false);
    avatar->setSize(VLSize(60, 60));
    frame->addChild(avatar);
    levelLabel = labelAt(VLPoint(0, 20), vlc3(165, 85, 36), this);
    nameLabel = labelAt(VLPoint(0, -20), vlc3(143, 134, 130), this);
    button = ui::Button::create();
    button->loadTextures("ui/battle_settlement_view/button_plus_normal.png",
                         "ui/battle_settlement_view/button_plus_pressed.png", "");
    button->setPosition(VLPoint(112, 0));
    button->setTouchEnabled(true);
    TouchRelay::listen(button, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchButtonHandler(sender, type);
    });
    addChild(button);
    return true;
}

// Runs the friend check at the time of the call; a second call evaluates it again and can enable a
// button that a sent request had disabled.
void OpponentInfoItem::setId(const std::string& id)
{
    charId = id;
    EffectManager::enableComponent(button, !IMData::getInstance()->isMyFriend(id), false, true);
}

void OpponentInfoItem::setName(const char* name)
{
    nameLabel->setText(name ? name : "");
}

void OpponentInfoItem::setLevel(int level)
{
    levelLabel->setText("LV." + std::to_string(level));
}

void OpponentInfoItem::setAvatar(const char* file)
{
    avatar->loadTexture(file);
}

void OpponentInfoItem::onTouchButtonHandler(VLObject*, ui::TouchEventType event)
{
    // Other touch events also arrive here; only a finished tap with an id set sends the request.
    if (event != ui::TOUCH_EVENT_ENDED || charId.empty()) {
        return;
    }
    IMProxy::getInstance()->sendAddFriendReq(charId);
    TipsManager::showAlert(LanguageManager::translate("FRIEND_REQUEST_IS_SEND"));
    EffectManager::enableComponent(button, false, false, true);
}
