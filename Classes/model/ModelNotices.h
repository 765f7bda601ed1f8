#pragma once

#include "seams/Notice.h"

#include <string>

namespace pb {
class CharacterEquipDef;
class CharacterGoodsItemDef;
class HireInnateAbilityInfo;
class msg_refurbishPlayerInnateAbilityRes;
}  // namespace pb
namespace vela {
class VLBool;
class VLInteger;
class VLString;
}  // namespace vela
struct SetAideInfo;

// The notifications the model posts for the views (those the managers also
// watch are ManagerNotices). Records are read only during the post; ids of
// generals are VLStrings, the character's an empty one.
namespace ModelNotices {

// Login: the zone list was replaced by a reply.
inline constexpr Notice<> kUpdateZoneList{"UpdateZoneList"};
// Login: the zone list's request failed, or its reply was no zone list (logged with the reason).
inline constexpr Notice<> kZoneListFailed{"ZoneListFailed"};
// A name the server proposes for a new character, read only during the post.
inline constexpr Notice<const std::string*> kGetRandomName{"GetRandomName"};
// The avatar's changed slot: the item id it had, then the one it has.
inline constexpr Notice<vela::VLString*> kUpdatePlayerAvatarInfoOldItemId{"UpdatePlayerAvatarInfoOldItemId"};
inline constexpr Notice<vela::VLString*> kUpdatePlayerAvatarInfoNewItemId{"UpdatePlayerAvatarInfoNewItemId"};
// The player's push and battle-invitation switches arrived.
inline constexpr Notice<> kUpdateUserSetupData{"udpateUserSetupData"};
// Each second of the action-power recovery countdown.
inline constexpr Notice<> kUpdateActionPowerCountdown{"UPDATE_ACTION_POWER_COUNTDOWN"};
// The character's level-up display is over (or there was none to show).
inline constexpr Notice<> kCharacterLevelUp{"CharacterLevelUp"};
// A lost game connection was opened again and its login accepted.
inline constexpr Notice<> kServerReconnectSucceed{"SERVER_RECONNECT_SUCCEED"};

// The character and the formations.
inline constexpr Notice<> kChangeSquadSuccess{"ChangeSquadSuccess"};
inline constexpr Notice<> kUpgradeCharacterStarLevelSucceed{"UpgradeCharacterStarLevelSucceed"};
inline constexpr Notice<> kSetCharacterWarSkillSucceed{"SetCharacterWarSkillSucceed"};
// With the skill slot.
inline constexpr Notice<int> kUpgradeCharacterSkillSucceed{"UpgradeCharacterSkillSucceed"};
inline constexpr Notice<> kUpdateRoleSkillInfo{"UPDATE_ROLE_SKILL_INFO"};
inline constexpr Notice<const pb::HireInnateAbilityInfo*> kHireInnateAbilitySucceed{"HireInnateAbilitySucceed"};
inline constexpr Notice<const pb::msg_refurbishPlayerInnateAbilityRes*> kRefurbishPlayerInnateAbilitySucceed{
    "RefurbishPlayerInnateAbilitySucceed"};
inline constexpr Notice<> kMonthReset{"MONTH_RESET"};
inline constexpr Notice<> kPlayerUpdateVipLevel{"PlayerUpdateVipLevel"};
inline constexpr Notice<> kUpdateFirstRechargeRecord{"UpdateFirstRechargeRecord"};
// The character's gold, money or prestige changed.
inline constexpr Notice<> kUpdatePlayerFortuneInfo{"UpdatePlayerFortuneInfo"};

// Fighting power: a general's record (with its id; with none after the
// whole general list), the best and the formations' lists.
inline constexpr Notice<vela::VLString*> kUpdateAbilityPower{"UpdateAbilityPower"};
inline constexpr Notice<> kUpdateMaxAbilityPower{"UpdateMaxAbilityPower"};
inline constexpr Notice<> kUpdateCommonAbilityPower{"UpdateCommonAbilityPower"};
inline constexpr Notice<> kUpdateSportsAbilityPower{"UpdateSportsAbilityPower"};

// The generals, with the general's id.
inline constexpr Notice<vela::VLString*> kActivationGeneralSucceed{"GeneralProxy2-ActivationGeneralSucceed"};
inline constexpr Notice<vela::VLString*> kUpgradeGeneralLevelSucceed{"UpgradeGeneralLevelSucceed"};
// The server refused to use experience goods on the general (its id; "" when the reply names none).
inline constexpr Notice<const char*> kUpgradeGeneralLevelFailed{"UpgradeGeneralLevelFailed"};
inline constexpr Notice<> kUpdateCharacterGeneralInfo{"UPDATE_CHARACTER_GENERAL_INFO"};
inline constexpr Notice<const pb::HireInnateAbilityInfo*> kGeneralHireInnateAbilitySuccess{
    "GeneralHireInnateAbilitySuccess"};
inline constexpr Notice<const SetAideInfo*> kUpdateGeneralAideItem{"UpdateGeneralAideItem"};

// The red dots of one owner's equipment and generals, with the owner's id.
inline constexpr Notice<vela::VLString*> kUpdateIsEquipUpgradeQuality{"UpdateIsEquipUpgradeQuality"};
inline constexpr Notice<vela::VLString*> kUpdateIsEquipStrengthenLevel{"UpdateIsEquipStrengthenLevel"};
inline constexpr Notice<vela::VLString*> kUpdateIsEquipInlayGem{"UpdateIsEquipInlayGem"};
inline constexpr Notice<vela::VLString*> kUpdateIsGeneralUpgradeSkill{"UpdateIsGeneralUpgradeSkill"};
inline constexpr Notice<vela::VLString*> kUpdateIsGeneralUpgradeStar{"UpdateIsGeneralUpgradeStar"};

// The equipment, with the piece; the one-key run posts kEquipStrengthenGeneralEquip for each step.
inline constexpr Notice<const pb::CharacterEquipDef*> kEquipStrengthenSucceed{"EquipStrengthenSucceed"};
inline constexpr Notice<const pb::CharacterEquipDef*> kEquipStrengthenGeneralEquip{"EquipStrengthenGeneralEquip"};
inline constexpr Notice<> kEquipStrengthenGeneralAllEquip{"EquipStrengthenGeneralAllEquip"};
// With a VLInteger of 1.
inline constexpr Notice<vela::VLInteger*> kEquipStrengthenCrit{"EquipStrengthenCrit"};
inline constexpr Notice<> kUpdateEquipStrengthenInfo{"UPDATE_EQUIP_STRENGTHEN_INFO"};
inline constexpr Notice<const pb::CharacterEquipDef*> kEquipQualityUpgradeSucceed{"EquipQualityUpgradeSucceed"};
inline constexpr Notice<vela::VLString*> kEquipQualityUpgradeSucceedGeneralId{"EquipQualityUpgradeSucceedGeneralId"};
inline constexpr Notice<> kUpdateEquipQualityInfo{"UPDATE_EQUIP_QUALITY_INFO"};
inline constexpr Notice<const pb::CharacterEquipDef*> kEquipInlayGemSucceed{"EquipInlayGemSucceed"};
inline constexpr Notice<const pb::CharacterEquipDef*> kEquipUnInlayGemSucceed{"EquipUnInlayGemSucceed"};
// With the bag item id of the new gem.
inline constexpr Notice<vela::VLString*> kComposeGemSucceed{"ComposeGemSucceed"};
// A compose request was refused, or its reply did not parse.
inline constexpr Notice<> kComposeGemFailed{"ComposeGemFailed"};
// With the id of the general whose suit rose.
inline constexpr Notice<vela::VLString*> kShowEquipSuitView{"ShowEquipSuitView"};

// The bag and the fashions; kRemoveCharacterGoods with the item, just before it goes.
inline constexpr Notice<const pb::CharacterGoodsItemDef*> kRemoveCharacterGoods{"REMOVE_CHARACTER_GOODS"};
inline constexpr Notice<> kUpdateGoodsBuyLimitInfo{"UPDATE_GOODS_BUY_LIMIT_INFO"};
inline constexpr Notice<> kGoodsSellSucceed{"GOODS_SELL_SUCCEED"};
inline constexpr Notice<> kRubbishSellSucceed{"RUBBISH_SELL_SUCCEED"};
// A view asks the rookie guide to test its parameterless conditions (the rubbish sale's button).
inline constexpr Notice<> kCheckNoParameterGuideCondition{"CHECK_NO_PARAMETER_GUIDE_CONDITION"};
inline constexpr Notice<> kFashionGemEnchaseSucceed{"FashionGemEnchaseSucceed"};
inline constexpr Notice<> kFashionGemEnchaseFailed{"FashionGemEnchaseFailed"};
inline constexpr Notice<> kFashionStrengthenSucceed{"FashionStrengthenSucceed"};
inline constexpr Notice<> kFashionStrengthenFailed{"FashionStrengthenFailed"};

// The soldiers.
inline constexpr Notice<> kSoldierLevelUp{"SoldierLevelUp"};
inline constexpr Notice<> kSoldierStrengthenLevelUp{"SoldierStrengthenLevelUp"};
inline constexpr Notice<> kUpdateSoldierTattoo{"UpdateSoldierTattoo"};
inline constexpr Notice<> kUpdateSoldierTattooShop{"UpdateSoldierTattooShop"};
inline constexpr Notice<> kUpdateSoldierBag{"UpdateSoldierBag"};
inline constexpr Notice<> kSoldierExchangeSucceed{"SOLDIER_EXCHANGE_SUCCEED"};

// The day change's refreshes, and the street rush's free reset at its hour.
inline constexpr Notice<> kUpdateGeneralCardDrawInfo{"UpdateGeneralCardDrawInfo"};
// With a VLBool: true after an exchange at a rate over 1 (false at the day's change).
inline constexpr Notice<vela::VLBool*> kUpdateExchangeGoldCountInfo{"UpdateExchangeGoldCountInfo"};
inline constexpr Notice<> kUpdateBuySinewCountInfo{"UpdateBuySinewCountInfo"};
inline constexpr Notice<> kUpdateClimbTowerCount{"UPDATE_CLIMB_TOWER_COUNT"};
inline constexpr Notice<> kResetStreetRushCount{"RESET_STREET_RUSH_COUNT"};

// The rookie guide's condition check, with its keyword as a plain C string.
inline constexpr Notice<const char*> kCheckGuideConditionWithKeyword{"CHECK_GUIDE_CONDITION_WITH_KEYWORD"};

}  // namespace ModelNotices
