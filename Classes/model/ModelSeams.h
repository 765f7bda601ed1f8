#pragma once

#include "manager/ReminderManager.h"
#include "manager/WealthSeams.h"
#include "model/data/ModelLookups.h"
#include "model/data/SocialMarks.h"
#include "model/proxy/ModelReactions.h"

// The model's own answers to the lookups between its halves: the soldier
// queries from the soldier table, the equipment and bag queries of the
// fighting-power model from the equipment, goods and fashion data, the
// quality increments from the equipment tables and the player's generals
// as the equipment tables see them. A test may derive from it to replace
// one answer.
class ModelDataLookups : public ModelLookups {
public:
    const pb::SoldierTemplateDef* soldierTemplate(int templateId) const override;
    std::vector<const pb::SoldierTemplateDef*> soldierKinds() const override;
    const pb::CharacterEquipDef* generalEquip(const std::string& generalId, int equipId) const override;
    const pb::CharacterEquipDef* itemEquip(const std::string& itemId) const override;
    const pb::EquipTemplateDef* equipTemplate(int equipId) const override;
    const pb::GoodsTemplateDef* bagGoodsTemplate(const std::string& itemId) const override;
    std::vector<std::string> equippedFashions() const override;
    int equipQualityInc(int quality) const override;
    bool generalTemplateOf(const std::string& generalId, int& templateId) const override;
    bool generalIdOf(int templateId, std::string& generalId) const override;
};

// What bag and equipment changes set off in the power model, the reminders
// and the generals model, and the guide module a passed PVE section opens
// (asked of the server unless the guide data holds it already); the guide's
// events and progress go on to the installed guide (GuideEngine).
class ModelDataReactions : public ModelReactions {
public:
    void refreshGeneralListPower() override;
    void refreshCharacterPower(bool show) override;
    void refreshGeneralPower(const std::string& generalId, bool show) override;
    void updateEquipInfos() override;
    void updateEquipStrengthenLevel(const std::string& generalId, int equipId, const std::string& itemId,
                                    int level) override;
    void updateEquipUpgradeQualityCount() override;
    void updateEquipGemCount(int gemTemplateId) override;
    void updateGeneralUpgradeSkillCount() override;
    void updateGeneralUpgradeStarCount() override;
    void updateCharacterEquip() override;
    bool isUpgradeStar() const override;
    bool isAllActivateGeneral() const override;
    bool setGeneralSuitLevel(const std::string& generalId, int suitLevel) override;
    void checkMainLineGuideCondition(const std::string& key, const std::string& value) override;
    bool isGuideRunning() const override;
    void setPassedMainLineGuide(int step) override;
    void setPassedIndependentGuides(const std::string& guides) override;
    void refreshGuide() override;
    void activateGuideModule(const std::string& module) override;
};

// The player's wealth as the managers' checks read it: the character
// record's currencies, action power, purchases of the day and VIP level, the
// purchases the VIP level allows, and a section's resets of the day from the
// PVE data's battle records (none for a section without one). The purchase
// goes to the server (message 124 without a body) behind the blocking view;
// its reply updates the record.
class ModelPlayerWealth : public PlayerWealth {
public:
    int gold() const override;
    int money() const override;
    int actionPower() const override;
    int exchangeActionPowerTimes() const override;
    int vipLevel() const override;
    int buyActionPowerTimesPerDay() const override;
    int pveTodayResetTimes(int chapter, int section) const override;
    void sendExchangeSinewReq() override;
};

// The red-dot data from the model: the card-draw record, the server's
// clock, the new-fashion flag, the bag's strengthening stones and the worn
// fashion with its levels and tables, today's sign-in and the friends'
// greetings.
class ModelReminderSource : public ReminderSource {
public:
    const pb::DrawCardRecord& drawCardRecord() const override;
    int64_t nowTimeStamp() const override;
    bool hasNewFashion() const override;
    std::vector<const pb::CharacterGoodsItemDef*> fashionStrengthenStones() const override;
    std::vector<const pb::CharacterGoodsItemDef*> equippedFashions() const override;
    bool isFashionTypeCanStrengthen(const pb::CharacterGoodsItemDef& item) const override;
    int strengthenLevel(const pb::CharacterGoodsItemDef& item) const override;
    const pb::FashionStrengthenLevelConfigDef* fashionStrengthenLevelConfig(int level) const override;
    const pb::GoodsTemplateDef* goodsTemplate(int templateId) const override;
    bool hasFriendRegardLogs() const override;
    bool isTodayChecked() const override;
};

// The social store's friend mark as the reminders' friend switch
// (AlertProxy::setFriendRemindOn).
class ModelSocialMarks : public SocialMarks {
public:
    void raiseFriendMark() override;
};

// Installs one of each of the model's answers above (the lookups, the
// reactions, the player's wealth, the reminders' source and the social
// marks); the start-up
// (GameStartup) calls it once, and withdrawModelSeams undoes it all.
// Main thread only.
void installModelSeams();
void withdrawModelSeams();
