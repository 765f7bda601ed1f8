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
// holds the general's head picture ("head"), its quality frame ("quality")
// and its level ("level_text"). Null from create when the widget lacks one
// of them. Main thread only.
//
//     GeneralGridCell* cell = GeneralGridCell::create(layoutWidget);
//     cell->showGeneral(lineUp.wargenerals(0));
class GeneralGridCell : public BaseCell {
public:
    static GeneralGridCell* create(vela::ui::Widget* wrapped) { return vela::vlCreate<GeneralGridCell>(wrapped); }
    using BaseCell::init;
    bool init(vela::ui::Widget* wrapped) override;

    // The general's level, head and quality frame, the head fitted inside the
    // frame; a general missing from the tables keeps the cell's own pictures.
    void showGeneral(const pb::BattlePlayerGeneralDef& general);

private:
    vela::ui::ImageView* head = nullptr;
    vela::ui::ImageView* quality = nullptr;
    vela::ui::LabelAtlas* level = nullptr;
};
