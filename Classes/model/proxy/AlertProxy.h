#pragma once

#include "cocoa/VLObject.h"
#include "pb/equip.pb.h"
#include "pb/general.pb.h"
#include "pb/goods.pb.h"
#include "seams/Notice.h"
#include "seams/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vela {
class VLString;
}

// The cached reminder answers of one piece of equipment: a general's by
// its template id, a worn fashion by its item id.
struct AlertEquipData {
    bool qualityChecked = false;
    bool strengthenChecked = false;
    bool gemChecked = false;
    bool canUpgradeQuality = false;
    bool canStrengthen = false;
    bool canInlayGem = false;
    int32_t equipTemplateId = 0;
    std::string itemId;
};

// The cached reminder answers of one general (the character's key is "1").
struct AlertGeneralData {
    bool skillChecked = false;
    bool starChecked = false;
    bool canUpgradeSkill = false;
    bool canUpgradeStar = false;
    // In order of first query.
    std::vector<std::unique_ptr<AlertEquipData>> equips;
};

// The client's own reminders (red points), decided from the data models
// alone: no messages. Answers about generals are cached per general id and
// recomputed only by the refresh operations, which post a notification per
// answer that changed and "UpdateRemindFlagState" when anything did; the
// views ask again when they draw. The module switches are written by the
// hall and the requests; this proxy only switches them on. It also keeps
// the gem stock (below). Main thread only; observers may ask again (and add
// records) while a refresh walks the records.
class AlertProxy : public vela::VLObject, public Singleton<AlertProxy> {
    friend Singleton<AlertProxy>;

public:
    // Forgets the cached answers, the stock and its counts (a fresh login, tests).
    void clearPlayerState();

    // Generals. The empty id is the character ("1").
    AlertGeneralData* getGeneralData(std::string generalId);
    // The general's cached answers; null while none are kept.
    const AlertGeneralData* findGeneralData(const std::string& generalId) const;
    // The rules, computed afresh.
    bool isUpgradeSkill(std::string generalId);
    bool getGeneralCanBeUpgradeStar(std::string generalId);
    // The bag holds every listed need; entries of template id 0 or less are skipped.
    bool isMeetUpgradeStarConditions(
        const google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2_UpgradeNeedGoods>& needs);
    // The cached answers, computed on the first call.
    bool isGeneralUpgradeSkill(std::string generalId);
    bool isGeneralUpgradeStar(std::string generalId);
    // Recomputes both answers of one general; posts "UpdateRemindFlagState".
    void refreshGeneralSkillAndStar(std::string generalId);
    // Recompute the answers computed before, posting each change.
    void updateGeneralUpgradeSkillCount();
    void updateGeneralUpgradeStarCount();
    bool isUpgradeSkillsAndStars();
    bool isUpgradeStar();
    // The player holds the template's activation goods and lacks the general.
    bool isActivateGeneral(int templateId);
    bool isAllActivateGeneral();
    // The generals button.
    bool getAllGeneralRemindFlag();

    // Equipment: a general's piece by (general id, template id, ""), a worn
    // fashion by ("", 0, item id).
    AlertEquipData* getGeneralEquipData(std::string generalId, int equipId, std::string itemId);
    pb::CharacterEquipDef* getCharEquipInfo(std::string generalId, int equipId, std::string itemId);
    // The rules, computed afresh.
    bool getEquipCanBeStrengthenLevel(std::string generalId, int equipId, std::string itemId);
    bool getEquipCanBeUpgradeQuality(std::string generalId, int equipId, std::string itemId);
    bool getEquipCanBeInlayGem(std::string generalId, int equipId, std::string itemId);
    bool isMeetUpgradeQuality(const google::protobuf::RepeatedPtrField<pb::EquipTemplateDef_UpgradeNeedGoods>& needs);
    // The cached answers, computed on the first call.
    bool isEquipStrengthenLevel(std::string generalId, int equipId, std::string itemId);
    bool isEquipUpgradeQuality(std::string generalId, int equipId, std::string itemId);
    bool isEquipInlayGem(std::string generalId, int equipId, std::string itemId);
    // One of the three cached answers; `level` is not read.
    bool getEquipIsPromote(std::string generalId, int equipId, std::string itemId, int level);
    bool isShowEquipArrow(std::string generalId, int equipId, std::string itemId);
    // A general's (the character's for "") red point in the equipment panel.
    bool isShowGeneralRedPoint(std::string generalId);
    // A fashion in the bag fits an empty avatar slot of the character.
    bool isEquipFashion();
    bool isShowEquipBtnRedPoint();
    // Recomputes the equipment button; posts "UpdateRemindFlagState" on a
    // change and the guide keyword "CAN_ENCHASE_GEM" while a gem fits somewhere.
    void updateEquipBtnRedPoint();
    bool isInlayGem();
    // Refreshes after equipment, gold, gem and fashion changes: each
    // recomputes the answers computed before, posts each change and ends
    // with the equipment button.
    void updateEquipStrengthenLevel(std::string generalId, int equipId, std::string itemId, int level);
    void updateEquipUpgradeQualityCount();
    void updateCharMoneyCount();
    void updateEquipGemCount(int templateId);
    void updateEquipInfos();
    void updateCharacterEquip();
    // A fashion obtained and not looked at yet (the user default "hasNewFashion").
    bool isHasNewFashion();
    // An unopened gift bag (second type 4010) not used up.
    bool isShowBagBtnRedPoint();
    // Friends: a pending request, a friend's gift not gained; the friends
    // button shows either.
    bool isFriendRequestRedPoint();
    bool isFriendGiftRedPoint();
    bool getFriendRemindFlag();
    // PVE star boxes: one of the chapter's can be opened (its stars are
    // reached and its prize not yet gained; `boxIndex` is not read), or one
    // of any story chapter but `exceptChapter` (0 excepts none).
    bool isShowPveStarBox(int chapter, int boxIndex);
    bool isShowChapterPveStar(int exceptChapter);

    // The gem stock that the gem reminder and the gem-inlay views read: the
    // gem goods templates (second type 3001) grouped by gem type 1..8 (the
    // attribute a gem raises: attack, defence, conscribe, walk speed, crit,
    // anti-crit, evade, hit) and a bag count per gem template, built once
    // from the goods table on first use.
    //
    // A copy of the stock by gem type, building it first when needed; all
    // eight types are keys once built.
    std::map<int, std::vector<pb::GoodsTemplateDef*>> getGemTypeGoodsList();
    // The counted bag stock of the template; 0 when never counted. Never builds.
    int getGemCount(int templateId) const;
    // Some gem of `gems` above `level` is in the bag; `gemType` is not read.
    bool bagHaveHighLevelGem(int gemType, int level, const std::vector<pb::GoodsTemplateDef*>& gems) const;
    // Some gem of `gems` is in the bag; `gemType` is not read.
    bool bagHaveSameTypeGoods(int gemType, const std::vector<pb::GoodsTemplateDef*>& gems) const;

    // The gem stock has been built since the last reset.
    bool isGemStockBuilt() const { return gemListValid; }
    // The equipment button's answer has been computed since it was last invalidated.
    bool isEquipBtnRedPointKnown() const { return equipBtnRedPointValid; }

    // Module switches: a button shows its red point only while its switch is on.
    bool isEquipRemindOn() const { return equipRemindOn; }
    void setEquipRemindOn(bool on) { equipRemindOn = on; }
    bool isFriendRemindOn() const { return friendRemindOn; }
    void setFriendRemindOn(bool on) { friendRemindOn = on; }
    bool isTaskRemindOn() const { return taskRemindOn; }
    void setTaskRemindOn(bool on) { taskRemindOn = on; }
    bool isGeneralRemindOn() const { return generalRemindOn; }
    void setGeneralRemindOn(bool on) { generalRemindOn = on; }
    bool isBagRemindOn() const { return bagRemindOn; }
    void setBagRemindOn(bool on) { bagRemindOn = on; }

    // The toolbar modules whose buttons carry a red point, the hall's and the chapter map's alike.
    enum RemindModule { kFriendModule, kTaskModule, kBagModule, kGeneralModule, kEquipModule };
    // The module's red point: its switch on and its news there (the news asked only while the switch is on).
    bool isModuleRemindShown(RemindModule module);
    // Opening the module turns its switch off.
    void consumeModuleRemind(RemindModule module);

private:
    AlertProxy() = default;

    std::map<std::string, std::unique_ptr<AlertGeneralData>> generalRecords;
    bool equipBtnRedPoint = false;
    bool equipBtnRedPointValid = false;
    bool gemListValid = false;
    std::map<int, std::vector<pb::GoodsTemplateDef*>> gemsByType;
    std::map<int, int> gemCounts;
    bool equipRemindOn = true;
    bool friendRemindOn = true;
    bool taskRemindOn = true;
    bool generalRemindOn = true;
    bool bagRemindOn = true;

    void buildGemStock();
    // Recomputes one cached answer of every record that has it, posting each change.
    void refreshAll(bool AlertGeneralData::*checked, bool AlertGeneralData::*answer,
                    bool (AlertProxy::*rule)(std::string), const Notice<vela::VLString*>& notification);
    using EquipRule = bool (AlertProxy::*)(std::string, int, std::string);
    // Recomputes one cached answer of every equipment record that has it,
    // posting each change; records added by observers meanwhile are walked too.
    void refreshEquips(bool AlertEquipData::*checked, bool AlertEquipData::*answer, EquipRule rule,
                       const Notice<vela::VLString*>& notification);
    void refreshEquip(const std::string& ownerId, AlertEquipData& record, bool AlertEquipData::*checked,
                      bool AlertEquipData::*answer, EquipRule rule, const Notice<vela::VLString*>& notification);
    bool cachedEquip(std::string generalId, int equipId, std::string itemId, bool AlertEquipData::*checked,
                     bool AlertEquipData::*answer, EquipRule rule);
};
