/*
 * Exercises the XOR encoding, the writable-file helpers and the data-file reader, comparing
 * results with raw bytes on disk. The encoding cases work on strings in memory. The file cases
 * need a live DataFiles object, which places writable or shipped files where FileIOUtil looks for
 * them. Content is then read back either through FileIOUtil or through readFile, which shows the
 * stored bytes.
 */
#include "utils/FileIOUtil.h"

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <string>

using vela::test::DataFiles;
using vela::test::readFile;

namespace {

// Takes the text by value, so the in-place encoding changes a copy and the caller's string stays
// available for comparison. The length is separate from the text size so that a case can encode
// just a prefix.
std::string encoded(const char* password, std::string bytes, unsigned length)
{
    FileIOUtil::encode(password, bytes.data(), length);
    return bytes;
}

TEST(FileIOUtilTest, EncodeXorsEveryByteWithTheRepeatingPassword)
{
    const std::string password = FileIOUtil::m_sPassword;
    // The index checks below rest on this size: byte 32 wraps to password byte 0 only if the
    // password has 32 bytes.
    ASSERT_EQ(password.size(), 32u);
    EXPECT_EQ(encoded(password.c_str(), "abc", 0), "abc") << "length 0";
    EXPECT_EQ(encoded("", "abc", 3), "abc") << "empty password";

    // 33 bytes with NULs among them: the count bounds the loop, and byte 32
    // takes password byte 0 again.
    std::string plain(33, '\0');
    plain[5] = 'x';
    const std::string once = encoded(password.c_str(), plain, 33);
    // A zero byte XORed with the password gives the password byte itself, so the NUL positions
    // show directly which byte was applied.
    EXPECT_EQ(once[0], password[0]);
    EXPECT_EQ(once[5], static_cast<char>('x' ^ password[5]));
    EXPECT_EQ(once[32], password[0]);
    EXPECT_EQ(encoded(password.c_str(), once, 33), plain) << "twice restores";
    // 'a' (0x61) XOR 'k' (0x6b) is 0x0a, and 'b' lies past the length. The literal is split
    // because "\x0ab" would be read as one longer hex escape.
    EXPECT_EQ(encoded("k", "ab", 1), std::string("\x0a") + "b") << "only the first `length` bytes";

    // Long texts go by stretches of the repeated key: a key whose length
    // divides no stretch still repeats byte for byte across their ends.
    const std::string key = "seven!!";
    std::string text(1500, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(i * 31);
    }
    // One byte less than the text is encoded, so byte 1499 must come back unchanged. With a 7-byte
    // key, index 1498 is 214 * 7 and takes key byte 0.
    const std::string scrambled = encoded(key.c_str(), text, 1499);
    for (size_t i = 0; i < 1499; ++i) {
        ASSERT_EQ(scrambled[i], static_cast<char>(text[i] ^ key[i % key.size()])) << i;
    }
    EXPECT_EQ(scrambled[1499], text[1499]);
}

TEST(FileIOUtilTest, WritableFilesRoundTrip)
{
    DataFiles data;
    EXPECT_EQ(FileIOUtil::getFileByName("log"), "") << "missing";
    EXPECT_TRUE(FileIOUtil::saveFile("first line\n", "log"));
    EXPECT_TRUE(FileIOUtil::saveFile("second", "log"));
    EXPECT_EQ(FileIOUtil::getFileByName("log"), "second") << "truncated by the next save";

    // The explicit count of 5 keeps the inner NUL in the file; the text read back ends before it,
    // at "ab".
    data.writable("nul", std::string("ab\0cd", 5));
    EXPECT_EQ(FileIOUtil::getFileByName("nul"), "ab");
    data.writable("folder/inside", "x");
    EXPECT_EQ(FileIOUtil::getFileByName("folder"), "") << "a folder reads as no file";

    const std::string bytes("\x01\0\x02", 3);
    EXPECT_TRUE(FileIOUtil::saveFileData("rank_sports_logs", "wb", bytes.data(), 3));
    EXPECT_EQ(readFile(data.files.dir.file("writable/rank_sports_logs")), bytes);
    EXPECT_TRUE(FileIOUtil::saveFileData("rank_sports_logs", "wb", bytes.data(), 0));
    EXPECT_EQ(readFile(data.files.dir.file("writable/rank_sports_logs")), "");
    // Puts content back first: on the empty file left by the zero-length save, a wrongful
    // truncation by the null-data call would go unnoticed.
    EXPECT_TRUE(FileIOUtil::saveFileData("rank_sports_logs", "wb", bytes.data(), 3));
    EXPECT_FALSE(FileIOUtil::saveFileData("rank_sports_logs", "wb", nullptr, 3));
    EXPECT_EQ(readFile(data.files.dir.file("writable/rank_sports_logs")), bytes) << "left as it was";

    EXPECT_FALSE(FileIOUtil::saveFile("x", "no/such/folder"));
    EXPECT_FALSE(FileIOUtil::saveFileData("no/such/folder", "wb", "x", 1));
}

TEST(FileIOUtilTest, DataFilesReadInBothStoredForms)
{
    const std::string text = "{\"a\": 1}";
    for (bool scrambled : {true, false}) {
        DataFiles data(scrambled);
        data.ship("config/x.json", text);
        // Compares two booleans: a scrambled file must differ from the text on disk, a plain one
        // must equal it.
        EXPECT_NE(readFile(data.files.root() + "config/x.json") == text, scrambled);
        EXPECT_EQ(FileIOUtil::readDataFile("config/x.json").str(), text) << "scrambled " << scrambled;
        EXPECT_EQ(FileIOUtil::readDataFile("config/missing.json").data, nullptr);
    }
}

}  // namespace
