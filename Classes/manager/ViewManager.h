#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

namespace vela {
class VLNode;
}

// Layout helpers for views (centre a child, fit a node into a box), the
// pop-up appearance action and the request for the asynchronous wait view.
// Main thread only.
//
//     ViewManager::autoFit(icon, VLSize(100, 100));
//     ViewManager::runPopupViewAction(panel, nullptr);
class ViewManager {
public:
    static ViewManager* instance();
    // Deletes the instance; the next call makes a fresh one.
    static void destroyInstance();

    // Places the child so that, with its anchor at (0, 0), it is centred in the parent.
    void centerChild(vela::VLNode* parent, vela::VLNode* child);
    // Scales the node uniformly against the box: a node too large in either
    // direction is shrunk to fit inside it; a smaller one is grown until it
    // fills the box in one direction (it may then pass it in the other); a
    // node of the box's size keeps its scale. A null node, or a zero or
    // negative size of node or box, changes nothing.
    static void autoFit(vela::VLNode* node, vela::VLSize box);
    // Posts ManagerNotices::kShowAsynchronousBlockView.
    static void showAsynchronousBlockView(bool show);
    // Scale 0, then to 1.2 in 0.2 s and to 1.0 in 0.1 s, then the callback
    // (if any) on the node itself.
    static void runPopupViewAction(vela::VLNode* node, vela::SEL_CallFunc callback);

private:
    ViewManager() = default;
};
