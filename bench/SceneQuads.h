#pragma once

#include "RawQuads.h"

#include "Armature/VLArmature.h"
#include "Armature/VLBone.h"
#include "Armature/display/VLSkin.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "base_nodes/VLAtlasNode.h"
#include "label_nodes/VLGlyphLabel.h"
#include "misc_nodes/VLProgressTimer.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "text_input_node/VLTextFieldTTF.h"
#include "textures/VLTextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace vela::bench {

// What a screen of the game draws, quad by quad in its draw order, for the
// raw GL reference of a benchmark that draws the game's views: sprites
// drawn on their own, the quads of batch and atlas nodes (nine-slice
// pictures, labels of digits), glyph labels, the skins of armatures, the
// rectangles of bars and colour layers, each quad cut to the
// rectangle of the clipping layouts around it (a list's rows out of its
// view are not drawn). Quads of one texture, program and blending make one
// run, drawn by one call, as a batcher that keeps the picture draws them:
// a quad joins the latest run of its state unless it overlaps a quad of a
// run after that one, where it starts a run of its own.
//
//     SceneQuads raw;
//     raw.take(scene);   // after the engine's frame, untimed
//     raw.draw();        // the same frame by raw GL, timed
class SceneQuads {
public:
    // Whether a quad that overlaps a quad of a later run starts a run (the
    // default), or joins the run of its state all the same: one run a state,
    // the fewest calls, for a scene whose quads of different states overlap
    // only where one of them shows nothing (checked by the picture).
    void setOneRunAState(bool value) { oneRunAState = value; }

    void take(VLNode* scene)
    {
        runs.clear();
        collect(scene, std::nullopt);

        for (size_t at = 0; at < runs.size(); ++at) {
            const Run& run = runs[at];
            if (at >= sets.size()) {
                sets.emplace_back();
            }
            Set& set = sets[at];
            if (!set.quads || set.program != run.program || set.texture != run.texture ||
                set.blend.src != run.blend.src || set.blend.dst != run.blend.dst) {
                set = {run.program, run.texture, run.blend,
                       std::make_unique<RawQuads>(run.program, run.texture, run.blend)};
            }
            set.quads->replace(run.quads);
        }
    }

    // Clears, draws every run and waits for GL.
    void draw()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (size_t at = 0; at < runs.size(); ++at) {
            sets[at].quads->draw();
        }
        glFinish();
    }

    size_t drawCalls() const { return runs.size(); }

private:
    // A quad's bounds.
    struct Box {
        float left, bottom, right, top;

        bool overlaps(const Box& other) const
        {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
        void merge(const Box& other)
        {
            left = std::min(left, other.left);
            bottom = std::min(bottom, other.bottom);
            right = std::max(right, other.right);
            top = std::max(top, other.top);
        }
    };
    static Box boxOf(const vlV3F_C4B_T2F_Quad& quad)
    {
        Box box{quad.tl.vertices.x, quad.tl.vertices.y, quad.tl.vertices.x, quad.tl.vertices.y};
        for (const vlV3F_C4B_T2F* corner : {&quad.bl, &quad.tr, &quad.br}) {
            box.merge({corner->vertices.x, corner->vertices.y, corner->vertices.x, corner->vertices.y});
        }
        return box;
    }

    struct Run {
        VLGLProgram* program;
        VLTexture2D* texture;
        vlBlendFunc blend;
        std::vector<vlV3F_C4B_T2F_Quad> quads;
        std::vector<Box> boxes;  // of its quads
        Box bounds;              // of them all
    };
    struct Set {
        VLGLProgram* program = nullptr;
        VLTexture2D* texture = nullptr;
        vlBlendFunc blend{};
        std::unique_ptr<RawQuads> quads;
    };

    void collect(VLNode* node, std::optional<VLRect> clip)
    {
        // A widget that is not enabled is not drawn either.
        auto* widget = dynamic_cast<ui::Widget*>(node);
        if (!node->isVisible() || (widget && !widget->isEnabled())) {
            return;
        }
        auto* layout = dynamic_cast<ui::Layout*>(node);
        if (layout && layout->isClippingEnabled()) {
            const VLRect box =
                VLRectApplyAffineTransform(VLRect(0, 0, node->getContentSize().width, node->getContentSize().height),
                                           node->nodeToWorldTransform());
            clip = clip ? intersection(*clip, box) : box;
        }
        VLArray* children = node->VLNode::getChildren();
        const unsigned count = children ? children->count() : 0;
        unsigned at = 0;
        // As the engine visits: the children under it, itself, the children over it.
        for (; at < count && static_cast<VLNode*>(children->objectAtIndex(at))->getZOrder() < 0; ++at) {
            collect(static_cast<VLNode*>(children->objectAtIndex(at)), clip);
        }
        if (drawOwn(node, clip)) {
            return;
        }
        for (; at < count; ++at) {
            collect(static_cast<VLNode*>(children->objectAtIndex(at)), clip);
        }
    }

    // Adds what the node itself draws; true when that includes its children (a batch).
    bool drawOwn(VLNode* node, const std::optional<VLRect>& clip)
    {
        const VLAffineTransform toWorld = node->nodeToWorldTransform();
        if (auto* batch = dynamic_cast<VLSpriteBatchNode*>(node)) {
            VLTextureAtlas* atlas = batch->getTextureAtlas();
            addAll(atlas->getQuads(), atlas->getTotalQuads(), batch->getShaderProgram(), atlas->getTexture(),
                   batch->getBlendFunc(), toWorld, clip, nullptr);
            return true;
        }
        if (auto* atlasNode = dynamic_cast<VLAtlasNode*>(node)) {
            // The atlas node tints by a uniform; the reference, by the corners' colours.
            const vlColor3B colour = atlasNode->getDisplayedColor();
            const vlColor4B tint = vlc4(colour.r, colour.g, colour.b, atlasNode->getDisplayedOpacity());
            VLTextureAtlas* atlas = atlasNode->getTextureAtlas();
            addAll(atlas->getQuads(), atlasNode->getQuadsToDraw(),
                   VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor),
                   atlas->getTexture(), atlasNode->getBlendFunc(), toWorld, clip, &tint);
            return false;
        }
        if (auto* armature = dynamic_cast<extension::VLArmature*>(node)) {
            addSkins(armature, toWorld, clip);
            return true;
        }
        if (auto* label = dynamic_cast<VLGlyphLabel*>(node)) {
            // Its glyphs in premultiplied blending, as the label draws them.
            addAll(label->getQuads().data(), static_cast<unsigned>(label->getQuads().size()), label->getShaderProgram(),
                   label->getTexture(), {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, toWorld, clip, nullptr);
            return false;
        }
        if (auto* timer = dynamic_cast<VLProgressTimer*>(node)) {
            vlV3F_C4B_T2F_Quad bar;
            if (timer->getSprite() != nullptr && timer->barQuad(bar)) {
                add(timer->getShaderProgram(), timer->getSprite()->getTexture(), timer->getSprite()->getBlendFunc(),
                    transformedQuad(bar, toWorld), clip);
            }
            return false;
        }
        if (auto* sprite = dynamic_cast<VLSprite*>(node)) {
            if (sprite->getBatchNode() == nullptr && sprite->getTexture() != nullptr) {
                add(sprite->getShaderProgram(), sprite->getTexture(), sprite->getBlendFunc(),
                    transformedQuad(drawnQuad(sprite), toWorld), clip);
            }
        } else if (auto* layer = dynamic_cast<VLLayerColor*>(node)) {
            add(layer->getShaderProgram(), nullptr, layer->getBlendFunc(), colourQuad(layer, toWorld), clip);
        }
        return false;
    }

    // The skins of the armature's bones, in its space.
    void addSkins(extension::VLArmature* armature, const VLAffineTransform& toWorld, const std::optional<VLRect>& clip)
    {
        for (VLObject* child : *armature->getChildren()) {
            auto* bone = dynamic_cast<extension::VLBone*>(child);
            if (bone == nullptr || bone->getDisplayRenderNodeType() != extension::DISPLAY_SPRITE) {
                continue;
            }
            auto* skin = static_cast<extension::VLSkin*>(bone->getDisplayRenderNode());
            if (skin != nullptr && skin->isVisible() && skin->getTexture() != nullptr) {
                // A bone of its own blend draws in it; the others in the armature's.
                const vlBlendFunc own = bone->getBlendFunc();
                const bool special = !(own.src == GL_ONE && own.dst == GL_ONE_MINUS_SRC_ALPHA);
                add(armature->getShaderProgram(), skin->getTexture(), special ? own : armature->getBlendFunc(),
                    transformedQuad(skin->getQuad(), toWorld), clip);
            }
        }
    }

    // The quad as the sprite draws it: an empty text field draws its
    // placeholder in the placeholder's colour, its own put back after.
    static vlV3F_C4B_T2F_Quad drawnQuad(VLSprite* sprite)
    {
        auto* field = dynamic_cast<VLTextFieldTTF*>(sprite);
        if (field == nullptr || *field->getString() != '\0') {
            return sprite->getQuad();
        }
        const vlColor3B own = field->getColor();
        field->setColor(field->getColorSpaceHolder());
        const vlV3F_C4B_T2F_Quad quad = field->getQuad();
        field->setColor(own);
        return quad;
    }

    void addAll(const vlV3F_C4B_T2F_Quad* quads, unsigned count, VLGLProgram* program, VLTexture2D* texture,
                vlBlendFunc blend, const VLAffineTransform& toWorld, const std::optional<VLRect>& clip,
                const vlColor4B* tint)
    {
        for (unsigned at = 0; quads && at < count; ++at) {
            vlV3F_C4B_T2F_Quad quad = transformedQuad(quads[at], toWorld);
            if (tint) {
                for (vlV3F_C4B_T2F* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
                    corner->colors = *tint;
                }
            }
            add(program, texture, blend, quad, clip);
        }
    }

    void add(VLGLProgram* program, VLTexture2D* texture, vlBlendFunc blend, vlV3F_C4B_T2F_Quad quad,
             const std::optional<VLRect>& clip)
    {
        if (clip && !clipTo(quad, *clip)) {
            return;
        }
        const Box box = boxOf(quad);
        Run* joined = nullptr;
        for (size_t at = runs.size(); at-- > 0;) {
            Run& run = runs[at];
            if (run.program == program && run.texture == texture && run.blend.src == blend.src &&
                run.blend.dst == blend.dst) {
                joined = &run;
                break;
            }
            // Drawn before this run, the quad would go under one of its quads.
            if (!oneRunAState && run.bounds.overlaps(box) &&
                std::any_of(run.boxes.begin(), run.boxes.end(), [&box](const Box& b) { return b.overlaps(box); })) {
                break;
            }
        }
        if (joined == nullptr) {
            runs.push_back({program, texture, blend, {}, {}, box});
            joined = &runs.back();
        }
        joined->quads.push_back(quad);
        joined->boxes.push_back(box);
        joined->bounds.merge(box);
    }

    static VLRect intersection(const VLRect& a, const VLRect& b)
    {
        const float x0 = std::max(a.getMinX(), b.getMinX());
        const float y0 = std::max(a.getMinY(), b.getMinY());
        const float x1 = std::min(a.getMaxX(), b.getMaxX());
        const float y1 = std::min(a.getMaxY(), b.getMaxY());
        return VLRect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }

    // Cuts an upright quad to the rectangle, its texture and colours with
    // it; false when nothing of it is left. A turned quad is kept whole.
    static bool clipTo(vlV3F_C4B_T2F_Quad& quad, const VLRect& rect)
    {
        const float x0 = quad.bl.vertices.x;
        const float x1 = quad.br.vertices.x;
        const float y0 = quad.bl.vertices.y;
        const float y1 = quad.tl.vertices.y;
        const bool upright = std::fabs(quad.tl.vertices.x - x0) < 0.01f && std::fabs(quad.br.vertices.y - y0) < 0.01f;
        if (!upright) {
            return true;
        }
        if (x0 == x1 || y0 == y1) {
            return false;
        }
        const auto cut = [](float from, float to, float low, float high, float* s0, float* s1) {
            const float a = std::clamp(from, low, high);
            const float b = std::clamp(to, low, high);
            *s0 = (a - from) / (to - from);
            *s1 = (b - from) / (to - from);
            return *s0 != *s1;
        };
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        if (!cut(x0, x1, rect.getMinX(), rect.getMaxX(), &s0, &s1) ||
            !cut(y0, y1, rect.getMinY(), rect.getMaxY(), &t0, &t1)) {
            return false;
        }
        const vlV3F_C4B_T2F_Quad whole = quad;
        quad.bl = corner(whole, s0, t0);
        quad.br = corner(whole, s1, t0);
        quad.tl = corner(whole, s0, t1);
        quad.tr = corner(whole, s1, t1);
        return true;
    }

    // The point of the quad at (s, t) across it, everything taken bilinearly.
    static vlV3F_C4B_T2F corner(const vlV3F_C4B_T2F_Quad& q, float s, float t)
    {
        const auto mix = [s, t](float bl, float br, float tl, float tr) {
            return (bl * (1 - s) + br * s) * (1 - t) + (tl * (1 - s) + tr * s) * t;
        };
        const auto mixByte = [&mix](GLubyte bl, GLubyte br, GLubyte tl, GLubyte tr) {
            return static_cast<GLubyte>(std::lround(mix(bl, br, tl, tr)));
        };
        vlV3F_C4B_T2F out = q.bl;
        out.vertices.x = mix(q.bl.vertices.x, q.br.vertices.x, q.tl.vertices.x, q.tr.vertices.x);
        out.vertices.y = mix(q.bl.vertices.y, q.br.vertices.y, q.tl.vertices.y, q.tr.vertices.y);
        out.texCoords.u = mix(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u);
        out.texCoords.v = mix(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v);
        out.colors.r = mixByte(q.bl.colors.r, q.br.colors.r, q.tl.colors.r, q.tr.colors.r);
        out.colors.g = mixByte(q.bl.colors.g, q.br.colors.g, q.tl.colors.g, q.tr.colors.g);
        out.colors.b = mixByte(q.bl.colors.b, q.br.colors.b, q.tl.colors.b, q.tr.colors.b);
        out.colors.a = mixByte(q.bl.colors.a, q.br.colors.a, q.tl.colors.a, q.tr.colors.a);
        return out;
    }

    std::vector<Run> runs;
    bool oneRunAState = false;
    std::vector<Set> sets;  // one a run, kept from frame to frame
};

}  // namespace vela::bench
