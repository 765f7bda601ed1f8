/*
 * Holds the equipment records of the leader and the generals and keeps them in step with the
 * server. Senders find a piece by its item id, or by general and equip id, and send the piece's
 * own id; the reply handlers find the record again by that id, change it, then post notices and
 * have the owner's power refreshed. An empty general id stands for the leader throughout. Inlaying
 * and removing gems share one in-flight flag, so one such request runs at a time. While a one-key
 * strengthening run is on, strengthen replies drive its next step instead of ending with the usual
 * feedback.
 */
#include "model/proxy/EquipProxy.h"

#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"

#include <algorithm>
#include <cstdio>

namespace {

// The one movement event that onMovementEventHandler acts on; other event types leave the overlay
// playing.
constexpr int kMovementComplete = 1;
// Ceiling for the quality that onUpgradeEquipQuality counts up locally.
constexpr int kTopQuality = 16;
constexpr int kGemCells = 5;

// In this and the following tables OK has no entry: the handlers deal with it before they reach
// alertResult.
constexpr ProxyReplies::ResultAlert kStrengthenAlerts[] = {
    {pb::msg_strengthenEquipRes::FAILED, "STRENGTHEN_EQUIP_FAILED"},
    {pb::msg_strengthenEquipRes::LACK_GOLD, "STRENGTHEN_EQUIP_LACK_GOLD"},
    {pb::msg_strengthenEquipRes::LEVEL_LIMIT, "STRENGTHEN_EQUIP_GENERAL_LEVEL_LIMIE"},
};
constexpr ProxyReplies::ResultAlert kQualityAlerts[] = {
    {pb::msg_upgradeEquipQualityRes::FAILED, "UPGRADE_EQUIP_QUALITY_FAILED"},
    {pb::msg_upgradeEquipQualityRes::LACK_ITEM, "UPGRADE_EQUIP_QUALITY_LACK_ITEM"},
};
constexpr ProxyReplies::ResultAlert kInlayAlerts[] = {
    {pb::msg_equipInlayGemRes::FAILED, "EQUIP_INLAY_GEM_FAILED"},
    {pb::msg_equipInlayGemRes::ALREADY_INLAY, "EQUIP_INLAY_GEM_ALREAD_INLAY"},
    {pb::msg_equipInlayGemRes::GEM_NOT_EXIST, "EQUIP_INLAY_GEM_GEM_NOT_EXIST"},
    {pb::msg_equipInlayGemRes::INLAY_POS_CLOSE, "EQUIP_INLAY_GEM_INLAY_POS_CLOSE"},
    {pb::msg_equipInlayGemRes::NOT_FIT, "EQUIP_INLAY_GEM_NOT_FIT"},
};
constexpr ProxyReplies::ResultAlert kUnInlayAlerts[] = {
    {pb::msg_equipUnInlayGemRes::FAILED, "EQUIP_UNINLAY_GEM_FAILED"},
    {pb::msg_equipUnInlayGemRes::GEM_NOT_EXIST, "EQUIP_UNINLAY_GEM_NOT_EXIST"},
};
constexpr ProxyReplies::ResultAlert kComposeAlerts[] = {
    {pb::msg_composeGemRes::FAILED, "COMPOSE_GEM_FAILED"},
    {pb::msg_composeGemRes::LACK_ITEM, "COMPOSE_GEM_LACK_ITEM"},
};

// A gem position the piece can hold: 1 to 5, and within its template's cells when the template is known.
bool isGemPosition(const pb::CharacterEquipDef& piece, int pos)
{
    const pb::EquipTemplateDef* def = EquipData::getInstance()->getEquipTemplate(piece.equipid());
    // With three cells in the template, position 3 passes and 4 does not; with no template known,
    // 4 passes and 6 still fails.
    return pos >= 1 && pos <= kGemCells && (!def || pos <= def->needinlaygemlist_size());
}

// Searches by the stored position and not by index, because cells are appended in the order they
// are first filled: a list may hold position 4 before position 1. Null means that the piece has no
// cell entry for the position yet. The result points into the piece itself, so writing through it
// changes the record.
pb::CharacterEquipDef::InlayGem* gemCellAt(pb::CharacterEquipDef& piece, int pos)
{
    for (pb::CharacterEquipDef::InlayGem& cell : *piece.mutable_inlaygemlist()) {
        if (cell.pos() == pos) {
            return &cell;
        }
    }
    return nullptr;
}

// The armature names the folder, the export file and the armature inside it; the movement picks
// the clip, so several suit levels can share one file.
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

EquipProxy::EquipProxy()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::GET_EQUIP_LIST, VL_CALLFUNCO_SELECTOR(EquipProxy::onGetEquipList)},
                  {pb::STRENGTHEN_EQUIP, VL_CALLFUNCO_SELECTOR(EquipProxy::onStrgenthenEquip)},
                  {pb::UPGRADE_EQUIP_QUALITY, VL_CALLFUNCO_SELECTOR(EquipProxy::onUpgradeEquipQuality)},
                  {pb::EQUIP_INLAY_GEM, VL_CALLFUNCO_SELECTOR(EquipProxy::onEquipInlayGem)},
                  {pb::EQUIP_UNINLAY_GEM, VL_CALLFUNCO_SELECTOR(EquipProxy::onEquipUnInlayGem)},
                  {pb::COMPOSE_GEM, VL_CALLFUNCO_SELECTOR(EquipProxy::onComposeGem)},
              });
    // A reply lost with the connection would leave the flag set, and claimGemRequest would then
    // refuse every later gem request. A one-key run would likewise wait for an answer that no
    // longer comes, so it is ended too.
    disconnected = NetNotices::kServerDisconnected.observe([this] {
        gemRequestInFlight = false;
        strengthenGeneralAllEquipComplete();
    });
}

void EquipProxy::clearPlayerState()
{
    // The records are owned here: pointers handed out by the getters are dead after this.
    equipRecords.clear();
    // The next list counts as a first one again and refreshes the power figures without showing
    // the change.
    isFirstEquipList = true;
    gemRequestInFlight = false;
    oneKeyGeneralId.clear();
    isOneKeyStrengthening = false;
    *oneKeyPowerBefore = BaseFightingPowerDef();
    removeOverlay(oneKeyAnimLayer);
    removeOverlay(suitAnimLayer);
    suitGeneralId.clear();
}

// Returns the first record that matches, or null. Each record is allocated on its own, so the
// pointer stays good when equipRecords grows; it ends with the record. The template is defined in
// this source file, so its uses with lambdas belong here as well.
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
    // A record may lack an item id, being known by general and equip id instead. An empty search
    // key would match the first such record, so it finds nothing.
    if (itemId.empty()) {
        return nullptr;
    }
    return findRecord([&](const pb::CharacterEquipDef& record) { return record.itemid() == itemId; });
}

pb::CharacterEquipDef* EquipProxy::getEquipInfo(const std::string& generalId, int equipId)
{
    // The leader's pieces carry an empty general id, so they are not reachable through this
    // overload; look them up by item id or by id.
    if (generalId.empty()) {
        return nullptr;
    }
    return findRecord([&](const pb::CharacterEquipDef& record) {
        return record.generalid() == generalId && record.equipid() == equipId;
    });
}

// Looks up by the piece's own id, the key that requests and replies carry; it is a different field
// from the item id.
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
    // Template 0 leaves the owner empty, which selects the leader's pieces. For another template a
    // failed lookup must return at once: going on with an empty owner would hand out the leader's
    // pieces as the general's.
    if (generalTemplateId != 0) {
        if (!ModelLookups::current().generalIdOf(generalTemplateId, owner) || owner.empty()) {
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
    // The cast drops the fraction: 12.9 becomes 12.
    return static_cast<int>(AbilityData::getEquipValue(base, inc, strengthenLevel, quality));
}

pb::GoodsTemplateDef* EquipProxy::getNextLevelGemTemplate(const pb::GoodsTemplateDef* gem)
{
    // Null in gives null out, so the overload taking a template id can pass on its lookup result
    // unchecked.
    if (!gem) {
        return nullptr;
    }
    for (pb::GoodsTemplateDef* next : GoodsData::getInstance()->getGoodsTemplatesBySecondType(pb::FASHION_GEM)) {
        // The next gem shares the third type and is exactly one level up: from level 3 only level
        // 4 will do. A gap in the levels or the top level gives null.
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
    // One suit overlay at a time: a non-zero id means one is still up, and a second would
    // overwrite the id needed to remove the first.
    if (suitAnimLayer) {
        return;
    }
    // Levels start at 1 and the table at 0: level 3 reads entry 2, movement "lan1" of
    // "zhuangbeishengjielan", and loads
    // Animation/zhuangbeishengjielan/zhuangbeishengjielan.ExportJson.
    const SuitAnimation& animation = kSuitAnimations[suitLevel - 1];
    char file[128];
    std::snprintf(file, sizeof(file), "Animation/%s/%s.ExportJson", animation.armature, animation.armature);
    suitAnimLayer = ModelViews::current().playOverlayAnimation(
        file, animation.armature, animation.movement,
        [this](int eventType, const char* movement) { onMovementEventHandler(nullptr, eventType, movement); });
}

void EquipProxy::onMovementEventHandler(vela::VLObject*, int movementEventType, const char*)
{
    if (movementEventType != kMovementComplete) {
        return;
    }
    // Taken down before the notice, which leaves the id at 0, so an observer of the notice can
    // start another suit effect.
    removeOverlay(suitAnimLayer);
    ModelNotices::kShowEquipSuitView.post(vela::VLString::create(suitGeneralId));
    postGuideKeyword("SUIT_EQUIP_ANIMATION_COMPLETED");
}

// Takes the id by reference and sets it to 0, the mark for no overlay, so a second call for the
// same field does nothing.
void EquipProxy::removeOverlay(ModelViews::OverlayId& overlay)
{
    if (overlay) {
        ModelViews::current().removeOverlay(overlay);
        overlay = 0;
    }
}

void EquipProxy::setCharacterEquip(const pb::CharacterEquipDef* def)
{
    VL_RETURN_IF(!def, , "no piece");
    // A piece counts as held when its item id matches, or else its general and equip id. Each half
    // demands a non-empty key, or two pieces that both lack one would be merged. For example, a
    // piece of general g7 with equip id 3 and no item id replaces the record held for g7 and 3,
    // while a leader's piece can match by item id only.
    pb::CharacterEquipDef* record = findRecord([&](const pb::CharacterEquipDef& held) {
        return (!def->itemid().empty() && def->itemid() == held.itemid()) ||
               (!def->generalid().empty() && def->generalid() == held.generalid() && def->equipid() == held.equipid());
    });
    if (record) {
        // Overwritten in place, so pointers to the record held elsewhere stay good and see the new
        // values.
        record->CopyFrom(*def);
    } else {
        equipRecords.push_back(std::make_unique<pb::CharacterEquipDef>(*def));
    }
    // Runs after the record is stored. During the first list the power is refreshed without being
    // shown.
    refreshPower(*def, !isFirstEquipList);
}

void EquipProxy::refreshPower(const pb::CharacterEquipDef& piece, bool show) const
{
    ModelReactions& reactions = ModelReactions::current();
    if (piece.generalid().empty()) {
        reactions.refreshCharacterPower(show);
    } else {
        reactions.refreshGeneralPower(piece.generalid(), show);
    }
}

void EquipProxy::sendGetEquipList()
{
    NetConnection::getInstance()->sendMessage(pb::GET_EQUIP_LIST);
}

void EquipProxy::sendStrengthenEquip(const std::string& itemId, bool toTopLevel)
{
    sendStrengthen(getEquipInfo(itemId), toTopLevel);
}

void EquipProxy::sendStrengthenEquip(const std::string& generalId, int equipId, bool toTopLevel)
{
    sendStrengthen(getEquipInfo(generalId, equipId), toTopLevel);
}

// Both public overloads end here with the result of their lookup. A null piece leaves the id unset
// and the request is still sent.
void EquipProxy::sendStrengthen(const pb::CharacterEquipDef* piece, bool toTopLevel)
{
    pb::msg_strengthenEquipReq request;
    if (piece) {
        request.set_id(piece->id());
    }
    request.set_totoplevel(toTopLevel);
    // A one-key run sends piece after piece, so the blocking view is left out for its requests.
    if (!isOneKeyStrengthening) {
        ModelViews::current().showBlockingView();
    }
    NetConnection::getInstance()->sendMessage(pb::STRENGTHEN_EQUIP, request);
}

void EquipProxy::sendUpgradeEquipQuality(const std::string& itemId)
{
    sendQuality(getEquipInfo(itemId));
}

void EquipProxy::sendUpgradeEquipQuality(const std::string& generalId, int equipId)
{
    sendQuality(getEquipInfo(generalId, equipId));
}

// Shared end of both quality overloads; as with strengthening, a null piece goes out without an
// id. The blocking view stays until onUpgradeEquipQuality hides it.
void EquipProxy::sendQuality(const pb::CharacterEquipDef* piece)
{
    pb::msg_upgradeEquipQualityReq request;
    if (piece) {
        request.set_id(piece->id());
    }
    ModelViews::current().showBlockingView();
    NetConnection::getInstance()->sendMessage(pb::UPGRADE_EQUIP_QUALITY, request);
}

void EquipProxy::sendEquipInlayGem(const std::string& itemId, const std::string& gemItemId, int pos)
{
    sendInlay(getEquipInfo(itemId), gemItemId, pos);
}

void EquipProxy::sendEquipInlayGem(const std::string& generalId, int equipId, const std::string& gemItemId, int pos)
{
    sendInlay(getEquipInfo(generalId, equipId), gemItemId, pos);
}

// Takes the single slot shared by inlay and removal, or returns false while either awaits its
// reply. The reply handlers, a lost connection and clearPlayerState free it. A caller that gets
// true must send its request, since otherwise no reply comes to free the slot.
bool EquipProxy::claimGemRequest()
{
    VL_RETURN_FALSE_IF(gemRequestInFlight, "a gem request awaits its reply: this one is not sent");
    gemRequestInFlight = true;
    return true;
}

void EquipProxy::sendInlay(const pb::CharacterEquipDef* piece, const std::string& gemItemId, int pos)
{
    // Claimed before the request is built: a refused call sends nothing and changes nothing.
    if (!claimGemRequest()) {
        return;
    }
    pb::msg_equipInlayGemReq request;
    if (piece) {
        request.set_id(piece->id());
    }
    request.set_pos(pos);
    request.set_gemitemid(gemItemId);
    NetConnection::getInstance()->sendMessage(pb::EQUIP_INLAY_GEM, request);
}

void EquipProxy::sendEquipUnInlayGem(const std::string& itemId, int pos)
{
    sendUnInlay(getEquipInfo(itemId), pos);
}

void EquipProxy::sendEquipUnInlayGem(const std::string& generalId, int equipId, int pos)
{
    sendUnInlay(getEquipInfo(generalId, equipId), pos);
}

void EquipProxy::sendUnInlay(const pb::CharacterEquipDef* piece, int pos)
{
    if (!claimGemRequest()) {
        return;
    }
    pb::msg_equipUnInlayGemReq request;
    if (piece) {
        request.set_id(piece->id());
    }
    request.set_pos(pos);
    NetConnection::getInstance()->sendMessage(pb::EQUIP_UNINLAY_GEM, request);
}

// Composing does not take the gem slot and shows no blocking view; onComposeGem reports the
// outcome through notices.
void EquipProxy::sendComposeGem(int composeTemplateId)
{
    pb::msg_composeGemReq request;
    request.set_composetemplateid(composeTemplateId);
    NetConnection::getInstance()->sendMessage(pb::COMPOSE_GEM, request);
}

void EquipProxy::onGetEquipList(vela::VLObject* object)
{
    pb::msg_getEquipListRes list;
    if (!ProxyReplies::parseReply(object, list, "msg_getEquipListRes")) {
        return;
    }
    // Pieces are merged one by one, so a record that the list does not mention stays held.
    for (const pb::CharacterEquipDef& piece : list.equiplist()) {
        setCharacterEquip(&piece);
    }
    ModelReactions::current().updateEquipInfos();
    // Cleared only after the whole list is in, so that none of its pieces shows a power change. An
    // unreadable list returns earlier and leaves the next one to count as the first.
    isFirstEquipList = false;
}

void EquipProxy::onStrgenthenEquip(vela::VLObject* object)
{
    pb::msg_strengthenEquipRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_strengthenEquipRes")) {
        // The run cannot know whether its piece rose: it ends rather than wait for ever.
        strengthenGeneralAllEquipComplete();
        ModelViews::current().hideBlockingView();
        return;
    }
    if (reply.res() == pb::msg_strengthenEquipRes::OK) {
        pb::CharacterEquipDef* record = getEquipInfoById(reply.id());
        bool raised = false;
        // A reply without the level leaves the level as it was.
        if (record && reply.has_curlevel()) {
            // Compared before the new level is written, since afterwards both would be equal. Held
            // 12 and replied 15 counts as raised; replied 12 does not.
            raised = reply.curlevel() > record->strengthenlevel();
            record->set_strengthenlevel(reply.curlevel());
            // In a one-key run the single steps refresh the power without showing it.
            refreshPower(*record, !isOneKeyStrengthening);
            ModelReactions::current().updateEquipStrengthenLevel(record->generalid(), record->equipid(),
                                                                 record->itemid(), record->strengthenlevel());
            (isOneKeyStrengthening ? ModelNotices::kEquipStrengthenGeneralEquip : ModelNotices::kEquipStrengthenSucceed)
                .post(record);
        } else {
            vela::VLLog("strengthen of piece %s: no such piece or no level", reply.id().c_str());
        }
        // The run takes over here and learns whether this piece rose; with no record or no level
        // it is told false. The return matters: falling through would end the run after its first
        // piece.
        if (isOneKeyStrengthening) {
            ModelViews::current().hideBlockingView();
            advanceOneKey(raised);
            return;
        }
        // The critical notice belongs to single steps; a strengthen to the top level does not post
        // it.
        if (!reply.totoplevel() && reply.iscrit()) {
            ModelNotices::kEquipStrengthenCrit.post(vela::VLInteger::create(1));
        }
    } else {
        ProxyReplies::alertResult(kStrengthenAlerts, reply.res());
    }
    // Reached by a refused result, which thereby ends a run in progress, and by an accepted one
    // outside a run.
    strengthenGeneralAllEquipComplete();
    ModelViews::current().hideBlockingView();
}

void EquipProxy::onUpgradeEquipQuality(vela::VLObject* object)
{
    // Hidden before the reply is read, so that each early return below leaves the screen usable.
    ModelViews::current().hideBlockingView();
    pb::msg_upgradeEquipQualityRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_upgradeEquipQualityRes")) {
        return;
    }
    if (reply.res() != pb::msg_upgradeEquipQualityRes::OK) {
        ProxyReplies::alertResult(kQualityAlerts, reply.res());
        return;
    }
    // The presence of the field, not its value, tells that the upgrade also changed the suit
    // level. The suit effect then takes the place of the plain quality animation.
    if (reply.has_upgradesuitlevel()) {
        applySuitLevel(reply.upgradegeneralid(), reply.upgradesuitlevel());
    } else {
        ModelViews::current().playFullScreenAnimation("Animation/pinzhitisheng", 0, 120);
    }
    // With the top at 16, quality 15 becomes 16 and 16 stays 16. The record is changed before the
    // notices, so their observers read the new quality.
    if (pb::CharacterEquipDef* record = getEquipInfoById(reply.id())) {
        // The reply carries no quality: one step up, never past the top.
        record->set_quality(std::min(record->quality() + 1, kTopQuality));
        ModelNotices::kEquipQualityUpgradeSucceed.post(record);
        ModelNotices::kEquipQualityUpgradeSucceedGeneralId.post(vela::VLString::create(record->generalid()));
        refreshPower(*record, true);
        ModelReactions::current().updateEquipUpgradeQualityCount();
    }
    // Posted for an accepted upgrade even when the piece is not among the records.
    ModelNotices::kUpdateEquipQualityInfo.post();
}

// Writes the level to the leader's character record or, through ModelReactions, to the general.
// For a general that is not found it returns before the effect, so no animation plays for a level
// that was not stored.
void EquipProxy::applySuitLevel(const std::string& generalId, int suitLevel)
{
    if (generalId.empty()) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_suitlevel(suitLevel);
    } else {
        VL_RETURN_IF(!ModelReactions::current().setGeneralSuitLevel(generalId, suitLevel), ,
                     "no general %s: its suit level stays", generalId.c_str());
    }
    // Set before the effect starts, because onMovementEventHandler reads it when the animation
    // ends to name the owner in its notice.
    suitGeneralId = generalId;
    playSuitEffect(suitLevel);
}

void EquipProxy::onEquipInlayGem(vela::VLObject* object)
{
    // Freed before parsing: an unreadable or refused reply also ends the request, and the next one
    // must be able to go out.
    gemRequestInFlight = false;
    pb::msg_equipInlayGemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_equipInlayGemRes")) {
        return;
    }
    if (reply.res() != pb::msg_equipInlayGemRes::OK) {
        ProxyReplies::alertResult(kInlayAlerts, reply.res());
        return;
    }
    pb::CharacterEquipDef* record = getEquipInfoById(reply.id());
    VL_RETURN_IF(!record, , "inlay into piece %s: no such piece", reply.id().c_str());
    // Checked before a cell is added, so that a position outside the piece's cells does not enter
    // the record.
    VL_RETURN_IF(!isGemPosition(*record, reply.pos()), , "inlay at position %d of piece %s: no such cell", reply.pos(),
                 reply.id().c_str());
    // An existing cell, filled or emptied earlier, is reused and its item id replaced. Only a
    // position without an entry gets a new one, which keeps one cell per position.
    pb::CharacterEquipDef::InlayGem* cell = gemCellAt(*record, reply.pos());
    if (!cell) {
        cell = record->add_inlaygemlist();
        cell->set_pos(reply.pos());
    }
    cell->set_itemid(reply.gemitemid());
    ModelNotices::kEquipInlayGemSucceed.post(record);
    refreshPower(*record, true);
    // The gem count is kept by template, while the reply names the item, so the goods record
    // translates. Without that record the count update is skipped.
    if (const pb::CharacterGoodsItemDef* gem = GoodsData::getInstance()->getCharacterGoods(reply.gemitemid())) {
        ModelReactions::current().updateEquipGemCount(gem->templateid());
    }
}

void EquipProxy::onEquipUnInlayGem(vela::VLObject* object)
{
    // The same slot as for an inlay, freed at the same early point.
    gemRequestInFlight = false;
    pb::msg_equipUnInlayGemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_equipUnInlayGemRes")) {
        return;
    }
    if (reply.res() != pb::msg_equipUnInlayGemRes::OK) {
        ProxyReplies::alertResult(kUnInlayAlerts, reply.res());
        return;
    }
    pb::CharacterEquipDef* record = getEquipInfoById(reply.id());
    VL_RETURN_IF(!record, , "gem removal from piece %s: no such piece", reply.id().c_str());
    pb::CharacterEquipDef::InlayGem* cell = gemCellAt(*record, reply.pos());
    VL_RETURN_IF(!cell, , "gem removal at position %d of piece %s: no such cell", reply.pos(), reply.id().c_str());
    // Looked up before the cell is cleared, since the cell holds the only item id used to find the
    // gem's template for the count update below.
    const pb::CharacterGoodsItemDef* gem = GoodsData::getInstance()->getCharacterGoods(cell->itemid());
    // The cell keeps its place with an empty item id, so a later inlay at this position finds and
    // refills it.
    cell->set_itemid("");
    ModelNotices::kEquipUnInlayGemSucceed.post(record);
    refreshPower(*record, true);
    if (gem) {
        ModelReactions::current().updateEquipGemCount(gem->templateid());
    }
}

void EquipProxy::onComposeGem(vela::VLObject* object)
{
    pb::msg_composeGemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_composeGemRes")) {
        // Each way out of this handler posts either the success or the failure notice, so a view
        // that waits for the outcome hears of an unreadable reply too.
        ModelNotices::kComposeGemFailed.post();
        return;
    }
    if (reply.res() == pb::msg_composeGemRes::OK) {
        // Carries the item id of the composed gem, as the reply gives it.
        ModelNotices::kComposeGemSucceed.post(vela::VLString::create(reply.composeitemid()));
    } else {
        ProxyReplies::alertResult(kComposeAlerts, reply.res());
        ModelNotices::kComposeGemFailed.post();
    }
}
