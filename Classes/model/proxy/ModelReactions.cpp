/*
 * Gives each reaction and question a fallback body that logs one line and leaves the game's data
 * as it was, so proxies can call them through ModelReactions::current() without first testing
 * whether a model is there. Void reactions go through skipped(); most questions go through
 * takenAsFalse(), which also supplies their answer. A derived class replaces the behaviour by
 * overriding the virtual methods.
 */
#include "model/proxy/ModelReactions.h"

#include "platform/VLCommon.h"

namespace {

// The name is a literal typed at the call, so renaming a method means changing its string too, or
// the log points to the wrong reaction.
void skipped(const char* name)
{
    vela::VLLog("no %s installed: skipped", name);
}

bool takenAsFalse(const char* name)
{
    vela::VLLog("no %s installed: taken as false", name);
    return false;
}

}  // namespace

void ModelReactions::refreshGeneralListPower()
{
    skipped("refreshGeneralListPower");
}

void ModelReactions::refreshCharacterPower(bool)
{
    skipped("refreshCharacterPower");
}

void ModelReactions::refreshGeneralPower(const std::string&, bool)
{
    skipped("refreshGeneralPower");
}

void ModelReactions::updateEquipInfos()
{
    skipped("updateEquipInfos");
}

void ModelReactions::updateEquipStrengthenLevel(const std::string&, int, const std::string&, int)
{
    skipped("updateEquipStrengthenLevel");
}

void ModelReactions::updateEquipUpgradeQualityCount()
{
    skipped("updateEquipUpgradeQualityCount");
}

void ModelReactions::updateEquipGemCount(int)
{
    skipped("updateEquipGemCount");
}

void ModelReactions::updateGeneralUpgradeSkillCount()
{
    skipped("updateGeneralUpgradeSkillCount");
}

void ModelReactions::updateGeneralUpgradeStarCount()
{
    skipped("updateGeneralUpgradeStarCount");
}

void ModelReactions::updateCharacterEquip()
{
    skipped("updateCharacterEquip");
}

bool ModelReactions::isUpgradeStar() const
{
    return takenAsFalse("isUpgradeStar");
}

bool ModelReactions::isAllActivateGeneral() const
{
    return takenAsFalse("isAllActivateGeneral");
}

// Logs the general's id instead of the method's name; false is also the answer for a general the
// player does not have, so callers need no separate case.
bool ModelReactions::setGeneralSuitLevel(const std::string& generalId, int)
{
    vela::VLLog("no generals model to raise the suit of general %s", generalId.c_str());
    return false;
}

void ModelReactions::checkMainLineGuideCondition(const std::string&, const std::string&)
{
    skipped("checkMainLineGuideCondition");
}

// With false, a caller carries on as it does when no tutorial is in progress.
bool ModelReactions::isGuideRunning() const
{
    return takenAsFalse("isGuideRunning");
}

void ModelReactions::setPassedMainLineGuide(int)
{
    skipped("setPassedMainLineGuide");
}

void ModelReactions::setPassedIndependentGuides(const std::string&)
{
    skipped("setPassedIndependentGuides");
}

void ModelReactions::refreshGuide()
{
    skipped("refreshGuide");
}

void ModelReactions::activateGuideModule(const std::string&)
{
    skipped("activateGuideModule");
}
