#pragma once

#include "base/ViewCallback.h"
#include "base_nodes/VLNode.h"
#include "textures/VLFontDefinition.h"

#include <string>

// A text shown one small label per character, left to right and wrapped at
// a width, so that it can be revealed a character at a time (the story
// talk's names and lines). The text is read as UTF-8, never split inside a
// character. `startAnimation` reveals the rest at once; a label scheduled
// for updates reveals one character every interval times the speed scale.
// Once the text is all shown the over call runs (its owner not retained).
// Main thread only.
//
//     CLiterallyLabel* line = CLiterallyLabel::create(text, "", 28, VLSize(600, 60), kVLTextAlignmentLeft,
//                                                     kVLVerticalTextAlignmentTop);
//     line->addAnimationOverCall(this, [this] { onLineShown(); });
//     line->startAnimation();
class CLiterallyLabel : public vela::VLNode {
public:
    static CLiterallyLabel* create();
    // The alignments are accepted and not used.
    static CLiterallyLabel* create(const char* text, const char* fontName, float fontSize,
                                   const vela::VLSize& dimensions, vela::VLTextAlignment hAlignment,
                                   vela::VLVerticalTextAlignment vAlignment);

    bool initWithString(const char* text, const char* fontName, float fontSize, const vela::VLSize& dimensions,
                        vela::VLTextAlignment hAlignment, vela::VLVerticalTextAlignment vAlignment);
    // A new text from its start, nothing shown; an empty one is refused and changes nothing.
    virtual bool initLiterally(const char* text);
    // Sets the font name (so initLiterally leaves it empty: the platform's font).
    void setString(const char* fontName);
    void setFontName(const char* name) { fontName = name ? name : ""; }
    void setFontSize(float size) { fontSize = size; }
    void setColor(const vela::vlColor3B& colour) { this->colour = colour; }
    void setSpeedScale(float scale) { speedScale = scale; }
    void addAnimationOverCall(vela::VLObject* owner, std::function<void()> onOver);

    // Shows every character left and runs the over call.
    void startAnimation();
    // Shows the next character; false (with the over call) when none was left.
    bool showNextWord();
    void update(float dt) override;

    const std::string& getText() const { return text; }

private:
    // 1 to 4 by the lead byte.
    static size_t characterLength(unsigned char lead);
    // How far a character whose label has no width (a space) moves the next one.
    float blankAdvance() const;

    std::string text;
    std::string fontName;
    float fontSize = 0;
    vela::vlColor3B colour = {255, 255, 255};
    vela::VLSize dimensions = {300, 60};
    size_t consumed = 0;
    float elapsed = 0;
    float interval = 0.067f;
    float speedScale = 1;
    float penX = 0;
    float penY = 0;
    ViewCallback<void()> overCall;
};
