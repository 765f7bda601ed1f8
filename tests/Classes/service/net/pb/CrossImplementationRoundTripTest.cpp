// Every message type of every schema file, filled by reflection, travels
// between our C++ classes and a second implementation (the pure-Python
// protobuf runtime over the generated pb/*_pb2.py, tools/pb_roundtrip.py)
// and must come back byte for byte. All messages go to one Python process
// per direction.
#include "SchemaFiles.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "WireBytes.h"

#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using vela::test::fromHex;
using vela::test::toHex;

// fill indexes this table modulo a literal 3, and kVariants relies on the same count, so a new
// entry means changing all three.
constexpr int kRepeatCounts[] = {0, 1, 3};
constexpr int kVariants = 3;          // full0..full2: each repeated field gets 0, 1, 3 items in turn
constexpr int kMaxOptionalDepth = 4;  // deeper, only required sub-messages are filled
constexpr int kMaxDepth = 32;         // a chain of required sub-messages this long is a loop

// Values that stress the encoding: negative varints (ten bytes), extremes,
// zero in a present field, multi-byte UTF-8, lengths past one varint byte.
constexpr int32_t kInt32s[] = {1, -1,  300, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                               0, 127, 128};
// 2^40 does not fit in 32 bits, so a value cut down to an int anywhere on the way is noticed.
constexpr int64_t kInt64s[] = {
    5, -5, int64_t{1} << 40, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), 0};
// 16384 is 2^14, the smallest number whose varint takes three bytes.
constexpr uint32_t kUInt32s[] = {7, 0, std::numeric_limits<uint32_t>::max(), 16384};
constexpr uint64_t kUInt64s[] = {9, 0, std::numeric_limits<uint64_t>::max()};
constexpr float kFloats[] = {0.5f, -1.5f, 3.25f, 1048576.0f, 0.0f};
constexpr double kDoubles[] = {0.25, -2.5, 1e100, 0.0};
constexpr bool kBools[] = {true, false};
const std::string kStrings[] = {"a", "", "\xe5\x90\x8d\xe5\xad\x97\xc3\xa9", std::string(200, 'x')};
// The explicit length keeps the leading zero byte, which would otherwise end the literal. 130
// bytes need a two-byte length, 82 01.
const std::string kBytes[] = {std::string("\x00\xff", 2), "", std::string(130, 'b')};

// Fills a message through reflection, deterministically for a variant.
class ReflectionFiller {
public:
    // The counter starts at the variant, so each fill enters the value tables at another place:
    // the first int32 is 1 in variant 0 and -1 in variant 1.
    ReflectionFiller(int variant, bool requiredOnly) : _variant(variant), _requiredOnly(requiredOnly), _counter(variant)
    {}

    // False when required sub-messages nest without end.
    bool fill(Message* message, int depth = 0)
    {
        // Non-required children stop at kMaxOptionalDepth, so only a chain of required ones can
        // get this deep. On false the message is left partly filled and must not be used as a
        // sample.
        if (depth > kMaxDepth) {
            return false;
        }
        const Descriptor* type = message->GetDescriptor();
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            if (_requiredOnly && !field->is_required()) {
                continue;
            }
            const bool isMessage = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
            // Schemas may refer to themselves through optional or repeated fields, and this ends
            // such recursion. Required children are still filled, since without them the message
            // would be incomplete.
            if (isMessage && depth >= kMaxOptionalDepth && !field->is_required()) {
                continue;
            }
            // i is the field's index in its type, not its number. In variant 1 the repeated field
            // at index 4 gets kRepeatCounts[(1 + 4) % 3], which is 3 items.
            const int count = field->is_repeated() ? kRepeatCounts[(_variant + i) % 3] : 1;
            for (int item = 0; item < count; ++item) {
                if (!isMessage) {
                    putScalar(message, field);
                } else if (!fill(childOf(message, field), depth + 1)) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    template <typename T, size_t N>
    const T& pick(const T (&table)[N])
    {
        // One counter serves tables of different lengths, and the modulo wraps it: at 9 the eight
        // int32 values give index 1, which is -1.
        return table[_counter++ % N];
    }

    static Message* childOf(Message* message, const FieldDescriptor* field)
    {
        // The parent owns the returned child. AddMessage appends a new item at each call, which
        // fill needs to reach its count.
        const auto* reflection = message->GetReflection();
        return field->is_repeated() ? reflection->AddMessage(message, field)
                                    : reflection->MutableMessage(message, field);
    }

    void putScalar(Message* message, const FieldDescriptor* field)
    {
        const auto* r = message->GetReflection();
        // The Set functions are for singular fields and the Add functions for repeated ones;
        // reflection treats a mix-up as a fatal error.
        const bool add = field->is_repeated();
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
            const int32_t v = pick(kInt32s);
            add ? r->AddInt32(message, field, v) : r->SetInt32(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_INT64: {
            const int64_t v = pick(kInt64s);
            add ? r->AddInt64(message, field, v) : r->SetInt64(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
            const uint32_t v = pick(kUInt32s);
            add ? r->AddUInt32(message, field, v) : r->SetUInt32(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
            const uint64_t v = pick(kUInt64s);
            add ? r->AddUInt64(message, field, v) : r->SetUInt64(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_FLOAT: {
            const float v = pick(kFloats);
            add ? r->AddFloat(message, field, v) : r->SetFloat(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
            const double v = pick(kDoubles);
            add ? r->AddDouble(message, field, v) : r->SetDouble(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_BOOL: {
            const bool v = pick(kBools);
            add ? r->AddBool(message, field, v) : r->SetBool(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
            const auto* type = field->enum_type();
            // The choice goes by declaration index, so gaps in the numbering do no harm and the
            // value is always a declared one. An undeclared number would come back from a parse as
            // an unknown field.
            const auto* v = type->value(_counter++ % type->value_count());
            add ? r->AddEnum(message, field, v) : r->SetEnum(message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
            // String and bytes fields share this C++ type but not their tables: 00 ff is not valid
            // UTF-8, which a string field must hold for Python to accept it.
            const std::string& v = field->type() == FieldDescriptor::TYPE_BYTES ? pick(kBytes) : pick(kStrings);
            add ? r->AddString(message, field, v) : r->SetString(message, field, v);
            break;
        }
        // fill passes message fields to childOf and never here; the case only completes the
        // switch.
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
        }
    }

    int _variant;
    bool _requiredOnly;
    // Nested fills run on the same object, so the counter goes on through sub-messages and sibling
    // items get different values.
    size_t _counter;
};

// Clears one present required field, in a sub-message first when
// nestedFirst; false when the message holds none.
bool clearOneRequired(Message* message, bool nestedFirst)
{
    const Descriptor* type = message->GetDescriptor();
    const auto* reflection = message->GetReflection();
    const auto clearDirect = [&] {
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            // Fields already absent are skipped, so true means that the body really lost
            // something.
            if (field->is_required() && reflection->HasField(*message, field)) {
                reflection->ClearField(message, field);
                return true;
            }
        }
        return false;
    };
    const auto clearNested = [&] {
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
                continue;
            }
            Message* child = nullptr;
            // Looks only into children that exist. MutableMessage would create an absent one and
            // so add a field to the body that is meant to lose one. For a repeated field the first
            // item is enough.
            if (field->is_repeated() && reflection->FieldSize(*message, field) > 0) {
                child = reflection->MutableRepeatedMessage(message, field, 0);
            } else if (!field->is_repeated() && reflection->HasField(*message, field)) {
                child = reflection->MutableMessage(message, field);
            }
            // The flag goes down with the call, so with nestedFirst the search reaches the deepest
            // level it can before it clears anything.
            if (child != nullptr && clearOneRequired(child, nestedFirst)) {
                return true;
            }
        }
        return false;
    };
    // The short circuit keeps the loss to a single field: the second search runs only when the
    // first cleared nothing.
    return nestedFirst ? (clearNested() || clearDirect()) : (clearDirect() || clearNested());
}

std::unique_ptr<Message> newMessage(const Descriptor* type)
{
    // The factory keeps the prototype; New() makes a separate message that the caller owns.
    return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(type)->New());
}

// The schema files of the source tree that this binary registered; one
// that is missing is reported by the registration test.
std::vector<const google::protobuf::FileDescriptor*> registeredSchemaFiles()
{
    std::vector<const google::protobuf::FileDescriptor*> files;
    for (const auto& name : vela::test::schemaFileNames()) {
        if (const auto* file = DescriptorPool::generated_pool()->FindFileByName(name)) {
            files.push_back(file);
        }
    }
    return files;
}

// The order is that of the schema files and then of the types in each; samples, and thus the lines
// sent to Python, follow it.
std::vector<const Descriptor*> allMessageTypes()
{
    std::vector<const Descriptor*> types;
    for (const auto* file : registeredSchemaFiles()) {
        for (const auto* type : vela::test::messageTypesOf(file)) {
            types.push_back(type);
        }
    }
    return types;
}

std::string variantTag(int variant)
{
    return "full" + std::to_string(variant);
}

// One body of one message type, and whether it is a complete message.
struct Sample {
    // Points into the generated pool, which lives as long as the process, so copying samples is
    // cheap and needs no cleanup.
    const Descriptor* type;
    // Must hold no blanks, because the line format separates its fields by them.
    std::string tag;
    std::string bytes;
    bool complete;
};

// Full and sparse fills of every type, plus bodies lacking a required field
// (at the top and inside a sub-message) wherever the type has one.
std::vector<Sample> cppSamples(const std::vector<const Descriptor*>& types)
{
    std::vector<Sample> samples;
    for (const Descriptor* type : types) {
        // The bound is inclusive: 0, 1 and 2 are the full fills and 3 is the sparse one, which
        // gives four complete bodies for each type that can be filled.
        for (int variant = 0; variant <= kVariants; ++variant) {
            const bool sparse = variant == kVariants;
            auto message = newMessage(type);
            if (!ReflectionFiller(sparse ? 0 : variant, sparse).fill(message.get())) {
                ADD_FAILURE() << type->full_name() << ": required sub-messages nest without end";
                break;
            }
            samples.push_back({type, sparse ? "sparse" : variantTag(variant), message->SerializeAsString(), true});
        }
        // Without a required field in any sub-message, the nested search falls back to the top
        // level and yields the same bytes as the first pass. Comparing with them keeps that body
        // from being sent twice.
        std::string lastMissing;
        for (bool nestedFirst : {false, true}) {
            auto message = newMessage(type);
            ReflectionFiller(0, false).fill(message.get());
            if (clearOneRequired(message.get(), nestedFirst)) {
                // The partial call is the one meant for incomplete messages; the plain one checks
                // for required fields in debug builds.
                std::string bytes = message->SerializePartialAsString();
                if (bytes != lastMissing) {
                    samples.push_back({type, nestedFirst ? "missing_nested" : "missing", bytes, false});
                    lastMissing = bytes;
                }
            }
        }
    }
    return samples;
}

std::string shellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs tools/pb_roundtrip.py with the arguments and every registered schema file;
// empty on success, otherwise what went wrong.
std::string runRoundTripScript(const vela::test::TempDir& dir, const std::vector<std::string>& args)
{
    // The variable forces the pure-Python runtime. Left to choose, protobuf may load a native
    // backend, and the test would no longer compare two independent implementations.
    std::string command = "PYTHONPATH=" + shellQuote(vela::test::binaryDir() + "/python") +
                          " PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION=python " + shellQuote(vela::test::python()) + " " +
                          shellQuote(vela::test::sourceDir() + "/tools/pb_roundtrip.py");
    for (const auto& arg : args) {
        command += " " + shellQuote(arg);
    }
    // The schema names come after the mode and its paths, so the script sees the same list of
    // files that the C++ side walks.
    for (const auto* file : registeredSchemaFiles()) {
        command += " " + shellQuote(file->name());
    }
    const std::string errors = dir.file("stderr.txt");
    command += " 2>" + shellQuote(errors);
    // On POSIX this is a wait status rather than the plain exit code, so a script that exits with
    // 1 is reported as 256.
    const int status = std::system(command.c_str());
    return status == 0 ? ""
                       : "pb_roundtrip.py failed (" + std::to_string(status) + "): " + vela::test::readFile(errors);
}

// One output line: "<name> <tag> <rest>".
struct Line {
    std::string name;
    std::string tag;
    // Everything after the tag, blanks included: a hex body, or a verdict such as "ok" with the
    // body after it.
    std::string rest;
};

std::vector<Line> readLines(const std::string& path)
{
    std::vector<Line> lines;
    std::istringstream in(vela::test::readFile(path));
    std::string text;
    while (std::getline(in, text)) {
        Line line;
        std::istringstream fields(text);
        fields >> line.name >> line.tag;
        // Skipping blanks first drops the separator. With nothing after the tag, rest stays empty,
        // which is how an empty body looks.
        std::getline(fields >> std::ws, line.rest);
        lines.push_back(line);
    }
    return lines;
}

TEST(CrossImplementationRoundTripTest, CppBodiesReadBackIdenticallyInPython)
{
    const auto samples = cppSamples(allMessageTypes());
    ASSERT_FALSE(samples.empty());
    vela::test::TempDir dir;
    std::string input;
    for (const auto& sample : samples) {
        // One line for each sample, in order; the answers are matched to the samples by position.
        input += sample.type->full_name() + " " + sample.tag + " " + toHex(sample.bytes) + "\n";
    }
    const std::string in = dir.write("cpp.txt", input);
    const std::string out = dir.file("python.txt");
    ASSERT_EQ(runRoundTripScript(dir, {"reserialize", in, out}), "");

    const auto lines = readLines(out);
    // Must be fatal, since the loop indexes lines with the positions of samples.
    ASSERT_EQ(lines.size(), samples.size());
    google::protobuf::LogSilencer quiet;  // bodies lacking fields are expected to fail here
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        const std::string what = sample.type->full_name() + " " + sample.tag;
        // Stops at the first line that belongs to another sample; after a shift every later
        // comparison would be meaningless.
        ASSERT_EQ(lines[i].name + " " + lines[i].tag, what);
        if (sample.complete) {
            EXPECT_EQ(lines[i].rest, "ok " + toHex(sample.bytes)) << what;
        } else {
            // rfind with position 0 can match only at the start, so this asks whether the line
            // begins with the text. C++ must refuse the same body, so both sides agree on what is
            // required.
            EXPECT_EQ(lines[i].rest.rfind("fail missing", 0), 0u) << what << ": Python read " << lines[i].rest;
            EXPECT_FALSE(newMessage(sample.type)->ParseFromString(sample.bytes)) << what << " parses in C++";
        }
    }
}

TEST(CrossImplementationRoundTripTest, PythonBodiesReadBackIdenticallyInCpp)
{
    const auto types = allMessageTypes();
    vela::test::TempDir dir;
    const std::string out = dir.file("python.txt");
    // In this mode Python makes up the bodies itself, so its encoder is checked against the C++
    // parser.
    ASSERT_EQ(runRoundTripScript(dir, {"fill", out}), "");

    std::map<std::string, int> bodiesPerType;
    for (const auto& line : readLines(out)) {
        const std::string what = line.name + " " + line.tag;
        const Descriptor* type = DescriptorPool::generated_pool()->FindMessageTypeByName(line.name);
        ASSERT_NE(type, nullptr) << what << ": Python names a type that C++ lacks";
        ++bodiesPerType[line.name];
        const std::string bytes = fromHex(line.rest);
        auto message = newMessage(type);
        EXPECT_TRUE(message->ParseFromString(bytes)) << what;
        // Compares hex text, so Python has to print its bytes in the same form as toHex.
        EXPECT_EQ(toHex(message->SerializeAsString()), line.rest) << what;
    }
    for (const Descriptor* type : types) {
        // operator[] adds a zero entry for a type Python never named, so the failure shows 0
        // bodies. The expected number is three full fills and a sparse one.
        EXPECT_EQ(bodiesPerType[type->full_name()], kVariants + 1) << type->full_name() << " from Python";
    }
    // By now the map holds every C++ type, so a larger size means that Python named others besides
    // them.
    EXPECT_EQ(bodiesPerType.size(), types.size());
}

// Fields numbered past the type's own, one of each wire type.
std::string unknownFieldsFor(const Descriptor* type)
{
    int number = 1;
    for (int i = 0; i < type->field_count(); ++i) {
        // One past the highest number in use, whatever the declaration order. If that is 7, three
        // fields go out as number 8 and the last as 9; a type without fields starts at 1.
        number = std::max(number, type->field(i)->number() + 1);
    }
    google::protobuf::UnknownFieldSet fields;
    fields.AddVarint(number, 150);
    fields.AddFixed64(number, 0x0102030405060708ULL);
    // The set keeps entries that share a number apart and in the order added, so their wire types
    // do not clash.
    fields.AddLengthDelimited(number, "kept");
    fields.AddFixed32(number + 1, 0xdeadbeef);
    std::string bytes;
    fields.SerializeToString(&bytes);
    return bytes;
}

TEST(CrossImplementationRoundTripTest, UnknownFieldsSurviveACppParseAndReserialize)
{
    for (const Descriptor* type : allMessageTypes()) {
        auto filled = newMessage(type);
        ReflectionFiller(1, false).fill(filled.get());
        // The unknown fields must come last: the library writes them after the known ones, and in
        // any other place the output would differ from the input.
        const std::string body = filled->SerializeAsString() + unknownFieldsFor(type);
        auto parsed = newMessage(type);
        ASSERT_TRUE(parsed->ParseFromString(body)) << type->full_name();
        // Four matches the four fields added, so it also shows that no known field was misread as
        // unknown.
        EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 4) << type->full_name();
        EXPECT_EQ(toHex(parsed->SerializeAsString()), toHex(body)) << type->full_name();
    }
}

}  // namespace
