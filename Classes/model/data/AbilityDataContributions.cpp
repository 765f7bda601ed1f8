// The contributions to a power record besides its base attributes: worn
// equipment with gems, innate abilities in force, fates and aides.

#include "model/data/AbilityData.h"

#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "pb/common.pb.h"
#include "platform/VLCommon.h"

namespace {

// Positions are numbered 1 to 5. This bounds the loop over a host's aides and guards the indexing
// in the two byPos look-ups, so it must not exceed the number of ids aidePositionIds gives.
constexpr int kAidePositions = 5;

// The character's record is the one of an empty id or of "1".
bool isCharacterId(const std::string& generalId)
{
    return generalId.empty() || generalId == "1";
}

// The record's attribute named by a pb::AttributeType value; null for another value.
float* attributeNamed(FightingPowerDef& record, int type)
{
    // The result points into the record itself, so fates and aides can raise the attribute in
    // place; it is valid only as long as the record.
    switch (type) {
    case pb::ATTACK:
        return &record.attack;
    case pb::DEFENCE:
        return &record.defence;
    case pb::CONSCRIBE_SPEED:
        return &record.conscribe;
    case pb::WALK_SPEED:
        return &record.walkSpeed;
    case pb::CRIT_RATE:
        return &record.crit;
    case pb::ANTI_CRIT_RATE:
        return &record.antiCrit;
    case pb::EVADE:
        return &record.evade;
    case pb::HIT:
        return &record.hit;
    default:
        // Callers test for null and skip the bonus, so a type outside these eight changes nothing.
        return nullptr;
    }
}

// One piece's values at its strengthen level and quality, plus its gems still in the bag.
void addPiece(BaseFightingPowerDef& part, const pb::CharacterEquipDef& piece)
{
    const pb::EquipTemplateDef* equip = ModelLookups::current().equipTemplate(piece.equipid());
    // A piece without a template adds nothing at all: the return also skips its gems.
    if (!equip) {
        return;
    }
    // Binds the piece's strengthen level and quality, which are the same for its eight attributes.
    // Above the top strengthen level each value becomes 0, but the gems below still count.
    const auto value = [&](int base, float inc) {
        return AbilityData::getEquipValue(base, inc, piece.strengthenlevel(), piece.quality());
    };
    AbilityData::addInnateAttribute(&part, value(equip->baseattack(), equip->strengthenattackinc()),
                                    value(equip->basedefence(), equip->strengthendefenceinc()),
                                    value(equip->basewalkspeed(), equip->strengthenwalkspeedinc()),
                                    value(equip->baseconscribe(), equip->strengthenconscribeinc()),
                                    value(equip->basecrit(), equip->strengthencritinc()),
                                    value(equip->baseanticrit(), equip->strengthenanticritinc()),
                                    value(equip->basehit(), equip->strengthenhitinc()),
                                    value(equip->baseevade(), equip->strengthenevadeinc()));
    for (const pb::CharacterEquipDef::InlayGem& gem : piece.inlaygemlist()) {
        // An entry with an empty item id is skipped without a look-up. Gem values are added flat;
        // the piece's strengthen level and quality do not scale them.
        const pb::GoodsTemplateDef* goods =
            gem.itemid().empty() ? nullptr : ModelLookups::current().bagGoodsTemplate(gem.itemid());
        if (goods) {
            AbilityData::addInnateAttribute(&part, goods->attack(), goods->defence(), goods->walkspeed(),
                                            goods->conscribespeed(), goods->critrate(), goods->anticritrate(),
                                            goods->hitrate(), goods->evaderate());
        }
    }
}

// The owner's general id for hire look-ups: empty for the character, null
// when the player has no general of the template.
const std::string* innateOwnerId(int templateId)
{
    // Static because its address is returned. An empty string and a null pointer mean different
    // things to the caller: the character, and no owner at all.
    static const std::string character;
    if (templateId == AbilityData::kCharacterTemplateId) {
        return &character;
    }
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(templateId);
    // The pointer refers to the id inside the general's own message, so it is for use at once and
    // not for keeping.
    return general ? &general->generalid() : nullptr;
}

// Whether the ability counts for the owner: unlocked by the star level, or hired less than a day ago.
bool abilityInForce(const pb::InnateAbilityDef& ability, int starLevel, const std::string* ownerId)
{
    // Tested first, so an unlocked ability needs no hire and no owner. An ability of star level 3
    // is in force for an owner of star level 4, but an owner of star level 2 needs a running hire.
    if (ability.starlevel() <= starLevel) {
        return true;
    }
    if (!ownerId) {
        return false;
    }
    const int64_t hireTime = AbilityData::getInnateHireTime(*ownerId, ability.innateabilityid());
    // A time of 0 means no hire, so it is ruled out before the expiry test.
    return hireTime > 0 && !CharacterData::isHireInnateExpire(hireTime);
}

std::vector<int> templateInnateIds(const pb::GeneralTemplateDef2& general)
{
    // The order matters: getInnateHireTime pairs these ids by index with the five talent hire
    // times of the general.
    return {general.innateability1id(), general.innateability2id(), general.innateability3id(),
            general.innateability4id(), general.innateability5id()};
}

std::vector<int> characterInnateIds(const pb::CharDef& character)
{
    return {character.star1innateabilityid(), character.star2innateabilityid(), character.star3innateabilityid(),
            character.star4innateabilityid(), character.star5innateabilityid()};
}

// The rate of one aide at a position, in percent: the recommended one for the recommended general.
int aidePercent(const GeneralAidePosConfig& config, int aideTemplateId)
{
    // With a recommended rate of 20 and a default of 10, the recommended general gives 20 percent
    // and any other aide 10.
    return aideTemplateId == config.recommendId ? config.recommendIncRate : config.defaultIncRate;
}

// The aide's general id at the host's position; the character's positions for template 1.
std::string aideIdAt(int hostTemplateId, int position)
{
    if (hostTemplateId == AbilityData::kCharacterTemplateId) {
        return AbilityData::byPosGetCharWarAideGeneralId(position);
    }
    // The look-up may find no such general; the callee accepts a null host and answers with an
    // empty id.
    return AbilityData::byPosGetGeneralWarAideGeneralId(
        GeneralData2::getInstance()->getCharacterGeneral(hostTemplateId), position);
}

}  // namespace

void AbilityData::refreshGeneralEquipPowerDef(FightingPowerDef* record, const pb::GeneralTemplateDef2* general,
                                              const std::string& generalId)
{
    VL_RETURN_IF(!record || !general, , "no %s", record ? "template" : "record");
    // The template's equipment ids decide which worn pieces count; a worn piece with another id is
    // not looked up.
    const std::vector<int> slots = {general->headequipid(),    general->facedecoratorequipid(),
                                    general->clothesequipid(), general->backdecoratorequipid(),
                                    general->hairequipid(),    general->faceexpressionequipid()};
    // A general with no matching piece gets a part full of zeros, not a null one. The record's own
    // attributes do not change here; the part still has to be added to them.
    record->equipPowerDef = getFashionsPowerDef(getCharEquipInfoList(slots, generalId));
}

void AbilityData::refreshCharEquipPowerDef()
{
    std::vector<const pb::CharacterEquipDef*> pieces;
    // The character's pieces are found by item id instead of by template slot. An id without an
    // equipment record is skipped, and the new part replaces the old one whole.
    for (const std::string& itemId : ModelLookups::current().equippedFashions()) {
        if (const pb::CharacterEquipDef* piece = ModelLookups::current().itemEquip(itemId)) {
            pieces.push_back(piece);
        }
    }
    m_characterPowerDef.equipPowerDef = getFashionsPowerDef(pieces);
}

std::vector<const pb::CharacterEquipDef*> AbilityData::getCharEquipInfoList(const std::vector<int>& equipIds,
                                                                            const std::string& generalId)
{
    std::vector<const pb::CharacterEquipDef*> pieces;
    for (int equipId : equipIds) {
        // The list holds borrowed pointers and owns nothing. Missing pieces are dropped, so an
        // index in the result does not match the index of the equipment id.
        if (const pb::CharacterEquipDef* piece = ModelLookups::current().generalEquip(generalId, equipId)) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

std::unique_ptr<BaseFightingPowerDef> AbilityData::getFashionsPowerDef(
    const std::vector<const pb::CharacterEquipDef*>& equips)
{
    auto part = std::make_unique<BaseFightingPowerDef>();
    for (const pb::CharacterEquipDef* piece : equips) {
        // Null entries are tolerated, so a caller may pass a list it has not filtered.
        if (piece) {
            addPiece(*part, *piece);
        }
    }
    return part;
}

int AbilityData::getCharEquipFigthPower(const std::string& itemId)
{
    const pb::CharacterEquipDef* piece = ModelLookups::current().itemEquip(itemId);
    if (!piece) {
        return 0;
    }
    // A list of one sends the single item through the same formulas as a full set of worn pieces.
    const std::unique_ptr<BaseFightingPowerDef> part = getFashionsPowerDef({piece});
    // The cut to int comes after the sum: 10.6 + 5.6 gives 16, where cutting each value first
    // would give 15.
    return static_cast<int>(part->attack + part->defence + part->walkSpeed + part->conscribe + part->crit +
                            part->antiCrit + part->hit + part->evade);
}

float AbilityData::getInnateAbilityPower(int templateId, const std::vector<int>& innateIds, int starLevel)
{
    // The owner is the same for the whole list, so it is looked up once. It may be null, and then
    // only the star level can bring an ability into force.
    const std::string* ownerId = innateOwnerId(templateId);
    float power = 0;
    for (int id : innateIds) {
        const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(id);
        // Ids without an ability row are skipped. With powers 50 and 80 unlocked at star levels 1
        // and 3, an owner of star level 2 gets 50, or 130 while the second is hired.
        if (ability && abilityInForce(*ability, starLevel, ownerId)) {
            power += ability->fightingpower();
        }
    }
    return power;
}

int64_t AbilityData::getInnateHireTime(const std::string& generalId, int innateAbilityId)
{
    int64_t hireTime = 0;
    if (isCharacterId(generalId)) {
        // The character's hires are looked up under an empty general id, so an id of "1" is passed
        // on as empty too.
        const pb::HireInnateAbilityInfo* hire = CharacterData::getInstance()->getHireInnateAbility("", innateAbilityId);
        hireTime = hire ? hire->starhiretime() : 0;
    } else {
        const GeneralData2* generals = GeneralData2::getInstance();
        // A general's hire times are kept by slot and not by ability id, so its template is needed
        // to find the slot. Without the general or its template the time stays 0.
        const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
        const pb::GeneralTemplateDef2* config = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
        if (config) {
            const std::vector<int> slots = templateInnateIds(*config);
            const int64_t times[] = {general->talent1hiretime(), general->talent2hiretime(), general->talent3hiretime(),
                                     general->talent4hiretime(), general->talent5hiretime()};
            for (size_t k = 0; k < slots.size(); ++k) {
                // An ability in the third slot is found at k = 2 and takes talent3hiretime. If two
                // slots hold the same ability, the first one decides.
                if (slots[k] == innateAbilityId) {
                    hireTime = times[k];
                    break;
                }
            }
        }
    }
    // Negative times are turned into 0, so callers have one value for no hire.
    return hireTime > 0 ? hireTime : 0;
}

void AbilityData::refreshGeneralInnatePower(FightingPowerDef* record, const pb::GeneralTemplateDef2* general,
                                            int starLevel)
{
    VL_RETURN_IF(!record || !general, , "no %s", record ? "template" : "record");
    // The power is set and not added, so a repeated refresh does not pile up. The record's total
    // does not follow by itself.
    record->innatePower = getInnateAbilityPower(general->templateid(), templateInnateIds(*general), starLevel);
}

void AbilityData::refreshCharInnatePower()
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    // Writes straight into the stored character record, with the ability ids and the star level
    // taken from the same character data.
    m_characterPowerDef.innatePower =
        getInnateAbilityPower(kCharacterTemplateId, characterInnateIds(character), character.starlevel());
}

std::unique_ptr<BaseFightingPowerDef> AbilityData::getGeneralAttributeDef(int templateId)
{
    auto result = std::make_unique<BaseFightingPowerDef>();
    const FightingPowerDef* record = nullptr;
    int starLevel = 0;
    std::vector<int> innateIds;
    int ownerTemplateId = templateId;
    // Here 0 stands for the character, while innateOwnerId knows the character as template 1;
    // without the switch of ownerTemplateId below, the character's hires would not be found.
    if (templateId == 0) {
        const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
        record = &m_characterPowerDef;
        starLevel = character.starlevel();
        innateIds = characterInnateIds(character);
        ownerTemplateId = kCharacterTemplateId;
    } else {
        const GeneralData2* generals = GeneralData2::getInstance();
        const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(templateId);
        const pb::GeneralTemplateDef2* config = generals->getGeneralTemplate(templateId);
        if (general) {
            starLevel = general->starlevel();
            // This can build and store the general's record on first use, so a call made only for
            // display may still add to the map.
            record = getGeneralPowerDef(general->generalid());
        }
        if (config) {
            innateIds = templateInnateIds(*config);
        }
    }
    // The rates need a record to work on. The caller gets a part of zeros, not null, when the
    // player lacks the general.
    if (!record) {
        return result;
    }
    const std::string* ownerId = innateOwnerId(ownerTemplateId);
    for (int id : innateIds) {
        const pb::InnateAbilityDef* a = SkillData::getInstance()->getInnateAbility(id);
        if (!a || !abilityInForce(*a, starLevel, ownerId)) {
            continue;
        }
        const auto share = [](float attribute, int rate) { return attribute * (rate / 10000.0f); };
        // Each ability gives a flat increment and then a share of the attribute: with attack 1000,
        // an increment of 20 and a rate of 500 give 20 + 50 = 70.
        addInnateAttribute(result.get(), a->attackinc(), a->defenceinc(), a->walkspeedinc(), a->conscribeinc(),
                           a->critinc(), a->anticritinc(), a->hitinc(), a->evadeinc());
        // The shares are taken from the record and not from the growing result, so abilities do
        // not compound: two rates of 500 on attack 1000 give 50 each. The record itself is not
        // changed.
        addInnateAttribute(result.get(), share(record->attack, a->attackincrate()),
                           share(record->defence, a->defenceincrate()), share(record->walkSpeed, a->walkspeedincrate()),
                           share(record->conscribe, a->conscribeincrate()), share(record->crit, a->critincrate()),
                           share(record->antiCrit, a->anticritincrate()), share(record->hit, a->hitincrate()),
                           share(record->evade, a->evadeincrate()));
    }
    return result;
}

void AbilityData::refreshGeneralYuanFenPower(FightingPowerDef* record, int templateId)
{
    // The record's id decides here and not templateId, so the character's record is left alone
    // whatever template is passed.
    if (!record || isCharacterId(record->generalId)) {
        return;
    }
    for (const GeneralFateConfig* fate :
         GeneralData2::getInstance()->getActivatedGeneralFateVecByGeneralId(templateId)) {
        // Each fate works on the value the one before it left: two fates of 10 percent on attack
        // 100 give 110 and then 121. A second call on the same record would raise it again, so the
        // attributes must be summed afresh before each call.
        if (float* attribute = attributeNamed(*record, fate->propertyType)) {
            *attribute += *attribute * fate->propertyValue / 100.0f;
        }
    }
}

void AbilityData::refreshGeneralAideFighting(FightingPowerDef* record)
{
    VL_RETURN_IF(!record, , "no record");
    // The host's template id selects both the position settings and the place the aides' ids are
    // read from.
    int host = kCharacterTemplateId;
    if (!isCharacterId(record->generalId)) {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(record->generalId);
        host = general ? general->templateid() : 0;
    }
    // Each aide adds to what the record already holds, so this must run once on freshly summed
    // attributes, and before the total is computed.
    for (int position = 1; position <= kAidePositions; ++position) {
        addGeneralAideFighting(record, host, position);
    }
}

void AbilityData::addGeneralAideFighting(FightingPowerDef* record, int hostTemplateId, int position)
{
    VL_RETURN_IF(!record, , "no record");
    const GeneralData2* generals = GeneralData2::getInstance();
    const GeneralAidePosConfig config = generals->getGeneralAideConfig2(hostTemplateId, position);
    // A recommended id of 0 is taken as no setting for this position, so nothing is added even if
    // an aide is placed there.
    if (config.recommendId == 0) {
        return;
    }
    const pb::CharacterGeneralDef2* aide = generals->getCharacterGeneral(aideIdAt(hostTemplateId, position));
    if (!aide) {
        return;
    }
    // A missing aide record is built alone: rebuilding its host (this very
    // record) on the way would count the bonus twice. A record is stored
    // before its aides apply, so a loop of aides in bad data ends.
    const auto stored = m_generalPowerMap.find(aide->generalid());
    // A stored record is used as it stands. When an aide changes, its own record has to be
    // refreshed before its host's, or the host takes the bonus from the old total.
    const FightingPowerDef* aideRecord = stored != m_generalPowerMap.end()
                                             ? stored->second.get()
                                             : setGeneralFightPowerDef(aide->generalid(), FIGHTING_REFRESH_ALL);
    // An aide with a total of 2000 at a rate of 15 percent adds about 300 to the attribute the
    // position names. Only that one attribute changes; the host's total has to be computed
    // afterwards.
    float* attribute = attributeNamed(*record, config.incPropertyType);
    if (aideRecord && attribute) {
        *attribute += aideRecord->total * (aidePercent(config, aide->templateid()) / 100.0f);
    }
}

int AbilityData::getGeneralAideAttribute(int hostTemplateId, int position, int aideTemplateId)
{
    const GeneralData2* generals = GeneralData2::getInstance();
    const GeneralAidePosConfig config = generals->getGeneralAideConfig2(hostTemplateId, position);
    // The aide is given by template id and is not read from the position, so the bonus of a
    // general who is not placed there can be worked out too. Ids below 1 are not looked up.
    const pb::CharacterGeneralDef2* aide = aideTemplateId < 1 ? nullptr : generals->getCharacterGeneral(aideTemplateId);
    if (config.recommendId == 0 || !aide) {
        return 0;
    }
    // Builds the aide's record if none is stored yet. The host's record is neither read nor
    // changed.
    const FightingPowerDef* aideRecord = getGeneralPowerDef(aide->generalid());
    // Power times percent, then over 100: a rate taken over 100 first lands a whole bonus one below.
    return aideRecord ? static_cast<int>(aideRecord->total * aidePercent(config, aideTemplateId) / 100) : 0;
}

std::string AbilityData::byPosGetCharWarAideGeneralId(int position)
{
    // Guards the index below; the empty id tells callers that there is no aide.
    if (position < 1 || position > kAidePositions) {
        return "";
    }
    // Positions count from 1 and the array from 0, so position 3 reads index 2. The id is returned
    // as a copy, so it does not depend on the character data afterwards.
    return *aidePositionIds(PlayerInfoData::getInstance()->getCharDef())[position - 1];
}

std::string AbilityData::byPosGetGeneralWarAideGeneralId(const pb::CharacterGeneralDef2* host, int position)
{
    // The null test lets aideIdAt pass on the result of its look-up unchecked.
    if (!host || position < 1 || position > kAidePositions) {
        return "";
    }
    return *aidePositionIds(*host)[position - 1];
}
