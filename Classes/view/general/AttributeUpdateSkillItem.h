#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <memory>
#include <string>
#include <vector>

namespace pb {
class GoodsTemplateDef;
class SkillDef;
}  // namespace pb
namespace vela::extension {
class VLArmature;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui
class BaseRemindFlagDelegate;

// The option panel's skill tab for one kind of owner, fixed when it is made: the leader's four skill slots
// (empty ones left empty, its war skill marked, the selected one's button to war or the level that opens it)
// or a general's one skill. It shows the selected skill's texts and its next level's description, and the
// next level's three costs (gold, then up to two goods), each with its icon and the count held over the count
// needed, red while short; a tap on a goods cost opens that goods' tips. Its upgrade button sends the upgrade
// once the gold and the owner's level allow it (the server answers for the goods); a confirmed upgrade plays
// the upgrade effect over the item and refills it. A cell's arrow marks a skill whose next level is paid for
// and reached (on the leader's item, its war skill only). Main thread only.
class AttributeUpdateSkillItem : public vela::ui::Widget {
public:
    static constexpr int kSlots = 4;
    static constexpr int kCosts = 3;
    // The funnel point reported each time the item comes on screen.
    static constexpr int kFunnelPoint = 19;

    static AttributeUpdateSkillItem* create(const std::string& generalId)
    {
        return vela::vlCreate<AttributeUpdateSkillItem>(generalId);
    }
    AttributeUpdateSkillItem();
    ~AttributeUpdateSkillItem() override;
    using Widget::init;
    bool init(const std::string& generalId);
    void onEnter() override;
    void onExit() override;

    // Shows another owner of the same kind (back on its first slot), or the same again.
    void setInfo(const std::string& generalId);
    void selectedSkill(int slot);
    // Plays the upgrade effect; it takes itself away when played.
    void playUpgradeEffect();

    int getSelectedSlot() const { return selectedIndex; }
    const BaseRemindFlagDelegate& skillCellRemind(int slot) const { return *cellFlags[slot]; }
    vela::extension::VLArmature* getUpgradeEffect() const { return upgradeEffect; }
    vela::ui::ImageView* materialSlot(int index) const { return materialSlots[index]; }

private:
    struct Cost {
        int need = 0;
        int held = 0;
    };

    bool bindCells();
    bool bindCosts();
    // The skill of the owner's slot (a general has slot 0 alone), 0 for an empty one.
    int skillIdOf(int slot) const;
    int ownerLevel() const;
    void fillCells();
    void fillTexts(const pb::SkillDef* skill);
    void fillUseButton(int skillId);
    void fillCosts(const pb::SkillDef& next);
    void showCost(int index, const char* icon, int quality, const Cost& cost, bool asPair);
    // Whether the gold and goods the player holds pay for the skill level.
    static bool isCostHeld(const pb::SkillDef& next);
    bool isSkillArrowShown(int skillId) const;
    void onUpdateLevelHandle();
    void onSelectedUsingHandle();
    void onTouchMaterial(int index);

    ViewLayout layout;
    std::string generalId;
    bool leader = true;
    int selectedIndex = 0;
    int currentSkillId = 0;
    vela::ui::Widget* cells[kSlots] = {};
    std::unique_ptr<BaseRemindFlagDelegate> cellFlags[kSlots];
    vela::ui::Label* skillName = nullptr;
    vela::ui::Label* skillLevel = nullptr;
    vela::ui::Label* nextSkillText = nullptr;
    vela::ui::Label* maxLevelLabel = nullptr;
    vela::ui::Label* openLevelLabel = nullptr;
    vela::ui::Button* upgradeButton = nullptr;
    vela::ui::Button* useButton = nullptr;
    vela::ui::ImageView* materialSlots[kCosts] = {};
    vela::ui::ImageView* materialIcons[kCosts] = {};
    float slotX[kCosts] = {};  // the slots' x as laid out
    const pb::GoodsTemplateDef* materialTemplates[kCosts - 1] = {};
    vela::extension::VLArmature* upgradeEffect = nullptr;  // while it plays; a child of the item
    std::vector<vela::VLNotificationSubscription> observations;
};
