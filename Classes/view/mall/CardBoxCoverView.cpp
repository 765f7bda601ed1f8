/*
 * Draws a two-part lid inside a stencil mask, so the parts are cut off at the mask's edge as they
 * slide apart. A tap on the view button, or the owner's openCover(), flips the opened state at
 * once and starts both slides; the button's word follows when they end. The widgets live in a
 * touch group of their own, whose priority is derived from the box's. Setters use the widgets
 * directly, so init() must have succeeded before they are called.
 */
#include "view/mall/CardBoxCoverView.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseRemindFlagDelegate.h"
#include "manager/EffectManager.h"
#include "model/GuideKeyword.h"
#include "model/proxy/ModelReactions.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/ImageTextUtils.h"
#include "utils/TextFormat.h"

#include <climits>

using namespace vela;

namespace {
constexpr const char* kCoverLayout = "ui/draw_card_cover.json";
constexpr const char* kCoverMask = "ui/card_shop_panel/mask.png";
constexpr const char* kViewText = "view.png";
constexpr const char* kReturnText = "return.png";
constexpr float kRemindInset = 24;
}  // namespace

// Defined here because the unique_ptr member needs the complete BaseRemindFlagDelegate, which the
// header merely declares.
CardBoxCoverView::CardBoxCoverView() = default;
CardBoxCoverView::~CardBoxCoverView() = default;

bool CardBoxCoverView::init()
{
    if (!VLClippingNode::init()) {
        return false;
    }
    ImageTextUtils::loadImageTextConfig();
    opened = false;
    ui::Widget* root = layout.load("CardBoxCoverView", kCoverLayout) ? layout.root() : nullptr;
    top = layout.find<ui::Widget>("top_cover");
    bottom = layout.find<ui::Widget>("bottom_cover");
    activateLimitTips = layout.find<ui::Widget>("activate_limit_tips");
    title = top ? layout.findIn<ui::ImageView>(top, "title") : nullptr;
    description = top ? layout.findIn<ui::ImageView>(top, "description") : nullptr;
    picture = top ? layout.findIn<ui::ImageView>(top, "image") : nullptr;
    coverButton = top ? layout.findIn<ui::Button>(top, "button") : nullptr;
    remainText = bottom ? layout.findIn<ui::Label>(bottom, "text") : nullptr;
    VLSprite* mask = VLSprite::create(kCoverMask);
    // Top and bottom need no test of their own: if either is missing, the widgets searched within
    // it are null and init() fails here.
    if (!root || !activateLimitTips || !title || !description || !picture || !coverButton || !remainText || !mask ||
        !layout.onTap("button", [this] { onTouchCoverButtonHandler(); })) {
        return false;
    }
    switchButtonText();
    // The closed parts take the touches meant for the draw buttons they hide.
    top->setTouchEnabled(true);
    bottom->setTouchEnabled(true);
    group = ui::TouchGroup::create();
    group->addWidget(root);
    addChild(group);
    setAlphaThreshold(0);
    mask->setPosition(VLPoint(mask->getContentSize().width / 2, mask->getContentSize().height / 2));
    setStencil(mask);
    const VLSize size = coverButton->getSize();
    // The flag sits 24 in from the button's upper right corner, counted from its centre: a 160 by
    // 60 button gives (56, 6).
    remind = std::make_unique<BaseRemindFlagDelegate>(
        static_cast<ui::Widget*>(coverButton), VLPoint(size.width / 2 - kRemindInset, size.height / 2 - kRemindInset));
    activateButton(true);
    return true;
}

void CardBoxCoverView::setTouchPriority(int boxPriority)
{
    // A lower number is served first: -130 for the box becomes -131 here. INT_MIN is kept as it
    // is, since one less would overflow.
    group->setTouchPriority(boxPriority > INT_MIN ? boxPriority - 1 : boxPriority);
}

void CardBoxCoverView::setTitleImage(const char* file)
{
    title->loadTexture(file);
}

void CardBoxCoverView::setDescriptionImage(const char* file)
{
    description->loadTexture(file);
}

void CardBoxCoverView::setImage(const char* file)
{
    picture->loadTexture(file);
}

void CardBoxCoverView::setRemainTimesInfo(const std::string& text)
{
    remainText->setText(text);
}

void CardBoxCoverView::showFreeReminder(bool shown)
{
    remind->showRemindFlag(shown);
}

bool CardBoxCoverView::isReminderShown() const
{
    return remind && remind->isRemindFlagVisible();
}

void CardBoxCoverView::activateButton(bool active)
{
    EffectManager::enableComponent(coverButton, active, false, true);
    coverButton->setVisible(active);
    activateLimitTips->setVisible(!active);
}

void CardBoxCoverView::openCover(bool open)
{
    // The slides are relative moves, so repeating one would push the parts beyond their places.
    if (opened == open) {
        return;
    }
    opened = open;
    const float sign = open ? 1.0f : -1.0f;
    // Opening moves the top by +350 and the bottom by -60; closing reverses both signs. Each slide
    // ends by rebuilding the word from the state held at that moment.
    top->runAction(VLSequence::create(VLMoveBy::create(kSlideSeconds, VLPoint(0, sign * kTopSlide)),
                                      VLCallFunc::create([this] { switchButtonText(); }), nullptr));
    bottom->runAction(VLSequence::create(VLMoveBy::create(kSlideSeconds, VLPoint(0, -sign * kBottomSlide)),
                                         VLCallFunc::create([this] { switchButtonText(); }), nullptr));
}

void CardBoxCoverView::onTouchCoverButtonHandler()
{
    // Sent on the closing tap as well; tag 2 posts OPEN_DRAW_CARD_BOX_2.
    ModelReactions::current().checkMainLineGuideCondition("TOUCH_VIEW_DRAW_CARD_BOX_BUTTON", "");
    postGuideKeyword(TextFormat::formatOne("OPEN_DRAW_CARD_BOX_%d", getTag()).c_str());
    openCover(!opened);
}

// The button's word follows the cover: "return" while open, "view" while closed.
void CardBoxCoverView::switchButtonText()
{
    if (buttonText) {
        coverButton->removeNode(buttonText);
        buttonText = nullptr;
    }
    const VLSize size = coverButton->getSize();
    ImageTextUtils::addImageText(coverButton, opened ? kReturnText : kViewText, -size.width / 2, -size.height / 2);
    // The word just added is picked up as the last of the button's nodes and remembered, so that
    // the next switch can remove it before adding another.
    VLArray* nodes = coverButton->getNodes();
    buttonText = nodes && nodes->count() > 0 ? static_cast<VLNode*>(nodes->lastObject()) : nullptr;
}
