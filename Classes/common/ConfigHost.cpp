/*
 * Keeps a writable copy of the update configuration and changes single fields in it. A change
 * reads the whole file into a JSON document, sets one member and writes everything back through
 * writeWhole. The resources' copy serves as the first content and as the fallback when the
 * writable one cannot be read.
 */
#include "common/ConfigHost.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLJsonText.h"
#include "utils/FileIOUtil.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <fstream>

using vela::VLFileUtils;

namespace {

std::string readWhole(const std::string& path)
{
    return FileIOUtil::readWholeFile(path, "rb").str();
}

// Whether the file holds a JSON object, parsed into `document`.
bool readObject(const std::string& path, rapidjson::Document& document)
{
    const std::string bytes = readWhole(path);
    return vela::json::parse(document, bytes.data(), bytes.size(), path.c_str()) && document.IsObject();
}

// Writes through a temporary file and a rename, so a crash leaves the old file.
bool writeWhole(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is complete when it
        // takes the final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        VL_RETURN_FALSE_IF(!out, "cannot write %s", temporary.c_str());
        out << bytes;
        // Output is buffered, so a failed write may show only at the flush; returning here leaves
        // the old file in place.
        VL_RETURN_FALSE_IF(!out.flush(), "cannot write %s", temporary.c_str());
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string ConfigHost::updateConfigFilePath()
{
    return VLFileUtils::sharedFileUtils()->getWritablePath() + kUpdateConfigName;
}

void ConfigHost::copyUpdateConfigFileToDocumentDir()
{
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    const std::string target = updateConfigFilePath();
    // An existing copy is kept as it is, since it may hold fields changed by
    // updateConfigFileField.
    if (files->isFileExist(target)) {
        return;
    }
    const std::string source = files->fullPathForFilename(kUpdateConfigName);
    // The lookup can resolve to the writable path itself, which would mean copying the file onto
    // itself.
    if (source == target || !files->isFileExist(source)) {
        vela::VLLog("ConfigHost: no %s in the resources to copy", kUpdateConfigName);
        return;
    }
    if (!writeWhole(target, readWhole(source))) {
        vela::VLLog("ConfigHost: cannot copy %s to %s", kUpdateConfigName, target.c_str());
    }
}

bool ConfigHost::updateConfigFileField(const std::string& field, const std::string& value)
{
    const std::string path = updateConfigFilePath();
    rapidjson::Document document;
    if (!readObject(path, document)) {
        // Start again from the resources' copy: a file of the one field would
        // lose the channel and the update address for good.
        const std::string shipped = VLFileUtils::sharedFileUtils()->fullPathForFilename(kUpdateConfigName);
        VL_RETURN_FALSE_IF(shipped == path || !readObject(shipped, document),
                           "ConfigHost: %s unreadable and no copy in the resources; %s not written", path.c_str(),
                           field.c_str());
        vela::VLLog("ConfigHost: %s unreadable, rebuilt from the resources' copy", path.c_str());
    }
    auto& allocator = document.GetAllocator();
    // Copied into the document's allocator, so the document does not depend on the caller's
    // string.
    rapidjson::Value text(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator);
    // AddMember does not look for an equal name, so without this search a second update of a field
    // would write it twice. A found member becomes a string whatever its type was.
    const auto found = document.FindMember(field.c_str());
    if (found != document.MemberEnd()) {
        found->value = text;
    } else {
        document.AddMember(rapidjson::Value(field.c_str(), allocator), text, allocator);
    }
    rapidjson::StringBuffer out;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(out);
    document.Accept(writer);
    return writeWhole(path, std::string(out.GetString(), out.GetSize()));
}
