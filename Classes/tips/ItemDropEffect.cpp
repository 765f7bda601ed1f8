/*
 * Plays rewards as falling icons and rising captions. The drop methods only queue DropItem and
 * FadeText objects in retained arrays; playEffect puts the icons on the layer and starts their
 * jumps. Each landing counts remainingLandings down, and at zero a half-second timer leads to
 * playPickUpEffect, which sends the icons to their corners, runs the captions and schedules the
 * close. Icons must be queued before playEffect, because those added later are neither counted nor
 * started.
 */
#include "tips/ItemDropEffect.h"

#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "label_nodes/VLLabelTTF.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ViewManager.h"
#include "platform/VLCommon.h"
#include "support/VLEngineRandom.h"
#include "utils/MathUtils.h"

#include <algorithm>
#include <string>

using namespace vela;

namespace {

constexpr int kMaxIcons = 10;
// Seconds between the starts of two captions. One caption lasts 0.2 + 1 = 1.2 s, so with a gap of
// 0.4 s up to three are in view at once.
constexpr float kCaptionGap = 0.4f;
constexpr float kCaptionFadeIn = 0.2f;
constexpr float kCaptionRise = 1;
const vlColor3B kNumberColor = vlc3(253, 255, 158);

// A random integer for the effect's spread, from the engine's own sequence.
int randomInt()
{
    return static_cast<int>(vlEngineRandom01() * 1073741824.0f);
}

// Gives 0 to 0.09 s in steps of 0.01. It is drawn twice for an icon, once before it appears and
// once before its first jump, so an icon can lag by up to 0.18 s.
float randomDelay()
{
    return static_cast<float>(randomInt() % 10) * 0.01f;
}

VLLabelTTF* captionLabel(const std::string& text, const vlColor3B& fill, const VLPoint& anchor)
{
    VLLabelTTF* label = VLLabelTTF::create(text.c_str(), "", 48);
    label->enableStroke(vlBLACK, 3);
    label->setColor(fill);
    label->setAnchorPoint(anchor);
    label->setPosition(VLPoint(0, 8));
    return label;
}

}  // namespace

// ---- DropItem ----

DropItem* DropItem::create(const char* file)
{
    // The new sprite holds one reference: a failed load gives it up at once, and success hands it
    // to the autorelease pool, so the caller must add or retain it to keep it.
    auto* item = new DropItem();
    if (!item->initWithFile(file)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    ViewManager::autoFit(item, VLSize(kBox, kBox));
    return item;
}

DropItem::~DropItem()
{
    vlReleaseNull(pendingAction);
}

bool DropItem::initWithFile(const char* file)
{
    if (!VLSprite::initWithFile(file)) {
        return false;
    }
    setVisible(false);
    return true;
}

void DropItem::delayStartAction(VLAction* action)
{
    vlSetRetained(pendingAction, action);
    scheduleOnce([this](float dt) { onStartAction(dt); }, randomDelay(), "onStartAction");
}

void DropItem::onStartAction(float)
{
    setVisible(true);
    if (pendingAction) {
        // Run first and release afterwards: the runner takes its own hold of the action, and
        // releasing it earlier could free it.
        runAction(pendingAction);
        vlReleaseNull(pendingAction);
    }
}

// ---- FadeText ----

FadeText* FadeText::create(const char* text, const vlColor3B& color, int number)
{
    return vlCreate<FadeText>(text, color, number);
}

FadeText::~FadeText() = default;

bool FadeText::init(const char* text, const vlColor3B& color, int number)
{
    if (!Widget::init()) {
        return false;
    }
    nameLabel = captionLabel(text ? text : "", color, VLPoint(1, 0.5f));
    numberLabel = captionLabel("+" + std::to_string(number), kNumberColor, VLPoint(0, 0.5f));
    addNode(nameLabel);
    addNode(numberLabel);
    return true;
}

// Fade actions on the caption reach both labels through this override. The labels are null until
// init has made them, and init sets both together, so one test covers the two.
void FadeText::setOpacity(uint8_t opacity)
{
    Widget::setOpacity(opacity);
    if (nameLabel) {
        nameLabel->setOpacity(opacity);
        numberLabel->setOpacity(opacity);
    }
}

// ---- ItemDropEffect ----

ItemDropEffect* ItemDropEffect::create(int touchPriority)
{
    return vlCreate<ItemDropEffect>(touchPriority);
}

ItemDropEffect::~ItemDropEffect()
{
    vlReleaseNull(currencyIcons);
    vlReleaseNull(goodsIcons);
    vlReleaseNull(captions);
}

bool ItemDropEffect::init(int touchPriority)
{
    VLLog("ItemDropEffect::init---->touch priority:%d this:%p", touchPriority, static_cast<void*>(this));
    if (!BaseTouchLayer::init(touchPriority)) {
        return false;
    }
    vlSetRetained(currencyIcons, VLArray::create());
    vlSetRetained(goodsIcons, VLArray::create());
    vlSetRetained(captions, VLArray::create());
    remainingLandings = 0;
    landed = false;
    return true;
}

void ItemDropEffect::onEnter()
{
    BaseTouchLayer::onEnter();
    VLLog("ItemDropEffect::onEnter");
    ManagerNotices::kEnableTouchMask.post(false);
}

void ItemDropEffect::onExit()
{
    BaseTouchLayer::onExit();
    VLLog("ItemDropEffect::onExit");
}

bool ItemDropEffect::vlTouchBegan(VLTouch*, VLEvent*)
{
    return false;
}

void ItemDropEffect::dropGold(int amount)
{
    // One icon for 200 gold, rounded and capped: 640 gives 3.2 and so 3 icons, 5000 gives 25 and
    // so 10. An amount of 80 rounds to none, and only its caption is shown.
    const int icons = static_cast<int>(MathUtils::round(amount / 200.0));
    queueIcons(currencyIcons, "ui/common/ico/gold.png", std::min(icons, kMaxIcons));
    queueCaption("GOLD", vlWHITE, amount);
}

void ItemDropEffect::dropMoney(int amount)
{
    dropRandomCurrency("ui/common/ico/money.png", "MONEY", vlc3(255, 247, 16), amount);
}

void ItemDropEffect::dropExperience(int amount)
{
    dropRandomCurrency("ui/common/ico/exp.png", "EXPERIENCE", vlWHITE, amount);
}

void ItemDropEffect::dropActionPower(int amount)
{
    dropRandomCurrency("ui/common/ico/action_power_ico.png", "ACTION_POINT", vlWHITE, amount);
}

// The amount is not read: 1 to 10 icons fall and no caption is queued.
void ItemDropEffect::dropRankSportsExp(int)
{
    queueIcons(currencyIcons, "ui/common/ico/ko_big_ico.png", randomInt() % kMaxIcons + 1);
}

void ItemDropEffect::dropGoods(const char* name, const char* icon, int count, int quality)
{
    if (FadeText* caption = FadeText::create(name, qualityColor(quality), count)) {
        captions->addObject(caption);
    }
    queueIcons(goodsIcons, icon, goodsIconsFor(count));
}

int ItemDropEffect::goodsIconsFor(int count)
{
    // Counts up to 5 pass through; zero or less queues no icon, as the loop in queueIcons does not
    // run. 6 gives 1 + 1 = 2 icons, 8 gives 2 + 1 = 3, and 10 gives just 2.
    if (count <= 5) {
        return count;
    }
    return static_cast<int>(MathUtils::round(count / 5.0)) + (count % 5 != 0 ? 1 : 0);
}

vlColor3B ItemDropEffect::qualityColor(int quality)
{
    static const vlColor3B kColors[] = {vlc3(255, 255, 255), vlc3(64, 255, 20),  vlc3(49, 131, 255),
                                        vlc3(203, 64, 255),  vlc3(255, 177, 27), vlc3(255, 51, 51)};
    return quality >= 0 && quality <= 5 ? kColors[quality] : vlWHITE;
}

void ItemDropEffect::dropRandomCurrency(const char* file, const char* key, const vlColor3B& color, int amount)
{
    queueIcons(currencyIcons, file, randomInt() % kMaxIcons + 1);
    queueCaption(key, color, amount);
}

void ItemDropEffect::queueIcons(VLArray* list, const char* file, int count)
{
    for (int i = 0; i < count; ++i) {
        // An image that fails to load is left out of the list, so playEffect waits only for icons
        // that exist.
        if (DropItem* icon = DropItem::create(file)) {
            list->addObject(icon);
        }
    }
}

void ItemDropEffect::queueCaption(const char* key, const vlColor3B& color, int amount)
{
    if (FadeText* caption = FadeText::create(LanguageManager::translate(key).c_str(), color, amount)) {
        captions->addObject(caption);
    }
}

unsigned int ItemDropEffect::currencyIconCount() const
{
    return currencyIcons->count();
}

unsigned int ItemDropEffect::goodsIconCount() const
{
    return goodsIcons->count();
}

unsigned int ItemDropEffect::captionCount() const
{
    return captions->count();
}

void ItemDropEffect::playEffect(const VLPoint& point, int distance)
{
    VLLog("ItemDropEffect::playEffect");
    landed = false;
    // Counted before the icons start, because each landing counts this down; landed is cleared so
    // that playPickUpEffect does nothing until all are down.
    remainingLandings = static_cast<int>(currencyIcons->count() + goodsIcons->count());
    startIcons(currencyIcons, point, distance);
    startIcons(goodsIcons, point, distance);
    if (remainingLandings == 0) {
        landedAll();  // nothing falls: the captions still run and the effect still goes
    }
}

void ItemDropEffect::startIcons(VLArray* list, const VLPoint& point, int distance)
{
    for (VLObject* object : *list) {
        auto* icon = static_cast<DropItem*>(object);
        icon->setPosition(point);
        addChild(icon);
        icon->delayStartAction(createDropAction(point, distance));
    }
}

// Each bounce is shorter than the one before. From (300, 500) with distance 240 and dx 64 the icon
// lands at x 364, 396 and 412, each time at y 260; a negative dx mirrors this to the left. The
// jumps take 0.81 s together.
VLAction* ItemDropEffect::createDropAction(const VLPoint& point, int distance)
{
    float dx = static_cast<float>(randomInt() % 128);
    if (randomInt() % 2 == 1) {
        dx = -dx;
    }
    const VLPoint first(point.x + dx, point.y - static_cast<float>(distance));
    const VLPoint second(first.x + dx / 2, first.y);
    const VLPoint third(second.x + dx / 4, first.y);
    return VLSequence::create(VLDelayTime::create(randomDelay()), VLJumpTo::create(0.3f, first, 64, 1),
                              VLJumpTo::create(0.28f, second, 32, 1), VLJumpTo::create(0.23f, third, 16, 1),
                              VLCallFunc::create([this] {
                                  VLKeepAlive alive(this);  // the call may take the last reference
                                  onDropDownEffectCompleted();
                              }),
                              nullptr);
}

void ItemDropEffect::onDropDownEffectCompleted()
{
    if (--remainingLandings == 0) {
        landedAll();
    }
}

void ItemDropEffect::landedAll()
{
    landed = true;
    scheduleOnce([this](float dt) { onAutoPickUpTimer(dt); }, 0.5f, "onAutoPickUpTimer");
}

void ItemDropEffect::onAutoPickUpTimer(float)
{
    playPickUpEffect();
}

void ItemDropEffect::playPickUpEffect()
{
    // The method is public, so a call made while icons are still falling has to be turned away.
    if (!landed) {
        return;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    flyOff(currencyIcons, VLPoint(0, visible.height));
    flyOff(goodsIcons, VLPoint(visible.width, 0));
    const unsigned int count = captions->count();
    for (unsigned int i = 0; i < count; ++i) {
        auto* caption = static_cast<FadeText*>(captions->objectAtIndex(i));
        caption->setPosition(VLPoint(visible.width / 2, visible.height / 2 + 240));
        // Zero opacity hides the caption while it waits for its turn, until the fade-in starts.
        caption->setOpacity(0);
        addChild(caption);
        caption->runAction(VLSequence::create(
            VLDelayTime::create(static_cast<float>(i) * kCaptionGap), VLFadeIn::create(kCaptionFadeIn),
            VLSpawn::create(VLMoveBy::create(kCaptionRise, VLPoint(0, 100)), VLFadeOut::create(kCaptionRise), nullptr),
            nullptr));
    }
    // Three captions start at 0, 0.4 and 0.8 s and the last ends at 2.0 s; the timer is set for
    // 2.4 s. With no captions it is 1.2 s, still after the icons have faded at 0.8 s.
    scheduleOnce([this](float dt) { onEffectCompleted(dt); },
                 static_cast<float>(count) * kCaptionGap + kCaptionFadeIn + kCaptionRise, "onEffectCompleted");
    captions->removeAllObjects();
}

// The move is given 2 s but the icon is invisible after 0.8 s, so the effect may close before the
// move ends. Emptying the array leaves the icons held as children of the layer.
void ItemDropEffect::flyOff(VLArray* list, const VLPoint& corner)
{
    for (VLObject* object : *list) {
        static_cast<VLNode*>(object)->runAction(VLSpawn::create(
            VLEaseExponentialOut::create(VLMoveTo::create(2, corner)), VLFadeOut::create(0.8f), nullptr));
    }
    list->removeAllObjects();
}

void ItemDropEffect::onEffectCompleted(float)
{
    VLLog("ItemDropEffect::onEffectCompleted---->parent:%p", static_cast<void*>(getParent()));
    close();
}
