#pragma once

#include "VAAudioInterruptProtocol.h"

#include "cocoa/VLObject.h"

#include <vector>

namespace vela {

// Mutes or disables several audio objects together. A member must
// implement VAAudioInterruptProtocol; it is retained while in the group and
// takes the group's values as it joins. Main thread only.
class VAAudioInterruptTargetGroup : public VLObject, public VAAudioInterruptProtocol {
public:
    static VAAudioInterruptTargetGroup* create();
    ~VAAudioInterruptTargetGroup() override;
    bool init();

    // Refused (log line) for an object that cannot be muted.
    void addAudioInterruptTarget(VLObject* member);
    // Removes every entry that is this very object.
    void removeAudioInterruptTarget(VLObject* member);
    unsigned int memberCount() const { return static_cast<unsigned int>(children.size()); }

    bool mute() override { return muted; }
    void setMute(bool mute) override;
    bool enabled() override { return on; }
    void setEnabled(bool enabled) override;

private:
    static constexpr unsigned int kInitialCapacity = 32;

    bool muted = false;
    bool on = true;
    std::vector<VLObject*> children;  // each retained
};

}  // namespace vela
