#pragma once

#include "cocoa/VLObject.h"
#include "pb/rank.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The server's rankings: the level, fighting-power, arena and elite lists
// of one reply, the player's own place in each, the player's own arena rank
// and another player's detail. Main thread only: the handlers run from the
// game connection's posts.
//
//     RankProxy::getInstance()->init();  // at each login
//     RankProxy::getInstance()->sendGetRankPlayerListMsg();
class RankProxy : public vela::VLObject, public Singleton<RankProxy> {
    friend Singleton<RankProxy>;

public:
    // Registers the handlers (once per id).
    void init();

    // Blocking, until the rankings arrive.
    void sendGetRankPlayerListMsg();
    // Sent with the rankings, whose reply takes the one blocking view down.
    void sendGetSelfSportsRankMsg();
    void sendGetPlayerDetailInfo(const std::string& charId);

    const std::vector<pb::RankPlayerDef>& getLevelRankList() const { return levelRankList; }
    const std::vector<pb::RankPlayerDef>& getFightingPowerRankList() const { return fightingPowerRankList; }
    const std::vector<pb::RankPlayerDef>& getSportsRankList() const { return sportsRankList; }
    const std::vector<pb::RankPlayerDef>& getEliteRankList() const { return eliteRankList; }
    // 0 while the player is not listed (the arena rank: until a list or the own-rank reply gives it).
    int getSelfLevelRank() const { return selfLevelRank; }
    int getSelfFightingPowerRank() const { return selfFightingPowerRank; }
    int getSelfSportsRank() const { return selfSportsRank; }
    int getSelfEliteRank() const { return selfEliteRank; }

    void onGetRankPlayerList(vela::VLObject* object);
    void onGetPlayerDetailInfo(vela::VLObject* object);
    void onGetSelfSportsRankMsg(vela::VLObject* object);

private:
    RankProxy() = default;

    std::vector<pb::RankPlayerDef> levelRankList;
    std::vector<pb::RankPlayerDef> fightingPowerRankList;
    std::vector<pb::RankPlayerDef> sportsRankList;
    std::vector<pb::RankPlayerDef> eliteRankList;
    int selfLevelRank = 0;
    int selfFightingPowerRank = 0;
    int selfSportsRank = 0;
    int selfEliteRank = 0;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
