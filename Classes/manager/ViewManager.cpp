/*
 * Small helpers that place, scale and animate a node handed to them; none of them keeps the node
 * or any state between calls. Those that take a node log and return when it is null.
 */
#include "manager/ViewManager.h"

#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base_nodes/VLNode.h"
#include "manager/ManagerNotices.h"
#include "platform/VLCommon.h"
#include "utils/Centring.h"

using namespace vela;

namespace {
ViewManager* s_viewManager = nullptr;
}  // namespace

ViewManager* ViewManager::instance()
{
    if (!s_viewManager) {
        s_viewManager = new ViewManager();
    }
    return s_viewManager;
}

void ViewManager::destroyInstance()
{
    delete s_viewManager;
    // Cleared so that instance() makes a new object instead of returning the deleted one.
    s_viewManager = nullptr;
}

void ViewManager::centerChild(VLNode* parent, VLNode* child)
{
    VL_RETURN_IF(!parent || !child, , "no parent or child to centre");
    child->setPosition(centredIn(parent->getContentSize(), child->getContentSize()));
}

void ViewManager::autoFit(VLNode* node, VLSize box)
{
    VL_RETURN_IF(!node, , "no node to fit");
    const VLSize size = node->getContentSize();
    // A zero size has no ratio: it would scale by infinity (or to nothing).
    VL_RETURN_IF(!(size.width > 0 && size.height > 0 && box.width > 0 && box.height > 0), ,
                 "cannot fit %gx%g into %gx%g", size.width, size.height, box.width, box.height);
    const float ratioX = size.width / box.width;
    const float ratioY = size.height / box.height;
    if (size.width > box.width || size.height > box.height) {
        // The side that overshoots more decides: 200x50 into 100x100 has ratios 2 and 0.5, so the
        // scale is 0.5 and the node shows as 100x25.
        node->setScale(ratioX > ratioY ? box.width / size.width : box.height / size.height);
    } else if (size.width < box.width || size.height < box.height) {
        // Here the larger ratio decides: 50x25 into 100x100 scales by 4 to 200x100, filling the
        // height and passing the width.
        node->setScale(ratioX < ratioY ? box.width / size.width : box.height / size.height);
    }
}

void ViewManager::showAsynchronousBlockView(bool show)
{
    ManagerNotices::kShowAsynchronousBlockView.post(show);
}

void ViewManager::runPopupViewAction(VLNode* node, SEL_CallFunc callback)
{
    VL_RETURN_IF(!node, , "no node to pop up");
    // Set at once, so the node is not seen at its old scale before the first action step.
    node->setScale(0);
    VLFiniteTimeAction* grow = VLScaleTo::create(0.2f, 1.2f);
    VLFiniteTimeAction* settle = VLScaleTo::create(0.1f, 1.0f);
    if (callback) {
        node->runAction(VLSequence::create(grow, settle, VLCallFunc::create(node, callback), nullptr));
    } else {
        node->runAction(VLSequence::create(grow, settle, nullptr));
    }
}
