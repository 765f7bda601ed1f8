#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <string>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// A square cell showing one general of the elite season by template id: its
// background, head icon, quality border and general-type icon. A cell of a
// fixed quality (a battle slot) keeps its quality and border when reset;
// other cells take the general's quality. A template missing from the
// tables keeps the id and shows nothing. Main thread only.
//
//     BaseAshvaneGeneralCell* slot = BaseAshvaneGeneralCell::create("ui/ashvane_mode_view/head_cell_bg.png");
//     slot->setShowQuality(5);
//     slot->updateInfo(templateId);
class BaseAshvaneGeneralCell : public vela::ui::Widget {
public:
    static BaseAshvaneGeneralCell* create(const std::string& backgroundFile);
    using vela::ui::Widget::init;
    virtual bool init(const std::string& backgroundFile);
    virtual void resetCell();
    virtual void updateInfo(int templateId);
    virtual int getTemplateId() const { return templateId; }

    // The icon of a general type 0 to 3; null for any other.
    static const char* typeIcon(int type);
    // Shows the template's name and its skill's entry skillId + skillStep as a tip at the point; nothing
    // when either is missing from the tables.
    static void showSkillTip(int templateId, int skillStep, const vela::VLPoint& point);

    void loadIcon(const std::string& resource);
    void setQuality(int value);
    void setGeneralType(int type);
    // Fixes the cell to a quality: its border shows it whatever the general.
    void setShowQuality(int value);
    int getQuality() const { return quality; }

    vela::ui::ImageView* qualityBorder() const { return border; }
    vela::ui::ImageView* typeIcon() const { return kind; }

protected:
    vela::ui::ImageView* backgroundImage() const { return background; }

private:
    int quality = 0;
    vela::ui::ImageView* background = nullptr;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* border = nullptr;
    vela::ui::ImageView* kind = nullptr;
    int templateId = 0;
    bool fixedQuality = false;
};

// A cell of the week's general pool: a general cell that can also carry the
// in-battle mark (the general sits in its slot) and a VIP lock (the cell's
// general needs a VIP level the character lacks). A reset keeps the lock
// until the next setOpenVip. Main thread only.
class AshvaneGeneralListCell : public BaseAshvaneGeneralCell {
public:
    static AshvaneGeneralListCell* create(const std::string& backgroundFile);
    void resetCell() override;

    void updateCellInfo(int templateId);
    void isInBattle(bool inBattle);
    // Locks the cell when the character's VIP level is below vipLevel (0 frees it).
    void setOpenVip(int vipLevel);
    bool isVipCanUse() const { return vipUsable; }
    bool isMarkedInBattle() const;
    vela::ui::ImageView* vipFrame() const { return lockFrame; }

private:
    vela::ui::ImageView* lockFrame = nullptr;
    vela::ui::Label* lockLabel = nullptr;
    vela::ui::ImageView* inBattleMark = nullptr;
    bool vipUsable = false;
};
