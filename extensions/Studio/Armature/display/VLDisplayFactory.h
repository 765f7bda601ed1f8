#pragma once

#include "Armature/datas/VLDatas.h"

namespace vela {
class VLNode;

namespace extension {

class VLBone;
class VLDecorativeDisplay;
class VLSkin;

// Makes the node of a display entry from its record (a skin for a sprite, a
// nested armature, a particle system) and updates the shown node each frame.
class VLDisplayFactory {
public:
    // Gives the entry its own copy of the record, then makes the node.
    static void addDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData);
    static void createDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay);
    static void updateDisplay(VLBone* bone, float dt, bool dirty);

    static void addSpriteDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData);
    // The sprite frame "<name without extension>.png"; no node when it is not cached.
    static void createSpriteDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay);
    // Anchor and collider from the texture record of the display's name.
    static void initSpriteDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, const char* displayName,
                                  VLSkin* skin);

    static void addArmatureDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData);
    // No node for an unknown armature, nor for one that would nest itself.
    static void createArmatureDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay);
    static void updateArmatureDisplay(VLBone* bone, VLNode* display, float dt);

    static void addParticleDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData);
    static void createParticleDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay);
    static void updateParticleDisplay(VLBone* bone, VLNode* display, float dt);
};

}  // namespace extension
}  // namespace vela
