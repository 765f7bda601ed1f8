#pragma once

#include <string>

// Another player's text (a name) inside the mark-up of a language pack's
// text: literal() turns the characters mark-up is written with ('<' and
// ',') into private-use stand-ins, so that the text can neither open,
// close nor split a coloured run; shown() turns them back for display.
//
//     std::string line = LanguageManager::translate("INVITED_BY", MarkupText::literal(name));
//     group->parseStringIntoGroups(line.c_str());   // labels show MarkupText::shown(...)
namespace MarkupText {

std::string literal(const std::string& text);
std::string shown(const std::string& text);

}  // namespace MarkupText
