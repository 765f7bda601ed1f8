#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLGeometry.h"

namespace pb {
class GoodsTemplateDef;
}

// One layer of the character avatar: at most one picture, a sprite or an
// armature, put in from a fashion piece's template or ready-made. A piece's
// data is "x,y,path": its offset in points and its resource path without
// extension (an image "path.png", or the armature of the path's last part
// in "path/last.ExportJson"). Malformed data or a missing file leaves the
// layer empty. Main thread only.
class CharacterAvatarDecorator : public vela::VLNodeRGBA {
public:
    static CharacterAvatarDecorator* create();
    bool init() override;

    // Shows the picture at the position, with the layer's opacity; null empties the layer.
    void showFashion(vela::VLNodeRGBA* fashion, vela::VLPoint position = vela::VLPointZero);
    // Shows the piece; the template becomes the fashion info even when nothing can be shown.
    void showFashion(pb::GoodsTemplateDef* fashionTemplate, bool armature, bool secondPicture);
    void clearDecorator();
    bool isUsing() const { return fashionNode != nullptr; }
    pb::GoodsTemplateDef* getFashionInfo() const { return fashionInfo; }
    vela::VLNodeRGBA* getFashionNode() const { return fashionNode; }
    void setOpacity(uint8_t opacity) override;

    // A piece's data split as "x,y,path"; false unless it has exactly three parts and a path.
    static bool parsePiece(const std::string& data, vela::VLPoint& offset, std::string& path);
    // A picture file of the path ("%s.png"), or the armature of its last part; null when missing.
    static vela::VLNodeRGBA* imageOf(const std::string& path, bool logMissing);
    static vela::VLNodeRGBA* armatureOf(const std::string& path);
    // Runs on the runner (which holds the armature) a pause of up to nine
    // steps, then plays the armature's first movement.
    static void playAfter(vela::VLNode* runner, vela::VLNodeRGBA* armature, float step);
    // Sets the opacity of every child that has one.
    static void passOpacity(vela::VLNode* parent, uint8_t opacity);
    // Starts an armature's first movement with the movement's own timing and looping.
    static void onDelayPlayAnimation(vela::VLObject* armature);

private:
    vela::VLNodeRGBA* fashionNode = nullptr;      // a child
    pb::GoodsTemplateDef* fashionInfo = nullptr;  // the goods table's
};
