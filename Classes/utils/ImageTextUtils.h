#pragma once

namespace vela {
class VLNode;
namespace ui {
class Widget;
}
}  // namespace vela

// Words drawn as images, from the one atlas "ImageText.plist" (texture
// "ImageText.png"). Main thread, with the GL context.
class ImageTextUtils {
public:
    // Adds the atlas's frames to the sprite-frame cache; frames already
    // there stay as they are.
    static void loadImageTextConfig();
    // Adds a sprite of the named frame at the node's centre moved by (dx,
    // dy); nothing when the node is null or the atlas lacks the frame.
    static void addImageText(vela::VLNode* node, const char* frameName, float dx, float dy);
    // The same at the widget's size, added to the widget as a plain node.
    static void addImageText(vela::ui::Widget* widget, const char* frameName, float dx, float dy);
};
