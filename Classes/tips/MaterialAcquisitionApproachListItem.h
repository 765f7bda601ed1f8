#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/ViewLayout.h"

#include <vector>

namespace pb {
class GoodsTemplateDef;
class GoodsTemplateDef_FromChapter;
}  // namespace pb
namespace vela::ui {
class Label;
class ScrollView;
}  // namespace vela::ui

// One source of a goods template: a story section (chapter and section,
// greyed with normal text while locked) or, for chapter 100, a non-story
// source whose kind is the section number. The material acquisition view
// and a general's pieces tab list the same rows, and a tap on either goes
// where the row says (go). Main thread only.
class MaterialAcquisitionApproachListItem : public vela::ui::ImageView {
public:
    static constexpr const char* kLayout = "ui/leader_attribute_item_3_2.json";
    static constexpr int kOtherSource = 100;
    static constexpr float kRowHeight = 120;

    static MaterialAcquisitionApproachListItem* create(int chapter, int section, int kind)
    {
        return vela::vlCreate<MaterialAcquisitionApproachListItem>(chapter, section, kind);
    }
    // The rows of the template's sources in the order asked for (the empty
    // template: the one row that says there is none); empty when a row
    // cannot be made (logged).
    static std::vector<MaterialAcquisitionApproachListItem*> rowsOf(const pb::GoodsTemplateDef& goods,
                                                                    bool enterableFirst);
    // Puts the rows into the scroll view from its top down, a row's height
    // apart, the inner container as tall as they are.
    static void layOut(vela::ui::ScrollView* list, const std::vector<MaterialAcquisitionApproachListItem*>& rows);
    // True exactly when a's section can be entered and b's cannot.
    static bool enterableBefore(const pb::GoodsTemplateDef_FromChapter& a, const pb::GoodsTemplateDef_FromChapter& b);

    using ImageView::init;
    virtual bool init(int chapter, int section, int kind);
    void setEnabled(bool enabled) override;
    bool isEnabled() const { return unlocked; }

    // Goes where the row leads: a non-story source's screen, or an enterable
    // section's detail over the running scene; a row that cannot be entered
    // says so. True when the player left for another screen.
    bool go() const;

    int getChapter() const { return chapter; }
    int getSection() const { return section; }

    // Opens the screen of a non-story source by its section number (the bag, an instance mode, gem
    // synthesis); any other number opens nothing. A general's pieces tab opens them alike.
    static void openOtherSource(int section);

private:
    bool openSection() const;

    ViewLayout layout;
    int chapter = 0;
    int section = 0;
    int kind = 1;           // stored, never read
    bool unlocked = false;  // not the widget's touch switch
    vela::ui::Label* chapterLabel = nullptr;
    vela::ui::Label* sectionLabel = nullptr;
    vela::ui::Label* pieceLabel = nullptr;
    vela::ui::Label* titleLabel = nullptr;
};
