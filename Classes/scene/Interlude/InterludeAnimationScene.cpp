/*
 * Plays one of two story movements, chosen at init by a static flag that outlives the scene, then
 * moves the player on to a battle or the hall. The armature's completion event and the skip button
 * both lead to endPart, which acts once per scene. In the second part update watches the frame
 * index, pauses the story and turns touch on, and vlTouchBegan resumes it. The flag is raised
 * before the battle starts, so the next scene built plays the second part.
 */
#include "scene/Interlude/InterludeAnimationScene.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/PVEData.h"
#include "platform/PostLogManager.h"
#include "platform/VLCommon.h"

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kOpeningMovement = "zhengyan1";
constexpr const char* kSecondMovement = "zhengyan2";
constexpr const char* kOpeningMusic = "sound/battle/music/kaichang.mp3";
constexpr int kOpeningFunnelPoint = 4;
constexpr int kSecondFunnelPoint = 8;
constexpr int kTweenEasing = 10000;
constexpr float kPromptY = 240;
constexpr float kSkipX = 1168;
// Measured down from the top of the visible area: a height of 720 puts the button at y 672.
constexpr float kSkipFromTop = 48;

// The file's data is registered first because create looks the armature up by name. The result may
// be null, and both callers check it.
VLArmature* makeArmature(const char* file, const char* name)
{
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    return VLArmature::create(name);
}

}  // namespace

bool InterludeAnimationScene::isFirstTimePlayOver = false;

VLScene* InterludeAnimationScene::scene()
{
    VLScene* scene = VLScene::create();
    if (InterludeAnimationScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool InterludeAnimationScene::init()
{
    if (!BaseTouchLayer::init(-1)) {
        return false;
    }
    tapped = false;
    setTouchEnabled(false);
    // A copy for this scene's lifetime: startPveBattle raises the static while the opening part is
    // still on show, and update must go on treating it as the opening.
    secondPart = isFirstTimePlayOver;

    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    story = makeArmature(kStoryFile, kStoryArmature);
    if (story) {
        story->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        story->getAnimation()->play(secondPart ? kSecondMovement : kOpeningMovement, -1, -1, 0, kTweenEasing);
        story->getAnimation()->setMovementEventListener(
            this, [this](vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                         const char* id) { onMovementEventHandler(armature, type, id); });
        addChild(story);
    } else {
        VLLog("InterludeAnimationScene: no armature %s in %s", kStoryArmature, kStoryFile);
    }
    PostLogManager::getInstance()->reportRemain(secondPart ? kSecondFunnelPoint : kOpeningFunnelPoint);
    scheduleUpdate();
    if (!secondPart) {
        AudioManager::sharedAudioManager()->playBackgroundMusic(kOpeningMusic, false);
    }

    BaseButton* skip = BaseButton::create(
        kSkipImage, nullptr, this,
        [this](vela::VLObject* sender, VLTouchEventType type) { onTouchButtonSkipHandler(sender, type); }, 0);
    // Without the story armature no movement completes, so this button is then the only way out of
    // the part; init fails when it can't be made.
    VL_RETURN_FALSE_IF(!skip, "InterludeAnimationScene: no skip button %s", kSkipImage);
    skip->setPosition(VLPoint(kSkipX, visible.height - kSkipFromTop));
    addChild(skip);
    return true;
}

void InterludeAnimationScene::onMovementEventHandler(VLArmature*, extension::MovementEventType type, const char*)
{
    if (type != extension::MOVEMENT_COMPLETE) {
        return;
    }
    VLLog("onMovementEventHandler COMPLETE %ld", static_cast<long>(TimerManager::sharedTimerManager()->now()));
    endPart();
}

void InterludeAnimationScene::onTouchButtonSkipHandler(VLObject*, VLTouchEventType type)
{
    if (type == VL_TOUCH_EVENT_ENDED) {
        endPart();
    }
}

void InterludeAnimationScene::endPart()
{
    if (partEnded) {
        return;  // a completion after a skip, or a second skip
    }
    partEnded = true;
    unscheduleUpdate();
    endTapWait();  // a skip at the pause: the prompt and its tap go with the part
    if (story) {
        story->getAnimation()->stop();
    }
    if (!secondPart) {
        startPveBattle();
        return;
    }
    AudioManager::sharedAudioManager()->stopBackgroundMusic();
    // Holds the layer until the function returns, since the notice or the scene change may let go
    // of it while this code still runs.
    VLKeepAlive alive(this);
    ModelNotices::kCheckGuideConditionWithKeyword.post(kFirstFightKeyword);
    // Nothing runs the tutorial yet to take the player on: the hall does.
    ModelViews::current().replaceScene(SceneNames::kHall);
}

void InterludeAnimationScene::startPveBattle()
{
    AudioManager::sharedAudioManager()->stopBackgroundMusic();
    if (isFirstTimePlayOver) {
        return;
    }
    // Raised before the map is looked up, so the opening counts as played even when the map is
    // missing and the hall follows.
    isFirstTimePlayOver = true;
    const pb::PveMap* first = PVEData::getInstance()->getPVEMapByChapterAndSection(kFirstChapter, kFirstSection, 0);
    if (first == nullptr) {
        // Not a dead end: the player goes on to the hall without the battle.
        VLLog("InterludeAnimationScene: no map of chapter %d, section %d for the first battle", kFirstChapter,
              kFirstSection);
        ModelViews::current().replaceScene(SceneNames::kHall);
        return;
    }
    // Its result brings this scene back with the second part.
    CBattleNet::sharedBattleNet()->startStoryMode(first);
}

void InterludeAnimationScene::update(float)
{
    // In the opening part every call ends here. In the second, frame 209 returns, while 210 or a
    // later 213 goes on to the pause.
    if (!secondPart || tapped || !story || story->getAnimation()->getCurrentFrameIndex() < kPauseFrame) {
        return;
    }
    // From the pause frame on (a long frame may step past it): once, until the tap.
    story->getAnimation()->pause();
    unscheduleUpdate();
    setTouchEnabled(true);
    showTapPrompt();
}

// Touch is already on when this runs, so without the prompt's armature a tap still resumes the
// story.
void InterludeAnimationScene::showTapPrompt()
{
    prompt = makeArmature(kPromptFile, kPromptArmature);
    VL_RETURN_IF(!prompt, , "InterludeAnimationScene: no armature %s in %s", kPromptArmature, kPromptFile);
    prompt->setPosition(VLPoint(VLDirector::sharedDirector()->getVisibleSize().width / 2, kPromptY));
    prompt->getAnimation()->playWithIndex(0);
    addChild(prompt);
}

// Runs after a tap and again when the part ends, so it must cope with no prompt. The pointer is
// cleared because removal from the parent may free the prompt.
void InterludeAnimationScene::endTapWait()
{
    if (prompt) {
        prompt->removeFromParent();
        prompt = nullptr;
    }
    setTouchEnabled(false);
}

bool InterludeAnimationScene::vlTouchBegan(VLTouch*, VLEvent*)
{
    // Set first: the story resumes at or past the pause frame, so update, scheduled again below,
    // would otherwise pause it at once.
    tapped = true;
    if (story) {
        story->getAnimation()->resume();
    }
    endTapWait();
    if (!partEnded) {
        scheduleUpdate();
    }
    return false;
}
