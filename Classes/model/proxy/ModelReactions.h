#pragma once

#include "seams/InstalledSeam.h"

#include <string>

// What a change in the bag or in the equipment sets off in the other
// models: the fighting-power model, the reminders, the generals model and
// the rookie guide. The start-up installs the model's own reactions
// (installModelSeams); a reaction nobody installed is skipped with a log
// line, and a question nobody answers is taken as false. Main thread only.
class ModelReactions : public InstalledSeam<ModelReactions> {
public:
    virtual ~ModelReactions() = default;

    // The fighting-power model; `show`: the attribute-change pop-up is shown.
    virtual void refreshGeneralListPower();
    virtual void refreshCharacterPower(bool show);
    virtual void refreshGeneralPower(const std::string& generalId, bool show);

    // The reminders.
    virtual void updateEquipInfos();
    virtual void updateEquipStrengthenLevel(const std::string& generalId, int equipId, const std::string& itemId,
                                            int level);
    virtual void updateEquipUpgradeQualityCount();
    virtual void updateEquipGemCount(int gemTemplateId);
    virtual void updateGeneralUpgradeSkillCount();
    virtual void updateGeneralUpgradeStarCount();
    virtual void updateCharacterEquip();
    virtual bool isUpgradeStar() const;
    virtual bool isAllActivateGeneral() const;

    // The generals model: false when the player has no general of that id.
    virtual bool setGeneralSuitLevel(const std::string& generalId, int suitLevel);

    // The rookie guide.
    virtual void checkMainLineGuideCondition(const std::string& key, const std::string& value);
    // Whether the tutorial is running now.
    virtual bool isGuideRunning() const;
    // The server's guide progress handed on: the last passed main-line
    // step, the passed independent guides; then the tutorial re-evaluates.
    virtual void setPassedMainLineGuide(int step);
    virtual void setPassedIndependentGuides(const std::string& guides);
    virtual void refreshGuide();
    // Asks the server to activate the guide's module unless it is active already.
    virtual void activateGuideModule(const std::string& module);
};
