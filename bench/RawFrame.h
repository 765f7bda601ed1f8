#pragma once

#include "RawQuads.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base_nodes/VLAtlasNode.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAffineTransform.h"
#include "label_nodes/VLGlyphLabel.h"
#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include <map>
#include <memory>
#include <vector>

namespace vela::bench {

// The quads a tree draws, in world space, by texture, the textures in the
// order the tree first draws them. Each benchmark says what it collects.
struct FrameQuads {
    std::vector<VLTexture2D*> order;
    std::map<VLTexture2D*, std::vector<vlV3F_C4B_T2F_Quad>> byTexture;
    VLSprite* any = nullptr;

    void add(VLSprite* sprite, const VLAffineTransform& toWorld)
    {
        addQuad(sprite->getTexture(), sprite->getQuad(), toWorld);
        any = sprite;
    }
    // A glyph label's quads (drawn with the sprites' program and blending).
    void add(VLGlyphLabel* label, const VLAffineTransform& toWorld)
    {
        for (const vlV3F_C4B_T2F_Quad& quad : label->getQuads()) {
            addQuad(label->getTexture(), quad, toWorld);
        }
    }
    // A bar's rectangle (drawn with the sprites' program and blending).
    void add(VLProgressTimer* timer, const VLAffineTransform& toWorld)
    {
        vlV3F_C4B_T2F_Quad quad;
        if (timer->getSprite() != nullptr && timer->barQuad(quad)) {
            addQuad(timer->getSprite()->getTexture(), quad, toWorld);
        }
    }
    // An atlas node's quads, tinted by the node's colour as its program does.
    void add(VLAtlasNode* atlas, const VLAffineTransform& toWorld)
    {
        const vlColor3B& colour = atlas->getDisplayedColor();
        const vlColor4B tint{colour.r, colour.g, colour.b, atlas->getDisplayedOpacity()};
        const vlV3F_C4B_T2F_Quad* quads = atlas->getTextureAtlas()->getQuads();
        for (unsigned int i = 0; i < atlas->getQuadsToDraw(); ++i) {
            vlV3F_C4B_T2F_Quad quad = quads[i];
            quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = tint;
            addQuad(atlas->getTexture(), quad, toWorld);
        }
    }
    void addQuad(VLTexture2D* texture, const vlV3F_C4B_T2F_Quad& quad, const VLAffineTransform& toWorld)
    {
        auto& list = byTexture[texture];
        if (list.empty()) {
            order.push_back(texture);
        }
        list.push_back(transformedQuad(quad, toWorld));
    }
};

// Whether the node and what it holds are drawn: a widget that is not
// enabled is left out with its children.
inline bool isDrawn(VLNode* node)
{
    if (!node->isVisible()) {
        return false;
    }
    const auto* widget = dynamic_cast<ui::Widget*>(node);
    return widget == nullptr || widget->isEnabled();
}

// The visible sprites of a tree (labels, bars and the widgets' own pictures
// among them: widgets list only their child widgets in getChildren).
inline void collectSpriteQuads(VLNode* node, FrameQuads& out)
{
    if (!isDrawn(node)) {
        return;
    }
    if (auto* sprite = dynamic_cast<VLSprite*>(node)) {
        out.add(sprite, sprite->nodeToWorldTransform());
    } else if (auto* label = dynamic_cast<VLGlyphLabel*>(node)) {
        out.add(label, label->nodeToWorldTransform());
    } else if (auto* timer = dynamic_cast<VLProgressTimer*>(node)) {
        out.add(timer, timer->nodeToWorldTransform());
    } else if (auto* atlas = dynamic_cast<VLAtlasNode*>(node)) {
        out.add(atlas, atlas->nodeToWorldTransform());
    }
    if (VLArray* children = node->VLNode::getChildren()) {
        for (VLObject* child : *children) {
            collectSpriteQuads(static_cast<VLNode*>(child), out);
        }
    }
}

// A frame's quads, one raw set per texture, drawn in the order the
// textures first appear.
class RawFrame {
public:
    void take(FrameQuads& quads)
    {
        order = quads.order;
        for (VLTexture2D* texture : order) {
            auto& set = sets[texture];
            if (!set) {
                set = std::make_unique<RawQuads>(quads.any->getShaderProgram(), texture, quads.any->getBlendFunc());
            }
            set->replace(quads.byTexture[texture]);
        }
    }
    void draw()
    {
        for (VLTexture2D* texture : order) {
            sets[texture]->draw();
        }
    }
    // One draw call per texture.
    size_t drawCalls() const { return order.size(); }

private:
    std::vector<VLTexture2D*> order;
    std::map<VLTexture2D*, std::unique_ptr<RawQuads>> sets;
};

}  // namespace vela::bench
