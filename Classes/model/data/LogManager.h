#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>

// The process-wide debug log. writeLog prints a message to the console;
// writeLogFile prints it and also keeps it, stamped with the time model's
// present time, as a line of the writable folder's file "log", which holds
// the last kMaxFileLines lines and survives restarts. A pair of calls
// measures named intervals in milliseconds. Nothing here changes the game.
//
// The messages are printf formats: text from outside (a server's message, a
// file's content) goes in as an argument of "%s", never as the format. The
// file is replaced whole on every writeLogFile, through a temporary file
// renamed over it, so a crash leaves the old log or the new one, never a
// torn one; a failed write is logged and otherwise ignored. Main thread
// only.
//
//     LogManager::instance()->writeLogFile("zone %s refused: %d", name.c_str(), code);
//     LogManager::instance()->recordStartTimeStamp("load");
//     ...
//     LogManager::instance()->recordEndTimeStamp("load");  // "... load: interval: 12 ms"
class LogManager {
public:
    // Longer messages are cut to this many bytes.
    static constexpr size_t kMaxMessage = 16384;
    // Appending the line that makes this many drops the oldest.
    static constexpr size_t kFileLineLimit = 12800;
    static constexpr size_t kMaxFileLines = kFileLineLimit - 1;
    static constexpr const char* kFileName = "log";
    // Between a line's message and its time.
    static constexpr const char* kTimeSeparator = "        --------";

    // Made on first use, reading the file back.
    static LogManager* instance();
    // Deletes the instance; the next instance() reads the file afresh.
    static void destroyInstance();

    void writeLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void writeLogFile(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A second start of an open key is logged and keeps the first start.
    void recordStartTimeStamp(std::string key);
    // Logs the interval since the key's start and closes it; nothing for a key not started.
    void recordEndTimeStamp(std::string key);

    // The engine's time of day in milliseconds.
    static int64_t getTimeStampInMillisecond();
    // Null restores the engine's time of day (tests measure on a clock of their own).
    using Clock = std::function<int64_t()>;
    void setClock(Clock millis) { clock = std::move(millis); }

    const std::list<std::string>& fileLines() const { return m_fileLines; }

    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

private:
    LogManager();

    // Prints the formatted message (cut to kMaxMessage) and returns it.
    static std::string print(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
    void appendLine(const std::string& message);
    int64_t now() const { return clock ? clock() : getTimeStampInMillisecond(); }

    std::list<std::string> m_fileLines;
    std::map<std::string, int64_t> m_timeStamps;
    Clock clock;
};
