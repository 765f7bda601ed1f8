// Every schema file is checked against its expectation file
// (tests/Classes/service/net/pb/expected/<name>.txt, lines of "key value"):
//   descriptor_size N    serialized FileDescriptorProto size
//   messages N           top-level message count
//   enums N              top-level enum count
//   default F V          declared default of field F (full name) reads V:
//                        enum value name, true/false, number, or "text"
// "#" starts a comment outside quotes. Unknown keys are errors, so a typo in
// an expectation file cannot silently skip a check.
#include "SchemaFiles.h"

#include "pb/common.pb.h"
#include "pb/messageId.pb.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using vela::test::expectationDir;
using vela::test::fileStems;

// Holds one expectation file after reading. A bad line adds to errors and reading goes on, so one
// run reports every problem in the file. A count key the file leaves out is not compared, while a
// declared default it leaves out is reported by the test.
struct Expectation {
    std::map<std::string, long long> counts;      // descriptor_size, messages, enums
    std::map<std::string, std::string> defaults;  // field full name -> value text
    std::vector<std::string> errors;              // lines that could not be read
};

// Cuts the line at the first # outside quotes. Each double quote flips the state, so a # inside a
// string value survives: from pb.A.b "x#y" # note the part up to the blank after "x#y" remains.
std::string stripComment(const std::string& line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// The carriage return counts as blank, so a file saved with Windows line ends reads the same.
std::string trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r");
    // Text of blanks only has no first position, and substr would throw on npos.
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// Succeeds only if the whole text was consumed: "37" passes, "37x" leaves end on the x and fails.
// *value is written even on failure, so callers must look at the result first.
bool parseInteger(const std::string& text, long long* value)
{
    char* end = nullptr;
    *value = std::strtoll(text.c_str(), &end, 10);
    // For empty text strtoll stops at once on the terminator, which looks like full consumption,
    // so emptiness is tested separately.
    return !text.empty() && *end == '\0';
}

// Takes a line that is already free of comments, trimmed and not empty. The first word is the key
// and the remainder its value, so "messages 37" gives "messages" and "37".
void readExpectationLine(const std::string& line, int number, Expectation* out)
{
    std::istringstream in(line);
    std::string key;
    in >> key;
    std::string rest;
    // When the line holds only a key, this read fails and rest stays empty, which the checks below
    // report as a missing value.
    std::getline(in, rest);
    rest = trim(rest);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (key == "default") {
        // Only the first space splits, so a quoted value may itself contain spaces. As rest is
        // trimmed, a space found here has a value after it.
        const auto space = rest.find(' ');
        if (space == std::string::npos) {
            out->errors.push_back(where + "default needs a field name and a value");
            return;
        }
        const std::string field = rest.substr(0, space);
        // emplace keeps the first value for a field and returns false for a repeat, so a duplicate
        // is reported instead of quietly replacing the earlier line.
        if (!out->defaults.emplace(field, trim(rest.substr(space))).second) {
            out->errors.push_back(where + "second default for " + field);
        }
        return;
    }
    // These three keys must match the keys of the actual map in MatchesItsExpectationFile, which
    // looks them up with at() and would throw on another one.
    if (key != "descriptor_size" && key != "messages" && key != "enums") {
        out->errors.push_back(where + "unknown key '" + key + "'");
        return;
    }
    long long value = 0;
    if (!parseInteger(rest, &value)) {
        out->errors.push_back(where + key + " needs a whole number, not '" + rest + "'");
    } else if (!out->counts.emplace(key, value).second) {
        out->errors.push_back(where + "second " + key);
    }
}

// A file that cannot be opened yields one error and no entries, because the first getline on the
// failed stream ends the loop.
Expectation readExpectation(const std::string& path)
{
    Expectation expectation;
    std::ifstream in(path);
    if (!in) {
        expectation.errors.push_back("cannot read " + path);
    }
    std::string line;
    // The number advances on blank and comment lines too, so an error names the line as an editor
    // shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        // The comment goes first, since cutting it can leave blanks at the end. A line with only a
        // comment becomes empty and is skipped.
        line = trim(stripComment(line));
        if (!line.empty()) {
            readExpectationLine(line, number, &expectation);
        }
    }
    return expectation;
}

// A floating default matches when the expected text parses to the same value.
template <typename T>
bool sameNumber(T actual, const std::string& expected)
{
    char* end = nullptr;
    // Narrowing to T before comparing matters for float: "0.1" read as a double differs from 0.1f,
    // but equals it after the cast.
    const T value = static_cast<T>(std::strtod(expected.c_str(), &end));
    return !expected.empty() && *end == '\0' && value == actual;
}

// Empty when the field's declared default, read through reflection from a
// freshly built message, is the expected text; otherwise what it reads.
std::string checkDefault(const FieldDescriptor* field, const std::string& expected)
{
    // No field of the new message is set, so each getter below returns the field's default. The
    // caller of New() owns the message, hence the unique_ptr.
    std::unique_ptr<Message> message(
        MessageFactory::generated_factory()->GetPrototype(field->containing_type())->New());
    const auto& m = *message;
    const auto* reflection = message->GetReflection();
    std::string actual;
    // The C++ type groups several schema types: sint32 and sfixed32 read as INT32, and bytes reads
    // as STRING.
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_ENUM:
        actual = reflection->GetEnum(m, field)->name();
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        actual = reflection->GetBool(m, field) ? "true" : "false";
        break;
    case FieldDescriptor::CPPTYPE_STRING:
        // The quotes are part of the compared text. They also keep an empty string default, read
        // as two quote characters, apart from the empty result that means a match.
        actual = "\"" + reflection->GetString(m, field) + "\"";
        break;
    case FieldDescriptor::CPPTYPE_INT32:
        actual = std::to_string(reflection->GetInt32(m, field));
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        actual = std::to_string(reflection->GetInt64(m, field));
        break;
    case FieldDescriptor::CPPTYPE_UINT32:
        actual = std::to_string(reflection->GetUInt32(m, field));
        break;
    case FieldDescriptor::CPPTYPE_UINT64:
        actual = std::to_string(reflection->GetUInt64(m, field));
        break;
    case FieldDescriptor::CPPTYPE_FLOAT: {
        const float value = reflection->GetFloat(m, field);
        // Floating values are compared as numbers because to_string prints six decimals: 0.5
        // becomes "0.500000" and would not equal "0.5". The text is only used to report a
        // mismatch.
        return sameNumber(value, expected) ? "" : std::to_string(value);
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
        const double value = reflection->GetDouble(m, field);
        return sameNumber(value, expected) ? "" : std::to_string(value);
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        // This text is not empty, so listing a message field counts as a mismatch whatever value
        // is expected.
        return "(a message field has no default)";
    }
    return actual == expected ? "" : actual;
}

// Adds the full names of fields whose schema spells out a default; the implicit zero or empty
// default does not count. Nested types are walked recursively, and the set keeps the names sorted
// for the failure message.
void collectDeclaredDefaults(const google::protobuf::Descriptor* type, std::set<std::string>* out)
{
    for (int i = 0; i < type->field_count(); ++i) {
        if (type->field(i)->has_default_value()) {
            out->insert(type->field(i)->full_name());
        }
    }
    for (int i = 0; i < type->nested_type_count(); ++i) {
        collectDeclaredDefaults(type->nested_type(i), out);
    }
}

std::set<std::string> declaredDefaults(const FileDescriptor* file)
{
    std::set<std::string> names;
    for (int i = 0; i < file->message_type_count(); ++i) {
        collectDeclaredDefaults(file->message_type(i), &names);
    }
    return names;
}

// Joins the entries with commas for a failure message, so "a" and "b" give "a, b".
std::string describe(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "(none)" : text;
}

// SchemaFileTest takes its parameters from the expectation files alone, so a schema without one
// would go unchecked there. The first difference catches that case, the second an expectation left
// behind after its schema was removed or renamed.
TEST(SchemaRegistrationTest, EverySchemaFileHasAnExpectationFileAndViceVersa)
{
    const auto schemas = fileStems(vela::test::schemaSourceDir(), ".proto");
    const auto expectations = fileStems(expectationDir(), ".txt");
    std::vector<std::string> withoutExpectation;
    std::vector<std::string> withoutSchema;
    // set_difference needs both ranges sorted, which fileStems ensures.
    std::set_difference(schemas.begin(), schemas.end(), expectations.begin(), expectations.end(),
                        std::back_inserter(withoutExpectation));
    std::set_difference(expectations.begin(), expectations.end(), schemas.begin(), schemas.end(),
                        std::back_inserter(withoutSchema));
    EXPECT_TRUE(withoutExpectation.empty())
        << "schema files without expected/<name>.txt: " << describe(withoutExpectation);
    EXPECT_TRUE(withoutSchema.empty()) << "expectation files naming no Classes/service/net/pb/<name>.proto: "
                                       << describe(withoutSchema);
}

// The parameter is the stem of an expectation file: "fashion" stands for pb/fashion.proto and
// expected/fashion.txt.
class SchemaFileTest : public testing::TestWithParam<std::string> {};

TEST_P(SchemaFileTest, MatchesItsExpectationFile)
{
    const std::string fileName = "pb/" + GetParam() + ".proto";
    const std::string expectationPath = expectationDir() + "/" + GetParam() + ".txt";
    SCOPED_TRACE(fileName + " against " + expectationPath);
    const Expectation expected = readExpectation(expectationPath);
    // A reading error does not stop the test, so the lines that were understood are still
    // compared.
    EXPECT_TRUE(expected.errors.empty()) << describe(expected.errors);

    const auto* pool = DescriptorPool::generated_pool();
    const FileDescriptor* file = pool->FindFileByName(fileName);
    // Everything below dereferences file, so a missing schema has to end the test here.
    ASSERT_NE(file, nullptr) << fileName
                             << " is not in the generated pool (not built into this binary, or it failed to register)";
    for (int i = 0; i < file->dependency_count(); ++i) {
        // Compares addresses, not names: the import must be the very descriptor the pool returns
        // for that name.
        EXPECT_EQ(pool->FindFileByName(file->dependency(i)->name()), file->dependency(i))
            << fileName << " imports " << file->dependency(i)->name() << ", not found in the pool";
    }

    FileDescriptorProto proto;
    file->CopyTo(&proto);
    const std::map<std::string, long long> actual = {
        {"descriptor_size", static_cast<long long>(proto.ByteSizeLong())},
        {"messages", file->message_type_count()},
        {"enums", file->enum_type_count()},
    };
    for (const auto& [key, value] : expected.counts) {
        EXPECT_EQ(actual.at(key), value) << fileName << ": " << key;
    }

    for (const auto& [name, text] : expected.defaults) {
        const FieldDescriptor* field = pool->FindFieldByName(name);
        // FindFieldByName searches the whole pool, so a field of another schema would be found
        // too. Comparing the file ties each listed default to this schema.
        if (field == nullptr || field->file() != file) {
            ADD_FAILURE() << fileName << " has no field " << name;
            continue;
        }
        // Without this check a plain int32 field listed with 0 would pass, since reflection reads
        // 0 for it anyway.
        EXPECT_TRUE(field->has_default_value()) << name << " declares no default";
        EXPECT_EQ(checkDefault(field, text), "") << name << " should default to " << text;
    }
    // The loop above covers listed defaults only. This one goes the other way, so a default added
    // to the schema fails until the expectation file lists it.
    std::vector<std::string> unlisted;
    for (const auto& name : declaredDefaults(file)) {
        if (expected.defaults.count(name) == 0) {
            unlisted.push_back(name);
        }
    }
    EXPECT_TRUE(unlisted.empty()) << fileName
                                  << " declares defaults its expectation file does not list: " << describe(unlisted);
}

// GoogleTest allows only letters, digits and underscores in these names, so "a-b" becomes "a_b".
// Stems that differ only in replaced characters would collide, and names must be unique within the
// suite.
std::string testNameOf(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name) {
        // isalnum is undefined for negative values other than EOF, which a plain char may hold,
        // hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// The folder is listed at run time, so a new expectation file adds a test without a change here.
INSTANTIATE_TEST_SUITE_P(Expected, SchemaFileTest, testing::ValuesIn(fileStems(expectationDir(), ".txt")), testNameOf);

// The two ranges hold 136 and 152 numbers, together the 288 values expected below.
TEST(MessageIdEnumTest, RunsFrom1To136And20001To20152WithoutGaps)
{
    const auto* type = pb::MessageId_descriptor();
    EXPECT_EQ(type->value_count(), 288);
    EXPECT_EQ(pb::MessageId_MIN, 1);
    EXPECT_EQ(pb::MessageId_MAX, 20152);
    int valid = 0;
    // The scan reaches beyond both ranges, so the neighbours 0, 137, 20000 and 20153 are shown to
    // be invalid as well.
    for (int number = 0; number <= 20200; ++number) {
        const bool expected = (number >= 1 && number <= 136) || (number >= 20001 && number <= 20152);
        EXPECT_EQ(pb::MessageId_IsValid(number), expected) << number;
        valid += pb::MessageId_IsValid(number) ? 1 : 0;
    }
    // 288 distinct valid numbers for 288 declared values also means that no two names share a
    // number.
    EXPECT_EQ(valid, 288);
    EXPECT_FALSE(pb::MessageId_IsValid(50001));  // the battle debug ids are not values
    for (int i = 1; i < type->value_count(); ++i) {
        EXPECT_LT(type->value(i - 1)->number(), type->value(i)->number()) << "declaration order at " << i;
    }
}

// The spellings are compared letter by letter, odd ones included. SWAP_FASHION_ATTR and
// SWP_FASHION_ATTR are separate values, 116 and 20090, so neither may be changed into the other.
TEST(MessageIdEnumTest, NamesAndNumbersConvertBothWaysWithTheirOwnSpellings)
{
    const std::pair<const char*, int> cases[] = {
        {"LOGIN", 1},
        {"ACCOMPLISH_TASK", 136},
        {"START_BATTLE", 20001},
        {"CHAT_FORBID_CHAT", 20152},
        {"LOCK_GENRAL_JOB", 91},
        {"BATTLE_PLAYPER_LEAVE", 20008},
        {"SWAP_FASHION_ATTR", 116},
        {"SWP_FASHION_ATTR", 20090},
        {"AVATAR_INFO", 115},
        {"GET_EQUIP_LIST", 20111},
        {"BATTLE_ACTION", 20005},
    };
    for (const auto& [name, number] : cases) {
        // Starts at 0, which no case uses, so a failed parse cannot pass the number check by
        // chance.
        pb::MessageId parsed{};
        EXPECT_TRUE(pb::MessageId_Parse(name, &parsed)) << name;
        EXPECT_EQ(parsed, number) << name;
        EXPECT_EQ(pb::MessageId_Name(static_cast<pb::MessageId>(number)), name) << number;
    }
}

TEST(CommonEnumsTest, AttributeTypeAndCurrencyTypeAsDeclared)
{
    // The position in this table is the declaration index, so the loop checks order as well as
    // names and numbers.
    const std::pair<const char*, int> attributes[] = {
        {"ATTR_NONE", 0},       {"ATTACK", 1},     {"DEFENCE", 2},
        {"CONSCRIBE_SPEED", 3}, {"WALK_SPEED", 4}, {"CRIT_RATE", 5},
        {"ANTI_CRIT_RATE", 6},  {"EVADE", 7},      {"HIT", 8},
    };
    const auto* attributeType = pb::AttributeType_descriptor();
    // The loop indexes nine values, so a different count has to stop the test first.
    ASSERT_EQ(attributeType->value_count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(attributeType->value(i)->name(), attributes[i].first);
        EXPECT_EQ(attributeType->value(i)->number(), attributes[i].second);
    }
    EXPECT_FALSE(pb::AttributeType_IsValid(-1));
    EXPECT_FALSE(pb::AttributeType_IsValid(9));

    const auto* currencyType = pb::CurrencyType_descriptor();
    ASSERT_EQ(currencyType->value_count(), 3);
    EXPECT_EQ(pb::GOLD, 1);
    EXPECT_EQ(pb::MONEY, 2);
    EXPECT_EQ(pb::VOUCHER, 4);
    // 0 and 5 lie outside the declared values, and 3 is the gap between MONEY and VOUCHER.
    for (int absent : {0, 3, 5}) {
        EXPECT_FALSE(pb::CurrencyType_IsValid(absent)) << absent;
    }
}

}  // namespace
