/*
 * Stops incomplete protocol messages in both directions. On the way out, problemsOf gathers
 * missing required fields and unlisted enum values into one text, and any text at all refuses the
 * message. On the way in, parsing and the check for required fields are separate steps, so
 * malformed bytes and missing fields give different log lines. Whenever the output pointer is not
 * null, a failure leaves the output empty.
 */
#include "service/net/PbCheck.h"

#include "platform/VLCommon.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <climits>
#include <vector>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageLite;

void appendName(std::string* names, const std::string& name)
{
    if (!names->empty()) {
        names->append(", ");
    }
    names->append(name);
}

// Appends the path of every present enum field whose value is not one of its
// type's values ("list[2].kind"), searching sub-messages too. Open (proto3)
// enums accept any value and are skipped.
void findInvalidEnums(const Message& message, const std::string& prefix, std::string* names)
{
    const auto* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // Lists only the fields that are set, and repeated ones only when they have elements, so an
    // unset enum is never reported.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        const bool isEnum = field->cpp_type() == FieldDescriptor::CPPTYPE_ENUM &&
                            field->file()->syntax() != FileDescriptor::SYNTAX_PROTO3;
        const bool isMessage = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (!isEnum && !isMessage) {
            continue;
        }
        const bool repeated = field->is_repeated();
        const int count = repeated ? reflection->FieldSize(message, field) : 1;
        for (int i = 0; i < count; ++i) {
            // For the third element of "list" the path is "list[2]"; the recursion gets "list[2]."
            // as its prefix, and a bad "kind" of 9 inside it is reported as "list[2].kind=9".
            const std::string path = prefix + field->name() + (repeated ? "[" + std::to_string(i) + "]" : "");
            if (isMessage) {
                findInvalidEnums(repeated ? reflection->GetRepeatedMessage(message, field, i)
                                          : reflection->GetMessage(message, field),
                                 path + ".", names);
                continue;
            }
            const int value = repeated ? reflection->GetRepeatedEnumValue(message, field, i)
                                       : reflection->GetEnumValue(message, field);
            if (field->enum_type()->FindValueByNumber(value) == nullptr) {
                appendName(names, path + "=" + std::to_string(value));
            }
        }
    }
}

// Empty when the message may go on the wire; otherwise what is wrong with it.
std::string problemsOf(const MessageLite& message)
{
    std::string problems;
    if (!message.IsInitialized()) {
        problems = "missing " + message.InitializationErrorString();
    }
    // Lite messages have no reflection to walk, so for them only the required fields are checked.
    if (const auto* full = dynamic_cast<const Message*>(&message)) {
        std::string invalid;
        findInvalidEnums(*full, "", &invalid);
        if (!invalid.empty()) {
            // Both kinds of problem can appear together, joined by a comma, so one log line shows
            // everything that has to be corrected.
            appendName(&problems, "enum values not in their type: " + invalid);
        }
    }
    return problems;
}

}  // namespace

bool serializeChecked(const MessageLite& message, std::string* out)
{
    VL_RETURN_FALSE_IF(out == nullptr, "no output for %s", message.GetTypeName().c_str());
    // Emptied before the checks, so a refused message cannot leave the caller's earlier bytes
    // behind to be sent.
    out->clear();
    const std::string problems = problemsOf(message);
    VL_RETURN_FALSE_IF(!problems.empty(), "refused to send %s: %s", message.GetTypeName().c_str(), problems.c_str());
    // The partial form is enough because completeness was checked above. It can still fail, for
    // instance on a message too large for the library's 2 GB limit.
    if (!message.SerializePartialToString(out)) {
        out->clear();
        vela::VLLog("serializeChecked: cannot serialize %s (%zu bytes)", message.GetTypeName().c_str(),
                    message.ByteSizeLong());
        return false;
    }
    return true;
}

bool parseChecked(const void* data, size_t size, MessageLite* message)
{
    VL_RETURN_FALSE_IF(message == nullptr, "no message to parse %zu bytes into", size);
    // The type's name is looked up on the paths that log only: a frame that
    // parses costs the parse alone.
    if (data == nullptr && size > 0) {
        message->Clear();
        vela::VLLog("parseChecked: no bytes for a %zu-byte %s", size, message->GetTypeName().c_str());
        return false;
    }
    // The parser takes its size as an int, so 2147483648 bytes would turn negative in the cast
    // below.
    if (size > static_cast<size_t>(INT_MAX)) {
        message->Clear();
        vela::VLLog("parseChecked: %s of %zu bytes is too large", message->GetTypeName().c_str(), size);
        return false;
    }
    // The parse clears the message first.
    if (!message->ParsePartialFromArray(data == nullptr ? "" : data, static_cast<int>(size))) {
        message->Clear();
        vela::VLLog("parseChecked: malformed %s (%zu bytes)", message->GetTypeName().c_str(), size);
        return false;
    }
    // An enum value that a proto2 type does not list is set aside as an unknown field by the
    // parser, so a required enum holding one counts as missing here.
    if (!message->IsInitialized()) {
        // Collected before the message is cleared, since afterwards every required field would be
        // listed as missing.
        const std::string missing = message->InitializationErrorString();
        message->Clear();
        vela::VLLog("parseChecked: bad %s (%zu bytes): missing %s", message->GetTypeName().c_str(), size,
                    missing.c_str());
        return false;
    }
    return true;
}

bool parseChecked(const std::string* body, MessageLite* message)
{
    // An empty body is still a valid message when its type has no required fields, so a null body
    // can succeed.
    return body == nullptr ? parseChecked(nullptr, 0, message) : parseChecked(body->data(), body->size(), message);
}
