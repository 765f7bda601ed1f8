#pragma once

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>

namespace vela::test {

// Parses the JSON text of a template table written in a test.
inline rapidjson::Document parseTable(const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

// The table {"Items": [rows]} for the given rows text.
inline rapidjson::Document parseRows(const std::string& rows)
{
    return parseTable("{\"Items\": [" + rows + "]}");
}

// The records one of the template readers makes of the given rows text,
// which it must accept.
template <typename Table>
Table readRows(bool (*read)(const rapidjson::Value&, Table&), const std::string& rows)
{
    Table out;
    EXPECT_TRUE(read(parseRows(rows), out)) << rows;
    return out;
}

// A record written in protobuf text format, for whole-record comparisons;
// it may lack required fields.
template <typename Record>
Record recordFromText(const std::string& text)
{
    Record record;
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    EXPECT_TRUE(parser.ParseFromString(text, &record)) << text;
    return record;
}

// Equal records, field presence included; a failure prints the difference.
inline testing::AssertionResult sameRecord(const google::protobuf::Message& expected,
                                           const google::protobuf::Message& actual)
{
    std::string difference;
    google::protobuf::util::MessageDifferencer differencer;
    differencer.ReportDifferencesToString(&difference);
    if (differencer.Compare(expected, actual)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << difference;
}

}  // namespace vela::test
