/*
 * Fills a panel loaded from a layout file with the texts and pictures of three star conditions.
 * init looks the widgets up once and keeps their pointers, then hands over to updateInfo, which
 * can be called again for another section. The static helpers turn a section into a picture kind,
 * a kind into file names, and a condition into its translated text. Widgets that were not found
 * stay null, and the code that fills them skips them. Entering and leaving the stage is reported
 * to the battle script if there is one.
 */
#include "battle/layer/ui/PVEStarPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "battle/layer/ui/StarPanelNotices.h"
#include "battle/script/BattleLua.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "utils/Centring.h"

using namespace vela;

namespace {

// The code and parameters of star `index` (1 to 3); null parameters for another index.
int conditionOf(const ConditionsData& conditions, int index, const std::vector<int>*& params)
{
    switch (index) {
    case 1:
        params = &conditions.star1CondParams;
        return conditions.star1Cond;
    case 2:
        params = &conditions.star2CondParams;
        return conditions.star2Cond;
    case 3:
        params = &conditions.star3CondParams;
        return conditions.star3Cond;
    default:
        params = nullptr;
        return 0;
    }
}

}  // namespace

PVEStarPanel* PVEStarPanel::create(const ConditionsData& conditions, int section)
{
    auto* panel = new PVEStarPanel();
    return vlAutoreleasedIfInit(panel, panel->init(conditions, section));
}

int PVEStarPanel::starKind(const ConditionsData& conditions, int section)
{
    // The last two digits are the place in the chapter: 203 gives 3, and so kind 2 unless the
    // chapter is 1; 207 gives 7, and so kind 3.
    const int inChapter = section % 100;
    if (inChapter == 3) {
        return conditions.chapter == 1 ? 1 : 2;
    }
    return inChapter == 7 ? 3 : 1;
}

std::string PVEStarPanel::starPicture(int kind)
{
    return "ui/pve_star/star_small_" + std::to_string(kind) + ".png";
}

std::string PVEStarPanel::starBackground(int kind)
{
    // There are two backgrounds for three kinds: kinds 1 and 2 share the first.
    return "ui/pve_star/star_bg_" + std::to_string(kind == 3 ? 2 : 1) + ".png";
}

std::string PVEStarPanel::getConditonsContent(const ConditionsData& conditions, int index)
{
    const std::vector<int>* params = nullptr;
    const int code = conditionOf(conditions, index, params);
    // Both cases are turned away here, so the pointer can be followed below and the switch's
    // default means exactly two parameters. Code 5 with {3, 20} becomes "PVE_STAR_CONDITIONS_5"
    // filled with 3 and 20.
    if (params == nullptr || params->size() > 2) {
        return "";
    }
    const std::string key = "PVE_STAR_CONDITIONS_" + std::to_string(code);
    switch (params->size()) {
    case 0:
        return LanguageManager::translate(key);
    case 1:
        return LanguageManager::translate(key, (*params)[0]);
    default:
        return LanguageManager::translate(key, (*params)[0], (*params)[1]);
    }
}

bool PVEStarPanel::init(const ConditionsData& given, int givenSection)
{
    if (!TouchGroup::init()) {
        return false;
    }
    conditions = given;
    section = givenSection;
    uiLayer = ui::TouchGroup::create();
    uiLayer->setTouchPriority(getTouchPriority());
    addChild(uiLayer);
    if (layout.load("PVEStarPanel", "ui/pve_star_panel.json")) {
        ui::Widget* root = layout.root();
        root->setPosition(centredIn(getContentSize(), root->getSize()));
        layout.attachTo(uiLayer, getTouchPriority());
        auto* bg = layout.find<ui::ImageView>("bg");
        // Names in the layout count from 1, the arrays from 0. Without "bg" the loop does not run
        // at all.
        for (int i = 0; bg && i < 3; ++i) {
            const std::string index = std::to_string(i + 1);
            starBackgrounds[i] = layout.findIn<ui::ImageView>(bg, ("bg_" + index).c_str());
            // A star is looked up inside its own background, so a missing background leaves its
            // star null as well. The condition labels sit directly in "bg".
            stars[i] = starBackgrounds[i] ? layout.findIn<ui::ImageView>(starBackgrounds[i], ("star_" + index).c_str())
                                          : nullptr;
            conditionLabels[i] = layout.findIn<ui::Label>(bg, ("conditions_" + index).c_str());
        }
        closeButton = bg ? layout.findIn<ui::Button>(bg, "button_close") : nullptr;
        if (closeButton) {
            layout.onTap("button_close", [this] { onTouchCloseHandler(); });
        }
    }
    // Without its layout the panel shows nothing and the battle goes on.
    updateInfo(conditions, section);
    return true;
}

void PVEStarPanel::setTouchPriority(int priority)
{
    TouchGroup::setTouchPriority(priority);
    // The layer is null until init has created it; init then gives it the priority the panel has
    // by that time.
    if (uiLayer) {
        uiLayer->setTouchPriority(priority);
    }
}

// Changes pictures and texts but not which stars are visible, so what setEnableStar chose is left
// as it was.
void PVEStarPanel::updateInfo(const ConditionsData& given, int givenSection)
{
    conditions = given;
    section = givenSection;
    const int kind = starKind(conditions, section);
    for (int i = 0; i < 3; ++i) {
        if (stars[i]) {
            stars[i]->loadTexture(starPicture(kind).c_str());
        }
        if (starBackgrounds[i]) {
            starBackgrounds[i]->loadTexture(starBackground(kind).c_str());
        }
        if (conditionLabels[i]) {
            conditionLabels[i]->setText(getConditonsContent(conditions, i + 1));
        }
    }
}

void PVEStarPanel::setEnableStar(bool star1, bool star2, bool star3)
{
    const bool shown[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        // Only the star is switched; its background is a separate widget and stays.
        if (stars[i]) {
            stars[i]->setVisible(shown[i]);
        }
    }
}

void PVEStarPanel::onTouchCloseHandler()
{
    // The panel's parent may hold its last reference, and this runs in its own button's handler.
    VLKeepAlive alive(this);
    // Removed before the notice is posted, so a listener that opens another panel finds this one
    // already off its parent. If the panel was on screen, its onExit has by then told the script.
    removeFromParent();
    StarPanelNotices::kUpdateStarPanel.post();
}

// Runs each time the panel comes on stage, not once per panel, so a panel added again is announced
// again.
void PVEStarPanel::onEnter()
{
    TouchGroup::onEnter();
    if (CBattleLua* script = CBattleLua::existing()) {
        script->luaShowPveStarPanel();
    }
}

void PVEStarPanel::onExit()
{
    TouchGroup::onExit();
    if (CBattleLua* script = CBattleLua::existing()) {
        script->luaClosePveStarPanel();
    }
}
