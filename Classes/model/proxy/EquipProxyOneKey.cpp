// The one-key strengthen of EquipProxy: the run's steps, its end and its overlay.
#include "model/proxy/EquipProxy.h"

#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ProxyReplies.h"
#include "platform/VLCommon.h"

#include <algorithm>

namespace {

// Takes the figures by value, so those from before the run can still be set against the owner's
// record when the run ends.
void saveAttributes(const FightingPowerDef& record, BaseFightingPowerDef& saved)
{
    saved.attack = record.attack;
    saved.defence = record.defence;
    saved.walkSpeed = record.walkSpeed;
    saved.conscribe = record.conscribe;
    saved.crit = record.crit;
    saved.antiCrit = record.antiCrit;
    saved.hit = record.hit;
    saved.evade = record.evade;
    saved.total = record.total;
}

}  // namespace

void EquipProxy::sendStrengthenGeneralEquip(std::string generalId)
{
    if (isOneKeyStrengthening) {
        return;
    }
    oneKeyGeneralId = std::move(generalId);
    // Set before the first step, because isSendStrengthenEquip sends nothing while the flag is
    // off.
    isOneKeyStrengthening = true;
    oneKeyGold = PlayerInfoData::getInstance()->getCharDef().gold();
    isPlayKeyStrengthenAim(true);
    // The figures must be taken before the first request goes out; a later copy could already
    // include a raised piece.
    if (const FightingPowerDef* record = AbilityData::getInstance()->getGeneralPowerDef(oneKeyGeneralId)) {
        saveAttributes(*record, *oneKeyPowerBefore);
    }
    isSendStrengthenEquip();
}

std::vector<pb::CharacterEquipDef*> EquipProxy::oneKeyCandidates()
{
    std::vector<pb::CharacterEquipDef*> candidates;
    // The cap itself is excluded: with an owner at level 10, a piece at 9 is kept and one at 10 is
    // dropped. Slots without a record are skipped.
    auto keep = [&](pb::CharacterEquipDef* piece, int cap) {
        if (piece && piece->strengthenlevel() < cap) {
            candidates.push_back(piece);
        }
    };
    if (oneKeyGeneralId.empty()) {
        const int cap = PlayerInfoData::getInstance()->getCharDef().level();
        for (const std::string& itemId : EquipData::getInstance()->getCharEquipItemIds()) {
            keep(getEquipInfo(itemId), cap);
        }
    } else {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(oneKeyGeneralId);
        // A general that is not held gives a cap of 0, so no piece qualifies and the run ends
        // without a request.
        const int cap = general ? general->level() : 0;
        for (int equipId : EquipData::getInstance()->getGeneralEquipIds(oneKeyGeneralId)) {
            keep(getEquipInfo(oneKeyGeneralId, equipId), cap);
        }
    }
    // With levels 5, 3, 3 in slots one to three the order becomes slot two, three, one. A sort
    // that is not stable could swap the equal ones.
    std::stable_sort(candidates.begin(), candidates.end(), EquipData::sortStrengthenLevel);
    return candidates;
}

void EquipProxy::isSendStrengthenEquip()
{
    if (!isOneKeyStrengthening) {
        strengthenGeneralAllEquipComplete();
        return;
    }
    // Built anew for each step, since the last reply raised a piece and another may now be the
    // lowest.
    const std::vector<pb::CharacterEquipDef*> candidates = oneKeyCandidates();
    if (candidates.empty()) {
        strengthenGeneralAllEquipComplete();
        return;
    }
    pb::CharacterEquipDef* lowest = candidates.front();
    // The price is looked up by the level to be reached: a piece at 7 asks for the price of 8.
    const int gold = EquipData::getInstance()->getEquipStrengthNeedGold(lowest->strengthenlevel() + 1);
    // Until a step's new gold arrives the held gold is that before it: the lower figure counts.
    oneKeyGold = std::min(oneKeyGold, PlayerInfoData::getInstance()->getCharDef().gold());
    if (gold > oneKeyGold) {
        ProxyReplies::showAlertOf("STRENGTHEN_ALL_GENERAL_EQUIP_LACK_GOLD");
        strengthenGeneralAllEquipComplete();
        return;
    }
    // With 1000 gold and a step of 300 the run keeps 700. If the next step still finds 1000 in the
    // player's record, the minimum above holds it to 700.
    oneKeyGold -= gold;
    if (oneKeyGeneralId.empty()) {
        sendStrengthenEquip(lowest->itemid(), false);
    } else {
        sendStrengthenEquip(lowest->generalid(), lowest->equipid(), false);
    }
}

void EquipProxy::advanceOneKey(bool raised)
{
    if (raised) {
        isSendStrengthenEquip();
        return;
    }
    // An OK that did not raise the piece would pick the same piece again and again.
    vela::VLLog("one-key strengthen: the reply raised no piece, the run ends");
    strengthenGeneralAllEquipComplete();
}

void EquipProxy::strengthenGeneralAllEquipComplete()
{
    if (!isOneKeyStrengthening) {
        return;
    }
    // Cleared before the pop-up and the notices, so a call that comes back here from one of them
    // returns at once.
    isOneKeyStrengthening = false;
    isPlayKeyStrengthenAim(false);
    AbilityData::popAttributeChange(AbilityData::getInstance()->getGeneralPowerDef(oneKeyGeneralId),
                                    oneKeyPowerBefore.get());
    ModelNotices::kEquipStrengthenGeneralAllEquip.post();
    ModelNotices::kUpdateEquipStrengthenInfo.post();
}

void EquipProxy::isPlayKeyStrengthenAim(bool show)
{
    if (!show) {
        removeOverlay(oneKeyAnimLayer);
        return;
    }
    // A second overlay would overwrite the only id kept for the first, which could then no longer
    // be taken down.
    if (oneKeyAnimLayer) {
        return;
    }
    oneKeyAnimLayer =
        ModelViews::current().playLoopOverlay("Animation/yijianqianghua/yijianqianghua.ExportJson", "yijianqianghua");
}
