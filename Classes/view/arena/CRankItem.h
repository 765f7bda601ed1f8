#pragma once

#include "pb/rank.pb.h"

#include <optional>

// What every row of a ranking list answers, whatever draws it: it is filled from one entry of a list kind (a
// pb::RankType) and shows its number, its place counted from 1. The row keeps a copy of its entry, so a new
// list reply cannot leave it pointing at nothing. Main thread only.
class CRankItem {
public:
    virtual ~CRankItem();
    // Fills the row from the entry; null changes nothing.
    virtual void updateInfo(const pb::RankPlayerDef* shown, int listType) = 0;
    // Sets the row's number and shows it.
    virtual void setRankID(int place) = 0;
    int getRankID() const { return rankId; }
    const pb::RankPlayerDef* getRankInfo() const { return entry ? &*entry : nullptr; }

protected:
    int rankId = 0;
    std::optional<pb::RankPlayerDef> entry;
};
