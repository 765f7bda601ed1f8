/*
 * Requests go out through NetConnection and the replies come back to the handlers bound in init,
 * so nothing reaches this code before init has run. The ranking reply carries one mixed list,
 * which is split by rank type into four vectors that replace those held, while a player's detail
 * is passed on without being stored. The player's own arena rank has two sources, the ranking
 * reply and a reply of its own, and the last one to name a rank wins.
 */
#include "model/proxy/RankProxy.h"

#include "model/ArenaNotices.h"
#include "model/ModelViews.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/rank_sports.pb.h"
#include "service/net/NetConnection.h"

void RankProxy::init()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::GET_RANK_PLAYER_LIST, VL_CALLFUNCO_SELECTOR(RankProxy::onGetRankPlayerList)},
                  {pb::GET_PLAYER_DETAIL_INFO, VL_CALLFUNCO_SELECTOR(RankProxy::onGetPlayerDetailInfo)},
                  {pb::GET_SELF_SPORTS_RANK, VL_CALLFUNCO_SELECTOR(RankProxy::onGetSelfSportsRankMsg)},
              });
}

void RankProxy::sendGetRankPlayerListMsg()
{
    NetConnection::getInstance()->sendMessage(pb::GET_RANK_PLAYER_LIST);
    ModelViews::current().showBlockingView();
}

void RankProxy::sendGetSelfSportsRankMsg()
{
    NetConnection::getInstance()->sendMessage(pb::GET_SELF_SPORTS_RANK);
    ModelViews::current().showBlockingView();
}

void RankProxy::sendGetPlayerDetailInfo(const std::string& charId)
{
    pb::msg_getPlayerDetailInfoReq request;
    request.add_charids(charId);
    NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_DETAIL_INFO, request);
}

void RankProxy::onGetRankPlayerList(vela::VLObject* object)
{
    // Comes before the parse, so that a malformed reply also gives the screen back.
    ModelViews::current().hideBlockingView();
    pb::msg_getRankPlayerList reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_getRankPlayerList")) {
        return;
    }
    for (std::vector<pb::RankPlayerDef>* list :
         {&levelRankList, &fightingPowerRankList, &sportsRankList, &eliteRankList}) {
        list->clear();
    }
    // selfSportsRank is not reset with the others: the own-rank reply may have set it already, and
    // a list without the player would wipe it.
    selfLevelRank = selfFightingPowerRank = selfEliteRank = 0;
    const std::string& self = PlayerInfoData::getInstance()->getCharDef().charid();
    for (const pb::RankPlayerDef& entry : reply.playerlist()) {
        std::vector<pb::RankPlayerDef>* list = nullptr;
        int* ownRank = nullptr;
        switch (entry.ranktype()) {
        case pb::LEVEL:
            list = &levelRankList;
            ownRank = &selfLevelRank;
            break;
        case pb::FIGHT_POWER:
            list = &fightingPowerRankList;
            ownRank = &selfFightingPowerRank;
            break;
        case pb::ARENA:
            list = &sportsRankList;
            ownRank = &selfSportsRank;
            break;
        case pb::ELITE:
            list = &eliteRankList;
            ownRank = &selfEliteRank;
            break;
        }
        // The player's entry sets the own rank and still goes into the list: an ELITE entry with
        // this id and rank 12 makes selfEliteRank 12.
        if (entry.charid() == self) {
            *ownRank = entry.rank();
        }
        list->push_back(entry);
    }
    ArenaNotices::kRankUpdate.post();
}

void RankProxy::onGetPlayerDetailInfo(vela::VLObject* object)
{
    pb::msg_getPlayerDetailInfoRes reply;
    // The request names one id, so just a reply with exactly one info counts. The pointer posted
    // leads into the local reply; an observer that needs the data later must copy it.
    if (ProxyReplies::parseReply(object, reply, "msg_getPlayerDetailInfoRes") && reply.infos_size() == 1) {
        ArenaNotices::kOtherPlayerInfo.post(&reply.infos(0));
    }
}

void RankProxy::onGetSelfSportsRankMsg(vela::VLObject* object)
{
    pb::msg_getSelfSportsRankRes reply;
    // A rank of 0 is dropped without a notification, and the rank held stays.
    if (ProxyReplies::parseReply(object, reply, "msg_getSelfSportsRankRes") && reply.rank() != 0) {
        selfSportsRank = reply.rank();
        ArenaNotices::kSelfSportRank.post(reply.rank());
    }
}
