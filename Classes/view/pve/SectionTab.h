#pragma once

#include "base/BaseCell.h"
#include "base/BaseTabGroup.h"

namespace pb {
class GeneralTemplateDef2;
}
namespace vela {
class VLSprite;
namespace ui {
class ImageView;
}
}  // namespace vela

// A difficulty tab of the section detail: a tab with a pass flag, whose
// difficulty caption (the child tagged as the tab) greys with it.
class SectionTab : public BaseTab {
public:
    static constexpr const char* kPassFlag = "ui/section_list_view/pass_flag.png";

    static SectionTab* create(const char* normalFile, const char* toggledFile, int touchPriority);
    using BaseTab::init;
    bool init(const char* normalFile, const char* toggledFile, int touchPriority);
    void setSectionPassed(bool passed);
    bool isSectionPassed() const;
    void setGray(bool gray) override;

private:
    vela::VLSprite* passFlag = nullptr;
};

// One enemy general of a section's line-up: its head, its quality frame and its type's icon.
class GeneralCell2 : public BaseCell {
public:
    static GeneralCell2* create(const char* background);
    using BaseCell::init;
    bool init(const char* background) override;
    void setQualityFrame(int quality);
    void setGeneralTemplate(const pb::GeneralTemplateDef2* general);
    const pb::GeneralTemplateDef2* getGeneralTemplate() const { return shown; }

private:
    vela::ui::ImageView* typeIcon = nullptr;
    vela::ui::ImageView* qualityFrame = nullptr;
    const pb::GeneralTemplateDef2* shown = nullptr;
};
