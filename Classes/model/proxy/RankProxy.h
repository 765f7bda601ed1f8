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

    const std::vector<pb::RankPlayerDef>& getLevelRankList() const { return levelRankList_; }
    const std::vector<pb::RankPlayerDef>& getFightingPowerRankList() const { return fightingPowerRankList_; }
    const std::vector<pb::RankPlayerDef>& getSportsRankList() const { return sportsRankList_; }
    const std::vector<pb::RankPlayerDef>& getEliteRankList() const { return eliteRankList_; }
    // 0 while the player is not listed (the arena rank: until a list or the own-rank reply gives it).
    int getSelfLevelRank() const { return selfLevelRank_; }
    int getSelfFightingPowerRank() const { return selfFightingPowerRank_; }
    int getSelfSportsRank() const { return selfSportsRank_; }
    int getSelfEliteRank() const { return selfEliteRank_; }

    void onGetRankPlayerList(vela::VLObject* object);
    void onGetPlayerDetailInfo(vela::VLObject* object);
    void onGetSelfSportsRankMsg(vela::VLObject* object);

private:
    RankProxy() = default;

    std::vector<pb::RankPlayerDef> levelRankList_;
    std::vector<pb::RankPlayerDef> fightingPowerRankList_;
    std::vector<pb::RankPlayerDef> sportsRankList_;
    std::vector<pb::RankPlayerDef> eliteRankList_;
    int selfLevelRank_ = 0;
    int selfFightingPowerRank_ = 0;
    int selfSportsRank_ = 0;
    int selfEliteRank_ = 0;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies_;
};
