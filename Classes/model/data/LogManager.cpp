/*
 * Formats printf-style messages for the console and, for writeLogFile, also keeps them in a list
 * that is written out whole after each new line. Both writers go through print, and writeLogFile
 * hands the finished text on to appendLine. The list is filled from the file once, when the
 * instance is made; from then on the list is the working copy and the file only its image.
 * Interval timing shares the instance: a start stores a time under its key, and the matching end
 * logs the difference and frees the key.
 */
#include "model/data/LogManager.h"

#include "model/data/TimeData.h"
#include "platform/VLAtomicFile.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLTime.h"
#include "utils/FileIOUtil.h"
#include "utils/StringUtils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

LogManager* s_logManager = nullptr;

constexpr unsigned int kFileMode = 0644;

}  // namespace

LogManager* LogManager::instance()
{
    if (s_logManager == nullptr) {
        s_logManager = new LogManager();
    }
    return s_logManager;
}

void LogManager::destroyInstance()
{
    delete s_logManager;
    // Without the reset, instance() would go on returning the deleted object instead of making a
    // new one.
    s_logManager = nullptr;
}

LogManager::LogManager()
{
    std::vector<std::string> lines;
    StringUtils::StringSplit(FileIOUtil::getFileByName(kFileName), '\n', lines);
    m_fileLines.assign(lines.begin(), lines.end());
}

std::string LogManager::print(const char* format, va_list arguments)
{
    char buffer[kMaxMessage + 1];
    // The buffer's extra byte holds the terminator. A negative result means the formatting failed
    // and the buffer's content cannot be relied on, hence the empty message.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    const std::string message = length < 0 ? std::string() : std::string(buffer);
    std::printf("Vela: %s\n", message.c_str());
    std::fflush(stdout);
    return message;
}

void LogManager::writeLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    print(format, arguments);
    va_end(arguments);
}

void LogManager::writeLogFile(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string message = print(format, arguments);
    va_end(arguments);
    appendLine(message);
}

void LogManager::appendLine(const std::string& message)
{
    m_fileLines.push_back(message + kTimeSeparator + TimeData::getInstance()->getNowTimeString());
    // The test follows the push, so the line that makes 12800 leaves 12799.
    if (m_fileLines.size() >= kFileLineLimit) {
        m_fileLines.pop_front();
    }
    std::string text;
    for (const std::string& line : m_fileLines) {
        text += line;
        text += '\n';
    }
    const std::string path = vela::VLFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
    if (!vela::writeFileAtomically(path, text, kFileMode)) {
        vela::VLLog("LogManager: %s could not be written", path.c_str());
    }
}

int64_t LogManager::getTimeStampInMillisecond()
{
    // 12 s and 345678 us give 12000 + 345 = 12345; the rest of the millisecond is dropped.
    vela::vl_timeval time{};
    vela::VLTime::gettimeofdayVela(&time, nullptr);
    // 64 bits before the product: 32-bit seconds times 1000 overflow.
    return static_cast<int64_t>(time.tv_sec) * 1000 + time.tv_usec / 1000;
}

void LogManager::recordStartTimeStamp(std::string key)
{
    if (m_timeStamps.count(key) != 0) {
        writeLog("record last time stamp not complete! %s", key.c_str());
        return;
    }
    m_timeStamps[key] = now();
}

void LogManager::recordEndTimeStamp(std::string key)
{
    const auto open = m_timeStamps.find(key);
    if (open == m_timeStamps.end()) {
        return;
    }
    writeLog("time stamp interval info========>%s: interval: %lld ms", key.c_str(),
             static_cast<long long>(now() - open->second));
    // Erased last, because the interval above still reads the entry; afterwards the key can be
    // started again.
    m_timeStamps.erase(open);
}
