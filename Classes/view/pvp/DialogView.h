#pragma once

#include "common/GameFonts.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"

#include <functional>
#include <string>

namespace vela {
class VLSprite;
namespace extension {
class VLArmature;
}
}  // namespace vela
class CLiterallyLabel;

// A line of talk on a dark band that rises from the bottom edge: the
// speaker's portrait on the left or the right, the speaker's name and one
// line. Every touch anywhere is swallowed while it is up; once the line is
// shown (the continue hint with it), a touch closes it: the listener is
// called (with null) and the view removes itself. Main thread only.
//
//     CDialogView* talk = CDialogView::create();
//     talk->showDiaglogContent(false, name, line);
//     talk->addDialogCompleteEventListener(guide, [guide] { guide->onViewEventOver(nullptr); });
//     scene->addChild(talk, 0);
class CDialogView : public vela::VLLayer {
public:
    static constexpr float kBandHeight = 192;
    // The layouts' font, in its GBK spelling (the configured CJK font draws it).
    static constexpr const char* kFontName = GameFonts::kLayoutFontGbk;

    // Null when the continue hint's armature cannot be made.
    static CDialogView* create() { return vela::vlCreate<CDialogView>(); }
    ~CDialogView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void showDiaglogContent(bool speakerOnRight, const std::string& name, const std::string& line);
    // The owner is held until the view goes, so a call never reaches a freed one.
    void addDialogCompleteEventListener(vela::VLObject* owner, std::function<void()> listener);
    // Calls the listener, then leaves the scene.
    void onViewHid();
    void showCloseButton();

    CLiterallyLabel* lineLabel() const { return line; }
    CLiterallyLabel* nameLabel() const { return name; }

private:
    vela::VLObject* listenerOwner = nullptr;  // retained
    std::function<void()> listener;
    CLiterallyLabel* name = nullptr;
    vela::VLSprite* portrait = nullptr;
    CLiterallyLabel* line = nullptr;
    vela::extension::VLArmature* hint = nullptr;
    vela::VLLayerColor* band = nullptr;
};
