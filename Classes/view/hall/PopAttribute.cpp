/*
 * Lines of gains move through two retained arrays: popItem appends to waiting, addItem moves the
 * head of waiting into showing and starts its animation, and onEffect2Complete drops the line
 * after its fade. update drives this frame by frame, from the first queued line until both arrays
 * are empty. When isHeldBack finds a message, takeBackShown returns the lines out to waiting.
 * isHeldBack searches the children of the layer's parent, so the layer must be on its scene before
 * lines are queued.
 */
#include "view/hall/PopAttribute.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseView.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"

#include <cstdio>

using namespace vela;

namespace {

// A line enters at y 200 and settles at 245, which is kPopY + kPush: every later line pushes the
// earlier ones up by the same 45, so these three values belong together.
constexpr float kPopY = 200;
constexpr float kRestY = 245;
constexpr float kPush = 45;
constexpr float kRise = 250;

}  // namespace

PopAttributeItem* PopAttributeItem::create(const std::string& icon, int amount)
{
    auto* item = new PopAttributeItem();
    return vlAutoreleasedIfInit(item, item->init(icon, amount));
}

bool PopAttributeItem::init(const std::string& icon, int amount)
{
    if (!ui::Widget::init()) {
        return false;
    }
    ui::ImageView* box = ui::ImageView::create();
    box->setAnchorPoint(VLPoint(0, 0.5f));
    ui::ImageView* iconView = ui::ImageView::create();
    iconView->loadTexture(icon.c_str(), ui::UI_TEX_TYPE_LOCAL);
    iconView->setAnchorPoint(VLPoint(0, 0.5f));
    ui::LabelAtlas* digits = ui::LabelAtlas::create();
    // The longest int, -2147483648, takes 11 characters and a terminator, so 16 bytes hold any
    // amount.
    char text[16];
    std::snprintf(text, sizeof text, "%d", amount);
    digits->setProperty(text, kDigits, 22, 32, "0");
    digits->setAnchorPoint(VLPoint(0, 0.5f));
    const float iconWidth = iconView->getSize().width;
    digits->setPosition(VLPoint(iconWidth, 0));
    box->addChild(iconView);
    box->addChild(digits);
    // Both parts hang from their left edges, so moving the box left by half the joint width
    // centres it: an icon 60 wide with digits 44 wide gives x = -52.
    box->setPosition(VLPoint(-(iconWidth + digits->getSize().width) / 2, 0));
    addChild(box);
    return true;
}

PopAttribute* PopAttribute::create()
{
    return vlCreate<PopAttribute>();
}

PopAttribute::~PopAttribute()
{
    if (showing) {
        showing->release();
    }
    if (waiting) {
        waiting->release();
    }
}

bool PopAttribute::init()
{
    if (!ui::TouchGroup::init()) {
        return false;
    }
    showing = VLArray::create();
    showing->retain();
    waiting = VLArray::create();
    waiting->retain();
    ui::TouchGroup* group = ui::TouchGroup::create();
    container = ui::Widget::create();
    group->addWidget(container);
    addChild(group);
    return true;
}

const char* PopAttribute::iconOf(int kind)
{
    static const char* const kIcons[] = {
        "ui/common/text_img/fighting_power_add.png",
        nullptr,
        "ui/pop_attribute/attack.png",
        "ui/pop_attribute/defence.png",
        "ui/pop_attribute/conscribe.png",
        "ui/pop_attribute/walkspeed.png",
        "ui/pop_attribute/crit.png",
        "ui/pop_attribute/anticrit.png",
        "ui/pop_attribute/evade.png",
        "ui/pop_attribute/hit.png",
    };
    // The table begins at kind -1, hence the shift by one: -1 reads entry 0, 1 reads entry 2
    // (attack) and 8 reads entry 9, the last. Kind 0 is in range, but its entry is null.
    return kind >= -1 && kind <= 8 ? kIcons[kind + 1] : nullptr;
}

void PopAttribute::popAttributeTxt(const std::vector<int>& kinds, const std::vector<int>& amounts)
{
    if (kinds.empty() || kinds.size() != amounts.size()) {
        return;
    }
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The null test has to come before popItem, whose std::string parameter cannot be built
        // from a null pointer.
        if (const char* icon = iconOf(kinds[i])) {
            popItem(icon, amounts[i]);
        }
    }
}

void PopAttribute::popItem(const std::string& icon, int amount)
{
    if (amount < 1) {
        return;
    }
    PopAttributeItem* line = PopAttributeItem::create(icon, amount);
    if (!line) {
        return;
    }
    waiting->addObject(line);
    // Only a line that finds both lists empty starts the run; later ones wait for update. If a
    // message stands, the line stays in waiting and the update scheduled here brings it out
    // afterwards.
    if (showing->count() == 0 && waiting->count() == 1) {
        if (!isHeldBack()) {
            addItem();
        }
        scheduleUpdate();
    }
}

bool PopAttribute::isHeldBack()
{
    VLNode* scene = getParent();
    VLArray* views = scene ? scene->getChildren() : nullptr;
    if (!views) {
        return false;
    }
    for (unsigned int i = 0; i < views->count(); ++i) {
        auto* node = static_cast<VLNode*>(views->objectAtIndex(i));
        const auto* view = dynamic_cast<const NamedView*>(node);
        // A sibling that is not a NamedView counts as depth 0. Both limits are exclusive, so a
        // view exactly at kPopup or kTips does not hold the lines back.
        const int depth = view ? view->viewDepth().zOrder : 0;
        if (node->isVisible() && depth > ViewDepths::kPopup.zOrder && depth < ViewDepths::kTips.zOrder) {
            return true;
        }
    }
    return false;
}

void PopAttribute::takeBackShown()
{
    // Going from the last line to the first while inserting at the head keeps the order: showing
    // A, B and waiting C becomes B, C and then A, B, C.
    for (unsigned int i = showing->count(); i > 0; --i) {
        auto* line = static_cast<VLNode*>(showing->objectAtIndex(i - 1));
        VLKeepAlive alive(line);
        // Stopping the actions also cancels the completion callbacks, which would otherwise act on
        // a line that is back in the queue.
        line->stopAllActions();
        line->removeFromParent();
        waiting->insertObject(line, 0);
    }
    showing->removeAllObjects();
}

void PopAttribute::addItem()
{
    if (waiting->count() == 0) {
        return;
    }
    vlForEachStillListed(showing, [](VLObject* shown) {
        static_cast<VLNode*>(shown)->runAction(VLMoveBy::create(0.2f, VLPoint(0, kPush)));
    });
    auto* line = static_cast<VLNode*>(waiting->objectAtIndex(0));
    // The line leaves waiting before showing holds it, so it is kept alive across the gap.
    VLKeepAlive alive(line);
    waiting->removeObjectAtIndex(0);
    showing->addObject(line);
    const float middle = VLDirector::sharedDirector()->getVisibleSize().width / 2;
    line->setPosition(VLPoint(middle, kPopY));
    container->addChild(line);
    line->setScaleX(3);
    line->setScaleY(0.5f);
    line->runAction(VLSpawn::create(VLMoveTo::create(0.2f, VLPoint(middle, kRestY)), VLScaleTo::create(0.2f, 1),
                                    VLCallFunc::create([this, line] { onEffect1Complete(line); }), nullptr));
}

void PopAttribute::onEffect1Complete(VLNode* line)
{
    if (!line) {
        return;
    }
    line->runAction(VLSequence::create(VLMoveBy::create(1, VLPoint(0, kRise)), VLFadeOut::create(1),
                                       VLCallFunc::create([this, line] { onEffect2Complete(line); }), nullptr));
}

void PopAttribute::onEffect2Complete(VLNode* line)
{
    if (!line) {
        return;
    }
    VLKeepAlive alive(this, line);
    if (line->getParent()) {
        line->removeFromParent();
    }
    showing->removeObject(line);
}

void PopAttribute::update(float)
{
    if (isHeldBack()) {
        takeBackShown();
        frameCounter = 0;
        return;
    }
    if (showing->count() == 0 && waiting->count() > 0) {
        addItem();  // the first line after a hold, at once
        return;
    }
    // Nothing is out and nothing waits. The counter is reset before removeFromParent because that
    // call may drop the last reference to the layer.
    if (showing->count() == 0) {
        unscheduleUpdate();
        frameCounter = 0;
        if (getParent()) {
            removeFromParent();
        }
        return;
    }
    if (++frameCounter >= 2) {
        frameCounter = 0;
        addItem();
    }
}
