#pragma once

// The fixture of the control and scroll view tests: a stage that is on the
// scene (so touch-enabled layers register with the director's dispatcher),
// touches injected through that dispatcher, and a recorder of control events.

#include "UIFixtures.h"

#include "VLConfiguration.h"

#include "cocoa/VLSet.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <vector>

namespace vela::test {

// Records the event bits a control sends, in order.
class ControlEventLog : public VLObject {
public:
    void onEvent(VLObject* sender, unsigned int event)
    {
        senders.push_back(sender);
        events.push_back(event);
    }
    std::vector<VLObject*> senders;
    std::vector<unsigned int> events;
};

class ControlTouchTest : public UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        dispatcher->init();
        stage = VLScene::create();
        stage->retain();
        stage->onEnter();
    }

    void TearDown() override
    {
        stage->onExit();
        // Cleanup stops the actions and timers, which would keep the controls alive.
        stage->removeAllChildrenWithCleanup(true);
        stage->release();
        dispatcher->init();
        // The configuration keeps the GL extension text of this test's context (render textures read it).
        VLConfiguration::purgeConfiguration();
        UIGLTest::TearDown();
    }

    // One touch (id 0) in world coordinates through the dispatcher; a second
    // finger (id 1) goes through the *Second forms.
    void begin(float x, float y) { send(touch, x, y, &VLTouchDispatcher::touchesBegan); }
    void move(float x, float y) { send(touch, x, y, &VLTouchDispatcher::touchesMoved); }
    void end(float x, float y) { send(touch, x, y, &VLTouchDispatcher::touchesEnded); }
    void cancel(float x, float y) { send(touch, x, y, &VLTouchDispatcher::touchesCancelled); }
    void beginSecond(float x, float y) { send(second, x, y, &VLTouchDispatcher::touchesBegan, 1); }
    void moveSecond(float x, float y) { send(second, x, y, &VLTouchDispatcher::touchesMoved, 1); }
    void endSecond(float x, float y) { send(second, x, y, &VLTouchDispatcher::touchesEnded, 1); }

    // The colour picker's frames on one white 256 x 128 sheet: panel 100,
    // ring 80, disc layers 40, dragger 10.
    static void addColourPickerFrames()
    {
        VLTexture2D* sheet = textureOf(std::vector<uint8_t>(256 * 128 * 4, 255), 256, 128);
        const struct {
            const char* name;
            VLRect rect;
        } frames[] = {
            {"menuColourPanelBackground.png", VLRect(0, 0, 100, 100)},
            {"huePickerBackground.png", VLRect(100, 0, 80, 80)},
            {"colourPickerBackground.png", VLRect(180, 0, 40, 40)},
            {"colourPickerOverlay.png", VLRect(180, 40, 40, 40)},
            {"colourPickerShadow.png", VLRect(180, 80, 40, 40)},
            {"colourPicker.png", VLRect(220, 0, 10, 10)},
        };
        for (const auto& frame : frames) {
            VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
                VLSpriteFrame::createWithTexture(sheet, frame.rect), frame.name);
        }
    }

    VLTouchDispatcher* dispatcher = VLDirector::sharedDirector()->getTouchDispatcher();
    VLScene* stage = nullptr;
    VLTouch touch;
    VLTouch second;

private:
    void send(VLTouch& which, float x, float y, void (VLTouchDispatcher::*phase)(VLSet*, VLEvent*), int id = 0)
    {
        which.setTouchInfo(id, x, y);
        VLSet touches;
        touches.addObject(&which);
        (dispatcher->*phase)(&touches, nullptr);
    }
};

}  // namespace vela::test
