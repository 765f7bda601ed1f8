/*
 * Shows a message box that pops up, passes the player's choice to a callback and closes itself.
 * init builds the panel and the confirm button; show or showWithSimpleMode then sets the text, the
 * owner and the answer callback, and must run before addExitEvent or addTakenAwayEvent, which bind
 * to that owner. Button touches end in onTouchButtonHandler, and notices that take the box away
 * end in onHideView; the shared answered flag lets only the first of them report. The owner stays
 * retained until the box exits or is cleaned up.
 */
#include "tips/AlertBox.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "manager/ManagerNotices.h"
#include "manager/ViewManager.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

using namespace vela;

AlertBox* AlertBox::create()
{
    return vlCreate<AlertBox>();
}

AlertBox::~AlertBox()
{
    vlReleaseNull(owner);
}

ui::Button* AlertBox::makeButton(int tag, const char* normal, const char* pressed, AlertBox* listener)
{
    ui::Button* button = ui::Button::create();
    button->setTouchEnabled(true);
    // The tag doubles as the answer: the touch handler casts it back to a ConfirmBoxResultType.
    button->setTag(tag);
    button->setTitleFontSize(32);
    button->loadTextures(normal, pressed, "");
    TouchRelay::listen(button, listener, [listener](VLObject* sender, ui::TouchEventType type) {
        listener->onTouchButtonHandler(sender, type);
    });
    return button;
}

bool AlertBox::init()
{
    // An alpha of 136 out of 255 dims what lies behind the box by about 53 percent.
    VL_RETURN_FALSE_IF(!VLLayerColor::init() || !initWithColor(vlc4(0, 0, 0, 136)), "the alert box's layer failed");
    setTouchMode(kVLTouchesOneByOne);
    setTouchPriority(kBoxPriority);
    setTouchEnabled(true);
    if (!loadLayout(kLayout, kWidgetPriority) || !bind(textArea, "TextArea") || !bind(close, "button_close")) {
        return false;
    }
    panel = layoutRoot();
    group = layoutGroup();
    group->setContentSize(panel->getSize());
    confirm = makeButton(CONFIRM_BOX_CONFIRM, "ui/common/button/green_normal_btn.png",
                         "ui/common/button/green_down_btn.png", this);
    group->addWidget(confirm);
    close->setTag(CONFIRM_BOX_CLOSE);
    TouchRelay::listen(close, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchButtonHandler(sender, type);
    });
    ViewManager::instance()->centerChild(this, group);
    // Keeps the box invisible until onEnter runs the pop-up animation.
    group->setScale(0);
    return true;
}

float AlertBox::middle() const
{
    return panel->getSize().width * 0.5f;
}

void AlertBox::setAnswer(const char* text, VLObject* answerOwner, ConfirmBoxAnswer function, const char* confirmImage)
{
    textArea->setText(text ? text : "");
    // The box holds its own reference, so the owner stays alive while an answer is pending;
    // onExit, cleanup or the destructor gives it up.
    vlSetRetained(owner, answerOwner);
    answer = ViewCallback<void(ConfirmBoxResultType)>(answerOwner, std::move(function));
    // With no image, or one that cannot be loaded, the button simply stays without a caption.
    if (VLSprite* caption = confirmImage ? VLSprite::create(confirmImage) : nullptr) {
        confirm->addNode(caption);
    }
}

void AlertBox::removeCancelButton()
{
    // The field stays set, so a later show with two buttons puts the same button back instead of
    // building another.
    if (cancel && cancel->getParent()) {
        cancel->removeFromParent();
    }
}

void AlertBox::show(const char* text, VLObject* answerOwner, ConfirmBoxAnswer function, const char* confirmImage,
                    bool twoButtons, const char* cancelImage)
{
    setAnswer(text, answerOwner, std::move(function), confirmImage);
    if (!twoButtons) {
        removeCancelButton();
        confirm->setPosition(VLPoint(middle(), kButtonY));
        return;
    }
    if (!cancel) {
        cancel = makeButton(CONFIRM_BOX_CANCEL, "ui/common/button/red_normal_btn.png",
                            "ui/common/button/red_down_btn.png", this);
        if (VLSprite* caption = cancelImage ? VLSprite::create(cancelImage) : nullptr) {
            cancel->addNode(caption);
        }
    }
    // On a panel 600 wide, an offset of 120 would put cancel at x = 180 and confirm at x = 420,
    // evenly around the middle at 300.
    cancel->setPosition(VLPoint(middle() - kButtonOffset, kButtonY));
    if (!cancel->getParent()) {
        group->addWidget(cancel);
    }
    confirm->setPosition(VLPoint(middle() + kButtonOffset, kButtonY));
}

// Leaves confirm as the only button. The close button is gone for good afterwards, so call this at
// most once per box.
void AlertBox::showWithSimpleMode(const char* text, VLObject* answerOwner, ConfirmBoxAnswer function,
                                  const char* confirmImage)
{
    // The panel was its only owner.
    close->removeFromParent();
    close = nullptr;
    setAnswer(text, answerOwner, std::move(function), confirmImage);
    removeCancelButton();
    confirm->setPosition(VLPoint(middle(), kButtonY));
}

void AlertBox::addExitEvent(std::function<void()> onExit)
{
    // Binds to the owner as it is now, so a call made before the owner is set would bind to null.
    exitAnswer = ViewCallback<void()>(owner, std::move(onExit));
}

void AlertBox::addTakenAwayEvent(std::function<void()> onTakenAway)
{
    takenAway = ViewCallback<void()>(owner, std::move(onTakenAway));
}

void AlertBox::exchangeButtonPosition()
{
    if (!cancel) {
        return;
    }
    // Swaps whatever the positions are now, so a second call undoes the first.
    const VLPoint left = cancel->getPosition();
    cancel->setPosition(confirm->getPosition());
    confirm->setPosition(left);
}

void AlertBox::switchButtonPosition()
{
    if (!cancel) {
        return;
    }
    // Sets fixed places, confirm on the left and cancel on the right, so repeated calls change
    // nothing more.
    confirm->setPosition(VLPoint(middle() - kButtonOffset, kButtonY));
    cancel->setPosition(VLPoint(middle() + kButtonOffset, kButtonY));
}

void AlertBox::onTouchButtonHandler(VLObject* sender, ui::TouchEventType type)
{
    if (type != ui::TOUCH_EVENT_ENDED || answered) {
        return;
    }
    // Set before the answer is sent, so a touch or a closing notice arriving during the callback
    // cannot report a second result.
    answered = true;
    // Any other widget of the box closes it without an answer.
    const int tag = static_cast<ui::Widget*>(sender)->getTag();
    // The range test relies on the confirm tag lying between the close and cancel tags.
    const bool isAnswer = tag >= CONFIRM_BOX_CLOSE && tag <= CONFIRM_BOX_CANCEL;
    // The answer may release the last other reference to the box.
    VLKeepAlive alive(this);
    if (isAnswer) {
        answer.send(this, static_cast<ConfirmBoxResultType>(tag));
    }
    // The qualifier is needed because close is the name of the close button in this class.
    BaseView::close();
}

void AlertBox::setDepth(const ViewDepth& depth)
{
    setTouchPriority(depth.touchPriority);
    group->setTouchPriority(depth.widgetPriority());
    // Without a parent there is no order to change; the touch priorities are set either way.
    if (getParent()) {
        getParent()->reorderChild(this, depth.zOrder);
    }
}

bool AlertBox::vlTouchBegan(VLTouch*, VLEvent*)
{
    // Touches during the pop-up are ignored. A dismissal neither sets answered nor closes the box
    // here, so the buttons keep working and a further touch sends it again.
    if (poppedUp && !answered) {
        answer.send(this, CONFIRM_BOX_DISMISS);
    }
    return true;
}

void AlertBox::onEnter()
{
    BaseView::onEnter();
    observe(ManagerNotices::kCloseAlertBox, [this] { onHideView(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { onHideView(); });
    // Reset on each entry, so the animation starts from nothing: 0.2 s up to 1.2, then 0.1 s back
    // to 1.0, and only then does the box count as popped up.
    group->setScale(0);
    group->runAction(VLSequence::create(VLScaleTo::create(0.2f, 1.2f), VLScaleTo::create(0.1f, 1.0f),
                                        VLCallFunc::create([this] { onActionCompleted(); }), nullptr));
}

void AlertBox::onExit()
{
    BaseView::onExit();
    VLObject* held = owner;
    // The field is cleared first, so a cleanup or destructor reached from the exit callback cannot
    // release the owner again. The local reference keeps the owner alive until that callback has
    // returned.
    owner = nullptr;
    exitAnswer.send(this);
    vlReleaseNull(held);
}

void AlertBox::onHideView()
{
    // The taken-away answer may release the last other reference to the box.
    VLKeepAlive alive(this);
    // Told while the box still holds the owner; a touch still on a button answers nothing after it.
    if (!answered) {
        // A box that was already answered skips this and only closes, so its owner never hears
        // both an answer and a taking away.
        answered = true;
        takenAway.send(this);
    }
    BaseView::close();
}

void AlertBox::cleanup()
{
    // A box that never entered the scene still lets go of the owner (which may be its parent).
    vlReleaseNull(owner);
    BaseView::cleanup();
}

void AlertBox::onActionCompleted()
{
    poppedUp = true;
}
