#pragma once

#include "base/BaseView.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "view/pve/PveRoutes.h"

#include <array>
#include <memory>
#include <vector>

namespace pb {
class FriendPassRecordDef;
class PveMap;
}  // namespace pb
struct PveStarPrizeConfig;
class BaseRemindFlagDelegate;
namespace vela {
class VLLabelTTF;
class VLParallaxNode;
class VLScene;
class VLSprite;
namespace extension {
class VLArmature;
}
namespace ui {
class ImageView;
class TouchGroup;
}  // namespace ui
}  // namespace vela
class BaseButton;
class CStarShopIco;
class CharacterAvatarCore;
class CPveSectionPlan;
class PVEFriendAvatarImage;
class PVEMysteryAwardBattleIco;
class PVESectionItem;

// The story chapter map: one chapter's sections in a row on a landscape of
// eleven parallax strips that the player drags sideways (with inertia after
// a quick flick), the player's figure next to the newest passed section,
// the buttons of the previous and next chapters, the normal and advanced
// modes, the toolbar of five hall modules and the return to the hall. A tap
// on an open section opens its detail; a locked one says why. Every change
// of chapter or mode builds a new scene. In the normal mode a star bar at the
// top shows the chapter's stars and up to three star boxes, each opened once
// its stars are reached. Main thread only.
//
//     SceneManager::getInstance()->replaceScene(PVEView::scene());
class PVEView : public BaseView<vela::VLLayer> {
public:
    static constexpr float kSectionWidth = 338;
    static constexpr float kMapMargin = 400;
    static constexpr int kStrips = 11;
    // The avatar stands this far right of its section, or left of the first when none is passed.
    static constexpr float kAvatarAfter = 188;
    static constexpr float kAvatarBefore = -217;
    // A flick of this long (ms) and farther than this (points) throws the map.
    static constexpr int kFlickMinMs = 200;
    static constexpr int kFlickMaxMs = 500;
    static constexpr float kFlickMinDistance = 100;
    static constexpr float kItemPressedScale = 1.08f;
    static constexpr const char* kModeGuideKeyword = "TOUCH_SWITCH_ADVANCE_PVE_SECTION_BUTTON";
    static constexpr const char* kAdvancedViewName = "PVEViewAdvanceMode";
    static constexpr int kStarBoxes = 3;
    static constexpr int kFingerTag = 123;
    static constexpr int kPlanZOrder = 3;
    static constexpr float kMysteryIconBelowTop = 170;
    // The setting, after it the character's id, that remembers the last pass whose next section's unlock was
    // shown (chapter x 1000 + section).
    static constexpr const char* kUnlockShownKey = "pveUnlockShown_";
    static constexpr int kToolbarButtons = 5;
    // The toolbar's red points wait for this section of chapter 1.
    static constexpr int kRemindAfterSection = 7;

    static vela::VLScene* scene();
    static PVEView* create() { return vela::vlCreate<PVEView>(); }
    PVEView();
    ~PVEView() override;
    const char* viewName() const override { return PveRoutes::kPVEView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kHall; }
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    void vlTouchesBegan(vela::VLSet* touches, vela::VLEvent* event) override;
    void vlTouchesMoved(vela::VLSet* touches, vela::VLEvent* event) override;
    void vlTouchesEnded(vela::VLSet* touches, vela::VLEvent* event) override;

    // Scrolls the landscape by delta's x, kept within the chapter's ends.
    void updateParallaxNodeMoveDelta(const vela::VLPoint& delta);
    void lockScroll(bool locked) { scrollLocked = locked; }
    void updateChapterInfo();
    void updateSectionInfo();
    void switchMode();
    void playPassSectionAnim();
    // The one-time tips the model holds for the map (the mystery battle
    // activated, the star shop's level risen), shown once and cleared; none
    // while the rookie guide runs.
    void showOneTimeTips();

    // The inertia's speed a flick of `distance` points starts with (before its sign).
    static float flickSpeed(float distance);
    // The chapter the advanced (or normal) mode opens on.
    static int chapterOfMode(bool normal);

    int chapter() const { return currentChapter; }
    float mapWidth() const { return width; }
    float scrollX() const;
    const std::vector<PVESectionItem*>& sectionItems() const { return items; }
    CharacterAvatarCore* playerAvatar() const { return avatar; }
    BaseButton* previousButton() const { return previous; }
    BaseButton* nextButton() const { return next; }
    BaseButton* modeButton() const { return mode; }
    BaseButton* returnButton() const { return back; }
    BaseButton* chapterChooserButton() const { return chapterButton; }
    BaseButton* toolbarButton(int tag) const;
    // The toolbar's red points (tags 1-5) by each module's news while its switch is on.
    void updateRemindFlag();
    bool isToolbarFlagShown(int tag) const;
    // The chapter button's red point: a star box of another chapter can be opened.
    bool isChapterFlagShown() const;
    // The finger pointing at the next chapter in chapter 1, or null.
    vela::extension::VLArmature* nextChapterFinger() const { return nextFinger; }

    // Friends' figures by the sections they reached in this chapter, rebuilt from
    // the friends' records; asks the server for them once per build when it has none.
    void updateFriendAvatar();
    const std::vector<PVEFriendAvatarImage*>& friendAvatars() const { return friends; }

    // A section's difficulty plan over the map; none while another is shown or when the section lacks a difficulty.
    bool openSectionPlan(int chapter, int section);
    // The plan of "chapter,section"; a text naming no section opens none.
    void openNamedSectionPlan(const char* place);
    CPveSectionPlan* sectionPlan();
    // The mystery section's plan when the player's stars reach it; else, for a boss, the tip of the stars missing.
    void openMysteryAwardSection();
    // The mystery award battle's icon, with its count-down, while the battle is open; null otherwise.
    PVEMysteryAwardBattleIco* mysteryAwardIcon() const { return mysteryIcon; }
    // The star shop's icon once the stars gained open the shop; null before.
    CStarShopIco* starShopIcon() const { return shopIcon; }

    // Brings the star boxes up to the stars gained and the prizes opened.
    void refreshBox();
    // Null in the advanced mode (no bar) and for boxes the chapter lacks.
    vela::ui::TouchGroup* starBar() const { return bar; }
    vela::ui::ImageView* starBox(int index) const
    {
        return index < static_cast<int>(prizes.size()) ? boxes[index] : nullptr;
    }
    vela::ui::ImageView* starTip(int index) const { return tips[index]; }
    bool isBoxRemindShown(int index) const;
    vela::extension::VLArmature* boxGlow(int index) const { return glows[index]; }

private:
    void chooseChapter();
    void buildToolbar();
    void buildStrips(const char* folder);
    void buildChapterButtons();
    void buildSections(const char* folder, const std::vector<pb::PveMap*>& maps);
    void onTouchSectionItem(vela::VLObject* sender, int type);
    void onOpenSection(PVESectionItem* item);
    void onModeSelect();
    void onModeChange();
    void goToChapter(int chapter);
    void onToolbar(int tag);
    void addToolbarFlag(BaseButton* button, int tag);
    // The player looked at the module: its switch goes off and its red point with it.
    void consumeRemindFlag(int tag);
    void showChapterFlag();
    void showNextChapterFinger();
    void stopInertia();
    void buildStarBar();
    void createFriendAvatar(const pb::FriendPassRecordDef& record);
    void onTouchBox(int index);
    void onShowPrize(int prizeId, int tag);
    void showMysteryIcon();
    void showStarShopIcon();
    // The icon's new-goods mark from the proxy's flag, hidden while the shop is open.
    void showNewShopGoods(bool shopOpen);

    vela::VLParallaxNode* parallax = nullptr;
    float width = kMapMargin;
    int currentChapter = 1;
    std::vector<PVESectionItem*> items;     // held by the wall strip's group
    CharacterAvatarCore* avatar = nullptr;  // retained
    vela::VLSprite* road = nullptr;
    vela::VLSprite* wall = nullptr;
    bool inertia = false;
    vela::VLPoint touchStart;
    float speed = 0;
    int touchStartTime = 0;
    BaseButton* previous = nullptr;
    BaseButton* next = nullptr;
    BaseButton* mode = nullptr;
    BaseButton* back = nullptr;
    BaseButton* chapterButton = nullptr;
    PVEMysteryAwardBattleIco* mysteryIcon = nullptr;  // a child
    CStarShopIco* shopIcon = nullptr;
    std::vector<BaseButton*> toolbar;
    std::array<std::unique_ptr<BaseRemindFlagDelegate>, kToolbarButtons> toolbarFlags;
    std::unique_ptr<BaseRemindFlagDelegate> chapterFlag;
    vela::extension::VLArmature* nextFinger = nullptr;  // a child of the next chapter's button
    vela::extension::VLArmature* eliteArmature = nullptr;
    bool scrollLocked = false;

    std::vector<PVEFriendAvatarImage*> friends;  // held by the road
    bool friendsAsked = false;
    vela::ui::TouchGroup* bar = nullptr;
    std::array<vela::ui::ImageView*, kStarBoxes> boxes{};
    std::array<vela::ui::ImageView*, kStarBoxes> tips{};
    std::array<std::unique_ptr<BaseRemindFlagDelegate>, kStarBoxes> reminds;
    std::array<bool, kStarBoxes> thresholdAhead{};
    bool canClaim = false;
    std::vector<PveStarPrizeConfig*> prizes;
    std::array<vela::extension::VLArmature*, kStarBoxes> glows{};  // retained
};
