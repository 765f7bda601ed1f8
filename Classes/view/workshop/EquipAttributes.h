#pragma once

#include "pb/equip.pb.h"

// The eight attributes of an equipment template in the order the workshop
// lists them: each one's base, its rise per strengthen level and its name's
// language key.
struct EquipAttribute {
    int (pb::EquipTemplateDef::*base)() const;
    float (pb::EquipTemplateDef::*increment)() const;
    const char* key;
};

inline constexpr EquipAttribute kEquipAttributes[] = {
    {&pb::EquipTemplateDef::baseattack, &pb::EquipTemplateDef::strengthenattackinc, "ATTACT_TEXT"},
    {&pb::EquipTemplateDef::basedefence, &pb::EquipTemplateDef::strengthendefenceinc, "DEFENSE_TEXT"},
    {&pb::EquipTemplateDef::basewalkspeed, &pb::EquipTemplateDef::strengthenwalkspeedinc, "WALK_SPEED_TEXT"},
    {&pb::EquipTemplateDef::baseconscribe, &pb::EquipTemplateDef::strengthenconscribeinc, "CONSCRIBE_SPEED_TEXT"},
    {&pb::EquipTemplateDef::basecrit, &pb::EquipTemplateDef::strengthencritinc, "ATTRIBUTE_CRIT"},
    {&pb::EquipTemplateDef::baseanticrit, &pb::EquipTemplateDef::strengthenanticritinc, "ATTRIBUTE_ANTI_CRIT"},
    {&pb::EquipTemplateDef::basehit, &pb::EquipTemplateDef::strengthenhitinc, "ATTRIBUTE_HIT"},
    {&pb::EquipTemplateDef::baseevade, &pb::EquipTemplateDef::strengthenevadeinc, "ATTRIBUTE_DODGE"},
};
