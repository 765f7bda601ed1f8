/*
 * Plays named clips, each a range of indices into one list of sheet frames. init fills that list
 * and creates the clip list, addAnim appends clips, and playAnim makes one current and resets its
 * counters. From then on updateFrame turns elapsed time into frame steps, passEnded decides at a
 * clip's end frame whether another pass follows, and switchCurFrame puts the result on the sprite.
 * frameIndex, shownIndex and loopsLeft are shared by all of these, and the completion callback may
 * change them in the middle of a step by calling playAnim.
 */
#include "battle/view/AnimSprite.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

using namespace vela;

namespace {

// "dir/tower.plist" -> "tower".
std::string sheetBaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // The directory goes first, so a dot in a folder name is not taken for the start of the
    // extension.
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

CAnimSprite* CAnimSprite::create(const char* plistFile, const char* name, unsigned int frameCount, VLObject* target,
                                 SEL_CallFuncO selector)
{
    auto* sprite = new CAnimSprite();
    // The texture-less sprite setup runs only after the frames have loaded, because && stops at a
    // failed init.
    return vlAutoreleasedIfInit(sprite, sprite->init(plistFile, name, frameCount, target, selector) &&
                                            sprite->initWithTexture(nullptr, VLRectZero));
}

CAnimSprite::~CAnimSprite()
{
    clear();
}

bool CAnimSprite::init(const char* plistFile, const char* name, unsigned int frameCount, VLObject* target,
                       SEL_CallFuncO selector)
{
    VL_RETURN_FALSE_IF(plistFile == nullptr || *plistFile == '\0', "a frame animation without its sheet");
    VLSpriteFrameCache* cache = VLSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(plistFile);
    vlSetRetained(frames, VLArray::createWithCapacity(frameCount));
    const std::string base = sheetBaseName(plistFile);
    // File names count from 1 but list indices from 0: "tower_1.png" is index 0, so a clip from 4
    // to 7 shows "tower_5.png" to "tower_8.png". The log line below prints the index, not the file
    // number.
    for (unsigned int i = 1; i <= frameCount; ++i) {
        VLSpriteFrame* frame = cache->spriteFrameByName((base + "_" + std::to_string(i) + ".png").c_str());
        if (frame == nullptr) {
            VLLog("%s %d is NULL,please check you plist", name ? name : "", static_cast<int>(i - 1));
            return false;
        }
        frames->addObject(frame);
    }
    this->target = target;
    this->selector = selector;
    // Made last: when a first init fails earlier, clips stays null, so addAnim returns null and
    // playAnim finds nothing.
    vlSetRetained(clips, VLArray::create());
    return true;
}

CAnimInfo* CAnimSprite::addAnim(const std::string& name, unsigned int firstFrame, unsigned int lastFrame, float rate,
                                int loop, bool resetAtEnd)
{
    if (clips == nullptr) {
        return nullptr;
    }
    // Neither the range nor the name is checked here. Of two clips with the same name, playAnim
    // finds the one added first.
    auto* clip = new CAnimInfo(name, firstFrame, lastFrame, rate, loop, resetAtEnd);
    clip->autorelease();
    clips->addObject(clip);
    return clip;
}

void CAnimSprite::rewind(CAnimInfo* clip)
{
    playing = true;
    frameIndex = static_cast<int>(clip->getBFrameIdx());
    // No frame has index -1, so the next switchCurFrame sets the picture even if the index equals
    // the one last shown.
    shownIndex = -1;
    // A clip with loop 0 shows its first frame and stays there, since updateFrame returns at once
    // while loopsLeft is 0.
    loopsLeft = static_cast<int>(clip->getLoop());
}

CAnimInfo* CAnimSprite::playAnim(const std::string& name, float interval)
{
    intervalOverride = interval;
    // Naming the current clip again only resets its counters; the picture changes at the earliest
    // in an updateFrame that uses up an interval.
    if (current != nullptr && current->getName() == name) {
        rewind(current);
        return current;
    }
    for (unsigned int i = 0; clips != nullptr && i < clips->count(); ++i) {
        auto* clip = static_cast<CAnimInfo*>(clips->objectAtIndex(i));
        if (clip->getName() != name) {
            continue;
        }
        current = clip;
        rewind(clip);
        if (clip->getBFrameIdx() > clip->getEFrameIdx()) {
            return nullptr;
        }
        switchCurFrame();
        return clip;
    }
    return nullptr;
}

bool CAnimSprite::passEnded(CAnimInfo* clip)
{
    // An endless clip reports every finished pass and its counter stays negative.
    if (loopsLeft < 0) {
        if (target != nullptr && selector != nullptr) {
            (target->*selector)(clip);
        }
        frameIndex = static_cast<int>(clip->getBFrameIdx());
        return true;
    }
    // Reached when a clip with resetAtEnd has finished its last pass but the same long step still
    // had time left and ran to the end frame once more.
    if (loopsLeft == 0) {
        return false;
    }
    // With loop 2, the first end takes the counter to 1 and goes back to the first frame. The
    // second takes it to 0 and runs the callback; without resetAtEnd the last frame then stays on
    // the sprite.
    if (--loopsLeft == 0 && target != nullptr && selector != nullptr) {
        (target->*selector)(clip);
        if (!clip->isResetAtEnd()) {
            return false;
        }
    }
    frameIndex = static_cast<int>(clip->getBFrameIdx());
    return true;
}

void CAnimSprite::updateFrame(float dt)
{
    if (!playing || current == nullptr || loopsLeft == 0) {
        return;
    }
    elapsed += dt;
    const float interval = intervalOverride > 0 ? intervalOverride : current->getRate();
    // A clip without a positive interval would never use up the time.
    if (!(interval > 0)) {
        return;
    }
    // The callback inside the loop may drop the last reference to this sprite, or call clear,
    // which releases the clips. Both are still used after it returns.
    VLKeepAlive alive(this, current);
    CAnimInfo* clip = current;
    // A long step advances several frames: with an interval of 0.1 and 0.35 elapsed, three frames
    // pass and about 0.05 is carried over to the next call.
    while (elapsed > interval) {
        if (frameIndex == static_cast<int>(clip->getEFrameIdx())) {
            // passEnded lowers a finite counter by exactly one, so any other value afterwards
            // means playAnim reset it. For example, a clip with loop 1 should go to 0; if its
            // callback replays it, the counter reads 1.
            const int loopsBefore = loopsLeft;
            if (!passEnded(clip)) {
                break;
            }
            // The callback started another clip, or this one again: that play goes on from its own start.
            if (current != clip || (loopsBefore >= 0 && loopsLeft != loopsBefore - 1)) {
                break;
            }
        } else {
            ++frameIndex;
        }
        switchCurFrame();
        elapsed -= interval;
    }
}

VLSpriteFrame* CAnimSprite::getCurFrame() const
{
    // addAnim accepts any range, so the index can lie past the loaded frames; the sprite then
    // keeps its last picture.
    if (frames == nullptr || frameIndex < 0 || static_cast<unsigned int>(frameIndex) >= frames->count()) {
        return nullptr;
    }
    return static_cast<VLSpriteFrame*>(frames->objectAtIndex(static_cast<unsigned int>(frameIndex)));
}

void CAnimSprite::switchCurFrame()
{
    if (frameIndex == shownIndex) {
        return;
    }
    if (VLSpriteFrame* frame = getCurFrame()) {
        setDisplayFrame(frame);
        // Recorded only once a frame was really set, so an index without a frame is looked up
        // again on the next call.
        shownIndex = frameIndex;
    }
}

void CAnimSprite::clear()
{
    selector = nullptr;
    vlReleaseNull(frames);
    vlReleaseNull(clips);
    // The clip was held through the list just released. With current null, updateFrame does
    // nothing until a new clip is played.
    current = nullptr;
    unscheduleUpdate();
}
