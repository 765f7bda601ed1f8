/*
 * Places the widget children of a container by its layout type, clips their drawing to its box and
 * puts a colour or image background behind them. Adding or removing children, resizing and
 * entering the stage only raise a dirty flag; the placement itself runs from sortAllChildren.
 * visit then draws plainly, through one stencil bit per nested layout, or through a scissor
 * rectangle cut by the nearest clipping ancestor. Both clipping paths change GL state that
 * outlives the call, so they flush queued quads around each change and put the state back.
 * Background renderers go in and out through VLNode directly, which keeps them out of the widget
 * children that get placed.
 */
#include "Studio/GUI/Layouts/UILayout.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/System/UIHelper.h"
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "cocoa/VLArray.h"
#include "draw_nodes/VLDrawingPrimitives.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "math/VLGLMatrix.h"
#include "platform/VLCommon.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLViewHost.h"
#include "sprite_nodes/VLSprite.h"
#include "support/VLTransformToGL.h"
#include "textures/VLDrawClip.h"
#include "textures/VLQuadBatch.h"

#include <GLES2/gl2.h>

namespace vela::ui {

namespace {
// Shared by all layouts: the frame buffer's stencil bits (-1 until read)
// and the stencil layer of the layout being drawn (-1 outside any).
GLint s_stencilBits = -1;
GLint s_layer = -1;

vlColor4B withOpacity(const vlColor3B& color, uint8_t opacity)
{
    return vlColor4B{color.r, color.g, color.b, opacity};
}

}  // namespace

extension::ObjectFactory::TInfo Layout::Type("Layout", &Layout::createInstance);

Layout::~Layout() = default;

Layout* Layout::create()
{
    auto* layout = new Layout();
    return vlAutoreleasedIfInit(layout, layout->init());
}

VLObject* Layout::createInstance()
{
    return create();
}

bool Layout::init()
{
    if (!Widget::init()) {
        return false;
    }
    // With the anchor at zero the layout's position is that of its lower left corner. The size is
    // set through setSize, so later size changes and this first one take the same path.
    widgetType = WidgetTypeContainer;
    ignoreContentAdaptWithSize(false);
    setSize(VLSizeZero);
    setAnchorPoint(VLPointZero);
    return true;
}

// ---- children ----

void Layout::addChild(VLNode* child)
{
    // Reads the z order and tag from the child, so child must not be null here.
    addChild(child, child->getZOrder(), child->getTag());
}

void Layout::addChild(VLNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void Layout::addChild(VLNode* child, int zOrder, int tag)
{
    // The cast gives null for a plain node, which then gets no layout parameter. A widget gets its
    // parameter before it joins the tree, so a later placement pass does not skip it.
    supplyTheLayoutParameterLackToChild(dynamic_cast<Widget*>(child));
    Widget::addChild(child, zOrder, tag);
    doLayoutDirty = true;
}

void Layout::removeChild(VLNode* child)
{
    // Goes through the two-argument overload of this class, so the dirty flag is raised on this
    // path too.
    removeChild(child, true);
}

void Layout::removeChild(VLNode* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    doLayoutDirty = true;
}

void Layout::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    doLayoutDirty = true;
}

// Gives child a default parameter of the kind the current layout type reads. One it already has is
// kept with its gravity, alignment and margins, and parameters of the other kind are not touched,
// so switching the type back finds the old settings. Any other layout type supplies nothing.
void Layout::supplyTheLayoutParameterLackToChild(Widget* child)
{
    if (!child) {
        return;
    }
    if (layoutType == LAYOUT_RELATIVE && !child->getRelativeLayoutParameter()) {
        child->setLayoutParameter(RelativeLayoutParameter::create());
    } else if ((layoutType == LAYOUT_LINEAR_VERTICAL || layoutType == LAYOUT_LINEAR_HORIZONTAL) &&
               !child->getLinearLayoutParameter()) {
        child->setLayoutParameter(LinearLayoutParameter::create());
    }
}

void Layout::setLayoutType(LayoutType type)
{
    layoutType = type;
    // Children added under the former type may lack the kind of parameter the new type reads, and
    // the placement methods skip a child without it. The static cast relies on widgetChildren
    // holding widgets only.
    for (VLObject* child : *widgetChildren) {
        supplyTheLayoutParameterLackToChild(static_cast<Widget*>(child));
    }
    doLayoutDirty = true;
}

void Layout::sortAllChildren()
{
    // The order matters: linear placement follows the order of widgetChildren, so the children are
    // sorted before they are placed.
    Widget::sortAllChildren();
    doLayout();
}

// ---- stage and size ----

void Layout::onEnter()
{
    Widget::onEnter();
    // The layout may enter under another parent than before. The flag makes getClippingRect look
    // up clippingParent again instead of using the remembered pointer.
    doLayoutDirty = true;
    clippingRectDirty = true;
}

// Node space starts at the lower left corner of the box whatever the anchor, so the test needs no
// anchor term. The edges count as inside: a 100 by 50 box accepts (100, 50).
bool Layout::hitTest(const VLPoint& point)
{
    const VLPoint local = convertToNodeSpace(point);
    return local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

void Layout::onSizeChanged()
{
    Widget::onSizeChanged();
    // Content size, stencil box and background renderers all follow the widget size here. A plain
    // sprite background is only centred again and keeps its own size; a scale-9 one is stretched
    // to the box.
    setContentSize(size);
    setStencilClippingSize(size);
    doLayoutDirty = true;
    clippingRectDirty = true;
    if (backGroundImage) {
        backGroundImage->setPosition(VLPoint(size.width / 2, size.height / 2));
        if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(backGroundImage);
            scale9 && backGroundScale9Enabled) {
            scale9->setPreferredSize(size);
        }
    }
    if (colorRender) {
        colorRender->setContentSize(size);
    }
    if (gradientRender) {
        gradientRender->setContentSize(size);
    }
}

// ---- placement ----

void Layout::doLayout()
{
    // Nothing is recomputed while the flag is down. A type without a case below leaves the
    // children at the positions they were given, and the flag is lowered all the same.
    if (!doLayoutDirty) {
        return;
    }
    switch (layoutType) {
    case LAYOUT_LINEAR_VERTICAL:
        doLinearVertical();
        break;
    case LAYOUT_LINEAR_HORIZONTAL:
        doLinearHorizontal();
        break;
    case LAYOUT_RELATIVE:
        doRelative();
        break;
    default:
        break;
    }
    doLayoutDirty = false;
}

// Stacks children downward from the top edge, each starting where the one before ended. In a
// layout 100 high, a child 20 high with anchor y 0.5, top margin 5 and bottom margin 3 gets y =
// 100 - 10 - 5 = 85; its lower edge is at 75, so the next child starts from 72.
void Layout::doLinearVertical()
{
    const VLSize layoutSize = getSize();
    float top = layoutSize.height;
    for (VLObject* object : *widgetChildren) {
        auto* child = static_cast<Widget*>(object);
        LinearLayoutParameter* parameter = child->getLinearLayoutParameter();
        if (!parameter) {
            // A child without a linear parameter keeps its position and takes up no room in the
            // stack.
            continue;
        }
        const VLSize size = child->getSize();
        const VLPoint anchor = child->getAnchorPoint();
        float x = anchor.x * size.width;
        float y = top - (1 - anchor.y) * size.height;
        // x is where the anchor point goes, not the left edge. In a layout 200 wide, a child 40
        // wide with anchor x 0 gets 100 - 20 = 80 when centred, filling 80 to 120, and 200 - 40 =
        // 160 at the right.
        if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_HORIZONTAL) {
            x = layoutSize.width / 2 - size.width * (0.5f - anchor.x);
        } else if (parameter->getGravity() == LINEAR_GRAVITY_RIGHT) {
            x = layoutSize.width - (1 - anchor.x) * size.width;
        }
        const Margin& margin = parameter->getMargin();
        child->setPosition(VLPoint(x + margin.left, y - margin.top));
        // Read after setPosition, since the edge is derived from the child's new position.
        top = child->getBottomInParent() - margin.bottom;
    }
}

// The same scheme along x, from the left edge at 0. A child 30 wide with anchor x 0, left margin 4
// and right margin 6 is put at x = 4 and ends at 34, so the next one starts from 40. Gravity here
// chooses the vertical place, with the top as the default.
void Layout::doLinearHorizontal()
{
    const VLSize layoutSize = getSize();
    float left = 0;
    for (VLObject* object : *widgetChildren) {
        auto* child = static_cast<Widget*>(object);
        LinearLayoutParameter* parameter = child->getLinearLayoutParameter();
        if (!parameter) {
            continue;
        }
        const VLSize size = child->getSize();
        const VLPoint anchor = child->getAnchorPoint();
        const float x = left + anchor.x * size.width;
        float y = layoutSize.height - (1 - anchor.y) * size.height;
        if (parameter->getGravity() == LINEAR_GRAVITY_BOTTOM) {
            y = anchor.y * size.height;
        } else if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_VERTICAL) {
            y = layoutSize.height / 2 - size.height * (0.5f - anchor.y);
        }
        const Margin& margin = parameter->getMargin();
        child->setPosition(VLPoint(x + margin.left, y - margin.top));
        left = child->getRightInParent() + margin.right;
    }
}

namespace {
// The input of relativePosition, in the layout's own coordinates with y growing upward. ax and ay
// are the child's anchor as fractions of its size; L, R, T and B are the sibling's edges, sw and
// sh its size, and they stay 0 when there is no sibling.
struct Placement {
    float W, H;                                        // the layout
    float w, h, ax, ay;                                // the child
    float L = 0, R = 0, T = 0, B = 0, sw = 0, sh = 0;  // the sibling
};

// The alignments that place a child against a named sibling, not the layout.
bool isPlacedBySibling(RelativeAlign align)
{
    // A range test, so it depends on the enumerators placed by a sibling lying together between
    // these two. A new alignment of that sort must go inside the range, and one placed by the
    // layout outside it.
    return align >= RELATIVE_LOCATION_ABOVE_LEFTALIGN && align <= RELATIVE_LOCATION_BELOW_RIGHTALIGN;
}

// Returns where the child's anchor point goes, before margins. Each value starts from an edge or
// centre line and adds the anchor's share of the child's size, so the result holds for any anchor.
VLPoint relativePosition(RelativeAlign align, const Placement& p, bool hasSibling)
{
    const float top = p.H - (1 - p.ay) * p.h;
    const float middleY = p.H * 0.5f - p.h * (0.5f - p.ay);
    const float bottom = p.ay * p.h;
    const float left = p.ax * p.w;
    const float middleX = p.W * 0.5f - p.w * (0.5f - p.ax);
    const float right = p.W - (1 - p.ax) * p.w;
    // An alignment that needs a sibling but has none falls back to the origin; the caller still
    // adds the margin to it.
    if (isPlacedBySibling(align) && !hasSibling) {
        return VLPointZero;
    }
    // With a sibling top at 60 and a child 20 high with anchor y 0.5, this gives 70, so the child
    // fills 60 to 80 and rests on the sibling.
    const float aboveY = p.T + p.ay * p.h;
    const float belowY = p.B - (1 - p.ay) * p.h;
    const float besideTopY = p.T - (1 - p.ay) * p.h;
    // Matches the two vertical centres: a sibling from 40 to 60 and a child 10 high with anchor y
    // 0 give 40 + 10 + 0 - 5 = 45, so the child fills 45 to 55 around 50.
    const float besideMiddleY = p.B + p.sh * 0.5f + p.ay * p.h - p.h * 0.5f;
    const float besideBottomY = p.B + p.ay * p.h;
    const float leftAlignedX = p.L + p.ax * p.w;
    const float centredX = p.L + p.sw * 0.5f + p.ax * p.w - p.w * 0.5f;
    const float rightAlignedX = p.R - (1 - p.ax) * p.w;
    const float leftOfX = p.L - (1 - p.ax) * p.w;
    const float rightOfX = p.R + p.ax * p.w;
    switch (align) {
    // A child with no alignment set is treated as top left, here and in withMargin.
    case RELATIVE_ALIGN_NONE:
    case RELATIVE_ALIGN_PARENT_TOP_LEFT:
        return VLPoint(left, top);
    case RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL:
        return VLPoint(middleX, top);
    case RELATIVE_ALIGN_PARENT_TOP_RIGHT:
        return VLPoint(right, top);
    case RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL:
        return VLPoint(left, middleY);
    case RELATIVE_CENTER_IN_PARENT:
        return VLPoint(middleX, middleY);
    case RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL:
        return VLPoint(right, middleY);
    case RELATIVE_ALIGN_PARENT_LEFT_BOTTOM:
        return VLPoint(left, bottom);
    case RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL:
        return VLPoint(middleX, bottom);
    case RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM:
        return VLPoint(right, bottom);
    case RELATIVE_LOCATION_ABOVE_LEFTALIGN:
        return VLPoint(leftAlignedX, aboveY);
    case RELATIVE_LOCATION_ABOVE_CENTER:
        return VLPoint(centredX, aboveY);
    case RELATIVE_LOCATION_ABOVE_RIGHTALIGN:
        return VLPoint(rightAlignedX, aboveY);
    case RELATIVE_LOCATION_LEFT_OF_TOPALIGN:
        return VLPoint(leftOfX, besideTopY);
    case RELATIVE_LOCATION_LEFT_OF_CENTER:
        return VLPoint(leftOfX, besideMiddleY);
    case RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN:
        return VLPoint(leftOfX, besideBottomY);
    case RELATIVE_LOCATION_RIGHT_OF_TOPALIGN:
        return VLPoint(rightOfX, besideTopY);
    case RELATIVE_LOCATION_RIGHT_OF_CENTER:
        return VLPoint(rightOfX, besideMiddleY);
    case RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN:
        return VLPoint(rightOfX, besideBottomY);
    case RELATIVE_LOCATION_BELOW_LEFTALIGN:
        return VLPoint(leftAlignedX, belowY);
    case RELATIVE_LOCATION_BELOW_CENTER:
        return VLPoint(centredX, belowY);
    case RELATIVE_LOCATION_BELOW_RIGHTALIGN:
        return VLPoint(rightAlignedX, belowY);
    default:
        return VLPointZero;
    }
}

// Moves the child away from the edge it is aligned to or placed against; an axis on which it is
// centred takes no margin. Centred above a sibling at (80, 70) with a bottom margin of 5, it ends
// at (80, 75). The groups must stay in step with the cases of relativePosition.
VLPoint withMargin(RelativeAlign align, VLPoint p, const Margin& m)
{
    switch (align) {
    case RELATIVE_ALIGN_NONE:
    case RELATIVE_ALIGN_PARENT_TOP_LEFT:
    case RELATIVE_LOCATION_RIGHT_OF_TOPALIGN:
    case RELATIVE_LOCATION_BELOW_LEFTALIGN:
        return VLPoint(p.x + m.left, p.y - m.top);
    case RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL:
    case RELATIVE_LOCATION_BELOW_CENTER:
        return VLPoint(p.x, p.y - m.top);
    case RELATIVE_ALIGN_PARENT_TOP_RIGHT:
    case RELATIVE_LOCATION_LEFT_OF_TOPALIGN:
    case RELATIVE_LOCATION_BELOW_RIGHTALIGN:
        return VLPoint(p.x - m.right, p.y - m.top);
    case RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL:
    case RELATIVE_LOCATION_RIGHT_OF_CENTER:
        return VLPoint(p.x + m.left, p.y);
    case RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL:
    case RELATIVE_LOCATION_LEFT_OF_CENTER:
        return VLPoint(p.x - m.right, p.y);
    case RELATIVE_ALIGN_PARENT_LEFT_BOTTOM:
    case RELATIVE_LOCATION_ABOVE_LEFTALIGN:
    case RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN:
        return VLPoint(p.x + m.left, p.y + m.bottom);
    case RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL:
    case RELATIVE_LOCATION_ABOVE_CENTER:
        return VLPoint(p.x, p.y + m.bottom);
    case RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM:
    case RELATIVE_LOCATION_ABOVE_RIGHTALIGN:
    case RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN:
        return VLPoint(p.x - m.right, p.y + m.bottom);
    default:
        return p;
    }
}
}  // namespace

// Places children in passes, because a child placed against a sibling needs that sibling's final
// position first. If A names B, B names C and the array order is A, B, C, the first pass places
// only C, the second B and the third A. In the order C, B, A one pass is enough.
void Layout::doRelative()
{
    unsigned int unplaced = 0;
    for (VLObject* object : *widgetChildren) {
        // Put marks left by an earlier run are cleared before any child is placed, or stale
        // sibling positions would count as final. Children without a relative parameter are
        // neither counted nor moved.
        if (RelativeLayoutParameter* parameter = static_cast<Widget*>(object)->getRelativeLayoutParameter()) {
            parameter->setPut(false);
            ++unplaced;
        }
    }
    const VLSize layoutSize = getSize();
    // A pass that places nothing means the rest wait on each other in a
    // cycle (or on themselves): the next pass places them all, each against
    // its sibling when that is placed by then, else as if it had none.
    bool stuck = false;
    while (unplaced > 0) {
        unsigned int placedThisPass = 0;
        for (VLObject* object : *widgetChildren) {
            auto* child = static_cast<Widget*>(object);
            RelativeLayoutParameter* parameter = child->getRelativeLayoutParameter();
            if (!parameter || parameter->isPut()) {
                continue;
            }
            const RelativeAlign align = parameter->getAlign();
            Placement p{layoutSize.width,        layoutSize.height,         child->getSize().width,
                        child->getSize().height, child->getAnchorPoint().x, child->getAnchorPoint().y};
            Widget* sibling = nullptr;
            // The name matters only for alignments that use a sibling. If it is empty or finds no
            // widget, the sibling stays null and the child goes to the origin plus its margin.
            if (isPlacedBySibling(align) && parameter->getRelativeToWidgetName()[0] != '\0') {
                sibling = UIHelper::seekWidgetByRelativeName(this, parameter->getRelativeToWidgetName());
            }
            if (sibling) {
                RelativeLayoutParameter* siblingParameter = sibling->getRelativeLayoutParameter();
                // The sibling will be placed later, so this child waits for another pass. A
                // sibling without a relative parameter is not placed here at all, and its present
                // position is used at once.
                if (siblingParameter && !siblingParameter->isPut() && !stuck) {
                    continue;
                }
                // Breaks the cycle. If A and B name each other, the first pass places neither; in
                // the next, A goes to the origin plus its margin, and B is then placed against A,
                // which is put by now.
                if (stuck && siblingParameter && !siblingParameter->isPut()) {
                    sibling = nullptr;
                } else {
                    p.L = sibling->getLeftInParent();
                    p.R = sibling->getRightInParent();
                    p.T = sibling->getTopInParent();
                    p.B = sibling->getBottomInParent();
                    p.sw = sibling->getSize().width;
                    p.sh = sibling->getSize().height;
                }
            }
            const VLPoint position = relativePosition(align, p, sibling != nullptr);
            child->setPosition(withMargin(align, position, parameter->getMargin()));
            parameter->setPut(true);
            ++placedThisPass;
            // Falls together with each put mark, so it reaches 0 exactly when no child is waiting.
            --unplaced;
        }
        // The next pass places every child that is left, so it ends the loop.
        stuck = placedThisPass == 0;
    }
}

// ---- drawing and clipping ----

void Layout::visit()
{
    if (!enabled) {
        return;
    }
    // Clipping is the stencil's or the scissor's work, which a frame that draws nothing does not need.
    if (!clippingEnabled || !VLNode::drawsContent()) {
        Widget::visit();
    } else if (clippingType == LAYOUT_CLIPPING_STENCIL) {
        stencilClippingVisit();
    } else {
        scissorClippingVisit();
    }
}

void Layout::drawStencilShape()
{
    // Drawn in node space, under the transform its caller has applied. The colour never reaches
    // the screen, since the stencil test rejects every fragment while this runs.
    vlDrawSolidRect(VLPointZero, VLPoint(stencilSize.width, stencilSize.height), vlColor4F{0, 1, 0, 1});
}

// Clips the children to the box with one stencil bit for each nested layout. s_layer must go up
// and down in pairs, so there must be no return between its increment and the end of the method.
void Layout::stencilClippingVisit()
{
    // Without a stencil buffer the children are drawn with no clip from this layout.
    if (!hasClippingStencil || s_stencilBits < 1) {
        Widget::visit();
        return;
    }
    // Every bit is taken by an enclosing layout: with 8 bits, layers 0 to 7 are in use and s_layer
    // is 7. The children are still held by the enclosing clips, but not by this box.
    if (s_layer + 1 == s_stencilBits) {
        Widget::visit();
        return;
    }
    // A box over the whole view clips nothing: no stencil to draw or test.
    const VLRect box(0, 0, stencilSize.width, stencilSize.height);
    if (VLDrawClip::coversView(box, nodeToParentTransform())) {
        VLDrawClip::enter(box, nodeToParentTransform());
        Widget::visit();
        VLDrawClip::leave();
        return;
    }
    ++s_layer;
    // At layer 2, mask is 4, lower is 3 and both is 7: this layout's bit, the bits of the layouts
    // around it, and the two together.
    const GLint mask = 1 << s_layer;
    const GLint lower = mask - 1;
    const GLint both = mask | lower;

    // Quads queued before this layout must be drawn under the old state, or they would be clipped
    // by this box.
    vlGLFlushQuadBatch();
    const GLboolean stencilWasOn = glIsEnabled(GL_STENCIL_TEST);
    // The whole stencil state is saved because an enclosing layout may be in the middle of its own
    // clipped drawing and needs its test back unchanged.
    GLint writeMask = 0, func = 0, ref = 0, valueMask = 0, fail = 0, depthFail = 0, depthPass = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    glGetIntegerv(GL_STENCIL_FUNC, &func);
    glGetIntegerv(GL_STENCIL_REF, &ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &valueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &depthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &depthPass);

    glEnable(GL_STENCIL_TEST);
    // Limits the clear and the shape below to this layer's bit. Without it the clear would wipe
    // the bits of the enclosing layouts.
    glStencilMask(mask);
    GLboolean depthWriteMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
    glDepthMask(GL_FALSE);

    // Clear this layer's bit over the whole buffer (inside an enclosing
    // scissor only, as a drawn quad would be): a clear, which a software
    // rasteriser does far faster than a screen of shaded fragments.
    GLint clearValue = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &clearValue);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(clearValue);

    // Set it inside the box.
    glStencilFunc(GL_NEVER, mask, mask);
    // The test above never passes, so each fragment of the shape takes the fail operation, which
    // writes the reference value through the stencil mask: this layer's bit is set and no colour
    // is drawn.
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    // The transform is needed for the shape alone and is popped again, since Widget::visit applies
    // the node's transform itself.
    kmGLPushMatrix();
    transform();
    drawStencilShape();
    kmGLPopMatrix();

    glDepthMask(depthWriteMask);
    // A pixel passes only if it lies in this box and in every enclosing stencil box. At layer 1,
    // both is 3: a stored 3 passes, while 1, inside the outer box only, does not.
    glStencilFunc(GL_EQUAL, both, both);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    VLDrawClip::enter(VLRect(0, 0, stencilSize.width, stencilSize.height), nodeToParentTransform());
    Widget::visit();
    VLDrawClip::leave();

    // The children's queued quads have to be drawn while the test is still in force.
    vlGLFlushQuadBatch();
    glStencilFunc(func, ref, valueMask);
    glStencilOp(fail, depthFail, depthPass);
    glStencilMask(writeMask);
    // The test is switched off only if it was off on entry, so a nested layout leaves the outer
    // one's test running.
    if (!stencilWasOn) {
        glDisable(GL_STENCIL_TEST);
    }
    --s_layer;
}

void Layout::scissorClippingVisit()
{
    // This call comes first because it also refreshes handleScissor and clippingParent, which the
    // rest of the method reads. The rectangle is copied, as the call returns a reference to a
    // member that can be recomputed.
    const VLRect clippingRect = getClippingRect();
    vlGLFlushQuadBatch();
    // Only a layout whose nearest clipping ancestor is not a scissor one switches the test on and
    // off. Inside a scissor ancestor the test is already on, and only the rectangle changes.
    if (handleScissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    applyScissor(clippingRect);
    VLNode* parent = getParent();
    // The clipping rectangle is in world coordinates, so it goes with the transform from world to
    // parent space; without a parent the two are the same.
    VLDrawClip::enter(clippingRect, parent ? parent->worldToNodeTransform() : VLAffineTransformIdentity);
    Widget::visit();
    VLDrawClip::leave();
    vlGLFlushQuadBatch();
    if (handleScissor) {
        glDisable(GL_SCISSOR_TEST);
    } else if (clippingParent) {
        // The parent's rectangle again, for the siblings drawn after this layout.
        applyScissor(clippingParent->getClippingRect());
    }
}

void Layout::applyScissor(const VLRect& rect)
{
    VLViewHost* host = VLViewHost::current();
    if (host && host->getOpenGLView()) {
        host->getOpenGLView()->setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    } else {
        // With no view to convert points, the values go to GL as they are, with fractions cut off.
        glScissor(static_cast<GLint>(rect.origin.x), static_cast<GLint>(rect.origin.y),
                  static_cast<GLsizei>(rect.size.width), static_cast<GLsizei>(rect.size.height));
    }
}

void Layout::setClippingEnabled(bool enabled)
{
    if (enabled == clippingEnabled) {
        return;
    }
    clippingEnabled = enabled;
    if (clippingType != LAYOUT_CLIPPING_STENCIL) {
        return;
    }
    // clippingEnabled is already set at this point, as setStencilClippingSize ignores the size
    // otherwise. The bit count comes from GL, so a context must be current when stencil clipping
    // is switched on.
    if (enabled) {
        glGetIntegerv(GL_STENCIL_BITS, &s_stencilBits);
        hasClippingStencil = true;
        setStencilClippingSize(size);
    } else {
        hasClippingStencil = false;
    }
}

void Layout::setClippingType(LayoutClippingType type)
{
    if (type == clippingType) {
        return;
    }
    // Clipping is switched off under the old type and on again under the new one, so that the
    // stencil set-up in setClippingEnabled is undone or done for the type it belongs to.
    const bool wasEnabled = clippingEnabled;
    setClippingEnabled(false);
    clippingType = type;
    setClippingEnabled(wasEnabled);
}

void Layout::setStencilClippingSize(const VLSize& size)
{
    // Sizes set while stencil clipping is off are dropped; setClippingEnabled passes the current
    // size when it is switched on.
    if (clippingEnabled && clippingType == LAYOUT_CLIPPING_STENCIL) {
        stencilSize = size;
    }
}

// Returns the box in world coordinates, cut by the nearest clipping ancestor, and sets
// handleScissor and clippingParent on the way. The result is kept until the world transform
// changes or the dirty flag is raised.
const VLRect& Layout::getClippingRect()
{
    const VLAffineTransform t = nodeToWorldTransform();
    if (!clippingRectDirty && VLAffineTransformEqualToTransform(t, clippingTransform)) {
        return clippingRect;
    }
    clippingTransform = t;
    handleScissor = true;
    const VLPoint world = VLPointApplyAffineTransform(VLPointZero, t);
    const float sw = size.width * t.a;
    const float sh = size.height * t.d;
    clippingParent = nullptr;
    // Climbs through parents that are layouts and stops at the first node that is not one. The
    // first clipping layout is enough, because its own rectangle is already cut by those above it.
    for (auto* parent = dynamic_cast<Layout*>(getParent()); parent;
         parent = dynamic_cast<Layout*>(parent->getParent())) {
        if (parent->isClippingEnabled()) {
            if (parent->getClippingType() == LAYOUT_CLIPPING_SCISSOR) {
                handleScissor = false;
            }
            clippingParent = parent;
            break;
        }
    }
    // The node-space origin is already the box's corner, whatever the anchor.
    float x = world.x;
    float y = world.y;
    float w = sw;
    float h = sh;
    if (clippingParent) {
        // Intersects the two boxes by moving edges inward. A box from -10 to 90 in a parent from 0
        // to 60 first gets x = 0 and w = 100 - 10 = 90, then loses 90 - 60 = 30 at the right,
        // leaving 0 to 60.
        const VLRect q = clippingParent->getClippingRect();
        float d = world.x - q.origin.x;
        if (d < 0) {
            x = q.origin.x;
            w += d;
        }
        d = (world.x + sw) - (q.origin.x + q.size.width);
        if (d > 0) {
            w -= d;
        }
        d = (world.y + sh) - (q.origin.y + q.size.height);
        if (d > 0) {
            h -= d;
        }
        d = world.y - q.origin.y;
        if (d < 0) {
            y = q.origin.y;
            h += d;
        }
        // Boxes that do not overlap end up with a negative size: 100 to 150 against 0 to 60 gives
        // 50 - 90 = -40. GL rejects a negative scissor size, and 0 draws nothing.
        w = w < 0 ? 0 : w;
        h = h < 0 ? 0 : h;
    }
    clippingRect = VLRect(x, y, w, h);
    clippingRectDirty = false;
    return clippingRect;
}

// ---- background colour ----

void Layout::setBackGroundColorType(LayoutBackGroundColorType type)
{
    if (colorType == type) {
        return;
    }
    // The old renderer goes first, as at most one of the two may exist. Its pointer is cleared
    // with it, since the setters below use a non-null pointer as the sign that there is something
    // to update.
    if (colorRender) {
        VLNode::removeChild(colorRender, true);
        colorRender = nullptr;
    }
    if (gradientRender) {
        VLNode::removeChild(gradientRender, true);
        gradientRender = nullptr;
    }
    colorType = type;
    if (type == LAYOUT_COLOR_SOLID) {
        colorRender = VLLayerColor::create(withOpacity(cColor, cOpacity), size.width, size.height);
        // A z order of -2 puts the colour behind the background image at -1.
        VLNode::addChild(colorRender, -2, -1);
    } else if (type == LAYOUT_COLOR_GRADIENT) {
        // Both ends opaque: the layer's own opacity carries the background's.
        gradientRender =
            VLLayerGradient::create(withOpacity(gStartColor, 255), withOpacity(gEndColor, 255), alongVector);
        gradientRender->setContentSize(size);
        gradientRender->setOpacity(cOpacity);
        VLNode::addChild(gradientRender, -2, -1);
    }
}

void Layout::setBackGroundColor(const vlColor3B& color)
{
    // The value is stored even when there is no solid renderer, and setBackGroundColorType uses it
    // when it creates one.
    cColor = color;
    if (colorRender) {
        colorRender->setColor(color);
    }
}

void Layout::setBackGroundColor(const vlColor3B& startColor, const vlColor3B& endColor)
{
    gStartColor = startColor;
    if (gradientRender) {
        gradientRender->setStartColor(startColor);
    }
    gEndColor = endColor;
    if (gradientRender) {
        gradientRender->setEndColor(endColor);
    }
}

void Layout::setBackGroundColorOpacity(uint8_t opacity)
{
    cOpacity = opacity;
    if (colorType == LAYOUT_COLOR_SOLID && colorRender) {
        colorRender->setOpacity(opacity);
    } else if (colorType == LAYOUT_COLOR_GRADIENT && gradientRender) {
        gradientRender->setOpacity(opacity);
    }
}

void Layout::setBackGroundColorVector(const VLPoint& vector)
{
    alongVector = vector;
    if (gradientRender) {
        gradientRender->setVector(vector);
    }
}

// ---- background image ----

void Layout::addBackGroundImage()
{
    // Expects backGroundImage to be null: an existing renderer would stay in the tree with nothing
    // pointing to it. Both callers make sure of that.
    if (backGroundScale9Enabled) {
        auto* scale9 = extension::VLScale9Sprite::create();
        scale9->setPreferredSize(size);
        backGroundImage = scale9;
    } else {
        backGroundImage = VLSprite::create();
    }
    VLNode::addChild(backGroundImage, -1, -1);
    backGroundImage->setPosition(VLPoint(size.width / 2, size.height / 2));
}

void Layout::setBackGroundImage(const char* fileName, TextureResType texType)
{
    // A null or empty name leaves the present image as it is; removeBackGroundImage is the way to
    // drop it.
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    if (!backGroundImage) {
        addBackGroundImage();
    }
    backGroundImageFileName = fileName;
    bgImageTexType = texType;
    loadRendererImage(backGroundImage, fileName, texType, backGroundImageCapInsets);
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(backGroundImage)) {
        scale9->setPreferredSize(size);
    }
    backGroundImageTextureSize = backGroundImage->getContentSize();
    backGroundImage->setPosition(VLPoint(size.width / 2, size.height / 2));
    // The renderer may have just been created, so the stored colour and opacity are applied to it
    // again.
    updateBackGroundImageRGBA();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    if (backGroundScale9Enabled == enabled) {
        return;
    }
    // The two modes need renderers of different classes, so the old one is replaced and the image
    // is loaded again from its stored name and type. With no name stored, the new renderer stays
    // without an image.
    if (backGroundImage) {
        VLNode::removeChild(backGroundImage, true);
        backGroundImage = nullptr;
    }
    backGroundScale9Enabled = enabled;
    addBackGroundImage();
    setBackGroundImage(backGroundImageFileName.c_str(), bgImageTexType);
    setBackGroundImageCapInsets(backGroundImageCapInsets);
}

void Layout::setBackGroundImageCapInsets(const VLRect& capInsets)
{
    backGroundImageCapInsets = capInsets;
    if (backGroundScale9Enabled && backGroundImage) {
        // The static cast holds because the flag and the renderer's class change together:
        // setBackGroundImageScale9Enabled removes the old renderer before it flips the flag.
        static_cast<extension::VLScale9Sprite*>(backGroundImage)->setCapInsets(capInsets);
    }
}

void Layout::setBackGroundImageColor(const vlColor3B& color)
{
    backGroundImageColor = color;
    updateBackGroundImageColor();
}

void Layout::setBackGroundImageOpacity(uint8_t opacity)
{
    backGroundImageOpacity = opacity;
    updateBackGroundImageOpacity();
}

void Layout::updateBackGroundImageColor()
{
    // The cast gives null when there is no image, so the colour is then only stored.
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(backGroundImage)) {
        rgba->setColor(backGroundImageColor);
    }
}

void Layout::updateBackGroundImageOpacity()
{
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(backGroundImage)) {
        rgba->setOpacity(backGroundImageOpacity);
    }
}

void Layout::updateBackGroundImageRGBA()
{
    updateBackGroundImageColor();
    updateBackGroundImageOpacity();
}

void Layout::removeBackGroundImage()
{
    if (!backGroundImage) {
        return;
    }
    VLNode::removeChild(backGroundImage, true);
    backGroundImage = nullptr;
    // Only the image, its name and its size are forgotten. The scale-9 mode, cap insets, colour
    // and opacity stay and apply to the next image.
    backGroundImageFileName.clear();
    backGroundImageTextureSize = VLSizeZero;
}

// ---- clone ----

Widget* Layout::createCloneInstance()
{
    return create();
}

void Layout::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<Layout*>(widget);
    if (!model) {
        return;
    }
    // The scale-9 mode comes before the image, so that the image is loaded straight into a
    // renderer of the right class.
    setBackGroundImageScale9Enabled(model->backGroundScale9Enabled);
    setBackGroundImage(model->backGroundImageFileName.c_str(), model->bgImageTexType);
    setBackGroundImageCapInsets(model->backGroundImageCapInsets);
    setBackGroundColorType(model->colorType);
    setBackGroundColor(model->cColor);
    setBackGroundColor(model->gStartColor, model->gEndColor);
    setBackGroundColorOpacity(model->cOpacity);
    setBackGroundColorVector(model->alongVector);
    setLayoutType(model->layoutType);
    setClippingEnabled(model->clippingEnabled);
    // If the model's type differs from the one the clone has, this switches clipping off and on
    // again, so the clone ends with the set-up of the model's type.
    setClippingType(model->clippingType);
}

}  // namespace vela::ui
