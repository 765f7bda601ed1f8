#pragma once

#include <string>

// The names of the skill acts, in the order the dispatcher compares them
// (CSkillActExecute). A name is resolved to its row once, when an act text
// is parsed; the comparison is exact and case-sensitive.
enum SkillActCode {
    kActAddState,
    kActRemoveStateType,
    kActRemoveStateId,
    kActDecreaseSoldier,
    kActIncreaseSoldier,
    kActIgnoreDecreaseSoldier,
    kActIgnoreIncreaseSoldier,
    kActAttachAttackInterval,
    kActAttachWalkspeed,
    kActAttachWalkspeedValue,
    kActAttachAttack,
    kActAttachDefence,
    kActAttachConscribe,
    kActAttachConscribeSpeed,
    kActAttachCrit,
    kActAttachAnticrit,
    kActAttachEvade,
    kActAttachHit,
    kActAttachHarm,
    kActResistHarm,
    kActAbsorbHarm,
    kActReboundHarm,
    kActSuckHarm,
    kActAttachControlState,
    kActStealState,
    kActCopyState,
    kActResetStateDuration,
    kActChangeMaxSoldiers,
    kActControlSoldier,
    kActControlSoldierGoto,
    kActExtraReinforceSoldier,
    kActUnableToAttack,
    kActUnableBeAttack,
    kActUnableToReinforce,
    kActUnableBeReinforce,
    kActUnableSendtroops,
    kActUnableWalk,
    kActSilence,
    kActAreaHarm,
    kActImmunityState,
    kActUnableConscribe,
    kActUnableFire,
    kActIncBulletHarm,
    kActIncCityMaxSoldiers,
    kActTransformHarm,
    kActReplaceCityOwner,
    kActChangeControlSoldierOwner,
    kActAttachCritRate,
    kActAttachAntiCritRate,
    kActAttachHitRate,
    kActAttachEvadeRate,
    kActAttachCritMultiples,
    kActUnableFindEnemy,
    kActUnableBeEnemyFind,
    kActCreateCloneSoldier,
    kActCloneSoldier,
    kSkillActCount
};

// The row of `name`, or -1.
int skillActCode(const std::string& name);
