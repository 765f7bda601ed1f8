#pragma once

#include "base/BaseCell.h"

namespace pb {
class BattlePlayerGeneralDef;
}
namespace vela::ui {
class ImageView;
class LabelAtlas;
}  // namespace vela::ui

// One general of a player's details: a cell wrapping a layout's widget that
// holds the general's head picture, its quality frame and its level, which
// the view found in its layout under the widget. Null from create without
// the widget or one of them. Main thread only.
//
//     GeneralGridCell* cell = GeneralGridCell::create(layoutWidget, {head, quality, level});
//     cell->showGeneral(lineUp.wargenerals(0));
class GeneralGridCell : public BaseCell {
public:
    struct Parts {
        vela::ui::ImageView* head = nullptr;
        vela::ui::ImageView* quality = nullptr;
        vela::ui::LabelAtlas* level = nullptr;
    };

    static GeneralGridCell* create(vela::ui::Widget* wrapped, const Parts& parts)
    {
        return vela::vlCreate<GeneralGridCell>(wrapped, parts);
    }
    using BaseCell::init;
    virtual bool init(vela::ui::Widget* wrapped, const Parts& parts);

    // The general's level, head and quality frame, the head fitted inside the
    // frame; a general missing from the tables keeps the cell's own pictures.
    void showGeneral(const pb::BattlePlayerGeneralDef& general);

private:
    Parts shown;
};
