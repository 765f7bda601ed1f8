/*
 * Splits a line of text around its first "<font>" run and lays the pieces out as labels side by
 * side. parseRun only reads text and touches no widget; parseStringIntoGroups runs it on the
 * stored text and passes each piece to addLabel, whose returned width fixes where the next piece
 * starts. Each layout starts at x 0 and leaves earlier labels in place, so removeTextNode has to
 * come first when one line replaces another.
 */
#include "base/ColorLabelGroup.h"

#include "cocoa/VLArray.h"
#include "common/GameFonts.h"
#include "label_nodes/VLLabelTTF.h"
#include "utils/MarkupText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace vela;

namespace {

constexpr const char* kOpen = "<font>";
constexpr const char* kClose = "</font>";

// The non-empty fields of the text, cut at every ",".
std::vector<std::string> fieldsOf(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= text.size()) {
        // With no comma left, npos is cut down to the text's length: the last field ends there and
        // start moves one past it, which ends the loop. "ff,,0" gives "ff" and "0".
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            fields.push_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return fields;
}

// A whole number of the base, or none.
std::optional<long> numberOf(const std::string& text, int base)
{
    const char* begin = text.c_str();
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        begin += 2;
    }
    char* end = nullptr;
    const long value = std::strtol(begin, &end, base);
    // strtol stops at the first character it cannot use. An empty text leaves end at begin, and
    // "12px" leaves it at the "p"; both give none.
    if (end == begin || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ColorLabelGroup::Run> ColorLabelGroup::parseRun(const std::string& text)
{
    const size_t open = text.find(kOpen);
    const size_t close = text.find(kClose);
    // Each find returns the first match, so a closing tag ahead of the opening one rejects the
    // text even when another closing tag follows.
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return std::nullopt;
    }
    const size_t contentStart = open + std::char_traits<char>::length(kOpen);
    const std::vector<std::string> fields = fieldsOf(text.substr(contentStart, close - contentStart));
    // Empty fields are already gone here, so "ff,,0,20,Hi" counts four fields and is no run.
    // Fields past the fifth are not used, so the run's text ends at its first comma.
    if (fields.size() < 5) {
        return std::nullopt;
    }
    const std::optional<long> red = numberOf(fields[0], 16);
    const std::optional<long> green = numberOf(fields[1], 16);
    const std::optional<long> blue = numberOf(fields[2], 16);
    const std::optional<long> size = numberOf(fields[3], 10);
    if (!red || !green || !blue || !size) {
        return std::nullopt;
    }
    Run run;
    run.before = text.substr(0, open);
    // Only the low byte of each colour counts: "1ff" gives 255, just as "ff" does.
    run.colour = vlc3(static_cast<uint8_t>(*red & 0xff), static_cast<uint8_t>(*green & 0xff),
                      static_cast<uint8_t>(*blue & 0xff));
    // Clamped while still a long, so the cast to int cannot overflow: 100 becomes 64 and 2 becomes
    // 8.
    run.fontSize = static_cast<int>(std::clamp<long>(*size, kMinFontSize, kMaxFontSize));
    run.text = fields[4];
    run.after = text.substr(close + std::char_traits<char>::length(kClose));
    return run;
}

bool ColorLabelGroup::init(const char* text)
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0.5f));
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(10, kDefaultFontSize + 4));
    // A std::string cannot be built from a null pointer, so null is stored as empty. It must be
    // stored before the parse, which is given null and so reads the stored text.
    stored = text ? text : "";
    parseStringIntoGroups(nullptr);
    return true;
}

void ColorLabelGroup::parseStringIntoGroups(const char* text)
{
    if (text) {
        // Kept so that a later call with null can lay out the same line again, for example after
        // setPlainFontSize.
        stored = text;
    }
    const vlColor3B white = vlc3(255, 255, 255);
    const std::optional<Run> run = parseRun(stored);
    if (!run) {
        addLabel(stored, 0, plainFontSize, white);
        return;
    }
    // If the text before takes 46 points, trailing spaces included, the run starts at 46; a run
    // taking 30 then puts the text after it at 76.
    const float runX = addLabel(run->before, 0, plainFontSize, white);
    const float afterX = runX + addLabel(run->text, runX, run->fontSize, run->colour);
    addLabel(run->after, afterX, plainFontSize, white);
}

std::vector<VLLabelTTF*> ColorLabelGroup::labels()
{
    std::vector<VLLabelTTF*> shown;
    VLArray* nodes = getNodes();
    for (unsigned int at = 0; nodes && at < nodes->count(); ++at) {
        if (auto* label = dynamic_cast<VLLabelTTF*>(nodes->objectAtIndex(at))) {
            shown.push_back(label);
        }
    }
    return shown;
}

void ColorLabelGroup::removeTextNode()
{
    removeAllNodes();
}

float ColorLabelGroup::addLabel(const std::string& text, float x, int fontSize, const vlColor3B& colour)
{
    const std::string characters = MarkupText::shown(text);
    VLLabelTTF* label = VLLabelTTF::create(characters.c_str(), GameFonts::kLayoutFontGbk, static_cast<float>(fontSize));
    if (!label) {
        // A label that could not be made takes no width, so the next piece starts where this one
        // would have.
        return 0;
    }
    // Anchored at the middle of its left edge: x is where the label begins, and labels of
    // different font sizes share one centre line.
    label->setAnchorPoint(VLPoint(0, 0.5f));
    label->setPosition(VLPoint(x, 0));
    label->setColor(colour);
    addNode(label);
    return label->getContentSize().width + trailingSpacesWidth(characters, fontSize);
}

float ColorLabelGroup::trailingSpacesWidth(const std::string& text, int fontSize)
{
    const size_t end = text.find_last_not_of(' ');
    // A text of nothing but spaces has no last other character, so its whole length counts.
    const size_t spaces = end == std::string::npos ? text.size() : text.size() - end - 1;
    if (spaces == 0) {
        return 0;
    }
    // A label's size leaves its trailing spaces out; a run after it still starts past them. Their width is
    // what they add between two characters.
    const auto width = [fontSize](const std::string& shown) {
        VLLabelTTF* label = VLLabelTTF::create(shown.c_str(), GameFonts::kLayoutFontGbk, static_cast<float>(fontSize));
        return label ? label->getContentSize().width : 0.0f;
    };
    return width("x" + std::string(spaces, ' ') + "x") - width("xx");
}
