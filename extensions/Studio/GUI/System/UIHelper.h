#pragma once

namespace vela::ui {

class Widget;

// Searches over a widget tree through the virtual getChildren(), so they
// reach into the content of scrolling containers. A null root gives null.
class UIHelper {
public:
    // Depth-first, pre-order; the first match.
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const char* name);
    static Widget* seekActionWidgetByActionTag(Widget* root, int tag);
    // The direct child whose relative layout parameter has this relative name.
    static Widget* seekWidgetByRelativeName(Widget* root, const char* name);
};

}  // namespace vela::ui
