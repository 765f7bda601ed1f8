#include "model/data/ArenaFightLog.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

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
    records_.clear();
    path_ = vela::VLFileUtils::sharedFileUtils()->writablePathForCheckedName(fileNameOf(charId));
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        return true;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    pb::RankSportsLogRecords stored;
    if (!stored.ParseFromString(bytes)) {
        const std::string aside = path_ + ".bad";
        const bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
        vela::VLLog("the arena fight log %s does not parse: %s", path_.c_str(),
                    moved ? ("kept as " + aside).c_str() : "it could not be moved aside");
        return false;
    }
    records_.assign(stored.records().begin(), stored.records().end());
    return true;
}

void ArenaFightLog::add(const pb::RankSportsLogRecord& record)
{
    VL_RETURN_IF(path_.empty(), , "an arena fight before the log was loaded is not kept");
    records_.push_back(record);
    save();
}

bool ArenaFightLog::save()
{
    if (records_.empty() || path_.empty()) {
        return true;
    }
    std::stable_sort(
        records_.begin(), records_.end(),
        [](const pb::RankSportsLogRecord& a, const pb::RankSportsLogRecord& b) { return a.time() < b.time(); });
    if (records_.size() > kMaxRecords) {
        records_.erase(records_.begin(), records_.end() - static_cast<std::ptrdiff_t>(kMaxRecords));
    }
    pb::RankSportsLogRecords stored;
    for (const pb::RankSportsLogRecord& record : records_) {
        *stored.add_records() = record;
    }
    const std::string beside = path_ + ".new";
    {
        std::ofstream file(beside, std::ios::binary | std::ios::trunc);
        VL_RETURN_FALSE_IF(!file || !stored.SerializeToOstream(&file) || !file.flush(), "cannot write %s",
                           beside.c_str());
    }
    VL_RETURN_FALSE_IF(std::rename(beside.c_str(), path_.c_str()) != 0, "cannot replace %s", path_.c_str());
    return true;
}
