#pragma once

// The schema files of the source tree and the message types they declare,
// found at run time so that every file added to Classes/service/net/pb is
// covered by the schema tests without touching them.

#include "TestPaths.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vela::test {

// Stems of the files with the given extension directly in a folder
// ("fashion" for ".../fashion.proto"), sorted.
inline std::vector<std::string> fileStems(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> stems;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            stems.push_back(entry.path().stem().string());
        }
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

inline std::string schemaSourceDir()
{
    return sourceDir() + "/Classes/service/net/pb";
}
inline std::string expectationDir()
{
    return sourceDir() + "/tests/Classes/service/net/pb/expected";
}

// "pb/<stem>.proto" for every schema file of the source tree.
inline std::vector<std::string> schemaFileNames()
{
    std::vector<std::string> names;
    for (const auto& stem : fileStems(schemaSourceDir(), ".proto")) {
        names.push_back("pb/" + stem + ".proto");
    }
    return names;
}

inline void collectMessageTypes(const google::protobuf::Descriptor* type,
                                std::vector<const google::protobuf::Descriptor*>* out)
{
    if (type->options().map_entry()) {
        return;  // written as part of its map field, never on its own
    }
    out->push_back(type);
    for (int i = 0; i < type->nested_type_count(); ++i) {
        collectMessageTypes(type->nested_type(i), out);
    }
}

// Every message type of a file, nested ones included, in declaration order.
inline std::vector<const google::protobuf::Descriptor*> messageTypesOf(const google::protobuf::FileDescriptor* file)
{
    std::vector<const google::protobuf::Descriptor*> types;
    for (int i = 0; i < file->message_type_count(); ++i) {
        collectMessageTypes(file->message_type(i), &types);
    }
    return types;
}

}  // namespace vela::test
