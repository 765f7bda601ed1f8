#include "model/proxy/EquipProxy.h"

#include "cocoa/VLString.h"
#include "model/GuideKeyword.h"
#include "model/ViewHooks.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "platform/VLCommon.h"
#include "support/VLNotificationCenter.h"

#include <cstdio>

namespace {

constexpr int kMovementComplete = 1;

struct SuitAnimation {
    const char* armature;
    const char* movement;
};

// By suit level 1..16.
constexpr SuitAnimation kSuitAnimations[] = {
    {"zhuangbeishengjielv", "lv"},        {"zhuangbeishengjielan", "lan"},      {"zhuangbeishengjielan", "lan1"},
    {"zhuangbeishengjiezi", "zi"},        {"zhuangbeishengjiezi", "zi1"},       {"zhuangbeishengjiezi", "zi2"},
    {"zhuangbeishengjiecheng", "cheng"},  {"zhuangbeishengjiecheng", "cheng1"}, {"zhuangbeishengjiecheng", "cheng2"},
    {"zhuangbeishengjiecheng", "cheng3"}, {"zhuangbeishengjiehong", "hong"},    {"zhuangbeishengjiehong", "hong1"},
    {"zhuangbeishengjiehong", "hong2"},   {"zhuangbeishengjiehong", "hong3"},   {"zhuangbeishengjiehong", "hong4"},
    {"zhuangbeishengjiehong", "hong5"},
};

}  // namespace

EquipProxy* EquipProxy::getInstance()
{
    static EquipProxy* instance = new EquipProxy();
    return instance;
}

EquipProxy::~EquipProxy()
{
    vlReleaseNull(oneKeyAnimLayer);
    vlReleaseNull(suitAnimLayer);
}

void EquipProxy::clearPlayerState()
{
    equipRecords.clear();
    isFirstEquipList = true;
    oneKeyGeneralId.clear();
    isOneKeyStrengthening = false;
    *oneKeyPowerBefore = BaseFightingPowerDef();
    removeSuitOverlay();
    suitGeneralId.clear();
}

template <typename Match>
pb::CharacterEquipDef* EquipProxy::findRecord(Match match)
{
    for (const std::unique_ptr<pb::CharacterEquipDef>& record : equipRecords) {
        if (match(*record)) {
            return record.get();
        }
    }
    return nullptr;
}

pb::CharacterEquipDef* EquipProxy::getEquipInfo(const std::string& itemId)
{
    if (itemId.empty()) {
        return nullptr;
    }
    return findRecord([&](const pb::CharacterEquipDef& record) { return record.itemid() == itemId; });
}

pb::CharacterEquipDef* EquipProxy::getEquipInfo(const std::string& generalId, int equipId)
{
    if (generalId.empty()) {
        return nullptr;
    }
    return findRecord([&](const pb::CharacterEquipDef& record) {
        return record.generalid() == generalId && record.equipid() == equipId;
    });
}

pb::CharacterEquipDef* EquipProxy::getEquipInfoById(const std::string& id)
{
    if (id.empty()) {
        return nullptr;
    }
    return findRecord([&](const pb::CharacterEquipDef& record) { return record.id() == id; });
}

std::vector<pb::CharacterEquipDef*> EquipProxy::getRoleAllEquipInfo(int generalTemplateId)
{
    std::vector<pb::CharacterEquipDef*> pieces;
    std::string owner;
    if (generalTemplateId != 0) {
        const auto& idOf = EquipData::playerGenerals().idOf;
        VL_RETURN_IF(!idOf, pieces, "no generals model to find general %d", generalTemplateId);
        if (!idOf(generalTemplateId, owner) || owner.empty()) {
            return pieces;
        }
    }
    for (const std::unique_ptr<pb::CharacterEquipDef>& record : equipRecords) {
        if (record->generalid() == owner) {
            pieces.push_back(record.get());
        }
    }
    return pieces;
}

int EquipProxy::getEquipValue(int base, float inc, int strengthenLevel, int quality)
{
    return static_cast<int>(AbilityData::getEquipValue(base, inc, strengthenLevel, quality));
}

pb::GoodsTemplateDef* EquipProxy::getNextLevelGemTemplate(const pb::GoodsTemplateDef* gem)
{
    if (!gem) {
        return nullptr;
    }
    for (pb::GoodsTemplateDef* next : GoodsData::getInstance()->getGoodsTemplatesBySecondType(pb::FASHION_GEM)) {
        if (next->thirdtype() == gem->thirdtype() && next->level() == gem->level() + 1) {
            return next;
        }
    }
    return nullptr;
}

pb::GoodsTemplateDef* EquipProxy::getNextLevelGemTemplate(int gemTemplateId)
{
    return getNextLevelGemTemplate(GoodsData::getInstance()->getGoodsTemplate(gemTemplateId));
}

void EquipProxy::playSuitEffect(int suitLevel)
{
    constexpr int kLevels = sizeof(kSuitAnimations) / sizeof(kSuitAnimations[0]);
    VL_RETURN_IF(suitLevel < 1 || suitLevel > kLevels, , "no animation of suit level %d", suitLevel);
    if (suitAnimLayer) {
        return;
    }
    const SuitAnimation& animation = kSuitAnimations[suitLevel - 1];
    char file[128];
    std::snprintf(file, sizeof(file), "Animation/%s/%s.ExportJson", animation.armature, animation.armature);
    vela::VLNode* overlay = ViewHooks::shared().playOverlayAnimation(
        file, animation.armature, animation.movement,
        [this](int eventType, const char* movement) { onMovementEventHandler(nullptr, eventType, movement); });
    vlSetRetained(suitAnimLayer, overlay);
}

void EquipProxy::onMovementEventHandler(vela::VLObject*, int movementEventType, const char*)
{
    if (movementEventType != kMovementComplete) {
        return;
    }
    removeSuitOverlay();
    vela::VLNotificationCenter::sharedNotificationCenter()->postNotification("ShowEquipSuitView",
                                                                             vela::VLString::create(suitGeneralId));
    postGuideKeyword("SUIT_EQUIP_ANIMATION_COMPLETED");
}

void EquipProxy::removeSuitOverlay()
{
    if (suitAnimLayer && suitAnimLayer->getParent()) {
        suitAnimLayer->removeFromParent();
    }
    vlReleaseNull(suitAnimLayer);
}
