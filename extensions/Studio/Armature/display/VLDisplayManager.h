#pragma once

#include "Armature/display/VLDecorativeDisplay.h"
#include "cocoa/VLArray.h"

namespace vela {
namespace extension {

class VLBone;

// The displays of one bone and which of them is shown. Display nodes are not
// scene children: the armature draws the shown one. An index at or past the
// end of the list shows nothing, like -1. Main thread only.
class VLDisplayManager : public VLObject {
public:
    static VLDisplayManager* create(VLBone* bone);
    ~VLDisplayManager() override;
    virtual bool init(VLBone* bone);

    // Rebuilds the list from the record's displays; shows nothing.
    virtual void initDisplayList(VLBoneData* boneData);
    // At index, or appended when index is outside the list; shown again at
    // once when index is the current one.
    void addDisplay(VLDisplayData* displayData, int index);
    void addDisplay(VLNode* display, int index);
    // Removing the shown entry shows none; removing one below it keeps the
    // same entry shown.
    void removeDisplay(int index);
    // force keeps key frames from changing the display until the next call.
    void changeDisplayWithIndex(int index, bool force);

    VLArray* getDecorativeDisplayList() { return decorativeDisplayList; }
    VLNode* getDisplayRenderNode() { return displayRenderNode; }
    int getDisplayRenderNodeType() { return displayRenderNodeType; }
    int getCurrentDisplayIndex() { return currentDisplayIndex; }
    virtual void setCurrentDecorativeDisplay(VLDecorativeDisplay* decoDisplay);
    virtual VLDecorativeDisplay* getCurrentDecorativeDisplay() { return currentDecorativeDisplay; }
    // Null outside the list.
    virtual VLDecorativeDisplay* getDecorativeDisplayByIndex(int index);

    // Stored and applied only while a node is shown.
    virtual void setVisible(bool visible);
    virtual bool isVisible() { return visible; }
    VLSize getContentSize();
    VLRect getBoundingBox();
    VLPoint getAnchorPoint();
    VLPoint getAnchorPointInPoints();
    // Whether the shown sprite display contains the point (world space).
    virtual bool containPoint(VLPoint& point);
    virtual bool containPoint(float x, float y);
    virtual bool getForceChangeDisplay() { return forceChangeDisplay; }
    virtual void setForceChangeDisplay(bool force) { forceChangeDisplay = force; }

private:
    bool inList(int index) const;
    // The entry at index, or a new one appended when index is outside the list.
    VLDecorativeDisplay* entryFor(int index);
    void showAgainIfCurrent(int index);
    void hideRenderNode();

    VLArray* decorativeDisplayList = nullptr;
    VLNode* displayRenderNode = nullptr;
    int displayRenderNodeType = DISPLAY_NONE;
    VLDecorativeDisplay* currentDecorativeDisplay = nullptr;
    int currentDisplayIndex = -1;
    bool forceChangeDisplay = false;
    bool visible = true;
    VLBone* bone = nullptr;
};

}  // namespace extension
}  // namespace vela
