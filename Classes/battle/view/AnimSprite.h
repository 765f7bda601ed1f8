#pragma once

#include "sprite_nodes/VLSprite.h"

#include <string>

namespace vela {
class VLArray;
class VLSpriteFrame;
}  // namespace vela

// One clip of a frame-animated sprite: a range of its frames, the interval
// between two of them and the number of passes (negative: endless).
class CAnimInfo : public vela::VLObject {
public:
    CAnimInfo(const std::string& name, unsigned int firstFrame, unsigned int lastFrame, float rate, int loop,
              bool resetAtEnd)
        : name(name),
          firstFrame(firstFrame),
          lastFrame(lastFrame),
          rate(rate),
          loop(static_cast<float>(loop)),
          resetAtEnd(resetAtEnd)
    {}

    virtual const std::string& getName() const { return name; }
    virtual unsigned int getBFrameIdx() const { return firstFrame; }
    virtual unsigned int getEFrameIdx() const { return lastFrame; }
    virtual float getRate() const { return rate; }
    virtual float getLoop() const { return loop; }
    // After the last pass, once the completion callback ran: show the
    // clip's first frame again rather than keep its last.
    bool isResetAtEnd() const { return resetAtEnd; }

private:
    std::string name;
    unsigned int firstFrame;
    unsigned int lastFrame;
    float rate;
    float loop;
    bool resetAtEnd;
};

// A sprite that plays named clips out of the frames of one sprite sheet,
// "<sheet>_1.png" to "<sheet>_<count>.png". Nothing schedules it: its owner
// steps it (syncUpdate) from the battle's logic updates, so it stands still
// with the battle. At the end of a clip's last pass the completion callback
// (target not retained) gets the clip. Main thread only.
//
//     CAnimSprite* city = CAnimSprite::create("battle/cities/tower.plist", "tower", 8, this,
//                                             VL_CALLFUNCO_SELECTOR(Owner::onClipDone));
//     city->addAnim("attack", 4, 7, 0.1f, 1, false);
//     city->playAnim("attack", 0);
//     city->syncUpdate(step);
class CAnimSprite : public vela::VLSprite {
public:
    static CAnimSprite* create(const char* plistFile, const char* name, unsigned int frameCount, vela::VLObject* target,
                               vela::SEL_CallFuncO selector);
    ~CAnimSprite() override;

    using VLSprite::init;
    // Loads the frames; false (with a log line) when one is missing.
    bool init(const char* plistFile, const char* name, unsigned int frameCount, vela::VLObject* target,
              vela::SEL_CallFuncO selector);

    CAnimInfo* addAnim(const std::string& name, unsigned int firstFrame, unsigned int lastFrame, float rate, int loop,
                       bool resetAtEnd);
    // Starts the clip; an interval above 0 replaces its rate until the next
    // call. Null when no clip has the name or its frames run backwards.
    CAnimInfo* playAnim(const std::string& name, float interval);
    void syncUpdate(float dt) { updateFrame(dt); }
    void updateFrame(float dt);

    // Puts the current frame on the sprite when another one is shown.
    void switchCurFrame();
    // The frame at the current index, or null outside the frames.
    vela::VLSpriteFrame* getCurFrame() const;
    void clear();

    CAnimInfo* getCurrentAnim() const { return current; }
    int getFrameIndex() const { return frameIndex; }
    bool isPlaying() const { return playing; }

private:
    // Restarts the clip's counters; the frame is shown later.
    void rewind(CAnimInfo* clip);
    // The last frame of a pass was reached; false leaves the step.
    bool passEnded(CAnimInfo* clip);

    vela::VLObject* target = nullptr;
    vela::SEL_CallFuncO selector = nullptr;
    vela::VLArray* frames = nullptr;  // retained
    vela::VLArray* clips = nullptr;   // retained
    CAnimInfo* current = nullptr;
    bool playing = false;
    int frameIndex = 0;
    int shownIndex = -1;
    int loopsLeft = -1;
    float elapsed = 0;
    float intervalOverride = 0;
};
