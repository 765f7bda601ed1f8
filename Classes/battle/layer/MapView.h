#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <random>
#include <string>

namespace pb {
class MapDef;
}
class CCity;
class CMapLayer;

// What shows the battle's world (the logic map, CMapLayer): the background
// picture filling the screen's width, the map's tiles from the city-base
// sheets, the map's animations, the opening count-down armature, the reward
// icons that drop from a conquered city, and the numbers and pictures the
// battle scripts place. The armatures are the battle's, held still while a
// skill cast pauses its animations. It sits 40 points in from the screen's
// left edge, as the map's points do; the background makes up for it. It
// never changes the battle. Main thread only.
//
// Children by z-order: background -1, tiles 2, map animations 10000, script
// numbers and pictures 10001, drop icons 10002; the opening armature goes to
// the parent (the battle root layer) at 10000.
class CMapView : public vela::VLLayer {
public:
    // Autoreleased, with the background, the tiles and the animations of
    // `map`; null when the layer cannot be made.
    static CMapView* create(CMapLayer* world, const pb::MapDef& map);

    // False (and no background) when the picture cannot be loaded.
    bool createBG(const char* file);
    void initMapTilesAnimation(const pb::MapDef& map);
    // The opening count-down armature over the parent, with its sound; its
    // end is the battle's logic message, not the armature's.
    void playOpenAnimation();

    // A conquered city drops `experience` experience icons, `prestige`
    // prestige icons and a box; nothing in boss-rush battles. The counts
    // are the script interface's, which has counted them on the local player.
    void playOccupyCityWinDropAnim(unsigned int mapCityId, unsigned int experience, unsigned int prestige);
    void playCityDropAnim(CCity* city, const char* file);
    void playDropAnim(float x, float y, const char* file, float scale, float targetX, float targetY);

    void addDynamicNum(float x, float y, int value, const char* fontFile, float scale, int tag);
    void setDynamicNum(int tag, int value);
    void removeDynamicNum(int tag);
    void addPicResource(float x, float y, const char* file, float scale, int tag);
    void removeResource(int tag);

    // Over the background, under the tiles and figures: the logic's debug
    // overlays while the battle's debug switches ask for them.
    void draw() override;

private:
    explicit CMapView(CMapLayer* world) : world(world) {}
    bool addMapAnimation(const std::string& piece);
    void addTiles(const pb::MapDef& map);
    void startAnimCallBack(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                           const char* name);
    void playDropAnimCompleted(vela::VLNode* node);
    bool isBossRush() const;

    CMapLayer* world;  // not retained: the battle root layer holds it longer
    // Where drop icons jump: display only, never the battle's random numbers.
    std::minstd_rand jitter;
};
