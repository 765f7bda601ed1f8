#include "utils/FileIOUtil.h"

#include "utils/DataFileMisses.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

std::string FileIOUtil::m_sPassword = GAME_DATA_SCRAMBLE_PASSWORD;
bool FileIOUtil::m_bFileIsSecret = false;

namespace {

std::string writablePath(const std::string& fileName)
{
    return vela::VLFileUtils::sharedFileUtils()->getWritablePath() + fileName;
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool FileIOUtil::shippedFilesScrambled()
{
    return GAME_DATA_FILES_SCRAMBLED;
}

bool FileIOUtil::saveFile(const char* text, std::string fileName)
{
    File file(std::fopen(writablePath(fileName).c_str(), "w"));
    if (!file) {
        return false;
    }
    std::fputs(text ? text : "", file.get());
    return true;
}

std::string FileIOUtil::getFileByName(std::string fileName)
{
    File file(std::fopen(writablePath(fileName).c_str(), "r"));
    struct stat info {};
    // A folder opens too, and its "size" is no length to read.
    if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) ||
        std::fseek(file.get(), 0, SEEK_END) != 0) {
        return "";
    }
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return "";
    }
    std::string text(static_cast<size_t>(size), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    return text.substr(0, std::strlen(text.c_str()));
}

bool FileIOUtil::saveFileData(const char* fileName, const char* mode, const char* data, unsigned int length)
{
    VL_RETURN_FALSE_IF(data == nullptr && length > 0, "no data for %u bytes of %s", length, fileName);
    File file(std::fopen(writablePath(fileName).c_str(), mode));
    if (!file) {
        return false;
    }
    if (length > 0) {
        std::fwrite(data, 1, length, file.get());
    }
    return true;
}

void FileIOUtil::encode(const char* password, char* buffer, unsigned int length, unsigned long offset)
{
    const size_t keyLength = std::strlen(password);
    if (keyLength == 0) {
        return;
    }
    // Block by block over the key repeated to some hundred bytes, so the
    // inner loop has no division and runs long enough to vectorise well;
    // one more repeat lets a block start anywhere in the key.
    constexpr size_t kStretch = 512;
    std::string key;
    key.reserve(kStretch + 2 * keyLength);  // one block for a call, which a file read in pieces makes often
    do {
        key.append(password, keyLength);
    } while (key.size() + keyLength <= kStretch);
    const size_t block = key.size();
    key.append(password, keyLength);
    // The key's bytes through a pointer of their own: a write through the
    // char buffer could alias the string's members, which would reload them
    // for every byte and keep the loop from vectorising.
    const char* const stretched = key.data() + offset % keyLength;
    for (size_t start = 0; start < length; start += block) {
        char* const out = buffer + start;
        const size_t count = std::min<size_t>(block, length - start);
        for (size_t i = 0; i < count; ++i) {
            out[i] = static_cast<char>(out[i] ^ stretched[i]);
        }
    }
}

DataFileBytes FileIOUtil::readWholeFile(const std::string& path, const char* mode)
{
    DataFileBytes bytes;
    bytes.data.reset(vela::VLFileUtils::sharedFileUtils()->getFileData(path.c_str(), mode, &bytes.size));
    if (!bytes.data) {
        DataFileMisses::note(path);
    }
    return bytes;
}

DataFileBytes FileIOUtil::readDataFile(const std::string& path)
{
    DataFileBytes bytes = readWholeFile(path, "rb");
    if (bytes.data && m_bFileIsSecret) {
        encode(m_sPassword.c_str(), reinterpret_cast<char*>(bytes.data.get()), static_cast<unsigned int>(bytes.size));
    }
    return bytes;
}

unsigned long FileIOUtil::readDataFileInto(const std::string& path,
                                           const std::function<char*(unsigned long length)>& room)
{
    char* buffer = nullptr;
    const unsigned long size =
        vela::VLFileUtils::sharedFileUtils()->readFileInto(path.c_str(), [&](unsigned long length) {
            buffer = room(length);
            return reinterpret_cast<unsigned char*>(buffer);
        });
    if (!buffer) {
        DataFileMisses::note(path);
    }
    if (size > 0 && m_bFileIsSecret) {
        encode(m_sPassword.c_str(), buffer, static_cast<unsigned int>(size));
    }
    return size;
}
