#include "model/templates/TableFile.h"

#include "DataFiles.h"
#include "TableFixture.h"
#include "model/templates/SoldierTemplateReader.h"
#include "support/VLJsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vela::test::DataFiles;
using vela::test::parseTable;
using vela::test::sameRecord;

namespace {

using SoldierTable = TemplateTable<pb::SoldierTemplateDef>;

// A table that already holds a record under an id the files also use.
SoldierTable heldTable()
{
    SoldierTable table;
    table[2].set_name("held");
    return table;
}

testing::AssertionResult sameTable(const SoldierTable& expected, const SoldierTable& actual)
{
    if (expected.size() != actual.size()) {
        return testing::AssertionFailure() << expected.size() << " records against " << actual.size();
    }
    for (const auto& [id, record] : expected) {
        if (actual.find(id) == nullptr) {
            return testing::AssertionFailure() << "no record " << id;
        }
        if (testing::AssertionResult same = sameRecord(*record, actual.at(id)); !same) {
            return same << " (record " << id << ")";
        }
    }
    return testing::AssertionSuccess();
}

struct FileCase {
    const char* name;
    std::string text;
    // How the file is walked: row by row, or read whole when laid out otherwise.
    TableStream walked = TableStream::STREAMED;
};

const char kSoldierRows[] = R"({"TemplateId": 3, "Name": "third", "Description": "goes before the second by id"},
    [1, 2], {"TemplateId": 2, "Attack": "wrong type"}, {"TemplateId": 2, "Name": "second"},
    {"Attack": 5, "TemplateId": 1, "Name": "columns in another order"}, {"TemplateId": 3, "Name": "third again"})";

// The shipped layout with `count` rows after kSoldierRows, each with a
// description of `length` bytes.
std::string manyRows(int count, size_t length)
{
    std::string text = std::string(R"({"Items": [)") + kSoldierRows;
    for (int i = 0; i < count; ++i) {
        text += ",\n{\"TemplateId\": " + std::to_string(10 + i) + R"(, "Name": "row \u00e9", "Description": ")" +
                std::string(length, static_cast<char>('a' + i % 26)) + "\"}";
    }
    return text + "]}\n";
}

TEST(TableFileTest, ATableFileReadsAsItsWholeDocumentDoesHoweverItIsLaidOut)
{
    const std::vector<FileCase> cases = {
        // Some megabytes: the file is read in several windows, each
        // descrambled from where it stands in the file.
        {"rows over many windows", manyRows(4000, 577)},
        // Longer than a window is sure to hold for a row: read whole.
        {"a row of half a megabyte", manyRows(3, 512 * 1024), TableStream::TO_BE_READ_WHOLE},
        {"shipped layout", std::string(R"({"Items": [)") + kSoldierRows + "]}\n"},
        {"white space everywhere", std::string(" \r\n{\t\"Items\" :\n[ ") + kSoldierRows + " ]\n}\n\n"},
        {"a key before the rows", std::string(R"({"Version": 2, "Items": [)") + kSoldierRows + "]}",
         TableStream::TO_BE_READ_WHOLE},
        {"a key after the rows", std::string(R"({"Items": [)") + kSoldierRows + R"(], "Version": 2})",
         TableStream::TO_BE_READ_WHOLE},
        {"no rows", R"({"Items": []})"},
    };
    for (bool scrambled : {true, false}) {
        DataFiles data(scrambled);
        for (const FileCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (scrambled ? ", scrambled" : ""));
            data.ship("dbc/soldier_template.json", c.text);
            SoldierTable expected = heldTable();
            ASSERT_TRUE(SoldierTemplateReader::readTemplates(parseTable(c.text), expected));
            SoldierTable read = heldTable();
            const pb::SoldierTemplateDef* held = &read.at(2);
            ASSERT_TRUE(SoldierTemplateReader::readTemplateFile("dbc/", read));
            EXPECT_TRUE(sameTable(expected, read));
            // The record held before the load keeps its address.
            EXPECT_EQ(&read.at(2), held);
            // Streamed, not read whole after a window went wrong.
            EXPECT_EQ(streamTableFile("dbc/", "soldier_template.json", [](TemplateRow&) {}), c.walked);
        }
    }
}

TEST(TableFileTest, AFileThatFailsAtItsEndOrNestsTooDeepLoadsNoRow)
{
    // The rows open three levels (the table, its array, the row): the depth
    // limit counts them with the row's own.
    auto nested = [](int levels) {
        return std::string(R"({"Items": [{"TemplateId": 1}, {"TemplateId": 2, "Deep": )") + std::string(levels, '[') +
               std::string(levels, ']') + "}]}";
    };
    const std::vector<FileCase> refused = {
        {"a broken last row", R"({"Items": [{"TemplateId": 1}, {"TemplateId": 2,]})"},
        {"a comma after the last row", R"({"Items": [{"TemplateId": 1}, {"TemplateId": 2},]})"},
        {"text after the table", R"({"Items": [{"TemplateId": 1}, {"TemplateId": 2}]} x)"},
        {"one level too deep", nested(vela::json::kMaxJsonDepth - 2)},
        {"empty", ""},
    };
    DataFiles data(true);
    for (const FileCase& c : refused) {
        SCOPED_TRACE(c.name);
        data.ship("dbc/soldier_template.json", c.text);
        SoldierTable read = heldTable();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(SoldierTemplateReader::readTemplateFile("dbc/", read));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("read json file[soldier_template.json] error!"),
                  std::string::npos);
        EXPECT_TRUE(sameTable(heldTable(), read));
    }
    data.ship("dbc/soldier_template.json", nested(vela::json::kMaxJsonDepth - 3));
    SoldierTable read;
    EXPECT_TRUE(SoldierTemplateReader::readTemplateFile("dbc/", read));
    EXPECT_EQ(read.size(), 2u);
    EXPECT_FALSE(SoldierTemplateReader::readTemplateFile("missing/", read));
    EXPECT_EQ(read.size(), 2u);
}

}  // namespace
