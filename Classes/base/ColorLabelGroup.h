#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <optional>
#include <string>
#include <vector>

namespace vela {
class VLLabelTTF;
}

// One line of text whose one stretch "<font>r,g,b,size,text</font>" (red,
// green and blue in hexadecimal, the size in decimal; empty fields skipped)
// has its own colour and size: three labels side by side, before, the run
// and after; a text without a well-formed run is one plain label. The
// mark-up comes from the shipped language pack only: another player's text
// goes in as an argument made MarkupText::literal, which shows as its
// characters. removeTextNode empties it for the next line. Two kinds of the
// same shape use it: the VIP views' lines (VipColorLabelGroup) and the PVP
// invitation banner's (CColorLabelGroup). Main thread only.
class ColorLabelGroup : public vela::ui::Widget {
public:
    static constexpr int kDefaultFontSize = 25;
    static constexpr int kMinFontSize = 8;
    static constexpr int kMaxFontSize = 64;

    // The run of a text: what comes before it, its colour, size and text, and what comes after.
    struct Run {
        std::string before;
        vela::vlColor3B colour;
        int fontSize = kDefaultFontSize;
        std::string text;
        std::string after;
    };
    // The text's first run; none when it has none or it is malformed (fewer than five fields, a
    // closing tag first, a colour or size that is no number). The size is clamped to the bounds.
    static std::optional<Run> parseRun(const std::string& text);

    using Widget::init;
    virtual bool init(const char* text);
    // Lays out the text (null: the one stored) after what is shown.
    void parseStringIntoGroups(const char* text);
    void removeTextNode();
    // The size of the text outside the run, for the lines laid out after.
    void setPlainFontSize(int size) { plainFontSize = size; }
    // The labels shown, left to right.
    std::vector<vela::VLLabelTTF*> labels();

private:
    // Adds a label at x; returns the width it takes, its trailing spaces too.
    float addLabel(const std::string& text, float x, int fontSize, const vela::vlColor3B& colour);
    static float trailingSpacesWidth(const std::string& text, int fontSize);

    std::string stored;
    int plainFontSize = kDefaultFontSize;
};
