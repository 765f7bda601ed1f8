/*
 * Switches nodes and widgets between the grey and the normal shader program, both looked up by key
 * in the shared cache. Nodes and widgets have separate recursive walks, and the widget walk ends
 * in the node one for each widget's renderer. No earlier program is remembered, so removing grey
 * sets the standard textured program even on a node that had another one before.
 */
#include "utils/VLColorUtil.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "shaders/VLShaderCache.h"

namespace {

// Sets the program on the node's children first (depth first, in child
// order) when asked, then on the node.
void setProgram(vela::VLNode* node, const char* key, bool recursive)
{
    if (node == nullptr) {
        return;
    }
    if (recursive) {
        // The child array may be null. Its elements are cast unchecked, so it must hold nodes
        // only.
        if (vela::VLArray* children = node->getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                setProgram(static_cast<vela::VLNode*>(children->objectAtIndex(i)), key, true);
            }
        }
    }
    node->setShaderProgram(vela::VLShaderCache::sharedShaderCache()->programForKey(key));
}

void setWidgetProgram(vela::ui::Widget* widget, const char* key, bool recursive)
{
    if (widget == nullptr) {
        return;
    }
    if (recursive) {
        if (vela::VLArray* children = widget->getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                setWidgetProgram(static_cast<vela::ui::Widget*>(children->objectAtIndex(i)), key, true);
            }
        }
    }
    // Not recursive: the child widgets were handled above, and nodes below the renderer keep their
    // program.
    setProgram(widget->getVirtualRenderer(), key, false);
}

}  // namespace

void VLColorUtil::addGray(vela::VLNode* node, bool recursive)
{
    setProgram(node, vela::kVLShader_PositionTextureGray, recursive);
}

void VLColorUtil::removeGray(vela::VLNode* node, bool recursive)
{
    setProgram(node, vela::kVLShader_PositionTextureColor, recursive);
}

void VLColorUtil::addGray(vela::ui::Widget* widget, bool recursive)
{
    setWidgetProgram(widget, vela::kVLShader_PositionTextureGray, recursive);
}

void VLColorUtil::removeGray(vela::ui::Widget* widget, bool recursive)
{
    setWidgetProgram(widget, vela::kVLShader_PositionTextureColor, recursive);
}
