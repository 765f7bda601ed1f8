#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseView.h"

#include <memory>

namespace vela {
class VLArray;
namespace extension {
class VLArmature;
}
}  // namespace vela

// A shortcut icon with a remind flag of its own at a point on it.
class BaseReminderShortcutItem : public vela::ui::Button {
public:
    static BaseReminderShortcutItem* create(vela::VLPoint flagPosition);
    ~BaseReminderShortcutItem() override;
    using vela::ui::Button::init;
    virtual bool init(vela::VLPoint flagPosition);
    void showReminder(bool show);
    BaseRemindFlagDelegate* remindFlag() const { return flag.get(); }

private:
    std::unique_ptr<BaseRemindFlagDelegate> flag;
};

// The row of shortcut icons under the hall's upper right corner, placed at
// that corner (icon positions relative to it): daily sign-in and the prize
// centre (each with a remind flag), the elite season (with an animation
// while the season is open), gold exchange, the activity centre, recharge
// and, until the first recharge, the first-recharge offer; icons past the
// seventh, which would reach the player header, go in a row under the first.
// The icons are rebuilt on the activity notifications and when the sign-in
// module opens. Main thread only.
class ShortcutBar : public BaseView<vela::ui::TouchGroup> {
public:
    // The icons' node tags.
    enum ItemTag {
        kActivityCenter = 0,
        kSignIn = 2,
        kPrizeCenter = 7,
        kEliteSeason = 8,
        kExchangeGold = 9,
        kRecharge = 10,
        kFirstRecharge = 11
    };
    static constexpr const char* kSeasonFile = "Animation/paiweikaishitug/paiweikaishitug.ExportJson";
    static constexpr const char* kSeasonArmature = "paiweikaishitug";

    static ShortcutBar* create() { return vela::vlCreate<ShortcutBar>(); }
    ~ShortcutBar() override;
    const char* viewName() const override { return "ShortcutBar"; }
    bool init() override;
    void onEnter() override;

    void updateInfo(vela::VLObject* object);
    void updateRemindFlag(vela::VLObject* object);
    void onActivateModuleHandler(const char* module);
    void onHourReset(vela::VLObject* object);
    void addShortcutItem(const char* image, int tag);
    void addReminderShortcutItem(const char* image, int tag, vela::VLPoint flagPosition);
    // Nothing when the icon is listed already.
    void addShortcutItem(vela::ui::Button* item);
    void layoutShortcutItems();
    void clearShortcutItems();
    // The first icon of the tag, or null.
    vela::ui::Button* getShortcutByTag(int tag) const;
    void onTouchItemHandler(vela::VLObject* sender, vela::ui::TouchEventType event);

    vela::VLArray* shortcutItems() const { return items; }
    vela::extension::VLArmature* seasonAnimation() const { return season; }

private:
    // Loads the icon's image and sets it up as every icon is.
    void setUpItem(vela::ui::Button* item, const char* image, int tag);
    void showItemReminder(int tag, bool show);

    vela::VLArray* items = nullptr;                 // retained
    vela::extension::VLArmature* season = nullptr;  // the elite icon's child
};
