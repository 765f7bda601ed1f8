// Reads arbitrary bytes as a node file: the node tree (widget subtrees
// through the layout reader), then the file's timeline action played on it
// for 60 frames.
#include "FuzzUILayout.h"

#include "ActionTimeline/ActionTimeline.h"
#include "ActionTimeline/ActionTimelineCache.h"
#include "ActionTimeline/NodeReader.h"
#include "cocoa/VLAutoreleasePool.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"

#include <cstdint>
#include <string>

using namespace vela;
using namespace vela::studio::timeline;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The stage is made on the first input only; if that fails, every later input returns here
    // too.
    static const bool staged = vela::fuzz::makeLayoutStage();
    if (!staged) {
        return 0;
    }
    // Built with an explicit length, so zero bytes inside the input do not cut the content short.
    const std::string content(reinterpret_cast<const char*>(data), size);
    VLNode* root = NodeReader::getInstance()->loadNodeWithContent(content);
    ActionTimeline* action = ActionTimelineCache::getInstance()->loadAnimationActionWithContent("fuzz.json", content);
    // Playing needs both halves: a file that gives only a tree or only an action is just loaded.
    // Sixty steps of 1/30 cover two seconds.
    if (root && action) {
        ActionTimeline* clone = action->clone();
        clone->startWithTarget(root);
        clone->gotoFrameAndPlay(0);
        for (int frame = 0; frame < 60; ++frame) {
            clone->step(1.0f / 30);
        }
    }
    // Every input is loaded under the name "fuzz.json", so the action cache must go before the
    // next one. The pool is popped ahead of the frame and texture purges, so that autoreleased
    // nodes let go of their frames and textures first.
    NodeReader::destroyInstance();
    ActionTimelineCache::destroyInstance();
    extension::GUIReader::purge();
    VLPoolManager::sharedPoolManager()->pop();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    VLTextureCache::purgeSharedTextureCache();
    return 0;
}
