#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

namespace pb {
class MatchPlayerDef;
}
namespace vela::ui {
class ImageView;
}

// One matched opponent of the elite season's mode view: rank badge, name,
// zone name and a head picture by the player's sex, or the empty look
// before a match. Main thread only.
class AshvaneRoleItem : public vela::ui::Widget {
public:
    static AshvaneRoleItem* create() { return vela::vlCreate<AshvaneRoleItem>(); }
    using vela::ui::Widget::init;
    bool init() override;

    void updateInfo(const pb::MatchPlayerDef* player);
    void resetItem();
    vela::ui::ImageView* head() const { return headPicture; }

private:
    vela::ui::Widget* part(const char* name) const;

    ViewLayout layout;
    vela::ui::ImageView* headPicture = nullptr;
};
