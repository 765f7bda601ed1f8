#pragma once

#include "cocoa/VLObject.h"
#include "pb/general.pb.h"

// The player's generals as the views compute them: a general's eight
// attributes from its template, level and star level, and the gain of the
// next star. Pure functions of their arguments and the star-level table.
// Main thread only.
class GeneralProxy2 : public vela::VLObject {
public:
    static constexpr int kTopStarLevel = 5;

    static GeneralProxy2* getInstance();

    // The star level's increment over 100 (1 for a star level without a row).
    static float getStarLevelEffect(int starLevel);
    // base + inc x level x the star effect, in float, truncated toward zero.
    static int getProperty(int base, float inc, int level, int starLevel);
    static int getAttack(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getDefence(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getWalkSpeed(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getConscribe(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getAntiCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getHit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getEvade(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    // The growth of one attribute of increment `inc` at the next star; 0 at the top star.
    static int getNextStarLevelIncValue(float inc, int level, int starLevel);

private:
    GeneralProxy2() = default;
};
