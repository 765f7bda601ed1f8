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
    // Held by an armature while it builds its bones. Every display of every
    // bone is built up front, so depth alone would let a file multiply nested
    // armatures (ten bones on each of eight levels); the outermost scope
    // starts one budget for all the armatures nested under it. Main thread only.
    class NestingScope {
    public:
        NestingScope();
        ~NestingScope();
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;
    };
    // Nested armatures one outside build may make.
    static constexpr int kMaxNestedArmatures = 256;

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
    // No node for an unknown armature, for one that would nest itself or too
    // deep, nor past the budget of nested armatures.
    static void createArmatureDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay);
    static void updateArmatureDisplay(VLBone* bone, VLNode* display, float dt);

    static void addParticleDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData);
    static void createParticleDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay);
    static void updateParticleDisplay(VLBone* bone, VLNode* display, float dt);
};

}  // namespace extension
}  // namespace vela
