#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <array>
#include <string>
#include <vector>

namespace vela::extension {
class VLArmature;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui
namespace pb {
class CharacterEquipDef;
}
class CharacterAvatarCore;

// One slot of the avatar panel: the icon of a piece a character wears, its
// quality frame and glow, its strengthen level and five gem sockets. Beside
// the attribute panel a tap opens the piece's tips; in the workshop (mode 1)
// a slot in focus mode takes the focus instead and may show a promote arrow.
// Main thread only.
class RoleEquipmentGridItem : public vela::ui::Widget {
public:
    static constexpr int kSockets = 5;
    // Socket modes.
    static constexpr int kLocked = 0;
    static constexpr int kOpen = 1;
    static constexpr int kGem = 2;

    static RoleEquipmentGridItem* create() { return vela::vlCreate<RoleEquipmentGridItem>(); }
    ~RoleEquipmentGridItem() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setLevel(int strengthenLevel);
    // -1 reads as 0.
    void setLevelGrid(int quality);
    void setMosaicMode(int socket, int mode, const char* gemTexture);
    void setMosaicVisiable(bool visible);
    void setEquipFoucs(bool focused);
    void updateReminder();
    void onEquipUp() { focusEnabled = true; }
    void inEquipUp();

    // The piece's ids as the panel fills them.
    bool isLeaderSlot = false;
    int equipId = -1;
    std::string itemId;
    std::string generalId;
    int workshopMode = 0;

    bool isFocused() const;
    int socketMode(int socket) const { return socketModes[socket]; }
    vela::ui::ImageView* icon() const { return slotIcon; }
    vela::ui::Widget* touchTarget() const;

private:
    void onRoleEquipHandle();

    ViewLayout layout;
    vela::ui::ImageView* slotIcon = nullptr;
    vela::ui::ImageView* slotBg = nullptr;
    vela::ui::ImageView* levelGrid = nullptr;
    vela::ui::ImageView* focusFrame = nullptr;
    vela::ui::LabelAtlas* strengthenLevelText = nullptr;
    vela::ui::Widget* strengthenLevelBg = nullptr;
    vela::VLPoint strengthenLevelOrigin;
    std::array<vela::ui::ImageView*, kSockets> socketFrames{};
    std::array<vela::ui::ImageView*, kSockets> gemIcons{};
    std::array<int, kSockets> socketModes{};
    vela::extension::VLArmature* promoteArrow = nullptr;
    vela::extension::VLArmature* qualityGlowBelow = nullptr;
    vela::extension::VLArmature* qualityGlowAbove = nullptr;
    bool focusEnabled = false;
    std::vector<vela::VLNotificationSubscription> observations;
};

// One character of the player (the leader: the empty id, or an owned
// general) with its portrait, name, fighting power, suit level and the
// slots of what it wears: the leader's eight pieces of its avatar record
// (tags 0 to 7: two ground pieces, then six that are equipment), a
// general's six pieces of equipment fixed by its template (tags 10 to 15)
// with their records' level, quality and gems. Slots are made on the first
// fill and reused. In the workshop (mode 1) the panel selects the piece to
// work on and says which through its notices. Observes while on the scene.
// Main thread only.
class RoleAvatarPanel : public vela::ui::Widget {
public:
    static constexpr int kLeaderSlots = 8;
    static constexpr int kGeneralSlots = 6;
    static constexpr int kFirstGeneralTag = 10;

    static RoleAvatarPanel* create() { return vela::vlCreate<RoleAvatarPanel>(); }
    ~RoleAvatarPanel() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setInfo(const std::string& id);
    // The leader's slots and figure again; nothing on a general's panel.
    void updatePlayerAvatarInfo();
    void updateEquip(const pb::CharacterEquipDef* record);
    void updateEquip(const std::string& focusItemId, int focusEquipId);
    // Rebuilds the leader's slots first.
    std::string getCurrentItemId();
    int getCurrentEquipId() const { return currentEquipId; }
    const std::string& getGeneralId() const { return generalId; }
    void openAllObservers();
    void removePanelAllObservers();
    void clearFocusEquip();
    void updateSuitLevel();
    void setGroundCellEnable(bool gray);
    RoleEquipmentGridItem* slot(int tag);

    int workshopMode = 0;

private:
    RoleEquipmentGridItem* slotFor(int tag, bool leader);
    // An unknown general: no figure, name, power or slot left from the one shown before.
    void showNothing();
    void setGeneralSlot(int at, int equipTemplateId);
    void setLeaderSlot(int tag, const std::string& wornItemId, std::string& candidate, bool& currentSeen);
    void onFocusVisiable(const std::string& shownId);
    void onFocusEquip(int tag);
    void updateGeneralPower(const std::string& id);
    void updateNewItemId(const std::string& newItemId);

    ViewLayout layout;
    vela::ui::ImageView* powerBg = nullptr;
    vela::ui::LabelAtlas* powerText = nullptr;
    vela::ui::Label* roleName = nullptr;
    CharacterAvatarCore* leaderAvatar = nullptr;
    vela::ui::ImageView* avatarBg = nullptr;
    vela::ui::ImageView* generalPortrait = nullptr;
    vela::ui::Button* suitButton = nullptr;
    std::string generalId;
    std::string currentItemId;
    std::string replacedItemId;
    int currentEquipId = 0;
    std::vector<vela::VLNotificationSubscription> observations;
};
