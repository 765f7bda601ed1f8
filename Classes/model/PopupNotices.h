#pragma once

#include "cocoa/VLGeometry.h"
#include "model/CardInfoStruct.h"
#include "seams/Notice.h"

#include <string>
#include <vector>

// The pop-ups and effects the model asks for: it posts, and the game's views
// (GameViews, GamePvpViews) observe and show them over the running scene.
// While nothing observes, a post shows nothing, so the model runs (and is
// tested) without any view. Records are read only during the post.
//
//     PopupNotices::kShowVipLevelUp.post(level);
namespace PopupNotices {

// Floating lines of (attribute code, amount); code -1 is fighting power.
struct AttributeChanges {
    std::vector<int> codes;
    std::vector<int> amounts;
};
inline constexpr Notice<const AttributeChanges*> kShowPopAttributeText{"ShowPopAttributeText"};

// One item of the drop effect.
struct DropItem {
    enum Kind { GOLD, MONEY, GOODS, EXPERIENCE, ACTION_POWER, RANK_SPORTS_EXPERIENCE };
    Kind kind = GOLD;
    int count = 0;
    std::string name;      // goods only
    std::string iconFile;  // goods only
    int quality = 0;       // goods only: a pb::QualityTypeDef value
};
// Items dropping from `from` to `fallHeight` points lower, swallowing touches at `touchPriority`.
struct ItemDrop {
    std::vector<DropItem> items;
    vela::VLPoint from;
    int fallHeight = 0;
    int touchPriority = 0;
};
inline constexpr Notice<const ItemDrop*> kShowDropItems{"ShowDropItems"};

// The VIP level-up pop-up of the level.
inline constexpr Notice<int> kShowVipLevelUp{"ShowVipLevelUp"};
// The activation panel of a general (its template id) the player has just gained.
inline constexpr Notice<int> kShowGeneralActivated{"ShowGeneralActivated"};
// The same show of a general a card draw completed, over the draw's result; closing it leads nowhere else.
inline constexpr Notice<int> kShowDrawnGeneralActivated{"ShowDrawnGeneralActivated"};
// A general's show closed.
inline constexpr Notice<> kExitGeneralActivatePanel{"ON_EXIT_GENERAL_ACTIVATE_PANEL"};

// The draw effect view of a card draw (advanced or normal mode), touch
// priority INT_MIN + 1, revealing the cards in order: through the common
// entry at z-order -1 in the battle map scene, else as a child of the
// running scene at z-order 0.
struct CardDraw {
    bool advanced = false;
    std::vector<CardInfoStruct> cards;
};
inline constexpr Notice<const CardDraw*> kShowDrawCardEffect{"ShowDrawCardEffect"};

// The level-up pop-up of the character's record.
inline constexpr Notice<> kShowLevelUpPopup{"ShowLevelUpPopup"};
// After the level-up's animation: the prompt to rate the game, when it is due at the new level.
inline constexpr Notice<> kShowEvaluatePanel{"ShowEvaluatePanel"};
// A system announcement queued on the scrolling bar, which goes on the running scene when it is not on one.
inline constexpr Notice<const char*> kShowAnnouncement{"ShowAnnouncement"};
// The announcement bar back on the running scene when texts still wait on it (the hall, on entering).
inline constexpr Notice<> kShowAnnounceBar{"ShowAnnounceBar"};

// The running battle's popup of a battle achievement's level reached.
struct AchievementReached {
    std::string title;
    std::string description;
};
inline constexpr Notice<const AchievementReached*> kShowBattleAchievement{"ShowBattleAchievement"};

}  // namespace PopupNotices
