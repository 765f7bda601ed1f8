/*
 * Splits, lowercases, shortens and wraps text for display. The HTML builder passes each piece of
 * caller text through the escaper before putting tags around it.
 */
#include "utils/StringUtils.h"

void StringUtils::StringSplit(std::string text, char separator, std::vector<std::string>& pieces)
{
    pieces.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A separator at the very start yields no empty piece, nor does one at the end, but
        // neighbours inside do: ",a,b" gives "a" and "b", "a," gives "a", and "a,,b" gives "a", ""
        // and "b".
        if (text[i] == separator && i == 0) {
            start = 1;
        } else if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        } else if (i + 1 == text.size()) {
            pieces.push_back(text.substr(start));
        }
    }
}

void StringUtils::toLowerString(std::string& text)
{
    for (char& c : text) {
        // Only ASCII capitals change, so the bytes of multi-byte UTF-8 characters stay intact.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

std::string StringUtils::getUTF8SubString(std::string text, int count, int)
{
    if (count <= 0) {
        return "";
    }
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // Cuts at the first byte of the character after the last one wanted, never inside one: for
        // "aéb" and a count of 2 it stops at "b" and returns the 3 bytes of "aé".
        if (!continuation && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string StringUtils::escapeMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string StringUtils::formatHtmlText(std::string text, const char* color, bool bold, bool underline,
                                        HtmlParameter* link)
{
    // Escaping comes before the wrapping, or the tags added below would be escaped too.
    std::string inner = escapeMarkup(text);
    if (link != nullptr) {
        // The attributes are single-quoted, so an unescaped apostrophe in a name or href would end
        // its value early.
        inner = "<a id='" + std::to_string(link->id) + "' name='" + escapeMarkup(link->name ? link->name : "") +
                "' href='" + escapeMarkup(link->href ? link->href : "") + "'>" + inner + "</a>";
    }
    std::string result = "<font color='" + escapeMarkup(color ? color : "") + "'>" + inner + "</font>";
    if (underline) {
        result = "<u>" + result + "</u>";
    }
    // Bold goes on last and ends outermost: b, u, font, then a around the text.
    if (bold) {
        result = "<b>" + result + "</b>";
    }
    return result;
}
