#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseView.h"

#include <map>
#include <memory>

namespace vela {
class VLArray;
}
namespace vela::ui {
class Button;
class ImageView;
}  // namespace vela::ui

// The hall's folding menu in the lower right corner, placed at that corner
// (all positions relative to it). The main button unfolds it: five module
// buttons slide out along the bottom (equip, general, character, task,
// friend) and two up the right edge (setting, ranking) over bars that grow
// behind them; folding slides them into the corner, fades them out and
// takes them off. Either change blocks the buttons for 0.4 s. Red remind
// flags sit on the module buttons, and while folded a summary flag on the
// main button. It unfolds when it enters the scene. Main thread only.
class Toolbar : public BaseView<vela::ui::TouchGroup> {
public:
    // The buttons' node tags.
    enum ButtonTag { kCharacter = 1, kGeneral = 3, kFriend = 4, kTask = 5, kRanking = 7, kSetting = 8, kEquip = 10 };
    static constexpr float kTweenSeconds = 0.2f;
    static constexpr float kBlockSeconds = 0.4f;
    static constexpr int kGuideLevel = 20;
    // Where the buttons wait, off the screen, and where folding sends them.
    static constexpr float kStartX = -57, kStartY = 64;

    // Whether the toolbar is unfolded.
    static bool isOpened;

    static Toolbar* create() { return vela::vlCreate<Toolbar>(); }
    ~Toolbar() override;
    const char* viewName() const override { return "Toolbar"; }
    bool init() override;
    void onEnter() override;

    void updateInfo(vela::VLObject* object);
    void onTouchMainButtonHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    void onTouchButtonHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    // Folds when unfolded, unfolds when folded.
    void onShowToolbar(vela::VLObject* object);
    // Nothing when already in the asked state.
    void onUnfoldToolbar(bool unfold);
    void onActivateModuleHandler(const char* module);
    void activateModule(const char* module, bool activated);
    void updateRemindFlag(vela::VLObject* object);
    void tweenButton(vela::ui::Button* button, vela::VLPoint point);
    void onHideButton(vela::VLNode* button);
    void onEnableButtonMainHandler(float dt);
    void onDelayUpdateMenuReminder();
    void onReset(vela::VLObject* object);

    bool isButtonTouchEnabled() const { return buttonTouchEnabled; }
    vela::ui::Button* mainButton() const { return main; }
    // The module button of the tag; null for another tag.
    vela::ui::Button* button(int tag) const;
    vela::ui::Button* lastTouchedButton() const { return lastTouched; }
    // The flag of a module button's tag, or the main button's for 0; null for a button without one.
    BaseRemindFlagDelegate* remindFlag(int tag) const;

private:
    vela::ui::Button* makeButton(const char* image, int tag);
    // Turns the module's red point off and hides its flag.
    void consumeFlag(int tag);
    void slide(vela::VLArray* buttons, bool unfold, vela::VLPoint (*unfolded)(int), vela::VLPoint folded);

    bool buttonTouchEnabled = false;
    vela::ui::Button* main = nullptr;
    vela::ui::Button* lastTouched = nullptr;
    vela::ui::ImageView* rightBar = nullptr;
    vela::ui::ImageView* bottomBar = nullptr;
    vela::VLArray* bottomButtons = nullptr;  // retained: equip, general, character, task, friend
    vela::VLArray* rightButtons = nullptr;   // retained: setting, ranking
    std::unique_ptr<BaseRemindFlagDelegate> mainFlag;
    std::map<int, std::unique_ptr<BaseRemindFlagDelegate>> flags;
};
