#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"
#include "sprite_nodes/VLSprite.h"

namespace vela {
class VLAction;
class VLArray;
class VLLabelTTF;
}  // namespace vela

// One falling reward icon: hidden until its action starts, 0 to 0.09 s
// after it is handed in.
class DropItem : public vela::VLSprite {
public:
    static constexpr float kBox = 100;

    // Fitted into a kBox square; null when the image cannot be loaded.
    static DropItem* create(const char* file);
    ~DropItem() override;

    using VLSprite::initWithFile;
    bool initWithFile(const char* file) override;
    void delayStartAction(vela::VLAction* action);

private:
    void onStartAction(float);

    vela::VLAction* pendingAction = nullptr;  // retained until started
};

// A reward's caption: its name ending and "+number" beginning at the
// widget's position; fades both together.
class FadeText : public vela::ui::Widget {
public:
    static FadeText* create(const char* text, const vela::vlColor3B& color, int number);
    ~FadeText() override;

    using Widget::init;
    virtual bool init(const char* text, const vela::vlColor3B& color, int number);
    void setOpacity(uint8_t opacity) override;

private:
    vela::VLLabelTTF* nameLabel = nullptr;    // a node child
    vela::VLLabelTTF* numberLabel = nullptr;  // a node child
};

// The reward animation: queued icons fall from a point, bounce three times,
// fly off to a corner (currencies top left, goods bottom right) while each
// caption rises and fades in turn, and then the effect takes itself away.
// It claims no touch: the views below keep answering. With no icon queued
// the captions still run and the effect still goes. Main thread only.
//
//     ItemDropEffect* drop = ItemDropEffect::create(ViewDepths::kTips.touchPriority);
//     SceneManager::getInstance()->addToRunSceneTop(drop);
//     drop->dropGold(300);
//     drop->dropGoods("Jade", "ui/icon/jade.png", 6, pb::QUALITY_BLUE);
//     drop->playEffect(centre, 240);
class ItemDropEffect : public BaseTouchLayer {
public:
    static ItemDropEffect* create(int touchPriority);
    ~ItemDropEffect() override;

    const char* viewName() const override { return "ItemDropEffect"; }
    bool init(int touchPriority) override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void dropGold(int amount);
    void dropMoney(int amount);
    void dropExperience(int amount);
    void dropActionPower(int amount);
    void dropRankSportsExp(int amount);
    void dropGoods(const char* name, const char* icon, int count, int quality);

    void playEffect(const vela::VLPoint& point, int distance);
    void playPickUpEffect();

    unsigned int currencyIconCount() const;
    unsigned int goodsIconCount() const;
    unsigned int captionCount() const;
    bool hasLanded() const { return landed; }

    // The goods caption's colour by quality (0 white to 5 red; white outside).
    static vela::vlColor3B qualityColor(int quality);
    // Icons for an amount of goods: all up to 5, else a fifth rounded, plus one for a remainder.
    static int goodsIconsFor(int count);

private:
    void queueIcons(vela::VLArray* list, const char* file, int count);
    void queueCaption(const char* key, const vela::vlColor3B& color, int amount);
    void dropRandomCurrency(const char* file, const char* key, const vela::vlColor3B& color, int amount);
    vela::VLAction* createDropAction(const vela::VLPoint& point, int distance);
    void startIcons(vela::VLArray* list, const vela::VLPoint& point, int distance);
    void flyOff(vela::VLArray* list, const vela::VLPoint& corner);
    void onDropDownEffectCompleted();
    void onAutoPickUpTimer(float);
    void onEffectCompleted(float);
    void landedAll();

    vela::VLArray* currencyIcons = nullptr;  // retained
    vela::VLArray* goodsIcons = nullptr;     // retained
    vela::VLArray* captions = nullptr;       // retained
    int remainingLandings = 0;
    bool landed = false;
};
