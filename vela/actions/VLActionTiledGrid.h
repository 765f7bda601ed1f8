#pragma once

#include "actions/VLActionGrid.h"

#include <vector>

namespace vela {

// The tile effects: the picture in separate tiles that move, shake, shrink,
// vanish or slide. t is the action's progress, A the amplitude times the
// amplitude rate. The random ones use the C library's rand(); the shuffle
// and turn-off effects seed it themselves unless their seed is all bits set.
//
//     layer->runAction(VLTurnOffTiles::create(1, VLSize(8, 6)));

// Every update jitters each tile's corners from their rest place by
// offsets in [-range, range); a range of 0 leaves the tiles still.
class VLShakyTiles3D : public VLTiledGrid3DAction {
public:
    static VLShakyTiles3D* create(float duration, const VLSize& gridSize, int range, bool shakeZ);
    virtual bool initWithDuration(float duration, const VLSize& gridSize, int range, bool shakeZ);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

private:
    using VLGridAction::initWithDuration;
    int range = 0;
    bool shakeZ = false;
};

// Throws the tiles' corners apart once, at the first update, and leaves them there.
class VLShatteredTiles3D : public VLTiledGrid3DAction {
public:
    static VLShatteredTiles3D* create(float duration, const VLSize& gridSize, int range, bool shatterZ);
    virtual bool initWithDuration(float duration, const VLSize& gridSize, int range, bool shatterZ);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

private:
    using VLGridAction::initWithDuration;
    int range = 0;
    bool shattered = false;
    bool shatterZ = false;
};

// Slides every tile to a shuffled place.
class VLShuffleTiles : public VLTiledGrid3DAction {
public:
    // A tile's current offset and its whole-tile way to its shuffled place.
    struct Tile {
        VLPoint position;
        VLPoint startPosition;
        VLSize delta;
    };

    static VLShuffleTiles* create(float duration, const VLSize& gridSize, unsigned int seed);
    virtual bool initWithDuration(float duration, const VLSize& gridSize, unsigned int seed);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

    // Swaps each element, from the last down, with a random one not after it.
    static void shuffle(unsigned int* array, unsigned int len);
    // The whole-tile offset from the tile at pos to its shuffled place.
    VLSize getDelta(const VLSize& pos) const;
    // Writes the tile at pos moved by tile's offset in tiles.
    void placeTile(const VLPoint& pos, Tile* tile);

private:
    using VLGridAction::initWithDuration;
    unsigned int seed = 0;
    unsigned int tilesCount = 0;
    std::vector<unsigned int> tilesOrder;
    std::vector<Tile> tiles;
};

// Hides the tiles from the bottom-left corner towards the top-right,
// each shrinking to its centre before it vanishes.
class VLFadeOutTRTiles : public VLTiledGrid3DAction {
public:
    static VLFadeOutTRTiles* create(float duration, const VLSize& gridSize);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

    // How much of the tile at pos shows at t: 0 hidden, 1 and above whole.
    virtual float testFunc(const VLSize& pos, float t);
    // Shrinks the tile at pos to the share `distance` of its size.
    virtual void transformTile(const VLPoint& pos, float distance);

    void turnOnTile(const VLPoint& pos);
    void turnOffTile(const VLPoint& pos);
};

// Hides the tiles from the top-right corner towards the bottom-left.
class VLFadeOutBLTiles : public VLFadeOutTRTiles {
public:
    static VLFadeOutBLTiles* create(float duration, const VLSize& gridSize);

    VLObject* copyWithZone(VLZone* zone) override;
    float testFunc(const VLSize& pos, float t) override;
};

// Hides the rows from the bottom up, each flattening to its middle row.
class VLFadeOutUpTiles : public VLFadeOutTRTiles {
public:
    static VLFadeOutUpTiles* create(float duration, const VLSize& gridSize);

    VLObject* copyWithZone(VLZone* zone) override;
    float testFunc(const VLSize& pos, float t) override;
    void transformTile(const VLPoint& pos, float distance) override;
};

// Hides the rows from the top down.
class VLFadeOutDownTiles : public VLFadeOutUpTiles {
public:
    static VLFadeOutDownTiles* create(float duration, const VLSize& gridSize);

    VLObject* copyWithZone(VLZone* zone) override;
    float testFunc(const VLSize& pos, float t) override;
};

// Hides the tiles one by one in a random order; the share hidden is t.
// Created without a seed it seeds 0, so it always hides in the same order.
class VLTurnOffTiles : public VLTiledGrid3DAction {
public:
    static VLTurnOffTiles* create(float duration, const VLSize& gridSize);
    static VLTurnOffTiles* create(float duration, const VLSize& gridSize, unsigned int seed);
    virtual bool initWithDuration(float duration, const VLSize& gridSize, unsigned int seed);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

    static void shuffle(unsigned int* array, unsigned int len);
    void turnOnTile(const VLPoint& pos);
    void turnOffTile(const VLPoint& pos);

private:
    using VLGridAction::initWithDuration;
    unsigned int seed = 0;
    unsigned int tilesCount = 0;
    std::vector<unsigned int> tilesOrder;
};

// Flat tiles riding waves through z.
class VLWavesTiles3D : public VLWaveEffect<VLWavesTiles3D, VLTiledGrid3DAction> {
public:
    void update(float t) override;
};

// Tiles jumping in z in a checkerboard, the two colours half a wave apart.
class VLJumpTiles3D : public VLAmplitudeEffect<VLTiledGrid3DAction> {
public:
    static VLJumpTiles3D* create(float duration, const VLSize& gridSize, unsigned int jumps, float amplitude);
    bool initWithDuration(float duration, const VLSize& gridSize, unsigned int jumps, float amplitude);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

private:
    using VLGridAction::initWithDuration;
    unsigned int jumps = 0;
};

// Slides the rows out of the window, alternately left and right.
class VLSplitRows : public VLTiledGrid3DAction {
public:
    static VLSplitRows* create(float duration, unsigned int rows);
    // A 1 x rows grid.
    virtual bool initWithDuration(float duration, unsigned int rows);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

private:
    using VLGridAction::initWithDuration;
    unsigned int rows = 0;
    VLSize winSize;
};

// Slides the columns out of the window, alternately down and up.
class VLSplitCols : public VLTiledGrid3DAction {
public:
    static VLSplitCols* create(float duration, unsigned int cols);
    // A cols x 1 grid.
    virtual bool initWithDuration(float duration, unsigned int cols);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

private:
    using VLGridAction::initWithDuration;
    unsigned int cols = 0;
    VLSize winSize;
};

}  // namespace vela
