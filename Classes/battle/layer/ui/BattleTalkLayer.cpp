/*
 * Plays queued talk lines one at a time on a strip at the bottom of the screen. startStoryTalk
 * schedules talk(float), which takes the front line off the queue and hands it to the overload
 * that sets portrait, name and text. The portrait's entrance ends in startShowText, the text's
 * animation ends in showCloseButton, and the marker made there lets the next talk(float) go on.
 * Once the queue is empty the talk's id is cleared and the script is told.
 */
#include "battle/layer/ui/BattleTalkLayer.h"

#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleScriptHooks.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "cocoa/VLKeepAlive.h"
#include "common/GameFonts.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "support/VLUtils.h"
#include "textures/VLTexture2D.h"

using namespace vela;

namespace {

constexpr const char* kBackground = "battleui/battle/talkbackground.png";
constexpr const char* kSeparator = "ui/common/image/seperate_line.png";
constexpr const char* kMarkerFile = "Animation/juqingdianjijixu/juqingdianjijixu.ExportJson";
constexpr const char* kMarkerArmature = "juqingdianjijixu";
// The size of the strip before scaling. On a visible width of 960 the scale is 0.75, which makes
// the strip 144 high on screen.
constexpr float kStripWidth = 1280;
constexpr float kStripHeight = 192;

unsigned int logicMillis()
{
    return CSyncManager::sharedSyncManager()->getClientMilliSecond();
}

// The strip's picture tiles along it; GL ES 2 cannot repeat a texture whose
// sides are not powers of two (it would draw black), so such a one stays
// clamped at its edges.
void repeatIfItCan(VLTexture2D* texture)
{
    const unsigned int wide = texture->getPixelsWide();
    const unsigned int high = texture->getPixelsHigh();
    // vlNextPOT gives back a number that is already a power of two: 256 stays 256 and passes,
    // while 300 becomes 512 and the texture is left alone.
    if (vlNextPOT(wide) != wide || vlNextPOT(high) != high) {
        return;
    }
    vlTexParams repeat = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    texture->setTexParameters(&repeat);
}

VLSize visibleSize()
{
    return VLDirector::sharedDirector()->getVisibleSize();
}

}  // namespace

CBattleTalkLayer* CBattleTalkLayer::create()
{
    return vlCreate<CBattleTalkLayer>();
}

CBattleTalkLayer::~CBattleTalkLayer()
{
    VLLog("CBattleTalkLayer is remove");
}

bool CBattleTalkLayer::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    background = VLSprite::create(kBackground);
    VL_RETURN_FALSE_IF(background == nullptr, "no talk strip %s", kBackground);
    // The rect may be larger than the picture, which then tiles across it if the texture can
    // repeat. It also sets the content size that the scale below divides by.
    background->setTextureRect(VLRect(0, 0, kStripWidth, kStripHeight));
    repeatIfItCan(background->getTexture());
    const VLSize visible = visibleSize();
    background->setScale(visible.width / background->getContentSize().width);
    // Parks the strip out of sight, its top edge 5 below the screen's bottom, until showTalkView
    // lifts it.
    background->setPosition(visible.width / 2, -5 - stripHeight() / 2);
    ui::Widget* holder = ui::Widget::create();
    holder->addNode(background);
    addWidget(holder);
    // The separators lie at the strip's top and bottom in the background's own units; as its
    // children they move and scale with it.
    for (float y : {kStripHeight, 2.0f}) {
        if (VLSprite* line = VLSprite::create(kSeparator)) {
            line->setPosition(visible.width / 2, y);
            background->addChild(line);
        }
    }
    setTouchPriority(kTouchPriority);
    return true;
}

float CBattleTalkLayer::stripScale() const
{
    // init sets one scale for both directions, so the x scale serves for the height as well.
    return background->getScaleX();
}

float CBattleTalkLayer::stripHeight() const
{
    return background->getContentSize().height * stripScale();
}

void CBattleTalkLayer::addTalk(const char* image, const char* name, const char* text, bool left, const char* sound)
{
    _TalkContent line;
    // A std::string must not be built from a null pointer, so null becomes empty; talk reads an
    // empty image as no portrait and an empty sound as no voice.
    line.image = image ? image : "";
    line.name = name ? name : "";
    line.text = text ? text : "";
    line.left = left;
    line.sound = sound ? sound : "";
    lines.push_back(std::move(line));
}

void CBattleTalkLayer::startStoryTalk()
{
    // The first line has no continue marker before it, so this flag lets talk(float) pass without
    // one. As the call is scheduled, lines added right after this one are still in the queue when
    // it runs.
    startRequested = true;
    scheduleOnce(VL_SCHEDULE_SELECTOR(CBattleTalkLayer::talk), 0.001f);
}

void CBattleTalkLayer::talk(float)
{
    if (!startRequested && continueMarker == nullptr) {
        return;  // a line is still coming in
    }
    startRequested = false;
    // Id 0 means no talk is under way, so touches after the last line do nothing.
    if (talkId == 0) {
        return;
    }
    // A lineStart of 0 means this talk has shown no line yet. A line begun at 12000 holds until
    // 12500, and the unsigned difference stays right if the clock wraps round.
    if (lineStart > 0 && logicMillis() - lineStart < kLineMinimumMillis) {
        return;
    }
    if (continueMarker != nullptr) {
        removeWidget(continueMarker);
        continueMarker = nullptr;
    }
    if (lines.empty()) {
        // The talk is closed before the script hears of it: its handler may set a new id and start
        // another talk here, which clearing afterwards would wipe out.
        completedTalkId = talkId;
        talkId = 0;
        lineStart = 0;
        // The handler may also take this layer off the scene, so it is kept alive until the call
        // returns.
        VLKeepAlive alive(this);
        BattleScriptHooks::current().luaTalkComplete(completedTalkId);
        return;
    }
    // The line is moved out first, because pop_front destroys the element.
    const _TalkContent line = std::move(lines.front());
    lines.pop_front();
    talk(line);
}

void CBattleTalkLayer::talk(const _TalkContent& line)
{
    if (!shown) {
        showTalkView();
    }
    lineStart = logicMillis();
    if (portrait != nullptr) {
        portrait->removeFromParent();
    }
    portrait = line.image.empty() ? nullptr : VLSprite::create(line.image.c_str());
    if (portrait != nullptr) {
        portrait->setOpacity(0);
        // The text waits for the portrait: 0.3 s of fading in and growing, 0.2 s of settling back,
        // then startShowText.
        portrait->runAction(VLSequence::create(
            VLSpawn::create(VLFadeIn::create(0.3f), VLScaleTo::create(0.3f, 1.2f), nullptr),
            VLScaleTo::create(0.2f, 1.0f),
            VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(CBattleTalkLayer::startShowText)), nullptr));
        background->addChild(portrait);
    }
    if (nameLabel == nullptr) {
        nameLabel = CLiterallyLabel::create();
        nameLabel->initLiterally(line.name.c_str());
        nameLabel->setFontSize(34);
        nameLabel->setColor(vlc3(248, 208, 129));
        nameLabel->setFontName(GameFonts::kLayoutFont);
        background->addChild(nameLabel);
    } else {
        nameLabel->initLiterally(line.name.c_str());
    }
    if (textLabel == nullptr) {
        // The text area is five sevenths of the strip's width and two thirds of its height: about
        // 914 by 128 at scale 1.
        const VLSize area(background->getContentSize().width * stripScale() * 5 / 7, stripHeight() * 2 / 3);
        textLabel = CLiterallyLabel::create(line.text.c_str(), GameFonts::kLayoutFont, 28, area, kVLTextAlignmentLeft,
                                            kVLVerticalTextAlignmentTop);
        background->addChild(textLabel);
        // Hooked once, when the label is made, since the same label serves the later lines. The
        // marker it brings up is what allows the next line.
        textLabel->addAnimationOverCall(this, [this] { showCloseButton(); });
    } else {
        textLabel->initLiterally(line.text.c_str());
    }
    // This must follow the making of both labels, which the two methods use unchecked; only the
    // portrait may be null.
    line.left ? setLeftImg(portrait) : setRightImg(portrait);
    if (!line.sound.empty()) {
        CBattleDataManager::sharedBattleDataManager()->playTalkSound(line.sound.c_str());
    }
    // Without a portrait there is no entrance to wait for.
    if (portrait == nullptr) {
        startShowText();
    }
}

void CBattleTalkLayer::setLeftImg(VLNode* image)
{
    if (image != nullptr) {
        image->setAnchorPoint(VLPoint(0.5f, 0.5f));
        image->setScale(1);
        image->setPosition(150, 180);
    }
    // Anchored at the top left, so longer text grows to the right and down from a fixed corner.
    // Positions are in the background's unscaled units.
    nameLabel->setAnchorPoint(VLPoint(0, 1));
    nameLabel->setPosition(300, 180);
    textLabel->setAnchorPoint(VLPoint(0, 1));
    textLabel->setPosition(330, 120);
}

void CBattleTalkLayer::setRightImg(VLNode* image)
{
    if (image != nullptr) {
        image->setAnchorPoint(VLPoint(0.5f, 0.5f));
        image->setScale(stripScale());
        image->setPosition(1130, 180);
    }
    nameLabel->setAnchorPoint(VLPoint(0, 1));
    nameLabel->setPosition(900, 180);
    textLabel->setAnchorPoint(VLPoint(0, 1));
    textLabel->setPosition(100, 134);
}

void CBattleTalkLayer::startShowText()
{
    VLKeepAlive alive(this);
    if (textLabel != nullptr) {
        textLabel->startAnimation();
    }
    if (nameLabel != nullptr) {
        nameLabel->startAnimation();
    }
}

void CBattleTalkLayer::showCloseButton()
{
    // One marker at a time: a further call while one is up changes nothing.
    if (continueMarker != nullptr) {
        return;
    }
    continueMarker = ui::Widget::create();
    continueMarker->setPosition(VLPoint(980, 30));
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kMarkerFile);
    // Without its armature the marker is still there, so the talk can go on.
    if (extension::VLArmature* armature = extension::VLArmature::create(kMarkerArmature)) {
        armature->getAnimation()->playWithIndex(0);
        continueMarker->addNode(armature);
    }
    addWidget(continueMarker);
}

void CBattleTalkLayer::showTalkView()
{
    background->setVisible(true);
    if (continueMarker != nullptr) {
        continueMarker->setVisible(false);
    }
    // Half the height puts the strip's lower edge on the screen's bottom: y is 96 at scale 1.
    background->setPosition(visibleSize().width / 2, stripHeight() / 2);
    shown = true;
}

void CBattleTalkLayer::hideTalkView()
{
    background->setPosition(visibleSize().width / 2, -stripHeight() / 2 + 10);
    talkViewOverCallBack(background);
}

void CBattleTalkLayer::talkViewOverCallBack(VLNode*)
{
    // A talk whose id is already set when the strip is hidden brings the strip straight back up.
    if (talkId != 0) {
        showTalkView();
        return;
    }
    shown = false;
    background->setVisible(false);
    if (continueMarker != nullptr) {
        continueMarker->setVisible(false);
    }
}

void CBattleTalkLayer::setSpeedScale()
{
    if (textLabel != nullptr) {
        textLabel->setSpeedScale(1);
    }
}

bool CBattleTalkLayer::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    // The base's answer is not used: the layer claims the touch whether or not it hit a widget, so
    // vlTouchEnded follows.
    TouchGroup::vlTouchBegan(touch, event);
    setSpeedScale();
    return true;
}

void CBattleTalkLayer::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchEnded(touch, event);
    setSpeedScale();
}
