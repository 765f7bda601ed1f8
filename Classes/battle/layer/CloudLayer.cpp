/*
 * Keeps a grid of fog tiles in step with circles of light. addTorch walks the grid vertices near
 * its circle, and for each lit one lightVertex raises a count in the four cells around it. When a
 * count leaves or returns to zero, the cell's tile index changes and changeItemNum swaps its
 * sprite. The circle records the corners it raised, so delTorch lowers exactly those, and
 * moveTorch is a removal followed by a fresh addition. init must have filled the grid first;
 * isShowCircle only reads the tile indices.
 */
#include "battle/layer/CloudLayer.h"

#include "battle/base/collision/CollisionUtils.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteBatchNode.h"

#include <algorithm>
#include <cmath>

using namespace vela;

namespace {

// The first vertex index a range from `low` reaches, never below 0.
int firstVertex(float low)
{
    // A vertex exactly on `low` is left out: 100 gives 2 + 1 = 3, just as 110 does. -80 gives -1,
    // which is raised to 0.
    return std::max(0, static_cast<int>(std::floor(low / CloudLayer::kCellSize)) + 1);
}

// One past the last.
int endVertex(float high)
{
    // The range may take in one vertex beyond `high`: 190 gives 4 + 1 = 5, so the last index is 4,
    // at 200. The result is not capped here; callers cut it to the grid.
    return static_cast<int>(std::ceil(high / CloudLayer::kCellSize)) + 1;
}

}  // namespace

// Bit 8 gives slot 3; a value that is not a single corner bit, such as 3, gives -1 and the callers
// then change nothing.
int CloudItem::slotOf(int bit)
{
    const auto* found = std::find(std::begin(kCornerBits), std::end(kCornerBits), bit);
    return found == std::end(kCornerBits) ? -1 : static_cast<int>(found - std::begin(kCornerBits));
}

bool CloudItem::setNum(int bit)
{
    const int slot = slotOf(bit);
    if (slot < 0) {
        return false;
    }
    // Torches overlap, so only the first on a corner can change the tile; later ones just raise
    // the count.
    return ++counts[slot] == 1 && reloadImage();
}

bool CloudItem::removeNum(int bit)
{
    const int slot = slotOf(bit);
    if (slot < 0) {
        return false;
    }
    // A count must not go below zero, or the next torch would bring it to 0 instead of 1 and the
    // corner would stay dark.
    if (counts[slot] < 1) {
        VLLog("removeNum error");
        return false;
    }
    return --counts[slot] == 0 && reloadImage();
}

bool CloudItem::reloadImage()
{
    // The bits of the lit corners add up to the tile index: counts {1, 0, 2, 0} give 1 + 4 = 5.
    unsigned int index = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (counts[slot] > 0) {
            index += static_cast<unsigned int>(kCornerBits[slot]);
        }
    }
    if (index == imageIndex) {
        return false;
    }
    imageIndex = index;
    return true;
}

void CloudItem::setImage(VLSprite* image)
{
    if (sprite != nullptr) {
        // The old tile is still a child of the batch and would go on being drawn if it were merely
        // forgotten.
        sprite->removeFromParent();
    }
    sprite = image;
    if (sprite != nullptr) {
        sprite->setPosition(x, y);
    }
}

void CloudItem::setImagePosition(float atX, float atY)
{
    // The cell keeps the place itself, because every replacement sprite takes it from here and
    // isVertexLit reads it too.
    x = atX;
    y = atY;
    if (sprite != nullptr) {
        sprite->setPosition(x, y);
    }
}

void CloudCircle::resetCircle()
{
    // Id 0 is what addTorch looks for when it wants a free slot. The radius stays until the slot
    // is used again.
    id = 0;
    corners.clear();
}

CloudLayer* CloudLayer::create()
{
    return vlCreate<CloudLayer>();
}

bool CloudLayer::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    batch = VLSpriteBatchNode::create(kAtlas, kRows * kCols);
    VL_RETURN_FALSE_IF(batch == nullptr, "no fog atlas %s", kAtlas);
    batch->setPosition(VLPointZero);
    addChild(batch);
    items.resize(kRows * kCols);
    for (int i = 0; i < kRows * kCols; ++i) {
        const int col = i % kCols;
        const int row = i / kCols;
        CloudItem& item = items[static_cast<size_t>(i)];
        // Item 29 is row 1, column 1, centred at (25, 25). Row 0 and column 0 are centred at -25,
        // so vertices on the axes have four cells around them as well.
        item.setImagePosition(kCellSize * static_cast<float>(col) - kCellSize / 2,
                              kCellSize * static_cast<float>(row) - kCellSize / 2);
        item.setImage(createItemImage(0));
    }
    return true;
}

VLSprite* CloudLayer::createItemImage(unsigned int index)
{
    // The atlas is four tiles across: index 6 is column 2, row 1, at (100, 50).
    const VLRect tile(kCellSize * static_cast<float>(index % 4), kCellSize * static_cast<float>(index / 4), kCellSize,
                      kCellSize);
    VLSprite* sprite = VLSprite::createWithTexture(batch->getTexture(), tile);
    if (sprite != nullptr) {
        batch->addChild(sprite);
    }
    return sprite;
}

int CloudLayer::indexOf(int row, int col)
{
    return row < 0 || row >= kRows || col < 0 || col >= kCols ? -1 : row * kCols + col;
}

const CloudItem* CloudLayer::itemAt(int row, int col) const
{
    const int index = indexOf(row, col);
    return index < 0 ? nullptr : &items[static_cast<size_t>(index)];
}

void CloudLayer::changeItemNum(int row, int col, int bit, bool remove)
{
    const int index = indexOf(row, col);
    // A vertex on the last row or column has neighbours off the grid; they are skipped both when
    // lighting and when removing.
    if (index < 0) {
        return;
    }
    CloudItem* item = &items[static_cast<size_t>(index)];
    if (remove ? item->removeNum(bit) : item->setNum(bit)) {
        item->setImage(createItemImage(item->getImageIndex()));
    }
}

bool CloudLayer::isVertexLit(int row, int col, float x, float y, int radius) const
{
    // The row and column must be on the grid, since itemAt gives null otherwise; addTorch's loop
    // limits see to that.
    const CloudItem* cell = itemAt(row, col);
    const double px = cell->getPositionX();
    const double py = cell->getPositionY();
    // The offsets step from this cell to the ones right, above and diagonal. The circle must meet
    // all four boxes for the vertex they share to count as lit.
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {50.0, 0.0}, {0.0, 50.0}, {50.0, 50.0}}) {
        if (!CollisionUtils::isBox2CircleCollision(px + dx, py + dy, kCellSize, kCellSize, x, y, radius)) {
            return false;
        }
    }
    return true;
}

void CloudLayer::lightVertex(CloudCircle& torch, int row, int col)
{
    // The vertex is one corner of each of the four cells around it.
    const CloudCircle::Corner corners[] = {{row, col, 1}, {row + 1, col, 4}, {row, col + 1, 2}, {row + 1, col + 1, 8}};
    for (const CloudCircle::Corner& corner : corners) {
        changeItemNum(corner.row, corner.col, corner.bit, false);
        torch.corners.push_back(corner);
    }
}

int CloudLayer::addTorch(float x, float y, int radius)
{
    const float fogX = x + kMapOffsetX;
    const auto reach = static_cast<float>(radius);
    const int col0 = firstVertex(fogX - reach);
    const int row0 = firstVertex(y - reach);
    const int col1 = endVertex(fogX + reach);
    const int row1 = endVertex(y + reach);
    const int id = ++lastTorchId;
    auto free = std::find_if(torches.begin(), torches.end(), [](const CloudCircle& torch) { return torch.id == 0; });
    // emplace_back may move the elements, so a pointer from getTorch does not hold across this
    // call.
    CloudCircle& torch = free != torches.end() ? *free : torches.emplace_back();
    torch.id = id;
    torch.radius = radius;
    for (int row = row0; row < std::min(row1, kRows); ++row) {
        for (int col = col0; col < std::min(col1, kCols); ++col) {
            if (isVertexLit(row, col, fogX, y, radius)) {
                lightVertex(torch, row, col);
            }
        }
    }
    return id;
}

CloudCircle* CloudLayer::getTorch(int id)
{
    // Free slots carry id 0, so a search for 0 would hand one out as a live torch.
    if (id == 0) {
        return nullptr;
    }
    auto found =
        std::find_if(torches.begin(), torches.end(), [id](const CloudCircle& torch) { return torch.id == id; });
    return found == torches.end() ? nullptr : &*found;
}

void CloudLayer::delTorch(int id)
{
    CloudCircle* torch = getTorch(id);
    if (torch == nullptr) {
        return;
    }
    for (auto corner = torch->corners.rbegin(); corner != torch->corners.rend(); ++corner) {
        changeItemNum(corner->row, corner->col, corner->bit, true);
    }
    torch->resetCircle();
}

int CloudLayer::moveTorch(int id, float x, float y)
{
    CloudCircle* torch = getTorch(id);
    if (torch == nullptr) {
        return id;
    }
    const int radius = torch->radius;
    // Removing first frees a slot, so the addition that follows never makes the vector grow.
    delTorch(id);
    return addTorch(x, y, radius);
}

bool CloudLayer::isShowCircle(float x, float y, int radius) const
{
    const float fogX = x + kMapOffsetX;
    const auto reach = static_cast<float>(radius);
    const int col0 = firstVertex(fogX - reach);
    const int row0 = firstVertex(y - reach);
    const int col1 = std::min(endVertex(fogX + reach), kCols);
    const int row1 = std::min(endVertex(y + reach), kRows);
    // Integer division rounds down: a 2 by 2 block gives 8 / 3 = 2, so the second dark cell
    // already answers false. A circle wholly off the grid has no cells to check and answers true.
    const int threshold = (std::max(0, col1 - col0) * std::max(0, row1 - row0) * 2) / 3;
    int dark = 0;
    for (int row = row0; row < row1; ++row) {
        for (int col = col0; col < col1; ++col) {
            if (itemAt(row, col)->getIsBlack() && ++dark >= threshold) {
                return false;
            }
        }
    }
    return true;
}
