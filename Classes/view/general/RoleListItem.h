#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vela::ui {
class ImageView;
class Label;
class LoadingBar;
}  // namespace vela::ui

// One card of the generals list: the leader (template 0), an owned general,
// or a general not owned yet with the progress of its pieces and an
// activate button that pulses once they are complete. A tap opens the
// general's attribute panel ("ShowGeneralInfoPanel"; again only after
// "RoleAttributeExit"), sends the activation, or shows where the piece is
// found. Cards are re-filled, not re-made. Main thread only.
class RoleListItem : public vela::ui::Widget {
public:
    static constexpr float kWidth = 400;
    static constexpr float kHeight = 175;
    static constexpr int kEquipSlots = 6;
    static constexpr int kEmpty = -1;

    static RoleListItem* create() { return vela::vlCreate<RoleListItem>(); }
    ~RoleListItem() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Shows the leader (0) or the general of the template; a template
    // without a row keeps what the card showed.
    void setRoleInfo(int templateId);
    void clearInfo();
    // False greys the head and the quality frame; true does nothing (the next fill restores them).
    void enableGray(bool enable);
    void setClickEnable(bool enable) { clickEnable = enable; }
    int getGeneralTemplateId() const { return generalTemplateId; }
    bool isActivationShown() const;
    const BaseRemindFlagDelegate& remind() const { return *remindFlag; }
    int getOpenPanelCount() const { return openPanelCount; }

    // The pieces held over those needed; a need below 0 hides the progress and the activate button.
    void setActivationProgress(int count, int need);
    void setEquipInfo(int slot, const std::string& file, int quality, int strengthenLevel);

private:
    struct EquipSlot {
        vela::ui::Widget* slot = nullptr;
        vela::ui::ImageView* icon = nullptr;
        vela::ui::ImageView* grid = nullptr;
        vela::ui::Widget* add = nullptr;
        vela::ui::Widget* number = nullptr;
    };

    bool bindSlots();
    void showGeneralInfo();
    void showPlayerInfo();
    bool shownOwnerIs(const std::string& id) const;
    void setRoleName(const std::string& text);
    void setRoleType(int type);
    void setRoleQuality(int quality);
    void setRoleLevel(int level);
    void setRoleStarLevel(int star);
    void setRoleHead(const std::string& file);
    void setBattleState(bool visible, bool isAide);
    void setGeneralEquip(int slot, const std::string& ownedId, int equipId);
    void setPlayerEquip(int slot, const std::string& itemId);
    void clearEquipInfo(int slot);
    void updateRemain();
    void onTouchBg(vela::ui::TouchEventType type);
    void activate();
    void press(bool pressed);

    ViewLayout layout;
    std::unique_ptr<BaseRemindFlagDelegate> remindFlag;
    vela::ui::ImageView* bg = nullptr;
    vela::ui::ImageView* activationButton = nullptr;
    vela::ui::ImageView* progressBg = nullptr;
    vela::ui::LoadingBar* progressBar = nullptr;
    vela::ui::ImageView* battleMark = nullptr;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* levelLabel = nullptr;
    vela::ui::ImageView* typeIcon = nullptr;
    vela::ui::ImageView* qualityGrid = nullptr;
    vela::ui::ImageView* starImage = nullptr;
    vela::ui::ImageView* headImage = nullptr;
    std::array<EquipSlot, kEquipSlots> slots;
    vela::VLPoint bgPosition;
    int openPanelCount = 0;
    int generalTemplateId = kEmpty;
    bool itemTouchEnable = false;
    bool clickEnable = true;
    std::vector<vela::VLNotificationSubscription> observations;
};

// A row of the generals list: up to three cards (tags 1, 2, 3), made when
// first filled and hidden when emptied. Rows are pooled by the cache manager.
class RoleListItemGroup : public vela::ui::Widget {
public:
    static constexpr int kCards = 3;

    static RoleListItemGroup* create() { return vela::vlCreate<RoleListItemGroup>(); }
    bool init() override;

    // Card 1, 2 or 3, or null.
    RoleListItem* getItem(int tag) const;
    bool isItemEmpty(int tag) const;
    bool isEmpty() const { return isItemEmpty(1); }
    bool isCanAddItem() const;
    // A negative id hides the card; otherwise it is made if need be, filled and shown.
    void setItemInfo(int tag, int templateId);
    void clearItemInfo();
    void setClickEnable(bool enable);
    void enableGray(bool enable);
};
