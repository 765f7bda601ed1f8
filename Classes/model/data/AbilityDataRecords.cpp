// The power records of the character and of each general: the order in
// which a record is rebuilt, the three id lists and the line-up totals.

#include "model/data/AbilityData.h"

#include "cocoa/VLString.h"
#include "model/ModelNotices.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "platform/VLCommon.h"

#include <algorithm>

namespace {

// Both ways of filling m_maxPowerList, the full rebuild and the single update, stop at this many
// ids.
constexpr size_t kMaxListSize = 4;

// An empty id tells listeners that the character's record changed, the same convention as in
// getGeneralPowerDef.
void postAbilityPower(const std::string& generalId)
{
    ModelNotices::kUpdateAbilityPower.post(vela::VLString::create(generalId));
}

// Clears the eight attributes only. The total, innatePower, skillPower and the equipment and base
// parts keep their old values, so a rebuild has to renew those itself.
void zeroAttributes(FightingPowerDef& record)
{
    record.attack = record.defence = record.walkSpeed = record.conscribe = 0;
    record.crit = record.antiCrit = record.hit = record.evade = 0;
}

// The eight attributes and the total of a record, for the attribute-change pop-up.
BaseFightingPowerDef snapshotOf(const FightingPowerDef& record)
{
    // The values fill the struct by position, so this order has to match the order of its fields.
    return {record.attack,   record.defence, record.walkSpeed, record.conscribe, record.crit,
            record.antiCrit, record.hit,     record.evade,     record.total};
}

void addAttributes(BaseFightingPowerDef& sum, const FightingPowerDef& record)
{
    AbilityData::addInnateAttribute(&sum, record.attack, record.defence, record.walkSpeed, record.conscribe,
                                    record.crit, record.antiCrit, record.hit, record.evade);
}

// The eight attributes of a record as a part.
BaseFightingPowerDef attributesOf(const FightingPowerDef& record)
{
    BaseFightingPowerDef part;
    addAttributes(part, record);
    return part;
}

}  // namespace

// An empty id means the character, whose record is a member and so is there from the start. For a
// general this is a lazy read: the first call for an id builds the record, which can also refresh
// the host it aides and post a notice. The result is null when the general or its template can't
// be found.
FightingPowerDef* AbilityData::getGeneralPowerDef(const std::string& generalId)
{
    if (generalId.empty()) {
        return &m_characterPowerDef;
    }
    const auto found = m_generalPowerMap.find(generalId);
    if (found != m_generalPowerMap.end()) {
        return found->second.get();
    }
    return refreshGeneralFightingAndAide(generalId, FIGHTING_REFRESH_ALL);
}

int AbilityData::getGeneralPower(const std::string& generalId)
{
    const FightingPowerDef* record = getGeneralPowerDef(generalId);
    // The fraction is cut off, not rounded: a total of 812.9 gives 812.
    return record ? static_cast<int>(record->total) : 0;
}

// Rebuilds one general's record in place and returns it, or null, with the map left untouched,
// when the general or its template is unknown. It doesn't refresh the host that this general
// aides; refreshGeneralFightingAndAide adds that step.
FightingPowerDef* AbilityData::setGeneralFightPowerDef(const std::string& generalId, FightingRefreshType type)
{
    const GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* config = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (!config) {
        return nullptr;
    }
    // The map owns each record through a unique_ptr, so a rebuild keeps the address and pointers
    // held by callers stay valid while other generals are added.
    std::unique_ptr<FightingPowerDef>& stored = m_generalPowerMap[generalId];
    if (!stored) {
        stored = std::make_unique<FightingPowerDef>();
    }
    // Stored before the aides are applied: an aide met again on the way reads this record as it stands.
    FightingPowerDef* record = stored.get();
    record->generalId = generalId;
    zeroAttributes(*record);
    // With any other type the equipment part from the last full refresh is kept and added again
    // below.
    if (type == FIGHTING_REFRESH_ALL) {
        refreshGeneralEquipPowerDef(record, config, generalId);
    }
    refreshAttributeBasePowerDef(record, config, general->level(), general->starlevel(), general->suitlevel());
    refreshGeneralInnatePower(record, config, general->starlevel());
    record->skillPower = static_cast<float>(getSkillPower(general->skillid()));
    addPower(record, record->equipPowerDef.get());
    addPower(record, record->attributeBasePowerDef.get());
    // A first total without aides and YuanFen, so that whoever reads the stored record during the
    // next two steps doesn't see the total of the previous rebuild. It is computed again once both
    // are in.
    record->total = computeTotal(*record);
    refreshGeneralAideFighting(record);
    refreshGeneralYuanFenPower(record, general->templateid());
    record->total = computeTotal(*record);
    return record;
}

// Rebuilds a general and then whoever it serves as aide, because the host's record draws on its
// aides. The general goes first, so that the host reads the new values. Only one level is
// followed: the host is rebuilt with setGeneralFightPowerDef, which doesn't go on to the host's
// own host.
FightingPowerDef* AbilityData::refreshGeneralFightingAndAide(const std::string& generalId, FightingRefreshType type)
{
    FightingPowerDef* record = setGeneralFightPowerDef(generalId, type);
    const GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    if (!general) {
        return record;
    }
    const int host = generals->getGeneralTempId(general->templateid());
    // The host is either the character, under its reserved template id, or another general with a
    // higher id; a lower value means there is no host to refresh. The host's own equipment hasn't
    // changed, so that part is kept.
    if (host == kCharacterTemplateId) {
        refreshCharacterPowerDef(false, FIGHTING_REFRESH_EXCEPT_EQUIP);
    } else if (host > kCharacterTemplateId) {
        if (const pb::CharacterGeneralDef2* hostGeneral = generals->getCharacterGeneral(host)) {
            setGeneralFightPowerDef(hostGeneral->generalid(), FIGHTING_REFRESH_EXCEPT_EQUIP);
        }
    }
    return record;
}

void AbilityData::refreshGeneralPowerDef(const std::string& generalId, bool popChange, FightingRefreshType type)
{
    const FightingPowerDef* record = getGeneralPowerDef(generalId);
    const bool pop = popChange && record;
    // Copied by value before the refresh, because the rebuild overwrites the same record and the
    // old figures would be gone.
    const BaseFightingPowerDef before = record ? snapshotOf(*record) : BaseFightingPowerDef();
    record = refreshGeneralFightingAndAide(generalId, type);
    if (pop) {
        popAttributeChange(record, &before);
    }
}

// The order matters: the max list compares totals, so the record must be rebuilt first, and
// listeners are told last, when both the record and the list are up to date.
void AbilityData::updateGeneralAbility(const std::string& generalId, bool popChange, FightingRefreshType type)
{
    refreshGeneralPowerDef(generalId, popChange, type);
    updateMaxGeneralAbility(generalId);
    postAbilityPower(generalId);
}

// Same sequence as for a general, but on the member record, with level, stars and suit taken from
// the player's data and no YuanFen step. It posts the power notice on each call, also when it runs
// only because an aide of the character changed.
void AbilityData::refreshCharacterPowerDef(bool popChange, FightingRefreshType type)
{
    FightingPowerDef& record = m_characterPowerDef;
    const BaseFightingPowerDef before = snapshotOf(record);
    zeroAttributes(record);
    record.innatePower = record.skillPower = record.total = 0;
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    if (type == FIGHTING_REFRESH_ALL) {
        refreshCharEquipPowerDef();
    }
    refreshAttributeBasePowerDef(&record, GeneralData2::getInstance()->getGeneralTemplate(kCharacterTemplateId),
                                 character.level(), character.starlevel(), character.suitlevel());
    refreshCharInnatePower();
    record.skillPower = static_cast<float>(getSkillPower(character.currentuseskillid()));
    addPower(&record, record.equipPowerDef.get());
    addPower(&record, record.attributeBasePowerDef.get());
    record.total = computeTotal(record);
    refreshGeneralAideFighting(&record);
    record.total = computeTotal(record);
    postAbilityPower("");
    if (popChange) {
        popAttributeChange(&record, &before);
    }
}

// The character comes last and with equipment, since the refreshes that its aides trigger on the
// way leave the equipment part as it was.
void AbilityData::refreshGeneralListPower()
{
    for (const pb::CharacterGeneralDef2* general : GeneralData2::getInstance()->getCharacterGeneralList()) {
        refreshGeneralFightingAndAide(general->generalid(), FIGHTING_REFRESH_ALL);
    }
    refreshCharacterPowerDef(false, FIGHTING_REFRESH_ALL);
}

// Copies the filled slots of a formation into the list in slot order, skipping empty ones: slots
// A, empty, C, empty give A, C. Without a configuration the list stays empty and no notice is
// posted.
void AbilityData::updateFormationList(int formationId, std::vector<std::string>& list, const Notice<>& notification)
{
    list.clear();
    const pb::BattleFormationConfigDef* config = CharacterData::getInstance()->getBattleFormationConfig(formationId);
    if (!config) {
        return;
    }
    for (const std::string* id :
         {&config->wargeneral1id(), &config->wargeneral2id(), &config->wargeneral3id(), &config->wargeneral4id()}) {
        if (!id->empty()) {
            list.push_back(*id);
        }
    }
    notification.post();
}

void AbilityData::updateCommonGeneralPowerList()
{
    updateFormationList(1, m_commonPowerList, ModelNotices::kUpdateCommonAbilityPower);
}

void AbilityData::updateSportsGeneralPowerList()
{
    updateFormationList(2, m_sportsPowerList, ModelNotices::kUpdateSportsAbilityPower);
}

// Ranks all of the character's generals from scratch and keeps the strongest four. Records not
// built yet are built on the way, and generals without one are left out.
void AbilityData::updateMaxGeneralPowerList()
{
    m_maxPowerList.clear();
    std::vector<FightingPowerDef*> records;
    for (const pb::CharacterGeneralDef2* general : GeneralData2::getInstance()->getCharacterGeneralList()) {
        if (FightingPowerDef* record = getGeneralPowerDef(general->generalid())) {
            records.push_back(record);
        }
    }
    // A stable sort keeps generals with equal totals in the order of the character's general list.
    std::stable_sort(records.begin(), records.end(), sortGeneralPower);
    for (size_t i = 0; i < records.size() && i < kMaxListSize; ++i) {
        m_maxPowerList.push_back(records[i]->generalId);
    }
    ModelNotices::kUpdateMaxAbilityPower.post();
}

void AbilityData::updateAllGeneralPowerlist()
{
    updateCommonGeneralPowerList();
    updateSportsGeneralPowerList();
    updateMaxGeneralPowerList();
}

// Cheaper than a full ranking: it looks only at the ids already listed and this one. With listed
// totals 900, 700, 500, 300, a general at 600 takes the place of the 300 and the sort gives 900,
// 700, 600, 500.
void AbilityData::updateMaxGeneralAbility(const std::string& generalId)
{
    // The list holds generals only; the character's record has no place in it.
    if (generalId.empty()) {
        return;
    }
    const auto totalOf = [this](const std::string& id) {
        // Looks in the map directly instead of through getGeneralPowerDef, so that comparing
        // doesn't build records; an id without one counts as 0.
        const auto found = m_generalPowerMap.find(id);
        return found == m_generalPowerMap.end() ? 0.0f : found->second->total;
    };
    if (!isInMaxGeneralList(generalId)) {
        if (m_maxPowerList.size() < kMaxListSize) {
            m_maxPowerList.push_back(generalId);
        } else if (totalOf(generalId) > totalOf(m_maxPowerList.back())) {
            m_maxPowerList.back() = generalId;
        } else {
            return;
        }
    }
    std::vector<FightingPowerDef*> records;
    for (const std::string& id : m_maxPowerList) {
        const auto found = m_generalPowerMap.find(id);
        if (found == m_generalPowerMap.end()) {
            // If a listed id has no record, the sort is skipped and the ids stay in their present
            // order.
            return;
        }
        records.push_back(found->second.get());
    }
    std::stable_sort(records.begin(), records.end(), sortGeneralPower);
    for (size_t i = 0; i < records.size(); ++i) {
        m_maxPowerList[i] = records[i]->generalId;
    }
}

bool AbilityData::isInMaxGeneralList(const std::string& generalId) const
{
    return !generalId.empty() &&
           std::find(m_maxPowerList.begin(), m_maxPowerList.end(), generalId) != m_maxPowerList.end();
}

// Strict comparison, as the sort requires: equal totals must compare false both ways.
bool AbilityData::sortGeneralPower(const FightingPowerDef* a, const FightingPowerDef* b)
{
    return a->total > b->total;
}

std::vector<std::string>& AbilityData::listOf(FightingPowerType type)
{
    switch (type) {
    case FIGHTING_POWER_COMMON:
        return m_commonPowerList;
    case FIGHTING_POWER_SPORTS:
        return m_sportsPowerList;
    default:
        return m_maxPowerList;
    }
}

// Sums the attributes of the listed generals and the character, who belongs to each line-up
// without being in a list. The result is a fresh object owned by the caller.
std::unique_ptr<BaseFightingPowerDef> AbilityData::getGeneralListBasePowerDef(FightingPowerType type)
{
    auto sum = std::make_unique<BaseFightingPowerDef>();
    for (const std::string& id : listOf(type)) {
        if (const FightingPowerDef* record = getGeneralPowerDef(id)) {
            addAttributes(*sum, *record);
        }
    }
    addAttributes(*sum, m_characterPowerDef);
    return sum;
}

float AbilityData::getSoldierPower(int soldierTemplateId, FightingPowerType type)
{
    const pb::SoldierTemplateDef* soldier =
        soldierTemplateId < 1 ? nullptr : ModelLookups::current().soldierTemplate(soldierTemplateId);
    return soldier ? computeSoldierPower(*soldier, *getGeneralListBasePowerDef(type)) : 0.0f;
}

// Returns the template id of the best soldier kind, not its power, carried in a float;
// getMaxFightPower casts it back. Kinds are scored with the max line-up's attributes. When none is
// usable or scores above 0 the result is 0, which getSoldierPower turns into a power of 0.
float AbilityData::getMaxSoldierFighting()
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    int best = 0;
    float bestScore = 0;
    for (const pb::SoldierTemplateDef* soldier : ModelLookups::current().soldierKinds()) {
        // A needed VIP level of 0 means the kind is open to everyone of sufficient level.
        const bool usable = soldier && soldier->needcharacterlevel() <= character.level() &&
                            (soldier->needviplevel() == 0 || character.viplevel() >= soldier->needviplevel());
        const float score =
            usable ? computeSoldierPower(*soldier, *getGeneralListBasePowerDef(FIGHTING_POWER_MAX)) : 0.0f;
        // Strictly greater, so the first of several equal kinds wins.
        if (score > bestScore) {
            best = soldier->templateid();
            bestScore = score;
        }
    }
    vela::VLLog("max soldier templateId : %d", best);
    return static_cast<float>(best);
}

// Starts from the character's total, so an empty list yields the character alone.
float AbilityData::listTotal(const std::vector<std::string>& list)
{
    float sum = m_characterPowerDef.total;
    for (const std::string& id : list) {
        if (const FightingPowerDef* record = getGeneralPowerDef(id)) {
            sum += record->total;
        }
    }
    return sum;
}

int AbilityData::getCommonFightPower()
{
    const pb::BattleFormationConfigDef* config = CharacterData::getInstance()->getBattleFormationConfig(1);
    if (!config) {
        return static_cast<int>(m_characterPowerDef.total);
    }
    // The sum is cut to an integer once, at the end: 100.6 + 50.6 gives 151, where cutting each
    // part would give 150.
    return static_cast<int>(listTotal(m_commonPowerList) +
                            getSoldierPower(config->warsoldiertemplateid(), FIGHTING_POWER_COMMON));
}

int AbilityData::getSportsFightPower()
{
    const pb::BattleFormationConfigDef* config = CharacterData::getInstance()->getBattleFormationConfig(2);
    if (!config) {
        // Without a second formation the common line-up's power stands in.
        return getCommonFightPower();
    }
    return static_cast<int>(listTotal(m_sportsPowerList) +
                            getSoldierPower(config->warsoldiertemplateid(), FIGHTING_POWER_SPORTS));
}

int AbilityData::getMaxFightPower()
{
    const int soldier = static_cast<int>(getMaxSoldierFighting());
    return static_cast<int>(listTotal(m_maxPowerList) + getSoldierPower(soldier, FIGHTING_POWER_MAX));
}

// Computes the power of a free choice of generals plus the character, without touching the three
// lists. The sum is a scratch record outside the map, though generals not seen before do get their
// record built.
FightingPowerDef AbilityData::byGeneralsGetFightPower(const std::vector<std::string>& generalIds, int soldierTemplateId)
{
    FightingPowerDef sum;
    const auto add = [&sum](const FightingPowerDef& record) {
        const BaseFightingPowerDef attributes = attributesOf(record);
        addPower(&sum, &attributes);
        sum.innatePower += record.innatePower;
        sum.skillPower += record.skillPower;
        sum.total += record.total;
    };
    for (const std::string& id : generalIds) {
        if (const FightingPowerDef* record = getGeneralPowerDef(id)) {
            add(*record);
        }
    }
    add(m_characterPowerDef);
    const pb::SoldierTemplateDef* soldier =
        soldierTemplateId > 0 ? ModelLookups::current().soldierTemplate(soldierTemplateId) : nullptr;
    if (soldier) {
        // Comes after all the records are added, because the soldier's power depends on the
        // attributes of the whole line-up. It raises the total only.
        sum.total += computeSoldierPower(*soldier, attributesOf(sum));
    }
    return sum;
}
