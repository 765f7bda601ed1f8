#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <functional>

namespace pb {
class PveMap;
}
namespace vela {
namespace extension {
class VLArmature;
}
namespace ui {
class ImageView;
class LabelAtlas;
}  // namespace ui
}  // namespace vela

// One section of the chapter map: its thumbnail, number, lock frame and up
// to three stars, the stamp of a passed advanced section, the unlock
// animation after a battle and the finger hint of the first chapter's next
// section. It keeps the chapter and section numbers and looks its maps and
// records up in PVEData each time, so a record the model replaces never
// dangles. A touch that moves 4 points or more along x turns into a drag:
// the move listener gets the delta and the tap is cancelled. Its origin is
// its centre. Main thread only.
class PVESectionItem : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "module/PVEView/PVESectionItem.json";
    static constexpr const char* kBossLayout = "module/PVEView/PVESectionItemBoss.json";
    static constexpr const char* kFingerFile = "battle/studio_anim/chapter1/shouzhi.ExportJson";
    static constexpr int kFingerTag = 123;
    static constexpr float kDragThreshold = 4;
    using MoveListener = std::function<void(const vela::VLPoint& delta)>;

    static PVESectionItem* create(const pb::PveMap* map);
    using Widget::init;
    virtual bool init(const pb::PveMap* map);
    void onEnter() override;
    void update(float dt) override;

    int chapter() const { return chapterNumber; }
    // The normal section's number (1-99).
    int section() const { return sectionNumber; }
    // The map of the chapter map's mode: the normal section or its advanced form; null when missing.
    pb::PveMap* getSectionInfo() const;
    bool isLocked() const;
    bool isPlayUnlockAnim() const { return unlockPlaying; }
    void updateSectionPassRecord();
    void updateMode() { updateSectionPassRecord(); }
    // Starts the unlock animation when this open, unpassed item is that section; whether it did.
    bool playUnlockAnim(int chapter, int section);
    void addMoveDeltaEventListener(MoveListener listener) { moveListener = std::move(listener); }

    // 1 by default, 2 for a section n03, 3 for a section ending in 7; chapter 1's section 3 keeps 1.
    static int starStyle(int chapter, int section);

    vela::ui::ImageView* lockFrame() const { return lock; }
    vela::ui::ImageView* thumbnail() const { return conductor; }
    vela::ui::ImageView* star(int k) const { return stars[k - 1]; }
    vela::ui::ImageView* starBase(int k) const { return starBases[k - 1]; }
    vela::ui::ImageView* stamp() const { return koStamp; }

protected:
    bool onTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void onTouchMoved(vela::VLTouch* touch, vela::VLEvent* event) override;
    void onTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

private:
    bool bindParts(bool boss);
    void showStars();
    // The section after the newest pass, which keeps its lock frame until its unlock animation.
    bool waitsForUnlock() const;
    void updateFingerHint(const pb::PveMap* map, bool locked);

    ViewLayout layout;
    int chapterNumber = 0;
    int sectionNumber = 0;
    bool boss = false;
    bool unlockPlaying = false;
    bool moved = false;
    vela::ui::ImageView* lock = nullptr;
    vela::ui::ImageView* starBases[3] = {};
    vela::ui::ImageView* stars[3] = {};
    vela::ui::ImageView* conductor = nullptr;
    vela::ui::ImageView* koStamp = nullptr;
    vela::extension::VLArmature* unlockArmature = nullptr;  // a child while it plays
    MoveListener moveListener;
};
