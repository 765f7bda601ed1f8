/*
 * Lays out one section's three difficulty panels, moves them in and out with staggered actions,
 * and turns touches into a formation notice, a sweep panel or the way out. init needs the maps of
 * all the difficulties before it builds a panel, and parks the panels at kStartX. onEnter starts
 * the moves, and the last panel's callback sets entryFinished, which vlTouchBegan and
 * onClickReturn both wait for. The panel a touch began on is kept in pressed until the touch ends.
 * Difficulties count from 1, so the arrays are read at difficulty - 1.
 */
#include "view/pve/PveSectionPlan.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "model/ModelNotices.h"
#include "model/data/PVEData.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"
#include "view/formation/FormationNotices.h"
#include "view/pve/BattlefieldRaidsPanel.h"
#include "view/pve/PveSectionItemPlan.h"

#include <utility>

using namespace vela;

namespace {

// Left edge of the panels before they slide in, left of the plan's origin.
constexpr float kStartX = -534;
// The panels' left edges: each 70 to the right of the one above.
constexpr float kPanelInsets[CPveSectionPlan::kPanels] = {674, 534, 394};

float visibleWidth()
{
    return VLDirector::sharedDirector()->getVisibleSize().width;
}

}  // namespace

// Gives null when init fails; the half-built plan is deleted here, as it was not yet autoreleased.
CPveSectionPlan* CPveSectionPlan::create(int chapter, int section)
{
    auto* plan = new CPveSectionPlan();
    if (plan->init(chapter, section)) {
        plan->autorelease();
        return plan;
    }
    delete plan;
    return nullptr;
}

bool CPveSectionPlan::init(int shownChapter, int shownSection)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1, 85);
    chapter = shownChapter;
    section = shownSection;
    PVEData* pve = PVEData::getInstance();
    std::array<const pb::PveMap*, kPanels> maps{};
    for (int d = 1; d <= kPanels; ++d) {
        // Only the last two digits of the section count here: 3, 103 and 203 all look up section
        // 3, and d brings the difficulty.
        maps[d - 1] = pve->getPVEMapByChapterAndSection(chapter, section % 100, d);
        if (!maps[d - 1]) {
            VLLog("CPveSectionPlan: section %d of chapter %d has no difficulty %d", section, chapter, d);
            return false;
        }
    }
    std::array<bool, kPanels> passed{};
    for (int d = 0; d < kPanels; ++d) {
        passed[d] = pve->isPassSection(maps[d]->chapter(), maps[d]->section());
    }
    // With the first two passed and the third not, this gives {false, true, false}; with all three
    // passed, only the third is true.
    const std::array<bool, kPanels> sweep = {passed[0] && !passed[1], passed[1] && !passed[2], passed[2]};
    group = ui::TouchGroup::create();
    group->setTouchPriority(viewDepth().widgetPriority());
    addChild(group);
    for (int d = 1; d <= kPanels; ++d) {
        auto* shown = new CPveSectionItemPlan();
        shown->autorelease();
        if (!shown->init(d, passed[d - 1], !pve->isSectionLocked(maps[d - 1]), sweep[d - 1], maps[d - 1])) {
            return false;
        }
        // Stored before setPosition, because planY(d) reads the heights of panels 2 to d from this
        // array and returns 0 if one is missing.
        panels[d - 1] = shown;
        group->addWidget(shown);
        shown->setPosition(VLPoint(kStartX, planY(d)));
    }
    back = ui::Button::create();
    back->loadTextures("ui/common/button/button_return_normal.png", "ui/common/button/button_return_press.png",
                       "ui/common/button/button_return_normal.png");
    const VLSize size = back->getContentSize();
    back->setPosition(VLPoint(visible.width - size.width / 2 - 13, size.height / 2 + 15));
    TouchRelay::onTap(back, this, [this] { onClickReturn(); });
    group->addWidget(back);
    return true;
}

// Centres a width of the panel's inset: at a visible width of 960 the three left edges are 143,
// 213 and 283.
float CPveSectionPlan::planX(int difficulty) const
{
    return (visibleWidth() - kPanelInsets[difficulty - 1]) / 2;
}

// A position is a panel's lower edge, so each step down takes the height of the lower panel plus
// kGap. With panels 100 high the results are 450, 332 and 214.
float CPveSectionPlan::planY(int difficulty) const
{
    float y = kTopY;
    for (int d = 2; d <= difficulty; ++d) {
        if (!panels[d - 1]) {
            return 0;
        }
        y -= panels[d - 1]->getPanelH() + kGap;
    }
    return y;
}

// Slides a panel sideways after a delay, its y worked out afresh by planY. The optional callback
// runs once the move has ended.
void CPveSectionPlan::movePanel(int difficulty, float x, float delay, std::function<void()> then)
{
    CPveSectionItemPlan* shown = panels[difficulty - 1];
    VLFiniteTimeAction* move = VLMoveTo::create(kMoveSeconds, VLPoint(x, planY(difficulty)));
    VLFiniteTimeAction* wait = VLDelayTime::create(delay);
    // A null ends the argument list of VLSequence, so the callback action is passed only when
    // there is one.
    shown->runAction(then ? VLSequence::create(wait, move, VLCallFunc::create(std::move(then)), nullptr)
                          : VLSequence::create(wait, move, nullptr));
}

void CPveSectionPlan::onEnter()
{
    BaseTouchLayer::onEnter();
    // The delays are 0, 0.1 and 0.2 seconds and a move takes 0.3, so the third panel stands last,
    // after about 0.5 seconds, and its callback opens the plan to touches.
    for (int d = 1; d <= kPanels; ++d) {
        movePanel(d, planX(d), kStagger * (d - 1),
                  d == kPanels ? std::function<void()>([this] { entryFinished = true; }) : nullptr);
    }
}

// The leaving flag lets the slide-out, and the close() at its end, start only once however often
// the button is tapped.
void CPveSectionPlan::onClickReturn()
{
    if (!entryFinished || leaving) {
        return;
    }
    leaving = true;
    const float end = visibleWidth();
    // The order is reversed: panel 3 leaves at once and panel 1 after 0.2 seconds. Panel 1 arrives
    // last, so it carries the close().
    for (int d = kPanels; d >= 1; --d) {
        movePanel(d, end, kStagger * (kPanels - d), d == 1 ? std::function<void()>([this] { close(); }) : nullptr);
    }
}

// Returns the difficulty under the point, or 0, in which case onSweep is left untouched. A panel's
// own rectangle is tested before its sweep button's. The point is compared with panel positions
// without conversion, so the group must stay at the origin.
int CPveSectionPlan::panelAt(const VLPoint& point, bool& onSweep) const
{
    for (int d = 1; d <= kPanels; ++d) {
        const CPveSectionItemPlan* shown = panels[d - 1];
        const VLPoint at = shown->getPosition();
        if (VLRect(at.x, at.y, shown->getPanelW(), shown->getPanelH()).containsPoint(point)) {
            onSweep = false;
            return d;
        }
        if (shown->getBattlefieldRaidsButtonRect().containsPoint(point)) {
            onSweep = true;
            return d;
        }
    }
    return 0;
}

bool CPveSectionPlan::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    pressed = 0;
    if (!entryFinished) {
        return false;
    }
    pressed = panelAt(touch->getLocation(), pressedSweep);
    if (pressed == 0) {
        closeRequested = true;
    } else if (pressedSweep) {
        panels[pressed - 1]->showPressBattlefieldRaidsButton();
    } else {
        panels[pressed - 1]->showPressEnterButton();
    }
    return true;
}

// Where the touch ends decides what starts: pressed on panel 2 and released on its sweep button,
// it opens the sweep; released on panel 3, it starts nothing.
void CPveSectionPlan::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    if (pressed != 0) {
        CPveSectionItemPlan* shown = panels[pressed - 1];
        bool endOnSweep = false;
        if (panelAt(touch->getLocation(), endOnSweep) == pressed) {
            endOnSweep ? startBattlefieldRaids(pressed) : startPveGame(shown);
        }
        // Both buttons go back to normal, whichever of them was shown pressed.
        shown->showNormalEnterButton();
        shown->showNormalBattlefieldRaidsButton();
        pressed = 0;
    }
    if (closeRequested) {
        onClickReturn();
    }
}

void CPveSectionPlan::vlTouchCancelled(VLTouch*, VLEvent*)
{
    if (pressed != 0) {
        panels[pressed - 1]->showNormalEnterButton();
        panels[pressed - 1]->showNormalBattlefieldRaidsButton();
        pressed = 0;
    }
}

void CPveSectionPlan::startPveGame(CPveSectionItemPlan* shown)
{
    const pb::PveMap* map = shown->getPveMap();
    if (!map) {
        return;
    }
    // The server decides whether a locked difficulty may be fought.
    FormationSetUp setUp;
    setUp.battleMode = 1;
    setUp.formationId = 1;
    setUp.map = map;
    // setUp lives on this stack frame, so a receiver must copy what it needs and not keep the
    // pointer.
    FormationNotices::kShowBattleFormationPanel.post(&setUp);
}

void CPveSectionPlan::startBattlefieldRaids(int difficulty)
{
    const pb::PveMap* map = PVEData::getInstance()->getPVEMapByChapterAndSection(chapter, section % 100, difficulty);
    if (!map) {
        return;
    }
    // The sweep panel becomes a child of the plan, and is added before the notice goes out so that
    // listeners can find it.
    if (CBattlefieldRaidsPanel* sweep = CBattlefieldRaidsPanel::create(map)) {
        addChild(sweep);
        // The guide's steps that wait for the sweep panel look again.
        ModelNotices::kCheckNoParameterGuideCondition.post();
    }
}

void CPveSectionPlan::showGuideAnim(int shownSection)
{
    panels[shownSection < 100 ? 0 : shownSection >= 200 ? 2 : 1]->showGuideAnim();
}
