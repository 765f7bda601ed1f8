#pragma once

#include "Studio/GUI/System/UITouchGroup.h"

#include <array>
#include <vector>

namespace vela {
class VLSprite;
class VLSpriteBatchNode;
}  // namespace vela

// One cell of the dense fog: per corner the number of torches lighting it,
// and the atlas tile of its lit corners (bits 1 top-right, 2 top-left, 4
// bottom-right, 8 bottom-left; 0 dark, 15 clear).
class CloudItem {
public:
    static constexpr int kCornerBits[4] = {1, 2, 4, 8};

    // One more, or one fewer, torch on a corner; true when the tile changed.
    bool setNum(int bit);
    bool removeNum(int bit);
    bool reloadImage();
    bool getIsBlack() const { return imageIndex == 0; }
    unsigned int getImageIndex() const { return imageIndex; }
    // Takes the previous tile's sprite off the batch.
    void setImage(vela::VLSprite* sprite);
    vela::VLSprite* getImage() const { return sprite; }
    void setImagePosition(float x, float y);
    float getPositionX() const { return x; }
    float getPositionY() const { return y; }

private:
    // The slot of a corner bit, or -1.
    static int slotOf(int bit);

    std::array<int, 4> counts = {};
    vela::VLSprite* sprite = nullptr;  // a child of the batch
    unsigned int imageIndex = 0;
    float x = 0;
    float y = 0;
};

// A torch: the corners (row, column, bit) it lights, in the order it lit them.
struct CloudCircle {
    struct Corner {
        int row;
        int col;
        int bit;
    };

    // Free for reuse.
    void resetCircle();

    int id = 0;  // 0: free
    int radius = 0;
    std::vector<Corner> corners;
};

// The dense fog over maps that have it: 22 rows by 28 columns of 50-point
// cells from one atlas in one batch, dark until the torches of the local
// side's cities and units light them. A torch lights each grid vertex its
// circle covers; a cell shows the tile of its lit corners, so the tiles draw
// the edge of the cleared area. Map points are 40 to the left of the fog's:
// every operation adds 40 to x itself. Only the picture: the battle's logic
// never asks it. The battle's root layer adds it at z-order 1. Main thread
// only.
//
//     CloudLayer* fog = CloudLayer::create();
//     int torch = fog->addTorch(city.x, city.y, 150);
//     torch = fog->moveTorch(torch, x, y);   // a new id on every move
//     bool seen = fog->isShowCircle(unit.x, unit.y, 30);
class CloudLayer : public vela::ui::TouchGroup {
public:
    static constexpr int kRows = 22;
    static constexpr int kCols = 28;
    static constexpr float kCellSize = 50;
    static constexpr float kMapOffsetX = 40;
    static constexpr const char* kAtlas = "ui/battle_dense_fog/cloud.png";

    static CloudLayer* create();
    bool init() override;

    // A new torch at a map point; its id (2, 3, ... in order, never 0).
    int addTorch(float x, float y, int radius);
    // Nothing for 0 or an unknown id.
    void delTorch(int id);
    // The torch's new id (0 for 0; an unknown id comes back unchanged).
    int moveTorch(int id, float x, float y);
    CloudCircle* getTorch(int id);
    // Whether fewer than two thirds of the cells around a circle at a map point are dark.
    bool isShowCircle(float x, float y, int radius) const;

    vela::VLSprite* createItemImage(unsigned int index);
    void changeItemNum(int row, int col, int bit, bool remove);
    const CloudItem* itemAt(int row, int col) const;
    vela::VLSpriteBatchNode* getBatch() const { return batch; }

private:
    // The cell's index in `items`, or -1 off the grid.
    static int indexOf(int row, int col);
    bool isVertexLit(int row, int col, float x, float y, int radius) const;
    void lightVertex(CloudCircle& torch, int row, int col);

    std::vector<CloudItem> items;  // row by row, from the bottom
    std::vector<CloudCircle> torches;
    int lastTorchId = 1;
    vela::VLSpriteBatchNode* batch = nullptr;  // a child
};
