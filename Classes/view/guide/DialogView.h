#pragma once

#include "base/BaseTouchLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace vela {
class VLLayerColor;
class VLSprite;
namespace extension {
class VLArmature;
}
}  // namespace vela
class CLiterallyLabel;
struct GuideDialogData;
struct GuideDialogGroupData;

// The tutorial's story talk: a dark band along the bottom with the
// speaker's name, one line and the portrait on the left or the right. It
// shows the lines of one dialog group one after the other: a tap once a
// line is shown brings the next; after the last it leaves the scene and
// then tells its listener, so a dialog the listener shows again stays up.
// "#name" and "#avatar" stand for the player's name and portrait (the name
// put in as plain text when shown). Every touch is swallowed. The guide
// keeps one and reuses it for every group. Main thread only.
//
//     DialogView* talk = DialogView::create();
//     talk->addDialogEventListener([](GuideDialogGroupData* done) { ... });
//     talk->setDialogGroup(group);
//     scene->addChild(talk, RookieGuide::kOverlayZOrder);
class DialogView : public BaseTouchLayer {
public:
    static constexpr float kBandHeight = 192;

    static DialogView* create() { return vela::vlCreate<DialogView>(); }
    ~DialogView() override;
    const char* viewName() const override { return "DialogView"; }
    // Just under the arrow mask, which takes a touch first.
    ViewDepth viewDepth() const override
    {
        return ViewDepth{ViewDepths::kMask.zOrder, ViewDepths::kMask.touchPriority + 1};
    }

    using BaseTouchLayer::init;
    bool init() override;
    void addDialogEventListener(std::function<void(GuideDialogGroupData*)> listener)
    {
        dialogListener = std::move(listener);
    }
    // Starts the group's lines; a group without any is over at once.
    void setDialogGroup(GuideDialogGroupData* group);
    // The next line, or the group's end when none is left.
    void showDiaglogContent();
    // Whether a group's line is up (false once its last line was read).
    bool isShowingGroup() const { return currentDialog != nullptr; }

    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    CLiterallyLabel* getNameLabel() const { return nameLabel; }
    CLiterallyLabel* getContentLabel() const { return contentLabel; }
    vela::VLSprite* getAvatarSprite() const { return avatarSprite; }
    // The speaker's name and portrait file as shown for the line.
    static std::string shownName(const GuideDialogData& line);
    static std::string shownAvatar(const GuideDialogData& line);

private:
    void startShowText();
    void onTextShowComplete();
    void onViewHid();
    void showAvatar(const std::string& file, bool right);

    std::function<void(GuideDialogGroupData*)> dialogListener;
    GuideDialogGroupData* dialogGroup = nullptr;
    std::vector<GuideDialogData*> pendingDialogs;
    GuideDialogData* currentDialog = nullptr;
    vela::VLLayerColor* band = nullptr;
    CLiterallyLabel* nameLabel = nullptr;
    CLiterallyLabel* contentLabel = nullptr;
    vela::VLSprite* avatarSprite = nullptr;
    vela::extension::VLArmature* continueArmature = nullptr;  // retained
    bool textShown = false;
};
