#pragma once

#include "cocoa/VLObject.h"

#include <map>
#include <string>
#include <utility>

namespace vela {
class VLNode;
}
class BattleControlAnim;
class CBaseGameUnit;
class CBattleSkillStudioAnim;

// The skills' animations on the figures the battle's view shows: a cast's
// or a mark's one pass over a unit, a state's animation while it lasts, and
// a cast's and the anger skill's over the HUD, and the mark of a state a
// unit resisted. Over a city the animation
// stands on the map layer at the city's skill centre and scale (900 under
// the city, 902 over it); a unit carries it as a skill node. Nothing shows
// for a unit without a figure or hidden in the dense fog, nor for a name
// the battle cache cannot make. Main thread only.
//
//     SkillFigures* skills = SkillFigures::create();
//     skills->showUnitAnim(*city, "fx/fire", false);
//     skills->showStateAnim(*unit, stateId, "fx/shield", true);
//     skills->hideStateAnim(*unit, stateId);
class SkillFigures : public vela::VLObject {
public:
    static constexpr int kUnderCityZ = 900;
    static constexpr int kOverCityZ = 902;
    static constexpr int kAngerZ = -1;
    static constexpr int kResistZ = 10002;

    static SkillFigures* create();
    ~SkillFigures() override;

    void showUnitAnim(const CBaseGameUnit& unit, const std::string& name, bool under);
    // A state's animation replaces the one the same state showed on the unit;
    // false when the player does not see the unit (its sound is not heard
    // then either), true when seen even if the animation cannot be made.
    bool showStateAnim(const CBaseGameUnit& unit, unsigned int stateId, const std::string& name, bool under);
    void hideStateAnim(const CBaseGameUnit& unit, unsigned int stateId);
    // Centred on `hud` at kAngerZ, made once and shown again on each run.
    void showAngerDuration(vela::VLNode* hud, const std::string& name, bool running);
    // A cast's animation `name` of the armature file `file`, centred on
    // `hud` at kAngerZ for one pass, then back to the battle cache.
    static void showTriggerAnim(vela::VLNode* hud, const std::string& file, const std::string& name);
    // The avatar of the general whose skill the unit casts, over it at
    // kResistZ (a city's at its picture's centre); nothing while the fog or
    // its entry hides the unit. False when the unit is hidden so, true when
    // seen even if the avatar cannot be made.
    static bool showGeneralNameAnim(const CBaseGameUnit& unit, const std::string& avatarPath);
    // The mark of a state the unit resisted, played once over it where its
    // numbers show (at kResistZ beside its picture), then back to the cache.
    static void showResist(const CBaseGameUnit& unit);
    // The battle ended: every animation kept goes.
    void clear();

    CBattleSkillStudioAnim* stateAnimOf(const CBaseGameUnit& unit, unsigned int stateId) const;

private:
    // The first movement of the armature `name` of `file`, from the battle
    // cache, going back to it at the movement's end; null when none is made.
    static BattleControlAnim* playOnce(const std::string& file, const std::string& name, int loop);
    // The unit's figure while the player sees it; null without one, for a
    // city in the dense fog or a unit the fog (or its entry) keeps hidden.
    static vela::VLNode* seenFigureOf(const CBaseGameUnit& unit);
    // The animation played on the unit's figure, or null.
    CBattleSkillStudioAnim* attach(const CBaseGameUnit& unit, const std::string& name, bool under, bool once);
    // A one-pass animation leaves its parent at its end.
    void onOnceEnded(vela::VLObject* sender);

    // Looked up by unit and state, never walked in an order that matters.
    std::map<std::pair<const CBaseGameUnit*, unsigned int>, CBattleSkillStudioAnim*> states;  // retained
    CBattleSkillStudioAnim* anger = nullptr;                                                  // retained
    std::string angerName;
};
