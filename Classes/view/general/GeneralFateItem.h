#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One fate of a general (its position `fateIndex`, from 1, in the general's
// fates by id): its name, its bonus, its description, and whether the
// player owns every general it needs. Display only. Main thread only.
class GeneralFateItem : public vela::ui::Widget {
public:
    static GeneralFateItem* create(int generalTemplateId, int fateIndex)
    {
        return vela::vlCreate<GeneralFateItem>(generalTemplateId, fateIndex);
    }
    using Widget::init;
    virtual bool init(int generalTemplateId, int fateIndex);
    // A template 0, an index past the general's fates or a missing record
    // leaves hasFate false and the texts as they were.
    void updateFateInfo(int generalTemplateId, int fateIndex);
    bool getHasFate() const { return hasFate; }
    bool isActive() const { return active; }

private:
    bool hasFate = false;
    bool active = false;
    ViewLayout layout;
    vela::ui::Label* titleLabel = nullptr;
    vela::ui::Label* bonusLabel = nullptr;
    vela::ui::Label* descLabel = nullptr;
    vela::ui::ImageView* activateImage = nullptr;
    vela::ui::ImageView* fateBg = nullptr;
};

// A row of two fates side by side: fates `firstFateIndex` and the next. The
// row takes 600x120 while its first fate exists and no room otherwise.
class GeneralFateGroup2 : public vela::ui::Widget {
public:
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 120;

    static GeneralFateGroup2* create(int generalTemplateId, int firstFateIndex)
    {
        return vela::vlCreate<GeneralFateGroup2>(generalTemplateId, firstFateIndex);
    }
    using Widget::init;
    virtual bool init(int generalTemplateId, int firstFateIndex);
    void updateFateGroupInfo(int generalTemplateId, int firstFateIndex);
    void setItemEnabel(bool enabled);
    int getFateCount() const { return fateCount; }
    GeneralFateItem* item(int which) const { return which == 1 ? fateItem1 : fateItem2; }

private:
    int fateCount = 0;
    GeneralFateItem* fateItem1 = nullptr;
    GeneralFateItem* fateItem2 = nullptr;
};
