#pragma once

#include "cocoa/VLObject.h"
#include "model/ModelViews.h"
#include "model/data/AbilityData.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <memory>
#include <string>
#include <vector>

// The player's equipment as the server sent it: the pieces of the
// character (found by the worn bag item id) and of the generals (found by
// general id and equipment template id), every piece also by the server's
// record id; the equipment exchanges with the server (the list,
// strengthening, quality, gem inlay and removal, gem composing) and the
// suit-level animation. Records stay for the run and are changed in place;
// clearPlayerState forgets them. Main thread only: the handlers run from the
// game connection's posts, the senders from the views.
//
//     pb::CharacterEquipDef* piece = EquipProxy::getInstance()->getEquipInfo(generalId, equipId);
//     EquipProxy::getInstance()->sendStrengthenEquip(generalId, equipId, false);
class EquipProxy : public vela::VLObject, public Singleton<EquipProxy> {
    friend Singleton<EquipProxy>;

public:
    // Forgets every piece and the running animations' state (a fresh
    // login, tests); takes down the overlays still up.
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

    // Merges a piece from the server: replaces the record of the same item
    // id, else of the same general and template, else appends; then
    // refreshes its owner's power (no pop-up while the first list merges).
    void setCharacterEquip(const pb::CharacterEquipDef* def);

    void sendGetEquipList();
    // The forms naming a piece send its record id, or none when no record
    // is found. Strengthen and quality show the blocking view (strengthen
    // not during a one-key strengthen).
    void sendStrengthenEquip(const std::string& itemId, bool toTopLevel);
    void sendStrengthenEquip(const std::string& generalId, int equipId, bool toTopLevel);
    void sendUpgradeEquipQuality(const std::string& itemId);
    void sendUpgradeEquipQuality(const std::string& generalId, int equipId);
    void sendEquipInlayGem(const std::string& itemId, const std::string& gemItemId, int pos);
    void sendEquipInlayGem(const std::string& generalId, int equipId, const std::string& gemItemId, int pos);
    void sendEquipUnInlayGem(const std::string& itemId, int pos);
    void sendEquipUnInlayGem(const std::string& generalId, int equipId, int pos);
    void sendComposeGem(int composeTemplateId);

    void onGetEquipList(vela::VLObject* object);
    void onStrgenthenEquip(vela::VLObject* object);
    void onUpgradeEquipQuality(vela::VLObject* object);
    void onEquipInlayGem(vela::VLObject* object);
    void onEquipUnInlayGem(vela::VLObject* object);
    void onComposeGem(vela::VLObject* object);

    // The one-key strengthen: raises the pieces of the general (empty id:
    // the character) one level at a time, always the lowest piece below the
    // owner's level, while the gold lasts. One request is outstanding at a
    // time; each reply that raises its piece makes the next step, any other
    // reply, an unreadable one or a lost connection ends the run. A start
    // while one runs is ignored.
    void sendStrengthenGeneralEquip(std::string generalId);
    // Sends the next request, or ends the run.
    void isSendStrengthenEquip();
    // Ends a running one-key strengthen: overlay off, the summary pop-up,
    // "EquipStrengthenGeneralAllEquip" then "UPDATE_EQUIP_STRENGTHEN_INFO".
    void strengthenGeneralAllEquipComplete();
    void isPlayKeyStrengthenAim(bool show);

    // Plays the animation of a suit level 1..16 in an overlay, unless one is
    // up; on completion the overlay goes, "ShowEquipSuitView" is posted with
    // a VLString of `suitGeneralId` and then the guide keyword
    // "SUIT_EQUIP_ANIMATION_COMPLETED".
    void playSuitEffect(int suitLevel);
    // The overlay's movement events; only completion (1) is handled.
    virtual void onMovementEventHandler(vela::VLObject* armature, int movementEventType, const char* movement);

    std::vector<std::unique_ptr<pb::CharacterEquipDef>> equipRecords;
    bool isFirstEquipList = true;
    // An inlay or take-down awaits its reply: a second tap sends nothing until any reply or a lost connection.
    bool gemRequestInFlight = false;
    std::string oneKeyGeneralId;
    bool isOneKeyStrengthening = false;
    // The gold the run may still spend: a step's new gold arrives after its reply, so the run counts the
    // cost of each step it sends itself.
    int oneKeyGold = 0;
    std::unique_ptr<BaseFightingPowerDef> oneKeyPowerBefore = std::make_unique<BaseFightingPowerDef>();
    // The overlays of the one-key and suit animations while they are up, else 0:
    // the views own the layers, the proxy keeps their ids.
    ModelViews::OverlayId oneKeyAnimLayer = 0;
    ModelViews::OverlayId suitAnimLayer = 0;
    std::string suitGeneralId;

private:
    EquipProxy();

    void refreshPower(const pb::CharacterEquipDef& piece, bool show) const;
    // Stores a suit-level rise and plays its animation; nothing for a general the player lacks.
    void applySuitLevel(const std::string& generalId, int suitLevel);
    void sendStrengthen(const pb::CharacterEquipDef* piece, bool toTopLevel);
    void sendQuality(const pb::CharacterEquipDef* piece);
    bool claimGemRequest();
    void sendInlay(const pb::CharacterEquipDef* piece, const std::string& gemItemId, int pos);
    void sendUnInlay(const pb::CharacterEquipDef* piece, int pos);

    // The owner's pieces below its level, lowest level first (slot order among equals).
    std::vector<pb::CharacterEquipDef*> oneKeyCandidates();
    // After a strengthen reply of a run: the next step when the piece rose, else the end.
    void advanceOneKey(bool raised);

    template <typename Match>
    pb::CharacterEquipDef* findRecord(Match match);
    // Asks the views to take an overlay down, if one is up, and forgets its id.
    static void removeOverlay(ModelViews::OverlayId& overlay);

    // A reply lost with the connection would hold a one-key strengthen for ever.
    vela::VLNotificationSubscription disconnected;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
