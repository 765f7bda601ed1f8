#pragma once

namespace vela {
class VLNode;
namespace ui {
class Widget;
}
}  // namespace vela

// Draws a node, and optionally everything below it, in grey (each texel as
// its luminance with its own alpha) and back with the normal textured,
// tinted program. Null nodes are ignored. Main thread, with the GL context.
class VLColorUtil {
public:
    static void addGray(vela::VLNode* node, bool recursive);
    static void removeGray(vela::VLNode* node, bool recursive);
    // The widget forms reach the widget's child widgets (not its plain
    // nodes) when recursive, then the node that draws the widget itself.
    static void addGray(vela::ui::Widget* widget, bool recursive);
    static void removeGray(vela::ui::Widget* widget, bool recursive);
};
