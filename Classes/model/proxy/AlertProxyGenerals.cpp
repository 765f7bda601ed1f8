// The reminders about generals: activation, skill and star upgrades, the
// generals button, and the reminders that are never cached.
#include "model/proxy/AlertProxy.h"

#include "cocoa/VLString.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/proxy/ProxyReplies.h"
#include "support/user_default/VLUserDefault.h"

namespace {

// The equipment code uses the same reserved id for the character. Both key generalRecords, so the
// two values must agree.
const char kCharacterId[] = "1";

std::string recordKey(const std::string& generalId)
{
    return generalId.empty() ? kCharacterId : generalId;
}

int bagCount(int templateId)
{
    return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(templateId, true);
}

// The star-level need list that raises star level `starLevel` (0..4) by one.
const google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2_UpgradeNeedGoods>& starNeeds(
    const pb::GeneralTemplateDef2& general, int starLevel)
{
    // The case is the level held now, not the one aimed at: star level 2 gives the list for level
    // 3. Level 4 lands in the default, so callers must have ruled out numbers beyond the range.
    switch (starLevel) {
    case 0:
        return general.starlevel1needgoods();
    case 1:
        return general.starlevel2needgoods();
    case 2:
        return general.starlevel3needgoods();
    case 3:
        return general.starlevel4needgoods();
    default:
        return general.starlevel5needgoods();
    }
}

// Gold and the first two goods needs of the next skill level; later needs are not looked at.
bool affordsSkill(const pb::SkillDef& next)
{
    if (PlayerInfoData::getInstance()->getCharDef().gold() < next.needgold()) {
        return false;
    }
    // The smaller of 2 and the list's size keeps the index inside short lists; with no goods
    // needs, gold alone decides.
    for (int i = 0; i < std::min(2, next.needgoods_size()); ++i) {
        if (bagCount(next.needgoods(i).templateid()) < next.needgoods(i).count()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Creates the owner's record on first use. The map holds it by pointer, so what is returned stays
// valid while other owners are added.
AlertGeneralData* AlertProxy::getGeneralData(std::string generalId)
{
    std::unique_ptr<AlertGeneralData>& record = generalRecords[recordKey(generalId)];
    if (!record) {
        record = std::make_unique<AlertGeneralData>();
    }
    return record.get();
}

// The read-only lookup: an owner never asked about gives null, and no record is created for it.
const AlertGeneralData* AlertProxy::findGeneralData(const std::string& generalId) const
{
    const auto found = generalRecords.find(recordKey(generalId));
    return found == generalRecords.end() ? nullptr : found->second.get();
}

bool AlertProxy::isUpgradeSkill(std::string generalId)
{
    const std::string id = recordKey(generalId);
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    const bool isCharacter = id == kCharacterId;
    const pb::CharacterGeneralDef2* general =
        isCharacter ? nullptr : GeneralData2::getInstance()->getCharacterGeneral(id);
    // A general that is not owned gets skill id 0 and leaves just below, which is what makes
    // general->level() further down valid to read.
    const int skillId = isCharacter ? character.currentuseskillid() : (general ? general->skillid() : 0);
    if (skillId == 0) {
        return false;
    }
    SkillData* skills = SkillData::getInstance();
    const pb::SkillDef* next = skills->getNextLevelSkill(skillId);
    // The next skill level may equal the owner's level but not pass it: at level 20, skill level
    // 20 is allowed and 21 is not. A skill with no next level ends here as well.
    if (!next || next->level() > (isCharacter ? character.level() : general->level())) {
        return false;
    }
    // The character's skill has one more gate, the level at which it opens; generals are not
    // tested for it.
    if (isCharacter && skills->getCharSkillOpenLevel(skillId) > character.level()) {
        return false;
    }
    return affordsSkill(*next);
}

bool AlertProxy::getGeneralCanBeUpgradeStar(std::string generalId)
{
    const std::string id = recordKey(generalId);
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::GeneralTemplateDef2* general = nullptr;
    int starLevel = 0;
    if (id == kCharacterId) {
        // The character has no owned-general entry, so its star needs are read from general
        // template 1 and its star level from the character data.
        general = generals->getGeneralTemplate(1);
        starLevel = PlayerInfoData::getInstance()->getCharDef().starlevel();
    } else if (const pb::CharacterGeneralDef2* owned = generals->getCharacterGeneral(id)) {
        general = generals->getGeneralTemplate(owned->templateid());
        starLevel = owned->starlevel();
    }
    // Also catches an unknown general, for which no template was found, and the top star level,
    // which has no next list.
    if (!general || starLevel < 0 || starLevel >= GeneralData2::kTopStarLevel) {
        return false;
    }
    return isMeetUpgradeStarConditions(starNeeds(*general, starLevel));
}

// All goods must be in the bag in the needed number. Entries without a template id are skipped, so
// an empty list passes.
bool AlertProxy::isMeetUpgradeStarConditions(
    const google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2_UpgradeNeedGoods>& needs)
{
    for (const auto& need : needs) {
        if (need.templateid() > 0 && bagCount(need.templateid()) < need.count()) {
            return false;
        }
    }
    return true;
}

// Works the answer out on the first question and keeps it until a refresh. A yes raises
// generalRemindOn, and a no leaves the flag as it was.
bool AlertProxy::isGeneralUpgradeSkill(std::string generalId)
{
    AlertGeneralData* record = getGeneralData(generalId);
    if (!record->skillChecked) {
        record->skillChecked = true;
        record->canUpgradeSkill = isUpgradeSkill(generalId);
        generalRemindOn = generalRemindOn || record->canUpgradeSkill;
    }
    return record->canUpgradeSkill;
}

bool AlertProxy::isGeneralUpgradeStar(std::string generalId)
{
    AlertGeneralData* record = getGeneralData(generalId);
    if (!record->starChecked) {
        record->starChecked = true;
        record->canUpgradeStar = getGeneralCanBeUpgradeStar(generalId);
        generalRemindOn = generalRemindOn || record->canUpgradeStar;
    }
    return record->canUpgradeStar;
}

// Recalculates both answers for one owner, whether or not they were asked before, and marks them
// as checked. It posts the general flag notice without comparing old and new, and sends no notice
// of its own per answer.
void AlertProxy::refreshGeneralSkillAndStar(std::string generalId)
{
    AlertGeneralData* record = getGeneralData(generalId);
    record->skillChecked = true;
    record->canUpgradeSkill = isUpgradeSkill(generalId);
    record->starChecked = true;
    record->canUpgradeStar = getGeneralCanBeUpgradeStar(generalId);
    generalRemindOn = true;
    ManagerNotices::kUpdateRemindFlagState.post();
}

// Covers the owners whose skill answer was already asked; the star version below does the same for
// its own flag.
void AlertProxy::updateGeneralUpgradeSkillCount()
{
    refreshAll(&AlertGeneralData::skillChecked, &AlertGeneralData::canUpgradeSkill, &AlertProxy::isUpgradeSkill,
               ModelNotices::kUpdateIsGeneralUpgradeSkill);
}

void AlertProxy::updateGeneralUpgradeStarCount()
{
    refreshAll(&AlertGeneralData::starChecked, &AlertGeneralData::canUpgradeStar,
               &AlertProxy::getGeneralCanBeUpgradeStar, ModelNotices::kUpdateIsGeneralUpgradeStar);
}

// Observers may add records while the walk posts: map iterators stay valid.
void AlertProxy::refreshAll(bool AlertGeneralData::*checked, bool AlertGeneralData::*answer,
                            bool (AlertProxy::*rule)(std::string), const Notice<vela::VLString*>& notification)
{
    bool changed = false;
    for (auto& [id, record] : generalRecords) {
        // Owners nobody has asked about are left unchecked, so their first question still works
        // out a fresh answer.
        if (!((*record).*checked)) {
            continue;
        }
        const bool old = (*record).*answer;
        (*record).*answer = (this->*rule)(id);
        generalRemindOn = true;
        // Each changed owner is announced separately, after its new answer is stored, with the
        // character named by an empty string.
        if ((*record).*answer != old) {
            notification.post(vela::VLString::create(id == kCharacterId ? "" : id));
            changed = true;
        }
    }
    // The overall notice goes out once after the walk, however many owners changed.
    if (changed) {
        ManagerNotices::kUpdateRemindFlagState.post();
    }
}

// Tries the character first, then the generals, and stops at the first yes, so some records may
// remain unchecked. The uncached fashion test comes last.
bool AlertProxy::isUpgradeSkillsAndStars()
{
    if (isGeneralUpgradeSkill("") || isGeneralUpgradeStar("")) {
        return true;
    }
    for (const pb::CharacterGeneralDef2* general : GeneralData2::getInstance()->getCharacterGeneralList()) {
        if (isGeneralUpgradeSkill(general->generalid()) || isGeneralUpgradeStar(general->generalid())) {
            return true;
        }
    }
    return isEquipFashion();
}

bool AlertProxy::isUpgradeStar()
{
    if (isGeneralUpgradeStar("")) {
        return true;
    }
    for (const pb::CharacterGeneralDef2* general : GeneralData2::getInstance()->getCharacterGeneralList()) {
        if (isGeneralUpgradeStar(general->generalid())) {
            return true;
        }
    }
    return false;
}

// True when the bag holds enough activation goods for a general that is not owned yet. It is
// worked out anew on each call, and a yes raises generalRemindOn.
bool AlertProxy::isActivateGeneral(int templateId)
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::GeneralTemplateDef2* general = generals->getGeneralTemplate(templateId);
    if (!general || bagCount(general->activategoodstemplateid()) < general->activategoodstemplatecount()) {
        return false;
    }
    // The owned list is searched by template id, since an owned general's own id is a different
    // key.
    for (const pb::CharacterGeneralDef2* owned : generals->getCharacterGeneralList()) {
        if (owned->templateid() == templateId) {
            return false;
        }
    }
    generalRemindOn = true;
    return true;
}

bool AlertProxy::isAllActivateGeneral()
{
    for (const pb::GeneralTemplateDef2* general : GeneralData2::getInstance()->getGeneralTemplateList()) {
        if (isActivateGeneral(general->templateid())) {
            return true;
        }
    }
    return false;
}

// Activation comes first; when it says yes, the skill and star answers are not asked and stay as
// they are.
bool AlertProxy::getAllGeneralRemindFlag()
{
    return isAllActivateGeneral() || isUpgradeSkillsAndStars();
}

// Looks for a fashion item with a copy not in use whose slot on the character is empty.
bool AlertProxy::isEquipFashion()
{
    const pb::AvatarInfo& avatar = *PlayerInfoData::getInstance()->mutableAvatarInfo();
    // Keyed by the goods' second type. The values point at the avatar's own strings, so nothing is
    // copied and the map must not outlive this call.
    const std::map<int, const std::string*> slots = {
        {pb::HEAD_WEAR, &avatar.hat()},
        {pb::HAIR, &avatar.hair()},
        {pb::CLOTHES, &avatar.clothes()},
        {pb::FACE_DECORATOR, &avatar.facetrinket()},
        {pb::BACKDECORATOR, &avatar.backtrinket()},
        {pb::FACE_EXPRESSION, &avatar.faceexpression()},
    };
    GoodsData* goods = GoodsData::getInstance();
    for (const pb::CharacterGoodsItemDef* item : goods->getCharacterGoodsList()) {
        // With count 3 and use count 3 no copy is left and the item drops out; with use count 2 it
        // goes on to the slot test.
        const pb::GoodsTemplateDef* def =
            item->count() == item->usecount() ? nullptr : goods->getGoodsTemplate(item->templateid());
        const auto slot = def ? slots.find(def->secondtypeid()) : slots.end();
        if (slot != slots.end() && slot->second->empty()) {
            return true;
        }
    }
    return false;
}

// Reads a flag kept in the user defaults, which counts as false until it has been stored.
bool AlertProxy::isHasNewFashion()
{
    return vela::VLUserDefault::sharedUserDefault()->getBoolForKey("hasNewFashion", false);
}

// Any gift bag found in the goods is enough; nothing is cached.
bool AlertProxy::isShowBagBtnRedPoint()
{
    return !GoodsData::getInstance()->getCharacterGoodsBySecondType(pb::GIFT_BAG, true).empty();
}
