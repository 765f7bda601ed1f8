#pragma once

#include <optional>
#include <string>

// Small files of the program's own in the writable folder, and the scramble
// of the shipped data files.
//
// The scramble is a repeating-key XOR with m_sPassword: it keeps casual eyes
// off the data files and is obfuscation, not secrecy (the password ships in
// the program). Its value is a build setting that must match the one the
// files were prepared with; it is never logged. Main thread only.
//
//     std::optional<std::string> bytes = FileIOUtil::readDataFile("dbc/goods_template.json");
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
    // cannot be opened.
    static bool saveFileData(const char* fileName, const char* mode, const char* data, unsigned int length);

    // XORs the first `length` bytes of `buffer` with the repeating password
    // (up to its NUL); an empty password changes nothing. The same call
    // scrambles and descrambles.
    static void encode(const char* password, char* buffer, unsigned int length);

    // A shipped file read whole through the search paths with mode "rb" and
    // descrambled while m_bFileIsSecret is on; nothing when it cannot be read.
    static std::optional<std::string> readDataFile(const std::string& path);
};
