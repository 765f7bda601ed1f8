#include "Studio/GUI/UIWidgets/UIUTF8.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::ui {
namespace {

TEST(UIUTF8Test, APrefixOfCharactersNeverSplitsOneAndLeavesOutASequenceCutShort)
{
    const struct {
        std::string text;
        int count;
        std::string kept;
    } cases[] = {
        {"Abcdefghi", 7, "Abcdefg"},
        {"\xe5\xbc\xa0\xe4\xb8\x89\xe4\xb8\xb0"
         "abcde",
         7,
         "\xe5\xbc\xa0\xe4\xb8\x89\xe4\xb8\xb0"
         "abcd"},
        {"\xf0\x9f\x90\x89"
         "abcdefgh",
         7,
         "\xf0\x9f\x90\x89"
         "abcdef"},               // four bytes count once
        {"ab\xe5\xbc", 7, "ab"},  // the text ends inside a sequence
        {"ab\xe5\xbc", 2, "ab"},  // the cut sequence is not reached
        {"a\xe5"
         "b",
         2, "a"},  // a broken sequence in the middle
        {"ab\xe5\xbc"
         "c",
         7, "ab"},
        {"\xbc"
         "ab",
         2, ""},  // a stray continuation byte leads
        {"\xe5\xbc\xa0", 1, "\xe5\xbc\xa0"},
        {"", 7, ""},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text.substr(0, utf8PrefixBytes(c.text, c.count)), c.kept) << c.text << " / " << c.count;
    }
}

}  // namespace
}  // namespace vela::ui
