#pragma once

#include "battle/BattleTemplates.h"
#include "pb/skill.pb.h"

// Battle templates that know one skill state, 55, which never ends: the
// mark that tests attach to units and read back.
struct MarkTemplates : BattleTemplates {
    static constexpr int kMark = 55;
    MarkTemplates()
    {
        mark.set_skillstateid(kMark);
        mark.set_duration(-1);
    }
    const pb::SkillStateDef* getSkillState(int id) const override { return id == kMark ? &mark : nullptr; }
    pb::SkillStateDef mark;
};
