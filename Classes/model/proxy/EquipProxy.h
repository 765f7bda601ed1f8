#pragma once

#include "base_nodes/VLNode.h"
#include "cocoa/VLObject.h"
#include "model/data/AbilityData.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"

#include <memory>
#include <string>
#include <vector>

// The player's equipment as the server sent it: the pieces of the
// character (found by the worn bag item id) and of the generals (found by
// general id and equipment template id), every piece also by the server's
// record id; and the suit-level animation. Records stay for the run and are
// changed in place; clearPlayerState forgets them. Main thread only.
//
//     pb::CharacterEquipDef* piece = EquipProxy::getInstance()->getEquipInfo(generalId, equipId);
class EquipProxy : public vela::VLObject {
public:
    static EquipProxy* getInstance();

    // Forgets every piece and the running animations' state (a fresh
    // login, tests); removes an overlay still up.
    void clearPlayerState();

    // Null for an empty id or no match.
    pb::CharacterEquipDef* getEquipInfo(const std::string& itemId);
    // Null for an empty general id or no match.
    pb::CharacterEquipDef* getEquipInfo(const std::string& generalId, int equipId);
    pb::CharacterEquipDef* getEquipInfoById(const std::string& id);
    // 0: the character's pieces; otherwise those of the player's general of
    // that template (none when the player lacks it). In arrival order.
    std::vector<pb::CharacterEquipDef*> getRoleAllEquipInfo(int generalTemplateId);
    // One attribute of a piece (AbilityData::getEquipValue), truncated.
    static int getEquipValue(int base, float inc, int strengthenLevel, int quality);
    // The gem of the same kind one level up; null at the top or for null.
    static pb::GoodsTemplateDef* getNextLevelGemTemplate(const pb::GoodsTemplateDef* gem);
    static pb::GoodsTemplateDef* getNextLevelGemTemplate(int gemTemplateId);

    // Plays the animation of a suit level 1..16 in an overlay, unless one is
    // up; on completion the overlay goes, "ShowEquipSuitView" is posted with
    // a VLString of `suitGeneralId` and then the guide keyword
    // "SUIT_EQUIP_ANIMATION_COMPLETED".
    void playSuitEffect(int suitLevel);
    // The overlay's movement events; only completion (1) is handled.
    virtual void onMovementEventHandler(vela::VLObject* armature, int movementEventType, const char* movement);

    std::vector<std::unique_ptr<pb::CharacterEquipDef>> equipRecords;
    bool isFirstEquipList = true;
    std::string oneKeyGeneralId;
    bool isOneKeyStrengthening = false;
    std::unique_ptr<BaseFightingPowerDef> oneKeyPowerBefore = std::make_unique<BaseFightingPowerDef>();
    vela::VLNode* oneKeyAnimLayer = nullptr;  // retained while up
    vela::VLNode* suitAnimLayer = nullptr;    // retained while up
    std::string suitGeneralId;

private:
    EquipProxy() = default;
    ~EquipProxy() override;

    template <typename Match>
    pb::CharacterEquipDef* findRecord(Match match);
    void removeSuitOverlay();
};
