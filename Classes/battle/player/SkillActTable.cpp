/*
 * Turns the text name of a skill act into its number, so that code such as `runHarmAct` can switch
 * on an enum value instead of comparing strings. The names stand in a constant table whose row
 * index is the act's code, and the lookup walks that table from the top until a name matches.
 * Table and enum are tied together by position alone, so a new act needs its entry at the same
 * place in both. There is no state that changes, and the lookup does not depend on any earlier
 * call.
 */
#include "battle/player/SkillActTable.h"

namespace {

// Row n must hold the name of the enum value n: "decrease_soldier" is row 3, as
// `kActDecreaseSoldier` is 3. Swapping two rows still compiles but makes each name run the other's
// act. A name too many is a compile error, while a missing one leaves a null pointer in the last
// row, which the string comparison must not be given.
constexpr const char* kActNames[kSkillActCount] = {"astate",
                                                   "rstate",
                                                   "rstate_specify",
                                                   "decrease_soldier",
                                                   "increase_soldier",
                                                   "ignore_decrease_soldier",
                                                   "ignore_increase_soldier",
                                                   "attach_attackInterval",
                                                   "attach_walkspeed",
                                                   "attach_walkspeed_value",
                                                   "attach_attack",
                                                   "attach_defence",
                                                   "attach_conscribe",
                                                   "attach_conscribe_speed",
                                                   "attach_crit",
                                                   "attach_anticrit",
                                                   "attach_evade",
                                                   "attach_hit",
                                                   "attach_harm",
                                                   "resist_harm",
                                                   "absorb_harm",
                                                   "rebound_harm",
                                                   "suck_harm",
                                                   "attach_control_state",
                                                   "steal_state",
                                                   "copy_state",
                                                   "reset_state_duration",
                                                   "change_max_soldiers",
                                                   "control_soldier",
                                                   "control_soldier_goto",
                                                   "extra_reinforce_soldier",
                                                   "unable_toattack",
                                                   "unable_beattack",
                                                   "unable_toreinforce",
                                                   "unable_bereinforce",
                                                   "unable_sendtroops",
                                                   "unable_walk",
                                                   "silence",
                                                   "area_harm",
                                                   "immunity_state",
                                                   "unable_conscribe",
                                                   "unable_fire",
                                                   "inc_bullet_harm",
                                                   "inc_city_max_soldiers",
                                                   "transform_harm",
                                                   "replace_city_owner",
                                                   "change_control_soldier_owner",
                                                   "attach_crit_rate",
                                                   "attach_anti_crit_rate",
                                                   "attach_hit_rate",
                                                   "attach_evade_rate",
                                                   "attach_crit_multiples",
                                                   "unable_find_enemy",
                                                   "unable_be_enemy_find",
                                                   "create_clone_soldier",
                                                   "clone_soldier"};

}  // namespace

// 0 is a valid result, since "astate" is the first row, so callers have to test for a negative
// number and not for zero.
int skillActCode(const std::string& name)
{
    for (int code = 0; code < kSkillActCount; ++code) {
        // Compares the characters and not the pointers, because the left side is a `std::string`.
        // The whole name has to match: "attach_crit" does not stop at the row of
        // "attach_crit_rate".
        if (name == kActNames[code]) {
            return code;
        }
    }
    // Also the answer for an empty name, as no row is empty. No enum value is -1, so a switch over
    // the codes ends in its default branch.
    return -1;
}
