/*
 * Animates a node's picture as a grid of separate tiles, each a quad with four corners of its own.
 * The updates place the tiles for the progress t, either with originalTile() and setTile() or
 * through rebuildTiles(). Actions that need more than t prepare it in startWithTarget(), such as a
 * shuffled order or the window size, so the start must come before the first update. Both actions
 * that use a random order get it from randomOrder() and number the tiles column by column, tile
 * (i, j) being i * rows + j. The fade-outs differ mainly in testFunc(), whose value tells how much
 * of a tile is left.
 */
#include "actions/VLActionTiledGrid.h"

#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "effects/VLGrid.h"
#include "platform/VLCommon.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace vela {

namespace {
constexpr float kPi = 3.14159274f;
// A seed of all bits set leaves the random generator as it is.
constexpr unsigned int kNoSeed = ~0u;

// Moves each corner of q by its own random offsets; z only when asked.
void shakeQuad(vlQuad3& q, int range, bool z)
{
    // The x offsets of all four corners are drawn before the y offsets, and z comes last, so
    // merging the loops would deal the same random numbers to other coordinates. Neighbouring
    // tiles do not share corners and therefore come apart.
    vlVertex3F* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (vlVertex3F* c : corners) {
        c->x += vlShakeOffset(range);
    }
    for (vlVertex3F* c : corners) {
        c->y += vlShakeOffset(range);
    }
    if (z) {
        for (vlVertex3F* c : corners) {
            c->z += vlShakeOffset(range);
        }
    }
}

void moveQuad(vlQuad3& q, float dx, float dy)
{
    for (vlVertex3F* c : {&q.bl, &q.br, &q.tl, &q.tr}) {
        c->x += dx;
        c->y += dy;
    }
}

// With add, z goes on top of the height a corner already has; without it that height is
// overwritten.
void setQuadZ(vlQuad3& q, float z, bool add)
{
    for (vlVertex3F* c : {&q.bl, &q.br, &q.tl, &q.tr}) {
        c->z = add ? c->z + z : z;
    }
}

// Seeds unless told not to, then the order 0 ... count - 1 shuffled.
std::vector<unsigned int> randomOrder(unsigned int seed, unsigned int count)
{
    // srand() reseeds the generator for the whole program, so later rand() calls elsewhere follow
    // from this seed too.
    if (seed != kNoSeed) {
        srand(seed);
    }
    std::vector<unsigned int> order(count);
    std::iota(order.begin(), order.end(), 0u);
    VLShuffleTiles::shuffle(order.data(), count);
    return order;
}

void showTile(VLTiledGrid3DAction& action, const VLPoint& pos)
{
    action.setTile(pos, action.originalTile(pos));
}

// The tile collapses to a point at the origin and vanishes.
void hideTile(VLTiledGrid3DAction& action, const VLPoint& pos)
{
    action.setTile(pos, vlQuad3{});
}

// C x R when the target has its tiled grid of that size, else 0 (no grid
// could be made), so that no order is built for tiles that do not exist.
unsigned int installedTiles(VLNode* node, const VLSize& size)
{
    // A node without a grid ends up at 0 as well, because dynamic_cast turns null into null. A
    // matching 4 x 3 grid gives 12.
    auto* grid = dynamic_cast<VLTiledGrid3D*>(node->getGrid());
    return grid && grid->getGridSize().equals(size) ? static_cast<unsigned int>(size.width * size.height) : 0;
}

VLSize windowPixels()
{
    VLDirector* director = VLDirector::existingDirector();
    // Without a director the size is zero, and the split actions then leave their strips in place.
    return director ? director->getWinSizeInPixels() : VLSize();
}
}  // namespace

VLShakyTiles3D* VLShakyTiles3D::create(float duration, const VLSize& gridSize, int range, bool shakeZ)
{
    auto* action = new VLShakyTiles3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, range, shakeZ));
}

bool VLShakyTiles3D::initWithDuration(float duration, const VLSize& size, int shake, bool z)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    range = shake;
    shakeZ = z;
    return true;
}

VLObject* VLShakyTiles3D::copyWithZone(VLZone* zone)
{
    VLShakyTiles3D* copy = vlCopyAction<VLShakyTiles3D, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize, range, shakeZ);
    return copy;
}

// t is not used: each step draws new offsets, so the tiles tremble until the action ends.
void VLShakyTiles3D::update(float)
{
    rebuildTiles([&](int, int, vlQuad3& q) { shakeQuad(q, range, shakeZ); });
}

VLShatteredTiles3D* VLShatteredTiles3D::create(float duration, const VLSize& gridSize, int range, bool shatterZ)
{
    auto* action = new VLShatteredTiles3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, range, shatterZ));
}

bool VLShatteredTiles3D::initWithDuration(float duration, const VLSize& size, int shake, bool z)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    range = shake;
    // Cleared here so that a copy, which goes through this init, breaks its own tiles even if the
    // original has already done so.
    shattered = false;
    shatterZ = z;
    return true;
}

VLObject* VLShatteredTiles3D::copyWithZone(VLZone* zone)
{
    VLShatteredTiles3D* copy = vlCopyAction<VLShatteredTiles3D, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize, range, shatterZ);
    return copy;
}

void VLShatteredTiles3D::update(float)
{
    // The offsets are drawn in one update only; later steps leave the broken tiles as they stand.
    if (shattered) {
        return;
    }
    rebuildTiles([&](int, int, vlQuad3& q) { shakeQuad(q, range, shatterZ); });
    shattered = true;
}

VLShuffleTiles* VLShuffleTiles::create(float duration, const VLSize& gridSize, unsigned int seed)
{
    auto* action = new VLShuffleTiles();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, seed));
}

bool VLShuffleTiles::initWithDuration(float duration, const VLSize& size, unsigned int s)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    seed = s;
    return true;
}

VLObject* VLShuffleTiles::copyWithZone(VLZone* zone)
{
    VLShuffleTiles* copy = vlCopyAction<VLShuffleTiles, VLActionInterval>(this, zone);
    // The order and the tile list are not handed on but built when the copy starts. With a real
    // seed both actions get the same order; with kNoSeed the copy draws its own.
    copy->initWithDuration(duration, gridSize, seed);
    return copy;
}

void VLShuffleTiles::shuffle(unsigned int* array, unsigned int len)
{
    // A Fisher-Yates shuffle from the end: entry i swaps with one of the entries 0 to i, itself
    // included, and is then final. The test reads i before the decrement, so a len of 0 does
    // nothing and the unsigned i never wraps inside the body.
    for (unsigned int i = len; i-- > 0;) {
        std::swap(array[i], array[rand() % (i + 1)]);
    }
}

VLSize VLShuffleTiles::getDelta(const VLSize& pos) const
{
    const auto rows = static_cast<unsigned int>(gridSize.height);
    const auto index = static_cast<size_t>(pos.width * rows + pos.height);
    // An empty order is turned away here, before the divisions by rows, which could be 0 in that
    // case.
    VL_RETURN_IF(!(pos.width >= 0 && pos.height >= 0 && index < tilesOrder.size()), VLSize(),
                 "shuffle tiles: no tile (%g, %g) in the order", pos.width, pos.height);
    // The entry is the number of the destination tile. With 4 columns and 3 rows, tile (1, 2) has
    // index 5; if the order holds 9 there, the destination is column 3, row 0, and the delta is
    // (2, -2).
    const unsigned int k = tilesOrder[index];
    const float x = static_cast<float>(k / rows);
    const float y = static_cast<float>(k % rows);
    return VLSize(truncf(x - pos.width), truncf(y - pos.height));
}

// Reads the tile's position as an offset from home counted in tiles, which is what update() stores
// just before the call. With a grid step of 32 and a delta of (2, -2), t = 0.5 moves the quad by
// (32, -32). truncf() keeps the shift whole, and without a grid the step is zero, so the quad is
// not moved.
void VLShuffleTiles::placeTile(const VLPoint& pos, Tile* tile)
{
    vlQuad3 q = originalTile(pos);
    VLGridBase* grid = target->getGrid();
    const VLPoint step = grid ? grid->getStep() : VLPoint();
    moveQuad(q, truncf(tile->position.x * step.x), truncf(tile->position.y * step.y));
    setTile(pos, q);
}

void VLShuffleTiles::startWithTarget(VLNode* node)
{
    // The sequence matters: the base start comes first so that the grid is there for
    // installedTiles() to check, and tilesOrder must be filled before getDelta() reads it.
    VLTiledGrid3DAction::startWithTarget(node);
    tilesCount = installedTiles(node, gridSize);
    tilesOrder = randomOrder(seed, tilesCount);
    // The same action can be started again, so tiles of an earlier run have to go first.
    tiles.clear();
    tiles.reserve(tilesCount);
    // With a count of 0 the list stays empty and update() has nothing to place; otherwise
    // getDelta() would turn down every tile.
    for (int i = 0; tilesCount && i < gridSize.width; ++i) {
        for (int j = 0; j < gridSize.height; ++j) {
            const VLPoint home(i, j);
            tiles.push_back(Tile{home, home, getDelta(VLSize(i, j))});
        }
    }
}

void VLShuffleTiles::update(float t)
{
    for (Tile& tile : tiles) {
        tile.position = VLPoint(tile.delta.width * t, tile.delta.height * t);
        placeTile(tile.startPosition, &tile);
    }
}

VLFadeOutTRTiles* VLFadeOutTRTiles::create(float duration, const VLSize& gridSize)
{
    auto* action = new VLFadeOutTRTiles();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize));
}

VLObject* VLFadeOutTRTiles::copyWithZone(VLZone* zone)
{
    VLFadeOutTRTiles* copy = vlCopyAction<VLFadeOutTRTiles, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize);
    return copy;
}

// The front n runs from 0 to width + height, and the sixth power makes tiles behind it shrink
// fast. On a 10 x 10 grid at t = 0.5, n is 10: tile (0, 0) gives 0, tile (2, 3) gives 0.5 to the
// sixth, about 0.016, and tile (5, 5) gives 1. At t = 0 the answer is 1 without a division by
// zero.
float VLFadeOutTRTiles::testFunc(const VLSize& pos, float t)
{
    const float n = gridSize.width * t + gridSize.height * t;
    return n == 0 ? 1 : powf((pos.width + pos.height) / n, 6);
}

void VLFadeOutTRTiles::transformTile(const VLPoint& pos, float distance)
{
    VLGridBase* grid = target->getGrid();
    const VLPoint step = grid ? grid->getStep() : VLPoint();
    // Each corner moves towards the tile's centre: a distance of 1 leaves the tile whole, and one
    // near 0 brings the corners together. With a step of 32 and a distance of 0.5, dx is 8 and the
    // tile is 16 wide.
    const float dx = step.x / 2 * (1 - distance);
    const float dy = step.y / 2 * (1 - distance);
    vlQuad3 q = originalTile(pos);
    q.bl.x += dx;
    q.bl.y += dy;
    q.br.x -= dx;
    q.br.y += dy;
    q.tl.x += dx;
    q.tl.y -= dy;
    q.tr.x -= dx;
    q.tr.y -= dy;
    setTile(pos, q);
}

void VLFadeOutTRTiles::turnOnTile(const VLPoint& pos)
{
    showTile(*this, pos);
}

void VLFadeOutTRTiles::turnOffTile(const VLPoint& pos)
{
    hideTile(*this, pos);
}

// Reads testFunc() as a scale: 0 hides the tile, a value below 1 shrinks it, and 1 or more shows
// it whole. Every tile is set anew from t alone, so a t that runs backwards brings tiles back.
void VLFadeOutTRTiles::update(float t)
{
    for (int i = 0; i < gridSize.width; ++i) {
        for (int j = 0; j < gridSize.height; ++j) {
            const float d = testFunc(VLSize(i, j), t);
            if (d == 0) {
                turnOffTile(VLPoint(i, j));
            } else if (d < 1) {
                transformTile(VLPoint(i, j), d);
            } else {
                turnOnTile(VLPoint(i, j));
            }
        }
    }
}

VLFadeOutBLTiles* VLFadeOutBLTiles::create(float duration, const VLSize& gridSize)
{
    auto* action = new VLFadeOutBLTiles();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize));
}

VLObject* VLFadeOutBLTiles::copyWithZone(VLZone* zone)
{
    VLFadeOutBLTiles* copy = vlCopyAction<VLFadeOutBLTiles, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize);
    return copy;
}

// Here the front shrinks as t grows, so tiles with a large sum go first. On a 10 x 10 grid at t =
// 0.5, n is 10: tile (9, 9) gives 10 / 18 to the sixth, about 0.03, while tile (2, 3) gives 64,
// which is above 1 and so counts as whole.
float VLFadeOutBLTiles::testFunc(const VLSize& pos, float t)
{
    const float n = gridSize.width * (1 - t) + gridSize.height * (1 - t);
    const float sum = pos.width + pos.height;
    return sum == 0 ? 1 : powf(n / sum, 6);
}

VLFadeOutUpTiles* VLFadeOutUpTiles::create(float duration, const VLSize& gridSize)
{
    auto* action = new VLFadeOutUpTiles();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize));
}

VLObject* VLFadeOutUpTiles::copyWithZone(VLZone* zone)
{
    VLFadeOutUpTiles* copy = vlCopyAction<VLFadeOutUpTiles, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize);
    return copy;
}

// Only the row counts. With 10 rows at t = 0.5, n is 5: row 0 gives 0, row 4 gives 0.8 to the
// sixth, about 0.26, and rows from 5 up give 1 or more.
float VLFadeOutUpTiles::testFunc(const VLSize& pos, float t)
{
    const float n = gridSize.height * t;
    return n == 0 ? 1 : powf(pos.height / n, 6);
}

// Moves the corners in y only, so the tile closes like a blind onto its horizontal middle line and
// keeps its full width.
void VLFadeOutUpTiles::transformTile(const VLPoint& pos, float distance)
{
    VLGridBase* grid = target->getGrid();
    const float dy = (grid ? grid->getStep().y : 0) / 2 * (1 - distance);
    vlQuad3 q = originalTile(pos);
    q.bl.y += dy;
    q.br.y += dy;
    q.tl.y -= dy;
    q.tr.y -= dy;
    setTile(pos, q);
}

VLFadeOutDownTiles* VLFadeOutDownTiles::create(float duration, const VLSize& gridSize)
{
    auto* action = new VLFadeOutDownTiles();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize));
}

VLObject* VLFadeOutDownTiles::copyWithZone(VLZone* zone)
{
    VLFadeOutDownTiles* copy = vlCopyAction<VLFadeOutDownTiles, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize);
    return copy;
}

// The upper rows go first. With 10 rows at t = 0.5, n is 5: row 8 gives 0.625 to the sixth, about
// 0.06, and row 5 gives 1. Row 0 is answered before the division, as its height is the divisor.
float VLFadeOutDownTiles::testFunc(const VLSize& pos, float t)
{
    const float n = gridSize.height * (1 - t);
    return pos.height == 0 ? 1 : powf(n / pos.height, 6);
}

VLTurnOffTiles* VLTurnOffTiles::create(float duration, const VLSize& gridSize)
{
    // 0 is a real seed, not kNoSeed: randomOrder() calls srand(0), so grids of the same size lose
    // their tiles in the same order on each run.
    return create(duration, gridSize, 0);
}

VLTurnOffTiles* VLTurnOffTiles::create(float duration, const VLSize& gridSize, unsigned int seed)
{
    auto* action = new VLTurnOffTiles();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, seed));
}

bool VLTurnOffTiles::initWithDuration(float duration, const VLSize& size, unsigned int s)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    seed = s;
    return true;
}

VLObject* VLTurnOffTiles::copyWithZone(VLZone* zone)
{
    VLTurnOffTiles* copy = vlCopyAction<VLTurnOffTiles, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize, seed);
    return copy;
}

void VLTurnOffTiles::shuffle(unsigned int* array, unsigned int len)
{
    VLShuffleTiles::shuffle(array, len);
}

void VLTurnOffTiles::turnOnTile(const VLPoint& pos)
{
    showTile(*this, pos);
}

void VLTurnOffTiles::turnOffTile(const VLPoint& pos)
{
    hideTile(*this, pos);
}

void VLTurnOffTiles::startWithTarget(VLNode* node)
{
    VLTiledGrid3DAction::startWithTarget(node);
    // Counted after the base start, as in VLShuffleTiles; a count of 0 leaves the order empty and
    // keeps update() from dividing by rows.
    tilesCount = installedTiles(node, gridSize);
    tilesOrder = randomOrder(seed, tilesCount);
}

void VLTurnOffTiles::update(float t)
{
    const auto rows = static_cast<unsigned int>(gridSize.height);
    // The product is cut to a whole number, and that many entries from the front of the order are
    // hidden. With 12 tiles at t = 0.5, 6 are hidden; at t = 1 all are.
    const auto hidden = static_cast<unsigned int>(tilesCount * t);
    for (unsigned int k = 0; k < tilesCount; ++k) {
        const unsigned int n = tilesOrder[k];
        // The column-by-column numbering undone: with 3 rows, n = 5 is column 1, row 2.
        const VLPoint pos(static_cast<float>(n / rows), static_cast<float>(n % rows));
        if (k < hidden) {
            turnOffTile(pos);
        } else {
            turnOnTile(pos);
        }
    }
}

void VLWavesTiles3D::update(float t)
{
    const float a = scaledAmplitude();
    // All four corners get one height, taken from the bottom-left corner, so a tile stays flat
    // while the wave passes from tile to tile. Where bl.x + bl.y is 0, 2 waves at t = 0.125 give
    // the sine of a quarter turn, the full height a.
    rebuildTiles(
        [&](int, int, vlQuad3& q) { setQuadZ(q, sinf(kPi * t * waves * 2 + (q.bl.x + q.bl.y) * 0.01f) * a, false); });
}

VLJumpTiles3D* VLJumpTiles3D::create(float duration, const VLSize& gridSize, unsigned int jumps, float amplitude)
{
    auto* action = new VLJumpTiles3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, jumps, amplitude));
}

bool VLJumpTiles3D::initWithDuration(float duration, const VLSize& size, unsigned int count, float height)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    jumps = count;
    amplitude = height;
    // A copy also starts at rate 1, whatever rate the original has been set to, because it goes
    // through this init.
    amplitudeRate = 1;
    return true;
}

VLObject* VLJumpTiles3D::copyWithZone(VLZone* zone)
{
    VLJumpTiles3D* copy = vlCopyAction<VLJumpTiles3D, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize, jumps, amplitude);
    return copy;
}

void VLJumpTiles3D::update(float t)
{
    const float a = scaledAmplitude();
    const float even = sinf(kPi * t * jumps * 2) * a;
    // The extra half turn makes odd the mirror image of even: with 1 jump at t = 0.25, even is a
    // and odd is -a. Tiles alternate like the squares of a chessboard.
    const float odd = sinf(kPi * (1 + t * jumps * 2)) * a;
    rebuildTiles([&](int i, int j, vlQuad3& q) { setQuadZ(q, (i + j) % 2 == 0 ? even : odd, true); });
}

VLSplitRows* VLSplitRows::create(float duration, unsigned int rows)
{
    auto* action = new VLSplitRows();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, rows));
}

bool VLSplitRows::initWithDuration(float duration, unsigned int count)
{
    rows = count;
    // One column and count rows, so each tile is a strip across the whole grid, and update() needs
    // to loop over rows only.
    return VLGridAction::initWithDuration(duration, VLSize(1, count));
}

VLObject* VLSplitRows::copyWithZone(VLZone* zone)
{
    VLSplitRows* copy = vlCopyAction<VLSplitRows, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, rows);
    return copy;
}

void VLSplitRows::startWithTarget(VLNode* node)
{
    VLTiledGrid3DAction::startWithTarget(node);
    // Read once per start, so a window resized during the run does not change the distance.
    winSize = windowPixels();
}

void VLSplitRows::update(float t)
{
    for (int j = 0; j < gridSize.height; ++j) {
        const VLPoint pos(0, j);
        vlQuad3 q = originalTile(pos);
        // Even rows go left and odd rows right. In a window 480 pixels wide, t = 0.5 shifts row 0
        // by -240 and row 1 by 240.
        const float direction = j % 2 == 0 ? -1 : 1;
        moveQuad(q, direction * winSize.width * t, 0);
        setTile(pos, q);
    }
}

VLSplitCols* VLSplitCols::create(float duration, unsigned int cols)
{
    auto* action = new VLSplitCols();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, cols));
}

bool VLSplitCols::initWithDuration(float duration, unsigned int count)
{
    cols = count;
    // The counterpart of VLSplitRows: count columns and one row, so each tile is an upright strip.
    return VLGridAction::initWithDuration(duration, VLSize(count, 1));
}

VLObject* VLSplitCols::copyWithZone(VLZone* zone)
{
    VLSplitCols* copy = vlCopyAction<VLSplitCols, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, cols);
    return copy;
}

void VLSplitCols::startWithTarget(VLNode* node)
{
    VLTiledGrid3DAction::startWithTarget(node);
    winSize = windowPixels();
}

void VLSplitCols::update(float t)
{
    for (int i = 0; i < gridSize.width; ++i) {
        const VLPoint pos(i, 0);
        vlQuad3 q = originalTile(pos);
        const float direction = i % 2 == 0 ? -1 : 1;
        // Even columns move towards negative y and odd ones towards positive y, by a full window
        // height at t = 1.
        moveQuad(q, 0, direction * winSize.height * t);
        setTile(pos, q);
    }
}

}  // namespace vela
