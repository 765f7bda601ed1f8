/*
 * Holds one character's fights in memory and rewrites their whole file after each added fight.
 * load fixes the path that later add and save calls work on, so it has to run first. Until then
 * the path is empty: add drops the fight, and save returns true without writing.
 */
#include "model/data/ArenaFightLog.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Followed by the filtered id, so an id of "a-12/b" gives "rank_sports_logs_a12b".
constexpr const char* kFilePrefix = "rank_sports_logs_";

// The file name of a character: the id's letters and digits only, so that
// no id can name another folder.
std::string fileNameOf(const std::string& charId)
{
    std::string name = kFilePrefix;
    for (char c : charId) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        }
    }
    return name;
}

}  // namespace

bool ArenaFightLog::load(const std::string& charId)
{
    // Cleared before reading, so a missing or unparseable file leaves an empty log, not the
    // previous character's fights.
    fights.clear();
    filePath = vela::VLFileUtils::sharedFileUtils()->writablePathForCheckedName(fileNameOf(charId));
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        return true;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    pb::RankSportsLogRecords stored;
    if (!stored.ParseFromString(bytes)) {
        // filePath stays set after the move, so the next add starts a new file under the usual
        // name.
        const std::string aside = filePath + ".bad";
        const bool moved = std::rename(filePath.c_str(), aside.c_str()) == 0;
        vela::VLLog("the arena fight log %s does not parse: %s", filePath.c_str(),
                    moved ? ("kept as " + aside).c_str() : "it could not be moved aside");
        return false;
    }
    fights.assign(stored.records().begin(), stored.records().end());
    return true;
}

void ArenaFightLog::add(const pb::RankSportsLogRecord& record)
{
    VL_RETURN_IF(filePath.empty(), , "an arena fight before the log was loaded is not kept");
    fights.push_back(record);
    save();
}

bool ArenaFightLog::save()
{
    if (fights.empty() || filePath.empty()) {
        return true;
    }
    // The cut below relies on this order. Being stable, the sort keeps fights of equal time in the
    // order they were added.
    std::stable_sort(
        fights.begin(), fights.end(),
        [](const pb::RankSportsLogRecord& a, const pb::RankSportsLogRecord& b) { return a.time() < b.time(); });
    if (fights.size() > kMaxRecords) {
        // Drops from the front, where the earliest are: of 23 fights the first 3 go.
        fights.erase(fights.begin(), fights.end() - static_cast<std::ptrdiff_t>(kMaxRecords));
    }
    pb::RankSportsLogRecords stored;
    for (const pb::RankSportsLogRecord& record : fights) {
        *stored.add_records() = record;
    }
    const std::string beside = filePath + ".new";
    {
        // The inner scope closes the stream before the rename. The flush is tested because a
        // buffered write may fail only when it reaches the disk.
        std::ofstream file(beside, std::ios::binary | std::ios::trunc);
        VL_RETURN_FALSE_IF(!file || !stored.SerializeToOstream(&file) || !file.flush(), "cannot write %s",
                           beside.c_str());
    }
    VL_RETURN_FALSE_IF(std::rename(beside.c_str(), filePath.c_str()) != 0, "cannot replace %s", filePath.c_str());
    return true;
}
