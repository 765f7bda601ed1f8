#pragma once

#include "pb/rank_sports.pb.h"

#include <string>
#include <vector>

// The arena fights that changed the player's rank (won ones, which the
// client records, and lost ones, which the server reports), kept on the
// device across runs: the 20 latest, earliest first. Each character has its
// own file in the writable folder ("rank_sports_logs_<character id>"), the
// protobuf encoding of one RankSportsLogRecords, replaced whole and
// atomically (written beside, then renamed over). A file that does not
// parse is reported and moved aside to "<name>.bad", never overwritten
// unseen. Main thread only.
//
//     log.load(charId);        // once per login
//     log.add(record);         // sorts, cuts to 20 and saves
//     for (const auto& fight : log.records()) ...
class ArenaFightLog {
public:
    static constexpr size_t kMaxRecords = 20;

    // Replaces the held records by the character's file (none when it is
    // missing); false when the file did not parse and was moved aside.
    bool load(const std::string& charId);
    // Adds a fight and saves; nothing happens before a load named the character.
    void add(const pb::RankSportsLogRecord& record);
    // Sorts (earliest first), keeps the latest 20 and rewrites the file; an
    // empty log leaves the file alone. False when the file could not be written.
    bool save();

    const std::vector<pb::RankSportsLogRecord>& records() const { return fights; }
    // The character's file, in the writable folder; empty before a load.
    const std::string& path() const { return filePath; }

private:
    std::vector<pb::RankSportsLogRecord> fights;
    std::string filePath;
};
