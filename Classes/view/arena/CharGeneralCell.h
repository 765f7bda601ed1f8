#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One head of a ranked player's line-up (layout "ui/char_general_cell.json"):
// the character (template id 0) or a general, with its quality border, its
// type icon, its stars and its level. The pictures are made anew at every
// update; a reset cell shows only its background. Main thread only.
class CharGeneralCell : public vela::ui::Widget {
public:
    static CharGeneralCell* create() { return vela::vlCreate<CharGeneralCell>(); }
    ~CharGeneralCell() override;
    bool init() override;

    // A general missing from the tables shows no head, border or type icon.
    void updateGeneralInfo(int templateId, int starLevel, int level, int gender, int suitLevel);
    void resetCell();

    // What the cell shows, null while it is reset.
    vela::ui::ImageView* headImage() const { return head; }
    vela::ui::ImageView* starImage() const { return star; }

private:
    vela::ui::ImageView* addImage(const std::string& file);

    ViewLayout layout;
    vela::ui::Widget* bg = nullptr;
    vela::ui::Label* levelText = nullptr;
    vela::ui::Widget* levelBg = nullptr;
    vela::ui::ImageView* border = nullptr;
    vela::ui::ImageView* head = nullptr;
    vela::ui::ImageView* star = nullptr;
    vela::ui::ImageView* typeIcon = nullptr;
};
