// The chapter map's star bar: the chapter's stars and its star boxes.
#include "view/pve/PVEView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "base/ViewLayout.h"
#include "cocoa/VLBoxedValues.h"
#include "model/ModelNotices.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/GuideEngine.h"
#include "view/common/PlayedArmature.h"
#include "view/pve/PveReward.h"

#include <algorithm>
#include <string>

using namespace vela;

namespace {

constexpr int kBarZOrder = 3;
constexpr int kBoxTag = 1000;
constexpr int kTipTag = 100;
constexpr float kDesignHeight = 720;
// A box needing all the chapter's stars sits at the right end, one needing none at the left.
constexpr double kBoxRight = 1020;
// With 30 stars in the chapter, a box needing 15 stands at 1020 - 620 / 30 * 15 = 710, and one
// needing none at 400.
constexpr double kBoxSpan = 620;
constexpr const char* kGlowFile = "Animation/libaofaguang/libaofaguang.ExportJson";
constexpr const char* kFingerFile = "battle/studio_anim/chapter1/shouzhi.ExportJson";
constexpr const char* kBoxGuideKeywords[PVEView::kStarBoxes] = {"OPEN_PVE_AWARD_BOX_1", "OPEN_PVE_AWARD_BOX_2",
                                                                "OPEN_PVE_AWARD_BOX_3"};

// The index counts from 0, as the layout's box names do. refreshBox() asks for "close" below the
// threshold, "open" when the prize can be taken and "null" once it has been.
std::string chestImage(int index, const char* state)
{
    return "ui/common/ico2/chest_" + std::to_string(index) + "_" + state + ".png";
}

// Whether a box was opened is read from the player's own record each time and not kept in the
// view, so a refresh after a claim needs no extra bookkeeping here.
bool isPrizeGained(int prizeId)
{
    const auto& gained = PlayerInfoData::getInstance()->getCharDef().gainedpvestarprizeids();
    return std::find(gained.begin(), gained.end(), prizeId) != gained.end();
}

}  // namespace

PVEView::PVEView() = default;

void PVEView::showNextChapterFinger()
{
    // Chapter 1's boxes all opened and chapter 2 not yet begun: the finger shows the way on.
    PVEData* pve = PVEData::getInstance();
    if (currentChapter != 1 || !pve->isNormalMode() || pve->isPassSection(2, 1)) {
        return;
    }
    // One prize still to take is enough to leave the finger out; a chapter without prizes passes
    // the loop and gets it.
    for (const PveStarPrizeConfig* prize : pve->getPveStarPrizeConfigsByChapter(1)) {
        if (!isPrizeGained(prize->prizeId)) {
            return;
        }
    }
    // nextFinger stays null when the armature can't be made. The next chapter's button must
    // already exist, as the finger becomes its child.
    if ((nextFinger = playedArmature(kFingerFile, "shouzhi"))) {
        nextFinger->setPosition(VLPoint(85, 275));
        next->addChild(nextFinger);
    }
}

// Can be called again: the old bar goes first. When the layout or one of its parts is missing, bar
// ends up null, which refreshBox() takes as "no bar".
void PVEView::buildStarBar()
{
    if (bar) {
        bar->removeFromParent();
        bar = nullptr;
    }
    ViewLayout layout;
    if (!layout.load(viewName(), "ui/pve_reward.json")) {
        return;
    }
    layout.root()->setTouchEnabled(false);
    bar = ui::TouchGroup::create();
    bar->setTouchPriority(0);
    bar->addWidget(layout.root());
    addChild(bar, kBarZOrder);
    for (int i = 0; i < kStarBoxes; ++i) {
        const std::string n = std::to_string(i);
        boxes[i] = layout.find<ui::ImageView>(("treasure_chest_" + n).c_str());
        tips[i] = layout.find<ui::ImageView>(("tip_" + n).c_str());
        // Later steps use boxes and tips without a null check, so a single missing widget drops
        // the whole bar.
        if (!boxes[i] || !tips[i]) {
            bar->removeFromParent();
            bar = nullptr;
            return;
        }
        boxes[i]->setTag(kBoxTag + i);
        boxes[i]->setTouchEnabled(true);
        TouchRelay::listen(boxes[i], this, [this, i](VLObject*, ui::TouchEventType type) {
            if (type == ui::TOUCH_EVENT_ENDED) {
                onTouchBox(i);
            }
        });
        // Must exist before the refreshBox() call below, which switches the red point of each box
        // that has a prize.
        reminds[i] = std::make_unique<BaseRemindFlagDelegate>(boxes[i], VLPoint(15, -15));
        tips[i]->setTag(kTipTag + i);
    }
    // The order of the prizes decides their boxes: prize i belongs to box i, here and in the touch
    // handler.
    prizes = PVEData::getInstance()->getPveStarPrizeConfigsByChapter(currentChapter);
    for (size_t i = kStarBoxes; i < prizes.size(); ++i) {
        VLLog("PVEView: chapter %d has more star prizes than boxes; prize %d is not shown", currentChapter,
              prizes[i]->prizeId);
    }
    // refreshBox() indexes the three-element arrays by prize, so a longer list would run past
    // their ends.
    if (prizes.size() > kStarBoxes) {
        prizes.resize(kStarBoxes);
    }
    // A chapter with two prizes hides box 2 here for good, since refreshBox() only visits boxes
    // that have a prize.
    for (size_t i = prizes.size(); i < kStarBoxes; ++i) {
        boxes[i]->setVisible(false);
        boxes[i]->setTouchEnabled(false);
        tips[i]->setVisible(false);
    }
    refreshBox();
    const int gained = PVEData::getInstance()->getGainedStarCountByChapter(currentChapter);
    const int total = PVEData::getInstance()->getTotalStarCountByChapter(currentChapter);
    if (auto* count = layout.find<ui::Label>("star_count")) {
        count->setText((std::to_string(gained) + "/" + std::to_string(total)).c_str());
    }
    if (auto* progress = layout.find<ui::LoadingBar>("progress_bar")) {
        // The cast keeps the division from being an integer one: 17 of 30 stars gives 56, where 17
        // / 30 in integers would give 0. A chapter without stars shows an empty bar.
        progress->setPercent(total > 0 ? static_cast<int>(static_cast<double>(gained) / total * 100) : 0);
    }
}

// Works out every box's look afresh from the stars and the player's record, so it may run any
// number of times. Each box is in one of three states: stars missing, ready to open, or opened.
void PVEView::refreshBox()
{
    if (!bar) {
        return;
    }
    // The layout is drawn for a height of 720; in a window 800 high the bar moves up by 80 and so
    // keeps its distance from the top.
    bar->setPositionY(VLDirector::sharedDirector()->getWinSize().height - kDesignHeight);
    const int total = PVEData::getInstance()->getTotalStarCountByChapter(currentChapter);
    const int gained = PVEData::getInstance()->getGainedStarCountByChapter(currentChapter);
    const bool guideRunning = GuideEngine::current().isActived();
    bool fingerShown = false;
    for (size_t i = 0; i < prizes.size(); ++i) {
        ui::ImageView* box = boxes[i];
        // Keeps the box at its set size when loadTexture() below swaps in another chest picture.
        box->ignoreContentAdaptWithSize(false);
        if (!glows[i]) {
            glows[i] = playedArmature(kGlowFile, "libaofaguang");
            if (glows[i]) {
                // The glow is taken off the bar and put back as the state changes; without this
                // reference, taking it off could destroy it while glows[i] still points to it.
                glows[i]->retain();
            }
        }
        extension::VLArmature* glow = glows[i];
        // Every glow is put on first, and the branches below take it off again where the box isn't
        // ready to open.
        if (glow && !glow->getParent()) {
            bar->addChild(glow, kBarZOrder);
        }
        const PveStarPrizeConfig& prize = *prizes[i];
        if (gained < prize.needStar) {
            if (glow) {
                glow->removeFromParent();
            }
            // A box whose stars are missing can still be tapped: onTouchBox() then shows its prize
            // without letting the player claim it.
            box->setTouchEnabled(true);
            box->loadTexture(chestImage(i, "close").c_str());
            tips[i]->setVisible(true);
            thresholdAhead[i] = true;
            reminds[i]->showRemindFlag(false);
        } else {
            const bool opened = isPrizeGained(prize.prizeId);
            thresholdAhead[i] = false;
            reminds[i]->showRemindFlag(!opened);
            tips[i]->setVisible(false);
            // Once the prize is taken the box no longer reacts to taps.
            box->setTouchEnabled(!opened);
            box->loadTexture(chestImage(i, opened ? "null" : "open").c_str());
            if (glow && opened) {
                glow->removeFromParent();
            } else if (glow && !fingerShown) {
                // Set even when the rookie guide keeps the finger away, so at most the first box
                // ready to open is considered. The finger hangs on the glow and leaves with it
                // when that box is opened; the next refresh then points at the next ready box.
                fingerShown = true;
                if (!guideRunning && !glow->getChildByTag(kFingerTag)) {
                    if (extension::VLArmature* finger = playedArmature(kFingerFile, "shouzhi")) {
                        finger->setTag(kFingerTag);
                        glow->addChild(finger);
                    }
                }
            }
        }
        // Guards the division by the chapter's star total.
        if (total > 0) {
            box->setPositionX(static_cast<float>(kBoxRight - kBoxSpan / total * (total - prize.needStar)));
        }
        // Has to follow the box's move above, or the glow would stay at the old place.
        if (glow && glow->getParent()) {
            glow->setPosition(box->getPosition());
        }
    }
}

bool PVEView::isBoxRemindShown(int index) const
{
    return reminds[index] && reminds[index]->isRemindFlagVisible();
}

void PVEView::onTouchBox(int index)
{
    if (index >= static_cast<int>(prizes.size())) {
        return;
    }
    // Claiming is assumed first and withdrawn if the last refreshBox() found the stars short;
    // onShowPrize() reads the result.
    canClaim = true;
    ModelNotices::kCheckGuideConditionWithKeyword.post(kBoxGuideKeywords[index]);
    if (thresholdAhead[index]) {
        canClaim = false;
    }
    // Popup tags count from 1: box 0 opens its prize under tag 1.
    onShowPrize(prizes[index]->prizeId, index + 1);
}

void PVEView::onShowPrize(int prizeId, int tag)
{
    if (PveReward* reward = PveReward::create(prizeId, !canClaim, ViewDepths::kPopup.touchPriority)) {
        reward->setTag(tag);
        // Same z-order as the bar but added later, so the popup is drawn over it.
        addChild(reward, kBarZOrder);
    }
}
