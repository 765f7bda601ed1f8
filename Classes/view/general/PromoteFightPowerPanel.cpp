/*
 * Warns of too little fighting power in a layer with two modes, chosen by whether init was given a
 * section. The copied section doubles as the mode flag: bindButtons reads it to pick the text and
 * the buttons, and the left button hands it to the battle start. The row of pictures is built in
 * code by addCells, and the scroll buttons shift it by one picture. The remaining taps end in
 * close.
 */
#include "view/general/PromoteFightPowerPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseUIScrollView.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "utils/TextFormat.h"
#include "view/formation/FormationBattleStart.h"

#include <limits>

using namespace vela;

namespace {

const VLPoint kRowPosition(58, 212);
constexpr float kRowHeight = 152;
constexpr float kRowWidth = 592;

}  // namespace

PromoteFightPowerPanel::~PromoteFightPowerPanel() = default;

bool PromoteFightPowerPanel::init(const pb::PveMap* map)
{
    // The top priority: nothing below the panel takes a touch while it is shown.
    const int top = std::numeric_limits<int>::min();
    if (!BaseTouchLayer::init(top)) {
        return false;
    }
    // Has to precede bindButtons, which takes an empty pveMap to mean that there is no section.
    if (map) {
        pveMap = std::make_unique<pb::PveMap>(*map);
    }
    addDimLayer();
    // The order matters: the buttons are looked up in the loaded layout, and the row is added to
    // its root. The first step that fails ends the chain.
    if (!loadLayout("ui/promote_fight_power_panel.json", top) || !bindButtons() || !addCells()) {
        return false;
    }
    centreLayoutRoot();
    return true;
}

bool PromoteFightPowerPanel::bindButtons()
{
    ui::Label* tips = nullptr;
    ui::Button* left = nullptr;
    ui::Button* right = nullptr;
    ui::Button* centre = nullptr;
    if (!bind(tips, "tips") || !bind(left, "button_left") || !bind(right, "button_right") ||
        !bind(centre, "button_center") || !onTap("button_close", [this] { onTouchButtonCloseHandler(); }) ||
        !onTap("button_scroll_left", [this] { onTouchButtonScrollLeft(); }) ||
        !onTap("button_scroll_right", [this] { onTouchButtonScrollRight(); })) {
        return false;
    }
    const bool section = pveMap != nullptr;
    tips->setText(
        LanguageManager::translate(section ? "PVE_PREMOTE_FIGHT_POWER_TIPS" : "FIGHT_FAILED_PREMOTE_FIGHT_POWER_TIPS"));
    // The layout must hold all three buttons in either mode, since they were bound above; the mode
    // decides only which of them are enabled.
    left->setEnabled(section);
    right->setEnabled(section);
    centre->setEnabled(!section);
    // Only the buttons of the current mode get a handler. The left button's handler dereferences
    // pveMap, so it must not be bound without a section.
    if (section) {
        return onTap("button_left", [this] { onTouchButtonLeftHandler(); }) &&
               onTap("button_right", [this] { onTouchButtonRightHandler(); });
    }
    return onTap("button_center", [this] { onTouchButtonCenterHandler(); });
}

bool PromoteFightPowerPanel::addCells()
{
    scrollView = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_HORIZONTAL, nullptr, true, kCellWidth, 0, 600);
    if (!scrollView) {
        return false;
    }
    scrollView->setSize(VLSize(kRowWidth, kRowHeight));
    // Eight pictures of 152 make 1216, seen through a window of 592, which leaves 624 to scroll.
    scrollView->setInnerContainerSize(VLSize(kCellWidth * kCells, kRowHeight));
    scrollView->setPosition(kRowPosition);
    layoutRoot()->addChild(scrollView);
    for (int i = 1; i <= kCells; ++i) {
        ui::Button* cell = ui::Button::create();
        cell->setTag(i);
        cell->loadTextures(TextFormat::format("ui/promote_fight_power_panel/icon_%d.png", {TextFormat::Arg(i)}).c_str(),
                           "", "");
        cell->setTouchEnabled(true);
        // Places the picture's centre in the middle of its column: x = 76 for the first and 1140
        // for the eighth, the tags counting from 1.
        cell->setPosition(VLPoint(kCellWidth * (i - 1) + kCellWidth / 2, kRowHeight / 2));
        TouchRelay::onTap(cell, this, [this] { onTouchButtonCellHandler(); });
        scrollView->addChild(cell);
    }
    return true;
}

void PromoteFightPowerPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    // Entering rests the row at its right end; it starts from the first pictures.
    scrollView->jumpToPercentHorizontal(0);
}

void PromoteFightPowerPanel::scrollBy(float dx)
{
    // The distance moves the pictures, not the window over them, so its sign is the opposite of
    // the direction in which the player looks along the row.
    scrollView->autoScrollChildrenBy(dx, 0, kScrollSeconds, false);
}

void PromoteFightPowerPanel::onTouchButtonScrollLeft()
{
    // Positive: the pictures move right by 152 and the one before them on the left comes into
    // view.
    scrollBy(kCellWidth);
}

void PromoteFightPowerPanel::onTouchButtonScrollRight()
{
    scrollBy(-kCellWidth);
}

// Fighting anyway leaves the panel in place: the battle's loading takes the screen.
void PromoteFightPowerPanel::onTouchButtonLeftHandler()
{
    FormationBattleStart::current().startStoryMode(*pveMap);
}

void PromoteFightPowerPanel::onTouchButtonCloseHandler()
{
    close();
}

void PromoteFightPowerPanel::onTouchButtonRightHandler()
{
    close();
}

void PromoteFightPowerPanel::onTouchButtonCenterHandler()
{
    close();
}

// The pictures show the ways to raise the fighting power; they lead nowhere.
void PromoteFightPowerPanel::onTouchButtonCellHandler()
{
    close();
}
