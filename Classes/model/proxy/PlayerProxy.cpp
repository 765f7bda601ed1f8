/*
 * Keeps the VIP configurations by level and applies those of the player's current level to the
 * player record. init subscribes and then asks for the configurations; onGetVIPConfig stores them
 * and onUpdateVip raises the level. Both handlers finish in applyAllowances, because the
 * allowances depend on level and configuration together and either can arrive first. Progress
 * toward the next level is worked out on demand from the same map.
 */
#include "model/proxy/PlayerProxy.h"

#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/PopupNotices.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <algorithm>

void CPlayerProxy::init()
{
    NetConnection* connection = NetConnection::getInstance();
    replies =
        connection->observeMessages(this, {
                                              {pb::UPDATE_VIP_LEVEL, VL_CALLFUNCO_SELECTOR(CPlayerProxy::onUpdateVip)},
                                              {pb::VIP_CONFIGS, VL_CALLFUNCO_SELECTOR(CPlayerProxy::onGetVIPConfig)},
                                          });
    // Sent after the handlers are registered, so that the reply finds its observer.
    connection->sendMessage(pb::VIP_CONFIGS);
}

pb::VIPLevelConfigDef* CPlayerProxy::getVipConfig(int level)
{
    const auto found = vipConfigs.find(level);
    // The map keeps ownership. The pointer survives a new configuration list, which is copied into
    // the same object, but not clearPlayerState.
    return found == vipConfigs.end() ? nullptr : found->second.get();
}

int CPlayerProxy::getPercentToNextLevel()
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    const pb::VIPLevelConfigDef* next = getVipConfig(character.viplevel() + 1);
    if (!next) {
        return 100;
    }
    // A negative total (bad data) counts as none, which also keeps a zero
    // threshold out of the division.
    const int32_t threshold = next->rechargemoney();
    const int64_t total = std::max(character.rechargetotalmoney(), 0);
    // The 64-bit total widens the subtraction, so it cannot overflow.
    const int64_t remain = threshold - total;
    if (remain <= 0) {
        return 0;
    }
    const float share = (static_cast<float>(threshold) - static_cast<float>(remain)) / static_cast<float>(threshold);
    // The cast cuts the fraction off: a total of 200 toward a threshold of 300 leaves 100, a share
    // of about 0.667, and gives 66.
    return static_cast<int>(share * 100.0);
}

void CPlayerProxy::onGetVIPConfig(vela::VLObject* object)
{
    pb::msg_getVIPConfigs reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_getVIPConfigs")) {
        return;
    }
    for (const pb::VIPLevelConfigDef& config : reply.configs()) {
        // For a level not seen before, operator[] inserts a null pointer, which is filled below. A
        // known level keeps its object, so pointers from getVipConfig stay usable. Levels absent
        // from the reply are kept.
        std::unique_ptr<pb::VIPLevelConfigDef>& stored = vipConfigs[config.level()];
        if (!stored) {
            stored = std::make_unique<pb::VIPLevelConfigDef>();
        }
        stored->CopyFrom(config);
    }
    applyAllowances();
}

void CPlayerProxy::onUpdateVip(vela::VLObject* object)
{
    pb::msg_updateVipLevel push;
    if (!ProxyReplies::parseReply(object, push, "msg_updateVipLevel")) {
        return;
    }
    pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
    const int level = push.viplevel();
    if (level > character.viplevel()) {
        // This step and the level-up popup run while the record still holds the old level. The two
        // notices after set_viplevel go out with the new one.
        markNewSoldierKind(level);
        PopupNotices::kShowVipLevelUp.post(level);
        character.set_viplevel(level);
        ModelNotices::kPlayerUpdateVipLevel.post();
        ManagerNotices::kUpdatePlayerInfo.post();
    }
    // Has to follow set_viplevel, because the level is read back from the record.
    applyAllowances();
}

// The first playable kind that the character's level already opens and
// that this very VIP level unlocks marks a new soldier kind.
void CPlayerProxy::markNewSoldierKind(int vipLevel) const
{
    const int characterLevel = PlayerInfoData::getInstance()->getCharDef().level();
    for (const pb::SoldierTemplateDef* kind : ModelLookups::current().soldierKinds()) {
        // The VIP need is compared for equality. For a level 20 character reaching VIP 3, a kind
        // needing level 15 and VIP 3 counts, one needing VIP 2 does not. A character level need of
        // 0 excludes a kind.
        if (kind && kind->needcharacterlevel() != 0 && kind->needcharacterlevel() <= characterLevel &&
            kind->needviplevel() == vipLevel) {
            SoldierData::getInstance()->setNewSoldierMarked(true);
            return;
        }
    }
}

void CPlayerProxy::applyAllowances()
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const int level = player->getCharDef().viplevel();
    const pb::VIPLevelConfigDef* config = getVipConfig(level);
    // Happens when the configurations have not arrived yet; onGetVIPConfig applies the allowances
    // once they have.
    VL_RETURN_IF(!config, , "no VIP configuration of level %d: the allowances stay", level);
    player->setExchangeGoldTimesLimit(config->extraexchangegoldtimes());
    player->setBuyActionPowerTimesLimit(config->extrabuyactionpowertimes());
}
