/*
 * Draws one row of the ranking list in one of two layouts, chosen at init and fixed from then on.
 * updateInfo copies the entry and fills the texts, and setRankID shows the place separately, as
 * pictures in the top form and as a number in the common one.
 */
#include "view/arena/CRankScrollViewItem.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/LanguageManager.h"
#include "view/arena/NumberText.h"

using namespace vela;

namespace {

constexpr int kTopPlaces = 3;
constexpr const char* kLevelIcon = "ui/common/number/LV .png";
constexpr const char* kPowerIcon = "ui/common/number/fightpower.png";

}  // namespace

bool CRankScrollViewItem::init(bool top)
{
    topForm = top;
    if (!Widget::init()) {
        return false;
    }
    const char* view = top ? "CRankScrollViewTopItem" : "CRankScrollViewCommonItem";
    if (!layout.loadInto(this, view, top ? "ui/rank_top_item.json" : "ui/rank_common_item.json")) {
        return false;
    }
    nameLine = layout.find<ui::Layout>("Panel_line1");
    name = layout.find<ui::Label>("charname_txt");
    signature = layout.find<ui::Label>(top ? "char_show_txt" : "Label_signture");
    figure = layout.find<ui::LabelAtlas>("level_txt");
    figureIcon = layout.find<ui::ImageView>("lv_txt");
    if (top) {
        ground = layout.find<ui::ImageView>("BG");
        badge = layout.find<ui::ImageView>("rank_img");
    } else {
        placeNumber = layout.find<ui::LabelAtlas>("rank_txt");
    }
    // Later methods use these pointers unchecked, so a missing widget must fail here. Only the
    // chosen form's place widgets are required; the other form's stay null.
    if (!nameLine || !name || !signature || !figure || !figureIcon || (top ? !ground || !badge : !placeNumber)) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    return true;
}

void CRankScrollViewItem::updateInfo(const pb::RankPlayerDef* shown, int listType)
{
    if (!shown) {
        return;
    }
    entry = *shown;
    // Another player's name and signature show as they are, mark-up and all.
    name->setText(shown->charname());
    name->setColor(shown->sex() == 1 ? kMaleColour : kOtherColour);
    signature->setText(shown->signature().empty() ? LanguageManager::translate("PLYER_SIGNTURE_CONTENT_NULL")
                                                  : shown->signature());
    // Written before the switch so that a common row shows the level even for a list kind the
    // switch doesn't know. For the fighting power list the value then replaces it.
    if (!topForm) {
        figure->setStringValue(std::to_string(shown->level()));
    }
    switch (listType) {
    case pb::LEVEL:
    case pb::ARENA:
        figureIcon->loadTexture(kLevelIcon);
        figure->setStringValue(std::to_string(shown->level()));
        break;
    case pb::FIGHT_POWER:
        figureIcon->loadTexture(kPowerIcon);
        figure->setStringValue(std::to_string(shown->value()));
        break;
    default:
        break;
    }
    // The name's width has changed, so its line has to be laid out again.
    nameLine->requestDoLayout();
}

void CRankScrollViewItem::setRankID(int place)
{
    // rankId starts at 0, so a place of 0 on a new row changes nothing.
    if (place == rankId) {
        return;
    }
    rankId = place;
    if (!topForm) {
        // Place 2 loads "ui/rank/no2_bg.png" and "ui/rank/rank_no2.png". Beyond place 3 a top row
        // keeps the pictures it had.
        placeNumber->setStringValue(std::to_string(place));
    } else if (place >= 1 && place <= kTopPlaces) {
        ground->loadTexture(numberText("ui/rank/no%d_bg.png", place).c_str());
        badge->loadTexture(numberText("ui/rank/rank_no%d.png", place).c_str());
    }
}
