#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class ColumnPlan;

// Where a reader found the columns of the rows of one table before, kept
// while forEachTemplateRow walks it, so that the rows after the first cost
// no searches. A table writes the columns of every row in one order, so a
// row whose member names are the row before's, in order, has its columns
// where that row had them; a row whose names differ starts a new
// generation, in which every column is searched once more. The names are
// kept as copies: the row before may be gone by then. Within one:
//  - the columns of a plan (see ColumnPlan) are found once;
//  - a reader asks for its other columns in one order, so the n-th ask of a
//    row is answered as the n-th ask of the row before was, when it names
//    the same column; any other ask is searched.
// The answers are the search's own: the first member of that name, or none.
class TableColumns {
public:
    // In places(): the plan's column is not in the row.
    static constexpr rapidjson::SizeType kMissing = std::numeric_limits<rapidjson::SizeType>::max();

    // Starts the asks of `row`, an object that lives while it is asked.
    void startRow(const rapidjson::Value& row);

    // The member `key` of the row started last, as FindMember finds it, or
    // null when the row has none.
    const rapidjson::Value* find(const char* key);

    // For each column of `plan`, in its order, the index of its member in
    // the row started last, or kMissing.
    const std::vector<rapidjson::SizeType>& places(const ColumnPlan& plan);

private:
    // Where the n-th ask of a row found its column, or the key it did not
    // find, in the generation it holds for.
    struct Place {
        unsigned generation = 0;
        bool found = false;
        rapidjson::SizeType member = 0;
        std::string missing;
    };
    // Where the columns of one plan stand in the rows of a generation.
    struct PlanPlaces {
        uint64_t plan;
        unsigned generation;
        std::vector<rapidjson::SizeType> members;
    };

    // Whether `row` has the names kept, in order; else keeps its names.
    bool keptNames(const rapidjson::Value& row);
    rapidjson::SizeType search(const char* key) const;

    const rapidjson::Value* indexedRow = nullptr;
    // The member names of the generation's rows, one after another, and
    // their lengths.
    std::string nameBytes;
    std::vector<rapidjson::SizeType> nameLengths;
    unsigned generation = 0;
    std::vector<Place> askPlaces;
    size_t asks = 0;
    std::vector<PlanPlaces> plans;
};
