// Reads arbitrary bytes as a template table, plain or (first byte odd)
// scrambled, and walks its rows as a table owner does: every column read of
// any type gives a value, and the row count matches what is walked.
#include "FuzzDataFile.h"
#include "manager/DataManager.h"
#include "utils/JsonFields.h"

#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeDataFile("dbc/table.json", data, size);
    FileIOUtil::m_bFileIsSecret = size > 0 && (data[0] & 1) != 0;
    std::unique_ptr<rapidjson::Document> table(DataManager::parseJsonDocument("dbc/table.json"));
    if (!table) {
        return 0;
    }
    const rapidjson::SizeType rows = JsonFields::arrayCount(*table, "Items");
    size_t walked = 0;
    for (rapidjson::SizeType i = 0; i < rows; ++i) {
        const rapidjson::Value* row = JsonFields::arrayElement(*table, "Items", i);
        if (row == nullptr) {
            std::abort();
        }
        JsonFields::intValue(*row, "TemplateId", 0);
        JsonFields::floatValue(*row, "Rate", 0.0f);
        JsonFields::boolValue(*row, "Open", false);
        JsonFields::stringValue(*row, "Name", "");
        const rapidjson::SizeType needs = JsonFields::arrayCount(*row, "Needs");
        for (rapidjson::SizeType k = 0; k < needs; ++k) {
            JsonFields::toInt(JsonFields::arrayElement(*row, "Needs", k), 0);
        }
        ++walked;
    }
    if (walked != rows) {
        std::abort();
    }
    return 0;
}
