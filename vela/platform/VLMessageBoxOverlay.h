#pragma once

#include "platform/VLGL.h"

#include <deque>
#include <string>

// Message boxes drawn by the engine over the finished frame, for windows
// (the platform has no alert view). One box shows at a time, centred, with
// its title and message; dismiss() drops it and the next one in line shows.
// Drawing goes through the GL state cache and restores the viewport,
// scissor, depth and stencil tests it changes. Main (GL) thread only.

namespace vela {

class VLMessageBoxOverlay {
public:
    VLMessageBoxOverlay() = default;
    ~VLMessageBoxOverlay();
    VLMessageBoxOverlay(const VLMessageBoxOverlay&) = delete;
    VLMessageBoxOverlay& operator=(const VLMessageBoxOverlay&) = delete;

    // Null title or message counts as empty.
    void show(const char* message, const char* title);
    bool isShowing() const { return !boxes.empty(); }
    void dismiss();

    // Draws the front box on a surface of width x height pixels.
    void draw(int width, int height);

private:
    struct Box {
        std::string title;
        std::string message;
    };

    // Renders the front box's text into textTexture; false without a font.
    bool prepareText();
    void drawQuad(float x, float y, float w, float h, GLuint texture, const float color[4]);

    std::deque<Box> boxes;
    // The front box's text has been rendered into textTexture.
    bool textReady = false;
    GLuint textTexture = 0;
    int textWidth = 0;
    int textHeight = 0;
    GLuint whiteTexture = 0;
};

}  // namespace vela
