#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <string>

namespace pb {
class GoodsTemplateDef_FromChapter;
}
namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One row of a general's pieces tab: a source of the pieces, either a story
// section (its chapter, its section, normal or elite, with the section's
// name; greyed while it cannot be entered) or, under chapter 100, another
// screen that gives pieces (the bag, an instance mode, gem synthesis), by
// its title. A tap goes there: an enterable section's detail opens over the
// scene, a greyed one says it cannot be entered (its text still takes the
// tap), another source opens its screen. A story row's tap also makes it the
// chapter map's target. Main thread only.
//
//     AttributePiecesResTitleItem* row = AttributePiecesResTitleItem::create(generalId);
//     row->setTitle(1, 103);  // chapter 1, elite section 3
class AttributePiecesResTitleItem : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/leader_attribute_item_3_2.json";
    static constexpr int kOtherSource = 100;

    static AttributePiecesResTitleItem* create(const std::string& generalId)
    {
        return vela::vlCreate<AttributePiecesResTitleItem>(generalId);
    }
    // True when a goes before b: a cannot be entered and b can, so the sources still closed lead.
    static bool sortChapterSectionInfo(const pb::GoodsTemplateDef_FromChapter& a,
                                       const pb::GoodsTemplateDef_FromChapter& b);

    using Widget::init;
    virtual bool init(const std::string& generalId);
    // The section as the goods table stores it: above 100 an elite one; under chapter 100 the source's code.
    void setTitle(int chapter, int section);
    // An enterable row's background takes taps and is not grey; its texts keep their colours either way.
    void setItemEnable(bool enabled);
    bool isItemEnabled() const { return itemEnabled; }
    int getChapter() const { return chapter; }
    int getSection() const { return section; }

private:
    void onTouchBgHandler();

    bool itemEnabled = false;
    std::string generalId;
    ViewLayout layout;
    vela::ui::Label* chapterLabel = nullptr;
    vela::ui::Label* sectionLabel = nullptr;
    vela::ui::Label* sectionNameLabel = nullptr;
    vela::ui::Label* titleLabel = nullptr;
    vela::ui::ImageView* bgImage = nullptr;
    vela::ui::Widget* labelPanel = nullptr;
    int chapter = 0;
    int section = 0;
};
