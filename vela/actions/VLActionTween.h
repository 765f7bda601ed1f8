#pragma once

#include "actions/VLActionInterval.h"

#include <string>

namespace vela {

// What a node implements to have any named property animated by
// VLActionTween.
class VLActionTweenDelegate {
public:
    virtual ~VLActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const char* key) = 0;
};

// Feeds a float going from `from` to `to`, with its key, to a target that
// implements VLActionTweenDelegate; any other target hears nothing.
//
//     bar->runAction(VLActionTween::create(0.5f, "fill", 0, 100));
class VLActionTween : public VLActionInterval {
public:
    // Autoreleased; the key is copied.
    static VLActionTween* create(float duration, const char* key, float from, float to);
    bool initWithDuration(float duration, const char* key, float from, float to);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;
    // From `to` back to `from`.
    VLActionInterval* reverse() override;

private:
    std::string key;
    float from = 0;
    float to = 0;
    float delta = 0;  // to - from, set at start
};

}  // namespace vela
