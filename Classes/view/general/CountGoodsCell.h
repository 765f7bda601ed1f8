#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One goods a step costs: its picture in its quality's border and the count
// owned out of the count needed, red when short (the owned count) and green
// otherwise (the needed count twice). A tap shows the goods' tips. It keeps
// the goods' template id only. Main thread only.
class CountGoodsCell : public vela::ui::Widget {
public:
    static CountGoodsCell* create() { return vela::vlCreate<CountGoodsCell>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Shows the goods and the needed count; whether the player owns that
    // many. An unknown template changes nothing more and counts as enough.
    bool updateGoodsInfo(int templateId, int needed);
    int getTemplateId() const { return templateId; }

private:
    void showTips() const;

    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* border = nullptr;
    ViewLayout layout;
    vela::ui::ImageView* cellBg = nullptr;
    vela::ui::ImageView* countBg = nullptr;
    vela::ui::Label* countText = nullptr;
    int templateId = 0;
};
