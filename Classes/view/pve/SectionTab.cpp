/*
 * Builds two small widgets for the section views, a tab that can show a pass flag and a cell for
 * one general. Both follow the same path: create allocates, init loads the pictures, and a failed
 * init deletes the object and gives null. After that the setters change what is shown, and the
 * cell's frame, icon and head all follow from the one template handed to it.
 */
#include "view/pve/SectionTab.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "manager/EffectManager.h"
#include "pb/general.pb.h"
#include "sprite_nodes/VLSprite.h"

#include <string>

using namespace vela;

SectionTab* SectionTab::create(const char* normalFile, const char* toggledFile, int touchPriority)
{
    auto* tab = new SectionTab();
    if (tab->init(normalFile, toggledFile, touchPriority)) {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool SectionTab::init(const char* normalFile, const char* toggledFile, int touchPriority)
{
    if (!BaseButton::init(normalFile, toggledFile, nullptr, nullptr, touchPriority)) {
        return false;
    }
    passFlag = VLSprite::create(kPassFlag);
    if (passFlag) {
        const VLSize size = getContentSize();
        passFlag->setPosition(VLPoint(size.width / 2 - 76, size.height / 2));
        addChild(passFlag);
    }
    // A new tab shows the flag, so a section not yet passed needs setSectionPassed(false).
    setSectionPassed(true);
    return true;
}

void SectionTab::setSectionPassed(bool passed)
{
    if (passFlag) {
        passFlag->setVisible(passed);
    }
}

bool SectionTab::isSectionPassed() const
{
    // The flag's visibility is the only record of the state; without the sprite the answer is
    // false whatever was set.
    return passFlag && passFlag->isVisible();
}

void SectionTab::setGray(bool gray)
{
    BaseButton::setGray(gray);
    // The caption is found by the tab's own tag, so it must carry the same tag when it is added.
    if (VLNode* caption = getChildByTag(getTag())) {
        EffectManager::grayComponent(caption, gray);
    }
}

GeneralCell2* GeneralCell2::create(const char* background)
{
    auto* cell = new GeneralCell2();
    if (cell->init(background)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool GeneralCell2::init(const char* background)
{
    if (!BaseCell::init(background)) {
        return false;
    }
    // The big frame is drawn at its own size, which is the head grid's: scaled up, the list cut all but its sides.
    qualityFrame = ui::ImageView::create();
    addChild(qualityFrame);
    typeIcon = ui::ImageView::create();
    typeIcon->setPosition(VLPoint(-56, 56));
    addChild(typeIcon);
    return true;
}

void GeneralCell2::setQualityFrame(int quality)
{
    qualityFrame->loadTexture(("ui/common/grid2/quality" + std::to_string(quality) + "_grid_border_big.png").c_str());
}

void GeneralCell2::setGeneralTemplate(const pb::GeneralTemplateDef2* general)
{
    // The pointer is kept, not a copy: the template must not be null and must outlive its use
    // through getGeneralTemplate.
    shown = general;
    typeIcon->loadTexture(("ui/common/ico2/general_" + std::to_string(general->type()) + "_ico.png").c_str());
    setQualityFrame(general->quality());
    setResource(("Common/" + general->resource() + "ico.png").c_str());
}
