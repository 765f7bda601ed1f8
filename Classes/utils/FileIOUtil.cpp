#include "utils/FileIOUtil.h"

#include "platform/VLFileUtils.h"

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
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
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
    File file(std::fopen(writablePath(fileName).c_str(), mode));
    if (!file) {
        return false;
    }
    if (length > 0) {
        std::fwrite(data, 1, length, file.get());
    }
    return true;
}

void FileIOUtil::encode(const char* password, char* buffer, unsigned int length)
{
    const size_t keyLength = std::strlen(password);
    if (keyLength == 0) {
        return;
    }
    for (unsigned int k = 0; k < length; ++k) {
        buffer[k] = static_cast<char>(buffer[k] ^ password[k % keyLength]);
    }
}

std::optional<std::string> FileIOUtil::readDataFile(const std::string& path)
{
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(
        vela::VLFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    if (!bytes) {
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(bytes.get()), size);
    if (m_bFileIsSecret) {
        encode(m_sPassword.c_str(), text.data(), static_cast<unsigned int>(text.size()));
    }
    return text;
}
