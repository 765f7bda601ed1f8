#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "view/common/FashionBagPages.h"

#include <memory>
#include <string>

namespace pb {
class GeneralTemplateDef2;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui
class AideLabelItem;
class AnimationManager;
class BaseRemindFlagDelegate;
class GeneralAideItem;
class GeneralFateGroup2;

// The option panel's first tab for one kind of owner, fixed when it is made: the leader (the empty id) or the
// generals, one after another by setInfo. It shows the eight attributes (a general's two master properties
// highlighted), the star button with its red point and glow while a star can be raised, a general's level
// button while its level is below the leader's, and a list of rows: the leader's fashions in pages of 12 (a
// tap opening the fashion's tips) and its aides; a general's profession, fates 1 to 4, whose aide it is, its
// aides, and its origin. It sends nothing itself; every figure is read from the model when it is filled.
// Main thread only.
class AttributeDetailedInfoItem : public vela::ui::Widget {
public:
    static constexpr int kAides = 5;
    static constexpr int kAttributes = 8;

    static AttributeDetailedInfoItem* create(const std::string& generalId)
    {
        return vela::vlCreate<AttributeDetailedInfoItem>(generalId);
    }
    AttributeDetailedInfoItem();
    ~AttributeDetailedInfoItem() override;
    using Widget::init;
    bool init(const std::string& generalId);

    // Shows another owner of the same kind; the same id changes nothing.
    void setInfo(const std::string& generalId);
    // Fills every value from the model (the leader's fashions reloaded too).
    void updateInfo();
    void updateAttribute();
    // The list scrolls only while the guide's arrow is off the screen.
    void setSlidingFlag(bool enabled);
    bool isSlidingEnabled() const { return slidingEnabled; }
    void setProfessionalInfo(int type);
    // The star button's red point and glow, as the reminders answer now.
    void fillStarRemind();

    const std::string& getGeneralId() const { return generalId; }
    const BaseRemindFlagDelegate& upgradeStarRemind() const { return *upgradeStarFlag; }
    AnimationManager* upgradeStarGlow() const { return starGlow; }
    const FashionBagPages& fashions() const { return fashionPages; }
    vela::ui::ListView* list() const { return detailList; }

private:
    bool bindAttributes();
    bool bindLeaderRows();
    bool bindGeneralRows();
    bool bindAideRows();
    // A section header of the list: "aide", "fate" or "origin".
    vela::ui::ImageView* addTitle(const char* name);
    void setStarLevel(int star);
    void highlightMasterProperties(const pb::GeneralTemplateDef2* t);
    void fillFates(const pb::GeneralTemplateDef2* t);
    void fillAides(const pb::GeneralTemplateDef2* t);
    void fillDescription(const pb::GeneralTemplateDef2* t);
    void fillLevelButton();
    void openExperienceGoods();

    ViewLayout layout;
    ViewLayout rowLayout;  // the list's first row: the leader's fashions or a general's profession
    std::string generalId;
    bool leader = true;
    bool slidingEnabled = true;
    vela::ui::Label* attributeLabels[kAttributes] = {};
    vela::ui::ListView* detailList = nullptr;
    vela::ui::Button* upgradeStarButton = nullptr;
    vela::ui::Button* upgradeLevelButton = nullptr;
    AnimationManager* starGlow = nullptr;  // a child of the item
    std::unique_ptr<BaseRemindFlagDelegate> upgradeStarFlag;
    FashionBagPages fashionPages;
    vela::ui::Label* professionTitleLabel = nullptr;
    vela::ui::Label* professionNameLabel = nullptr;
    vela::ui::Label* professionAbilityLabel = nullptr;
    vela::ui::ImageView* professionIcon = nullptr;
    vela::ui::Label* descriptionLabel = nullptr;
    GeneralFateGroup2* fateGroups[2] = {};
    AideLabelItem* aideLabelItem = nullptr;
    GeneralAideItem* aideItems[kAides] = {};
};
