#pragma once

#include <functional>
#include <memory>
#include <string>

// A file's bytes as read whole, in the buffer the file utilities allocated;
// no data when the file could not be read.
struct DataFileBytes {
    std::unique_ptr<unsigned char[]> data;
    unsigned long size = 0;

    const char* chars() const { return reinterpret_cast<const char*>(data.get()); }
    // Nothing to parse: unreadable, empty, or a NUL first byte.
    bool blank() const { return !data || size == 0 || data[0] == 0; }
    std::string str() const { return data ? std::string(chars(), size) : std::string(); }
};

// Small files of the program's own in the writable folder, and the scramble
// of the shipped data files.
//
// The scramble is a repeating-key XOR with m_sPassword: it keeps casual eyes
// off the data files and is obfuscation, not secrecy (the password ships in
// the program). Its value is a build setting that must match the one the
// files were prepared with; it is never logged. Main thread only.
//
//     DataFileBytes bytes = FileIOUtil::readDataFile("dbc/goods_template.json");
class FileIOUtil {
public:
    // The scramble password, from the build setting GAME_DATA_SCRAMBLE_PASSWORD.
    static std::string m_sPassword;
    // Whether readers descramble what they read. False at load; the
    // configuration manager sets it to shippedFilesScrambled().
    static bool m_bFileIsSecret;
    // The build setting GAME_DATA_FILES_SCRAMBLED: how the shipped files are stored.
    static bool shippedFilesScrambled();

    // Writes the text to the writable folder's file (truncating it); false
    // when the file cannot be opened.
    static bool saveFile(const char* text, std::string fileName);
    // The writable folder's file up to its first NUL byte; empty when it
    // cannot be read.
    static std::string getFileByName(std::string fileName);
    // Writes `length` bytes with the given fopen mode; false when the file
    // cannot be opened or `data` is null with a length, which writes nothing.
    static bool saveFileData(const char* fileName, const char* mode, const char* data, unsigned int length);

    // XORs the first `length` bytes of `buffer` with the repeating password
    // (up to its NUL); an empty password changes nothing. The same call
    // scrambles and descrambles. `offset` is where the buffer starts in the
    // file, for a file read in pieces.
    static void encode(const char* password, char* buffer, unsigned int length, unsigned long offset = 0);

    // A file read whole through the search paths with the fopen mode.
    static DataFileBytes readWholeFile(const std::string& path, const char* mode);
    // A shipped file read whole with mode "rb" and descrambled while
    // m_bFileIsSecret is on.
    static DataFileBytes readDataFile(const std::string& path);
    // The same into the room `room(length)` gives for the file's `length`
    // bytes (see VLFileUtils::readFileInto), for a reader that keeps them in
    // memory of its own; the count of bytes read, 0 when none.
    static unsigned long readDataFileInto(const std::string& path,
                                          const std::function<char*(unsigned long length)>& room);
};
