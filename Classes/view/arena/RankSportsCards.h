#pragma once

#include "cocoa/VLObject.h"
#include "pb/rank.pb.h"

#include <functional>
#include <optional>

namespace vela::ui {
class Button;
class Label;
class LabelAtlas;
class Widget;
}  // namespace vela::ui
class CharacterAvatarCore;

// Finds a widget by name under another one of the arena view's layout (the
// lookup is the layout's own, so it is recorded); null when there is none.
using ArenaWidgetFinder = std::function<vela::ui::Widget*(vela::ui::Widget* within, const char* name)>;

// The arena view's own card: the arena fighting power, the arena rank, the
// challenges left today and the button that buys more (a VIP privilege,
// bounded by the VIP level's daily purchases). Main thread only.
class RankSelfInfoView : public vela::VLObject {
public:
    // Null for a card area without the card's widgets.
    static RankSelfInfoView* create(vela::ui::Widget* area, const ArenaWidgetFinder& find);
    bool init(vela::ui::Widget* area, const ArenaWidgetFinder& find);
    void updateInfo();

private:
    void onClickBuyChallengeCount();

    vela::ui::Label* power = nullptr;
    vela::ui::LabelAtlas* rank = nullptr;
    vela::ui::Label* challengesLeft = nullptr;
};

// One opponent's card of the arena view: name, level, arena rank and avatar,
// and the challenge button, grey for oneself and for an opponent ranked
// below the player (only those at or above may be challenged). The card
// keeps a copy of its opponent: a new list cannot leave it pointing at
// nothing. Main thread only.
class RankPlayerInfoView : public vela::VLObject {
public:
    static RankPlayerInfoView* create(vela::ui::Widget* card, const ArenaWidgetFinder& find);
    bool init(vela::ui::Widget* card, const ArenaWidgetFinder& find);

    void onUpdatePlayerInfo(const pb::RankPlayerDef& opponent);
    // Hides the card and forgets its opponent.
    void clear();
    const pb::RankPlayerDef* getCurrentRankPlayerInfo() const { return opponent ? &*opponent : nullptr; }
    vela::ui::Widget* cardWidget() const { return card; }
    vela::ui::Button* challengeButton() const { return challenge; }

private:
    void onClickChallenge();

    vela::ui::Widget* card = nullptr;
    vela::ui::Label* name = nullptr;
    vela::ui::Label* level = nullptr;
    vela::ui::Label* rankLabel = nullptr;
    vela::ui::Button* challenge = nullptr;
    CharacterAvatarCore* avatar = nullptr;
    std::optional<pb::RankPlayerDef> opponent;
};
