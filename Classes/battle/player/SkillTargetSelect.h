#pragma once

class CBattlePlayer;
class CMapLayer;
class CSkill;
class CSkillOwner;
struct SkillTarget;

namespace vela {
class VLArray;
}

// Resolves one target group of a firing skill into units: the primary list
// (the whole map's units of the right kinds and sides, or the first targets
// when the group includes them) and the secondary list (units found around
// the skill's owner by range or by distance). Units are visited in the
// map's orders (soldiers as added, cities in map order) and surplus units
// are dropped by draws of call id 10, so every client selects alike.
// Stateless; main thread, logic steps only.
class CSkillTargetSelect {
public:
    static void selectTarget(SkillTarget* group, CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary,
                             CSkillOwner* source);
    // Whether a unit of `other` (null: neutral) is a target for `side` under
    // the force bits (1 neutral, 2 self, 4 ally, 8 enemy).
    static bool isTargetForce(CBattlePlayer* side, CBattlePlayer* other, unsigned int force);

    // The first targets, from the sources the group's bits name, in order.
    static void selectFirstTarget(vela::VLArray* out, SkillTarget* group, CSkill* skill, CSkillOwner* source);
    // Bit 1: the owner city, or the origin city of the owner unit's army.
    static void selectCurCity(vela::VLArray* out, SkillTarget* group, CSkill* skill, CSkillOwner* source);
    // Bit 2: the owner unit, then the units the owner has just sent out.
    static void selectCurSoldier(vela::VLArray* out, SkillTarget* group, CSkill* skill, CSkillOwner* source);
    // Bit 8: the source city, or a source unit's origin city (not for a unit's skill).
    static void selectTargetCity(vela::VLArray* out, SkillTarget* group, CSkill* skill, CSkillOwner* source);
    // Bit 16: the source unit.
    static void selectTargetSoldier(vela::VLArray* out, SkillTarget* group, CSkill* skill, CSkillOwner* source);
    static void selectRangeTarget(vela::VLArray* out, SkillTarget* group, CSkill* skill, vela::VLArray* first);
    static void selectDistanceTarget(vela::VLArray* out, SkillTarget* group, CSkill* skill, vela::VLArray* first);

private:
    static void selectWholeMap(vela::VLArray* primary, SkillTarget* group, CSkill* skill);
    // Removes entries at drawn indexes until `list` holds `most`.
    static void trim(vela::VLArray* list, unsigned int most);
};

// The map layer of the running battle (the logic clock's world), or null.
CMapLayer* currentBattleMap();
