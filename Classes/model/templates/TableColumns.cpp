#include "model/templates/TableColumns.h"

#include "model/templates/ColumnPlan.h"

#include <cstring>

namespace {

// The bytes of one Word at a and at b are the same.
template <typename Word>
bool sameWord(const char* a, const char* b)
{
    Word x;
    Word y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// The two texts of `length` bytes are one. Column names are short, and
// whole words compared in line beat a call to memcmp for each; the last
// word of a text overlaps the one before it rather than going byte by byte.
// Kept in line: a row's check calls it for every column name.
[[gnu::always_inline]] inline bool sameText(const char* a, const char* b, rapidjson::SizeType length)
{
    if (length >= sizeof(uint64_t)) {
        for (rapidjson::SizeType i = 0; i + sizeof(uint64_t) < length; i += sizeof(uint64_t)) {
            if (!sameWord<uint64_t>(a + i, b + i)) {
                return false;
            }
        }
        const rapidjson::SizeType last = length - sizeof(uint64_t);
        return sameWord<uint64_t>(a + last, b + last);
    }
    if (length >= sizeof(uint32_t)) {
        const rapidjson::SizeType last = length - sizeof(uint32_t);
        return sameWord<uint32_t>(a, b) && sameWord<uint32_t>(a + last, b + last);
    }
    for (rapidjson::SizeType i = 0; i < length; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// `name` is `key`, as FindMember compares them: the same length and bytes.
bool names(const rapidjson::Value& name, const char* key)
{
    const rapidjson::SizeType length = name.GetStringLength();
    return std::strlen(key) == length && sameText(name.GetString(), key, length);
}

}  // namespace

void TableColumns::startRow(const rapidjson::Value& row)
{
    // The first row starts a generation whatever its names.
    if (!keptNames(row) || generation == 0) {
        ++generation;
    }
    indexedRow = &row;
    asks = 0;
}

const rapidjson::Value* TableColumns::find(const char* key)
{
    const size_t ask = asks++;
    if (ask == askPlaces.size()) {
        askPlaces.emplace_back();
    }
    Place& place = askPlaces[ask];
    const auto members = indexedRow->MemberBegin();
    if (place.generation != generation ||
        !(place.found ? names(members[place.member].name, key) : place.missing == key)) {
        const rapidjson::SizeType member = search(key);
        place.generation = generation;
        place.found = member != kMissing;
        place.member = member;
        place.missing = place.found ? "" : key;
    }
    return place.found ? &members[place.member].value : nullptr;
}

const std::vector<rapidjson::SizeType>& TableColumns::places(const ColumnPlan& plan)
{
    PlanPlaces* found = nullptr;
    for (PlanPlaces& entry : plans) {
        if (entry.plan == plan.id()) {
            found = &entry;
            break;
        }
    }
    if (found == nullptr) {
        found = &plans.emplace_back(PlanPlaces{plan.id(), 0, {}});
    }
    if (found->generation != generation) {
        found->generation = generation;
        found->members.clear();
        for (const FieldColumn& column : plan.columns()) {
            found->members.push_back(search(column.key.c_str()));
        }
    }
    return found->members;
}

rapidjson::SizeType TableColumns::search(const char* key) const
{
    const auto member = indexedRow->FindMember(key);
    return member == indexedRow->MemberEnd() ? kMissing
                                             : static_cast<rapidjson::SizeType>(member - indexedRow->MemberBegin());
}

bool TableColumns::keptNames(const rapidjson::Value& row)
{
    if (row.MemberCount() == nameLengths.size()) {
        const char* kept = nameBytes.data();
        auto length = nameLengths.begin();
        auto member = row.MemberBegin();
        for (; member != row.MemberEnd(); ++member, ++length) {
            if (member->name.GetStringLength() != *length || !sameText(member->name.GetString(), kept, *length)) {
                break;
            }
            kept += *length;
        }
        if (member == row.MemberEnd()) {
            return true;
        }
    }
    nameBytes.clear();
    nameLengths.clear();
    for (auto member = row.MemberBegin(); member != row.MemberEnd(); ++member) {
        nameBytes.append(member->name.GetString(), member->name.GetStringLength());
        nameLengths.push_back(member->name.GetStringLength());
    }
    return false;
}
