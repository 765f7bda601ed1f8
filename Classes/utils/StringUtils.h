#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A link of a chat line: written into the link tag by formatHtmlText. The
// texts are not owned.
struct HtmlParameter {
    HtmlParameter(int32_t id, const char* name, const char* href) : id(id), name(name), href(href) {}
    int32_t id;
    const char* name;
    const char* href;
};

// Text helpers shared by views and managers. Main thread or any: no state.
class StringUtils {
public:
    // Clears `pieces` and fills it with the pieces of `text` between the
    // separators: a separator in the first byte starts no piece, two that
    // meet give an empty piece, one in the last byte adds none after it.
    static void StringSplit(std::string text, char separator, std::vector<std::string>& pieces);

    // A to Z become a to z in place; every other byte stays.
    static void toLowerString(std::string& text);

    // The first `count` UTF-8 characters of `text` (a character starts at
    // every byte that is no continuation byte), never ending inside one.
    static std::string getUTF8SubString(std::string text, int count, int);

    // `text` wrapped in the chat's rich-text tags: a font tag of `color`, a
    // link tag inside it when `link` is given, then <u> and <b> around it
    // when asked. The text, the colour and the link's texts may come from
    // other players and are escaped (& < > ' ") before they go in.
    static std::string formatHtmlText(std::string text, const char* color, bool bold, bool underline,
                                      HtmlParameter* link);

    // `text` with the markup characters & < > ' " as entities.
    static std::string escapeMarkup(const std::string& text);
};
