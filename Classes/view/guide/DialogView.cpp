/*
 * Plays a dialog group as a queue: setDialogGroup fills it, showDiaglogContent takes the front
 * line off and puts up its name, text, voice and portrait, and a tap calls for the next. The call
 * that finds the queue empty ends the group through onViewHid. The labels and the band are created
 * in init, which must have succeeded before a group is set. The queue holds bare pointers into the
 * guide's records, so these have to outlive the talk.
 */
#include "view/guide/DialogView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "cocoa/VLKeepAlive.h"
#include "common/GameFonts.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "model/data/PlayerInfoData.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "view/guide/GuideRecords.h"
#include "view/guide/RookieGuide.h"

using namespace vela;
using extension::VLArmature;

namespace {

// Where one side's parts go: name and content are the top left corners of the labels inside the
// band, avatar is the portrait's place in the layer itself.
struct Side {
    VLPoint name;
    VLPoint content;
    VLPoint avatar;
};
const Side kLeft{{315, 180}, {345, 120}, {170, 200}};
const Side kRight{{945, 180}, {165, 134}, {1110, 200}};
// At the band's right end (the armature draws around its origin).
const VLPoint kContinueAt(1180, 40);
constexpr const char* kFont = GameFonts::kLayoutFontGbk;

}  // namespace

DialogView::~DialogView()
{
    // Balances the retain made in onTextShowComplete.
    vlReleaseNull(continueArmature);
}

bool DialogView::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    postViewNotices(false, false);  // the guide's own overlay is no view of the guide's conditions
    const float width = VLDirector::sharedDirector()->getVisibleSize().width;
    band = VLLayerColor::create(vlc4(0, 0, 0, 221), width, kBandHeight);
    addChild(band);
    nameLabel = CLiterallyLabel::create();
    nameLabel->setFontSize(34);
    nameLabel->setColor(vlc3(248, 208, 129));
    nameLabel->setFontName(kFont);
    nameLabel->setAnchorPoint(VLPoint(0, 1));
    band->addChild(nameLabel);
    // The box wraps the text: on a screen 1280 wide it is about 914 by 128.
    contentLabel = CLiterallyLabel::create("", kFont, 28, VLSize(width / 7 * 5, kBandHeight / 3 * 2),
                                           kVLTextAlignmentLeft, kVLVerticalTextAlignmentTop);
    contentLabel->setAnchorPoint(VLPoint(0, 1));
    band->addChild(contentLabel);
    // One line on the band's top edge (192) and one just above its bottom; if the image does not
    // load, the band simply has no lines.
    for (float y : {kBandHeight, 2.0f}) {
        if (VLSprite* line = VLSprite::create("ui/common/image/seperate_line.png")) {
            line->setPosition(VLPoint(width / 2, y));
            band->addChild(line);
        }
    }
    return true;
}

std::string DialogView::shownName(const GuideDialogData& line)
{
    // The player's own name skips the translation that each other name goes through.
    if (line.name == "#name") {
        return PlayerInfoData::getInstance()->getCharDef().charname();
    }
    return LanguageManager::translate(line.name);
}

std::string DialogView::shownAvatar(const GuideDialogData& line)
{
    if (line.avatar != "#avatar") {
        return line.avatar;
    }
    // With neither gender the file name is empty, and showAvatar then leaves the place bare.
    switch (PlayerInfoData::getInstance()->getCharDef().gender()) {
    case pb::BOY:
        return "Common/avatar_boy.png";
    case pb::GIRL:
        return "Common/avatar_girl.png";
    default:
        return "";
    }
}

void DialogView::setDialogGroup(GuideDialogGroupData* group)
{
    // The group must not be null. Lines left over from an earlier group are dropped; for a group
    // without lines the listener is called before this method returns.
    dialogGroup = group;
    pendingDialogs.clear();
    for (const auto& line : group->dialogs) {
        pendingDialogs.push_back(line.get());
    }
    showDiaglogContent();
}

void DialogView::showDiaglogContent()
{
    if (pendingDialogs.empty()) {
        // Cleared before the listener runs, so isShowingGroup is already false there and a late
        // tap finds nothing to advance.
        currentDialog = nullptr;
        if (avatarSprite) {
            avatarSprite->removeFromParent();
            avatarSprite = nullptr;
        }
        onViewHid();
        return;
    }
    currentDialog = pendingDialogs.front();
    // With three lines, the third call empties the queue and the fourth ends the group, so the
    // last line stays up until it is tapped.
    pendingDialogs.erase(pendingDialogs.begin());
    const Side& side = currentDialog->isRight ? kRight : kLeft;
    nameLabel->setPosition(side.name);
    contentLabel->setPosition(side.content);
    // An empty text leaves the label's last one, as the label refuses it.
    nameLabel->initLiterally(shownName(*currentDialog).c_str());
    contentLabel->initLiterally(LanguageManager::translate(currentDialog->content).c_str());
    AudioManager* audio = AudioManager::sharedAudioManager();
    // Stopped even when the new line has no sound, or the previous voice would talk on over it.
    audio->stopTalkSound();
    if (!currentDialog->sound.empty()) {
        audio->playTalkSound(currentDialog->sound.c_str());
    }
    showAvatar(shownAvatar(*currentDialog), currentDialog->isRight);
    startShowText();
}

void DialogView::showAvatar(const std::string& file, bool right)
{
    // The pointer is not retained, so it is nulled together with each removal.
    if (avatarSprite) {
        avatarSprite->removeFromParent();
        avatarSprite = nullptr;
    }
    if (file.empty()) {
        return;
    }
    avatarSprite = VLSprite::create(file.c_str());
    if (!avatarSprite) {
        VLLog("DialogView: no portrait %s", file.c_str());
        return;
    }
    avatarSprite->setPosition((right ? kRight : kLeft).avatar);
    avatarSprite->setOpacity(0);
    // Fades in while growing to 1.2 for 0.3 s, then settles to full size in 0.2 s.
    avatarSprite->runAction(
        VLSequence::create(VLSpawn::create(VLFadeIn::create(0.3f), VLScaleTo::create(0.3f, 1.2f), nullptr),
                           VLScaleTo::create(0.2f, 1), nullptr));
    addChild(avatarSprite);
}

void DialogView::startShowText()
{
    textShown = false;
    if (continueArmature) {
        // The retain keeps the armature alive off the band, ready to be added again.
        continueArmature->removeFromParent();
    }
    // The labels lay the whole text out at once.
    contentLabel->startAnimation();
    nameLabel->startAnimation();
    onTextShowComplete();
}

void DialogView::onTextShowComplete()
{
    textShown = true;
    // Created for the first line and reused after that; if creation fails the pointer stays null
    // and the next line tries again.
    if (!continueArmature) {
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "Animation/juqingdianjijixu/juqingdianjijixu.ExportJson");
        continueArmature = VLArmature::create("juqingdianjijixu");
        if (continueArmature) {
            continueArmature->retain();
            continueArmature->getAnimation()->playWithIndex(0);
            continueArmature->setPosition(kContinueAt);
        }
    }
    if (continueArmature && !continueArmature->getParent()) {
        band->addChild(continueArmature);
    }
    if (const GuideShakeScreenActionData* shake = currentDialog ? currentDialog->shakeScreen.get() : nullptr) {
        RookieGuide::getInstance()->shakeScreen(shake->duration, shake->strengthen, &shake->onComplete);
    }
}

void DialogView::onViewHid()
{
    // Off the scene before the listener runs: a dialog it shows again is added anew and stays.
    VLKeepAlive alive(this);
    removeFromParent();
    // A copy is called, since the listener may set another one and would otherwise destroy the
    // function it is running in.
    if (const std::function<void(GuideDialogGroupData*)> told = dialogListener) {
        told(dialogGroup);
    }
}

bool DialogView::vlTouchBegan(VLTouch*, VLEvent*)
{
    // After the group's end a tap changes nothing but is still claimed.
    if (textShown && currentDialog) {
        showDiaglogContent();
    }
    return true;
}
