#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vela::test {

// Every singular field of `record` is present and holds its type's zero (0,
// false or ""), and every list is empty: what a table row without columns
// must give in a table that sets every field.
// With `textsUnset`, every text field is absent instead (reading ""), as a
// large table leaves an empty text.
inline testing::AssertionResult everyFieldSetToZero(const google::protobuf::Message& record, bool textsUnset = false)
{
    const auto* descriptor = record.GetDescriptor();
    const auto* reflection = record.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        if (field->is_repeated()) {
            continue;
        }
        const bool text = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING;
        if (reflection->HasField(record, field) == (text && textsUnset)) {
            return testing::AssertionFailure() << field->name() << (text && textsUnset ? " is set" : " is not set");
        }
    }
    std::unique_ptr<google::protobuf::Message> empty(record.New());
    google::protobuf::util::MessageDifferencer differencer;
    differencer.set_message_field_comparison(google::protobuf::util::MessageDifferencer::EQUIVALENT);
    std::string difference;
    differencer.ReportDifferencesToString(&difference);
    if (!differencer.Compare(*empty, record)) {
        return testing::AssertionFailure() << difference;
    }
    return testing::AssertionSuccess();
}

}  // namespace vela::test
