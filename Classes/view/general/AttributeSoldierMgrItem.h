#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <vector>

namespace pb {
class SoldierTemplateDef;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui
class BaseAutoExtendScrollView;
class SoldierAnimGroup;

// One soldier kind of the soldier management: its name, up to two attribute
// lines, a small group of its soldiers (still until played), the war mark,
// and over a kind the character cannot use yet a lock cover with the level
// or VIP level it needs. A locked card keeps its look. Main thread only.
class AttributeSoldierCardItem : public vela::ui::Widget {
public:
    static constexpr unsigned int kSoldierCount = 65;

    static AttributeSoldierCardItem* create() { return vela::vlCreate<AttributeSoldierCardItem>(); }
    bool init() override;

    void setSelected(bool selected);
    // Shows or hides the war mark.
    void setWatState(bool war);
    // Locks or unlocks the card; a non-zero level writes its need: kind 0 a VIP level, 1 a character level.
    void setCardEnable(bool enable, int level, int kind);
    void setCardActivationNeelLevel(int level);
    void setCardActivationVipLevel(int vipLevel);
    bool getEnableState() const { return enabled; }
    void setCardName(const char* name);
    // Adds an attribute line of the kind (1 attack to 8 hit) for a figure in hundredths; 0 adds none.
    void setAttack(int value, int kind);
    // Builds the card's soldiers of that kind, standing still.
    void setCardNumber(int templateId);
    void playRun();
    void stopSoldiers();

    bool isWarMarkShown() const;
    bool isLockShown() const;
    SoldierAnimGroup* soldiers() const { return animGroup; }

private:
    // Ten run cycles, then three attack cycles, for as long as the soldiers play.
    void onSoldierAnimationLoopHandler();

    ViewLayout layout;
    SoldierAnimGroup* animGroup = nullptr;
    int loopCount = 0;
    int animPhase = 0;
    bool enabled = true;
    vela::ui::Widget* layoutRoot = nullptr;
    vela::ui::ImageView* lockMask = nullptr;
    vela::ui::ImageView* frameImage = nullptr;
    vela::ui::ImageView* warMark = nullptr;
    vela::ui::Label* attrLabels[2] = {};
    vela::ui::ImageView* attrLines[2] = {};
    vela::VLPoint attrLinePositions[2];
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* lockLabel = nullptr;
};

// The soldier management: every soldier kind as a card in a horizontal
// list (the usable kinds first, highest template id first, then the locked
// ones, lowest first), the description of the war soldier or of the card
// last touched, and a war button that makes that card's kind the war
// soldier of formation 1, saved with its four war generals. The list and
// its locks are read once, when the item is made. The content of the leader's
// soldier tab and of the line-up's soldier panel. Main thread only.
class AttributeSoldierMgrItem : public vela::ui::Widget {
public:
    static constexpr int kStoryFormation = 1;

    static AttributeSoldierMgrItem* create() { return vela::vlCreate<AttributeSoldierMgrItem>(); }
    bool init() override;
    void onEnter() override;

    void setIntroduce(const char* text);
    // The card of that list index, once the list has made it; else null.
    AttributeSoldierCardItem* cardAt(int index) const;
    int getSelectedIndex() const { return selectedIndex; }
    const std::vector<const pb::SoldierTemplateDef*>& getSoldierTemplates() const { return soldierTemplates; }
    BaseAutoExtendScrollView* list() const { return scrollView; }

private:
    void orderTemplates();
    vela::VLNode* createScrollItem();
    void onTouchCellHandler(AttributeSoldierCardItem* card);
    void onTouchSetWarHandle();
    // The war soldier of formation 1, or 0 without its configuration.
    static int warSoldierTemplateId();

    ViewLayout layout;
    int itemCount = 0;
    int selectedIndex = -1;
    vela::ui::Widget* layoutRoot = nullptr;
    vela::ui::Button* warButton = nullptr;
    vela::ui::Label* introduceLabel = nullptr;
    BaseAutoExtendScrollView* scrollView = nullptr;
    std::vector<const pb::SoldierTemplateDef*> soldierTemplates;
};
