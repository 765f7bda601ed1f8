/*
 * Builds the widget for one chapter section, with its picture, stars, lock and number, and
 * refreshes it from PVEData. The item stores just the chapter and the section number without its
 * mode offset, and looks the map up again whenever it needs it, so the current mode decides which
 * map it reflects. Loading the layout and binding its parts come first, because the refresh uses
 * those pointers unchecked. A newly opened section keeps its lock picture until playUnlockAnim
 * hides it and runs an animation, which update then cleans up. Touches are split into taps, left
 * to Widget, and sideways drags, passed to the move listener.
 */
#include "view/pve/PVESectionItem.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/AudioManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ModelReactions.h"
#include "pb/pve.pb.h"
#include "touch_dispatcher/VLTouch.h"
#include "view/common/PlayedArmature.h"

#include <cmath>
#include <string>

using namespace vela;
using extension::VLArmature;

namespace {

// The finger hint leads players below this level through chapter 1's sections 2-10.
constexpr int kFingerBelowLevel = 7;
constexpr int kFingerLastSection = 10;
// Outside normal mode a section's number is its normal number plus this: section 5 becomes 105.
// Taking the remainder by it gives the normal number back.
constexpr int kItemAdvancedOffset = 100;

// What differs between the boss and the plain unlock effect; the position is relative to the item
// the armature is added to.
struct UnlockLook {
    const char* file;
    const char* armature;
    VLPoint at;
    const char* sound;
};

constexpr UnlockLook kBossUnlock{"Animation/pve/PVEbossxuanguan/PVEbossxuanguan.ExportJson", "PVEbossxuanguan",
                                 VLPoint(-382, 43), "sound/notbattle/sound/flash/jiesuo2.mp3"};
constexpr UnlockLook kUnlock{"Animation/pve/PVExuanguan/PVExuanguan.ExportJson", "PVExuanguan", VLPoint(429, 43),
                             "sound/notbattle/sound/flash/jiesuo.mp3"};

PVEData* pveData()
{
    return PVEData::getInstance();
}

// Styles 1 and 2 share one background; the small star pictures, by contrast, have a file per
// style.
std::string starBackground(int style)
{
    return style == 3 ? "ui/pve_star/star_bg_2.png" : "ui/pve_star/star_bg_1.png";
}

}  // namespace

// Returns null for a null map or when the layout or one of its parts is missing. The result is
// autoreleased, so the caller has to add it to a parent or retain it.
PVESectionItem* PVESectionItem::create(const pb::PveMap* map)
{
    auto* item = new PVESectionItem();
    if (map && item->init(map)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// The order of the tests matters, as chapter 1 has to be caught before the general rule for
// section 3. Section 3 gives 1 in chapter 1 but 2 in chapter 2; sections 7 and 17 give 3 in every
// chapter; section 13 gives 1, since the last test takes the remainder by 100.
int PVESectionItem::starStyle(int chapter, int section)
{
    if (chapter == 1 && section % 100 == 3) {
        return 1;
    }
    if (section % 10 == 7) {
        return 3;
    }
    return section % 100 == 3 ? 2 : 1;
}

bool PVESectionItem::init(const pb::PveMap* map)
{
    if (!Widget::init()) {
        return false;
    }
    chapterNumber = map->chapter();
    // A map numbered 105 is kept as 5, so the same item can serve both modes.
    sectionNumber = map->section() % kItemAdvancedOffset;
    boss = map->isbosslevel();
    ui::Widget* root = layout.loadInto(this, "PVESectionItem", boss ? kBossLayout : kLayout);
    if (!root || !bindParts(boss)) {
        return false;
    }
    const VLSize size = root->getSize();
    // Shifts the layout by half its size, so that the item's own origin lies at the middle of the
    // picture.
    root->setPosition(VLPoint(-size.width / 2, -size.height / 2));
    root->setZOrder(3);
    const int style = starStyle(chapterNumber, sectionNumber);
    for (int k = 0; k < 3; ++k) {
        starBases[k]->loadTexture(starBackground(style).c_str());
        stars[k]->loadTexture(("ui/pve_star/star_small_" + std::to_string(style) + ".png").c_str());
    }
    if (!pveData()->isNormalMode()) {
        for (ui::ImageView* base : starBases) {
            base->setEnabled(false);
        }
        koStamp = ui::ImageView::create();
        koStamp->loadTexture(style == 3 ? "ui/pve_star/ko_2.png" : "ui/pve_star/ko_1.png");
        koStamp->setPosition(VLPoint(0, style == 3 ? 198 : 178) - VLPoint(size.width / 2, size.height / 2));
        // The pass record is asked for under the offset number, 105 for section 5. This is decided
        // once, here; updateSectionPassRecord does not touch the stamp.
        if (pveData()->isPassSection(chapterNumber, sectionNumber + kItemAdvancedOffset)) {
            layout.find<ui::Widget>("bg")->addChild(koStamp);
        }
    }
    updateSectionPassRecord();
    return true;
}

// Fills the part pointers the other methods rely on and fails if one is absent, which makes create
// return null.
bool PVESectionItem::bindParts(bool bossLayout)
{
    ui::ImageView* tips = layout.find<ui::ImageView>("star_tips");
    ui::Widget* needStar = layout.find<ui::Widget>("need_star");
    lock = layout.find<ui::ImageView>("lock_frame");
    conductor = layout.find<ui::ImageView>("conductor");
    if (!tips || !needStar || !lock || !conductor) {
        return false;
    }
    tips->setVisible(false);
    needStar->setVisible(false);
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        starBases[k] = layout.find<ui::ImageView>(("star_base_" + n).c_str());
        stars[k] = layout.find<ui::ImageView>(("star_" + n).c_str());
        if (!starBases[k] || !stars[k]) {
            return false;
        }
    }
    // The shift is added to the position from the layout, so a second call on the same layout
    // would move the picture again.
    conductor->setPosition(conductor->getPosition() + (bossLayout ? VLPoint(0, 13) : VLPoint(19, 22)));
    // The boss layout is not asked for a number label.
    if (!bossLayout) {
        auto* number = layout.find<ui::LabelAtlas>("section_id");
        if (!number) {
            return false;
        }
        number->setStringValue(std::to_string(sectionNumber));
    }
    return true;
}

void PVESectionItem::onEnter()
{
    Widget::onEnter();
    updateMode();
}

pb::PveMap* PVESectionItem::getSectionInfo() const
{
    return pveData()->getPveMap(chapterNumber, sectionNumber + (pveData()->isNormalMode() ? 0 : kItemAdvancedOffset));
}

// A section without a map in the current mode counts as locked, so callers that get false may use
// the map without a null check.
bool PVESectionItem::isLocked() const
{
    pb::PveMap* map = getSectionInfo();
    return map == nullptr || pveData()->isSectionLocked(map);
}

void PVESectionItem::updateSectionPassRecord()
{
    pb::PveMap* map = getSectionInfo();
    if (!map) {
        return;
    }
    const bool locked = isLocked();
    conductor->setVisible(!locked);
    if (!locked) {
        conductor->loadTexture((map->thumbnailpath() + ".png").c_str());
    }
    showStars();
    // A section that is already open still shows the lock while its unlock animation is due;
    // playUnlockAnim takes it away.
    lock->setVisible(locked || waitsForUnlock());
    updateFingerHint(map, locked);
}

void PVESectionItem::showStars()
{
    const pb::PvePassRecord* record = pveData()->getPVEPassRecord(chapterNumber, sectionNumber);
    // No record means no stars; a count of 2 shows the first two.
    const int count = record ? record->starcount() : 0;
    for (int k = 0; k < 3; ++k) {
        stars[k]->setVisible(count >= k + 1);
    }
}

// Tells whether this item directly follows the newly passed section. If chapter 2 has 10 sections,
// passing section 5 picks 2-6, and passing section 10 picks 3-1.
bool PVESectionItem::waitsForUnlock() const
{
    const int c = pveData()->newPassChapter();
    const int s = pveData()->newPassSection();
    // The upper bound for the passed number: below 100 in normal mode, below 200 otherwise. A
    // newly passed 105 therefore unlocks nothing while normal mode is shown.
    const int below = pveData()->isNormalMode() ? kItemAdvancedOffset : 2 * kItemAdvancedOffset;
    if (c <= 0 || s <= 0 || s >= below) {
        return false;
    }
    const bool last = s % kItemAdvancedOffset == pveData()->getPveMaxSectionByChapter(c);
    const int nextChapter = last ? c + 1 : c;
    const int nextSection = last ? 1 : s % kItemAdvancedOffset + 1;
    return nextChapter == chapterNumber && nextSection == sectionNumber;
}

// Shows the finger on the section right after the furthest one passed in chapter 1: with 4 passed,
// it is on section 5. It goes once the chapter is complete or the level limit is reached.
void PVESectionItem::updateFingerHint(const pb::PveMap* map, bool locked)
{
    const int level = PlayerInfoData::getInstance()->getCharDef().level();
    // The rookie guide points the way itself while it runs.
    const bool wanted = !ModelReactions::current().isGuideRunning() && !locked && level < kFingerBelowLevel &&
                        chapterNumber == 1 && sectionNumber >= 2 && sectionNumber <= kFingerLastSection &&
                        level >= map->needlevel() && pveData()->getPassedMaxChapter() <= 1 &&
                        pveData()->getPassedMaxSectionByChapter(1) < pveData()->getPveMaxSectionByChapter(1) &&
                        sectionNumber == pveData()->getPassedMaxSectionByChapter(1) + 1;
    VLNode* shown = getNodeByTag(kFingerTag);
    if (!wanted) {
        if (shown) {
            removeNode(shown);
        }
        return;
    }
    // The tag lookup keeps repeated refreshes from stacking several fingers.
    if (!shown) {
        if (VLArmature* finger = playedArmature(kFingerFile, "shouzhi")) {
            addNode(finger, 100, kFingerTag);
        }
    }
}

// The section must carry the mode offset, because it is compared with the number in the map.
// Returns true only if the animation has started; a locked, already passed or different section is
// left as it is.
bool PVESectionItem::playUnlockAnim(int chapter, int section)
{
    // May be null here, but isLocked is tested first and ends the condition before the map is
    // read.
    pb::PveMap* map = getSectionInfo();
    if (isLocked() || pveData()->getPVEPassRecord(chapter, section) || map->chapter() != chapter ||
        map->section() != section) {
        return false;
    }
    const UnlockLook& look = boss ? kBossUnlock : kUnlock;
    VLArmature* armature = playedArmature(look.file, look.armature);
    AudioManager::sharedAudioManager()->playSound(look.sound);
    lock->setVisible(false);
    if (!armature) {
        return false;
    }
    armature->getAnimation()->playWithIndex(0, -1, -1, 0);
    armature->setPosition(look.at);
    addNode(armature, 10);
    unlockArmature = armature;
    unlockPlaying = true;
    // Starts the per-frame update that notices the end of the animation.
    scheduleUpdate();
    return true;
}

void PVESectionItem::update(float)
{
    // The unlock animation plays once; the section opens when it is over.
    if (!unlockPlaying || !unlockArmature->getAnimation()->getCurrentMovementID().empty()) {
        return;
    }
    removeNode(unlockArmature);
    unlockArmature = nullptr;
    unlockPlaying = false;
    unscheduleUpdate();
}

bool PVESectionItem::onTouchBegan(VLTouch* touch, VLEvent* event)
{
    moved = false;
    return Widget::onTouchBegan(touch, event);
}

// Only sideways distance turns a touch into a drag; a purely vertical movement stays a tap. The
// listener gets the delta of the current event, so the distance covered before the threshold is
// not passed on.
void PVESectionItem::onTouchMoved(VLTouch* touch, VLEvent* event)
{
    if (moved) {
        if (moveListener) {
            moveListener(touch->getDelta());
        }
        return;
    }
    if (std::abs(touch->getLocation().x - touch->getStartLocation().x) < kDragThreshold) {
        return;
    }
    moved = true;
    if (moveListener) {
        moveListener(touch->getDelta());
    }
    // Cancels the press in Widget once the drag begins; onTouchEnded then skips Widget's handling,
    // so a drag does not end as a tap.
    onTouchCancelled(touch, event);
}

void PVESectionItem::onTouchEnded(VLTouch* touch, VLEvent* event)
{
    if (moved) {
        moved = false;
        return;
    }
    Widget::onTouchEnded(touch, event);
}
