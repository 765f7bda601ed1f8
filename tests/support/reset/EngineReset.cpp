// The engine without a director, as a fresh process starts: the director's
// teardown exits the scenes and purges every cache it fills; what a test
// set without one (content scale, shader time, texture format, frame
// pacer, touches held, accelerometer) goes back to its default.
#include "ProcessReset.h"

#include "VLConfiguration.h"
#include "VLDirector.h"
#include "actions/VLActionManager.h"
#include "draw_nodes/VLDrawingPrimitives.h"
#include "label_nodes/VLBMFontConfiguration.h"
#include "platform/VLDirectorCaller.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLViewHost.h"
#include "platform/linux/VLAccelerometer.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// end() takes effect at the next frame: run it now. The actions go first: a
// node that runs one and that nothing else holds retains the manager that
// retains it, and would outlive the director.
void endDirector()
{
    if (VLDirector* director = VLDirector::existingDirector()) {
        director->getActionManager()->removeAllActions();
        director->end();
        director->mainLoop();
        EXPECT_EQ(VLDirector::existingDirector(), nullptr)
            << "the director outlived its teardown: something retains it";
    }
}

const ResetStep director{ResetLayer::Director, endDirector};

void resetEngine()
{
    endDirector();  // again, if a step above started one
    FNTConfigRemoveCache();
    vlDrawFree();
    VLAnimationCache::purgeSharedAnimationCache();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    VLTextureCache::purgeSharedTextureCache();
    VLShaderCache::purgeSharedShaderCache();
    VLConfiguration::purgeConfiguration();
    VLDirectorCaller::destroy();
    VLEGLViewProtocol::releaseAllTouches();
    VLAccelerometer accelerometer;  // the delegate and interval are the process's
    accelerometer.setDelegate(nullptr);
    accelerometer.setAccelerometerInterval(0.0f);
    VLTexture2D::setDefaultAlphaPixelFormat(kVLTexture2DPixelFormat_Default);
    VLActionManager::setMainActionManager(nullptr);
    VLViewHost::setCurrent(nullptr);
    vlSetContentScaleFactor(1.0f);
    VLGLProgram::setFrameTime(0.0f);
    vlGLInvalidateStateCache();
}

const ResetStep engine{ResetLayer::Engine, resetEngine};

}  // namespace
}  // namespace vela::test
