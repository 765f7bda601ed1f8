#pragma once

#include "Components/VLInputDelegate.h"
#include "Reader/VLObjectFactory.h"
#include "support/component/VLComponent.h"

namespace vela::extension {

// Per-frame logic and input of a scene object: attaching it schedules the
// owner's update, which runs every component's update; its input comes
// through VLInputDelegate. Its own update and handlers do nothing.
//
// Threads: main thread only.
class VLComController : public VLComponent, public VLInputDelegate {
public:
    VLComController() { setName("VLComController"); }
    ~VLComController() override = default;

    static VLComController* create();
    static VLObject* createInstance();
    static ObjectFactory::TInfo Type;

    bool init() override { return true; }
    void onEnter() override;
    // The owner's update stays scheduled.
    void onExit() override {}
    void update(float) override {}
    bool isEnabled() const override { return VLComponent::isEnabled(); }
    void setEnabled(bool value) override { VLComponent::setEnabled(value); }
};

}  // namespace vela::extension
