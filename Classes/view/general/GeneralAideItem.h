#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui
struct SetAideInfo;

// One aide position (1 to 5) of a general or of the leader (template 1):
// its aide, the recommended aide, the rates and the bonus the aide adds.
// Position N opens at level 10 N. A tap on an open row opens the aide
// chooser, one at a time; a general that serves as an aide takes none.
// Generals are named by template id. Main thread only.
class GeneralAideItem : public vela::ui::Widget {
public:
    static constexpr int kLeader = 1;
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 134;

    static GeneralAideItem* create(int generalTemplateId, int aideTemplateId, int aidePos, int recommendTemplateId)
    {
        return vela::vlCreate<GeneralAideItem>(generalTemplateId, aideTemplateId, aidePos, recommendTemplateId);
    }
    using Widget::init;
    virtual bool init(int generalTemplateId, int aideTemplateId, int aidePos, int recommendTemplateId);
    void onEnter() override;
    void onExit() override;

    // All four 0 leaves the row as it was.
    void setGeneralAide(int generalTemplateId, int aideTemplateId, int aidePos, int recommendTemplateId);
    void setItemEnabel(bool enabled);
    void setLevel(int level, int openLevel);
    void setCellVisiable(bool visible);
    void updateAideItem(const SetAideInfo& info);
    void updateItemNum() { panelOpenCount = 0; }

    int getAidePos() const { return aidePos; }
    bool isOpen() const;
    vela::ui::Widget* touchTarget() const;

private:
    void onTouchItemHandler();
    void setRates(int defaultRate, int recommendRate, int propertyType);
    vela::ui::Label* label(const char* name) const;

    ViewLayout layout;
    vela::ui::ImageView* bg = nullptr;
    vela::ui::ImageView* textBg = nullptr;
    vela::ui::Widget* cellLimit = nullptr;
    vela::ui::ImageView* head = nullptr;
    vela::ui::ImageView* star = nullptr;
    vela::ui::ImageView* quality = nullptr;
    vela::ui::Widget* achieve = nullptr;
    vela::ui::Widget* textPanel = nullptr;
    int aideTemplateId = 0;
    int recommendTemplateId = 0;
    int aidePos = 0;
    int generalTemplateId = 0;
    int panelOpenCount = 0;
    std::vector<vela::VLNotificationSubscription> observations;
};

// The line saying whose aide the general is; no room when it serves no one.
class AideLabelItem : public vela::ui::Widget {
public:
    static AideLabelItem* create() { return vela::vlCreate<AideLabelItem>(); }
    bool init() override;
    // A master of 0 (the general serves no one) hides the line.
    void setAideContent(int masterTemplateId, int generalTemplateId);
    void setItemEnabled(bool enabled);

private:
    ViewLayout layout;
    vela::ui::Label* text = nullptr;
};

// The caption over the aide rows.
class AideTextItem : public vela::ui::Widget {
public:
    static AideTextItem* create() { return vela::vlCreate<AideTextItem>(); }
    bool init() override;

private:
    ViewLayout layout;
};
