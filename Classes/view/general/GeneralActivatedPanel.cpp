/*
 * Plays the show for a gained general, with the cached armature's animation as its clock. open
 * puts the panel on the scene and fills it; playArmature then starts the animation, whose frame
 * events bring in the picture, the card, the name and the exit button in turn. The end of the
 * animation and the exit button both lead to leave, while onExit handles what must happen on every
 * departure. The armature is shared between shows, so playArmature takes a hold on it and
 * letArmatureGo gives it back. Without an armature, showAllAtOnce stands in for the whole
 * sequence.
 */
#include "view/general/GeneralActivatedPanel.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "manager/AudioManager.h"
#include "manager/CacheManager.h"
#include "manager/SceneManager.h"
#include "model/GuideKeyword.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/LogManager.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralMapInfoPanel.h"
#include "view/general/GeneralNotices.h"

#include <cstring>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr float kDesignHeight = 720;
const VLPoint kImageStart(680, 986);
const VLPoint kImageRest(680, 384);
const VLPoint kCardPosition(880, 140);
constexpr float kImageSeconds = 0.13f;
constexpr float kFadeSeconds = 0.3f;
// Played once, default durations, the armature's easing value.
constexpr int kEasing = 10000;

}  // namespace

GeneralActivatedPanel* GeneralActivatedPanel::open(int templateId, bool alreadyOwned, bool showInfoOnExit)
{
    GeneralActivatedPanel* panel = create();
    if (panel) {
        // The panel joins the scene before it gets its content. A failed creation skips both steps
        // and returns null.
        SceneManager::getInstance()->addToRunSceneCommon(panel, -1);
        panel->updateGeneralTemplateId(templateId, alreadyOwned, showInfoOnExit);
    }
    return panel;
}

GeneralActivatedPanel::~GeneralActivatedPanel()
{
    // For a panel destroyed without passing through onExit; after onExit the pointer is null and
    // this does nothing.
    letArmatureGo();
    if (generalImage) {
        generalImage->removeFromParent();
    }
}

bool GeneralActivatedPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    const int priority = viewDepth().widgetPriority();
    if (!background.load(viewName(), "ui/general_activated_panel_bg.json") || !background.attachTo(this, priority)) {
        return false;
    }
    // The armature has a group of its own, which letArmatureGo also uses to tell whether the
    // armature still stands in this show.
    armatureGroup = ui::TouchGroup::create();
    armatureGroup->setTouchPriority(priority);
    addChild(armatureGroup);
    if (!loadLayout("ui/general_activated_panel.json", priority) || !bind(nameLabel, "name_text") ||
        !bind(exitButton, "exit_btn") || !bind(ownedMark, "have_general_image") ||
        !onTap("exit_btn", [this] { onClickExitHandler(); })) {
        return false;
    }
    mainLayout = layoutRoot();
    // Centres the 720 high layout vertically: a visible height of 768 moves it up by 24, and one
    // of 640 moves it down by 40.
    layoutGroup()->setPosition(VLPoint(0, (VLDirector::sharedDirector()->getVisibleSize().height - kDesignHeight) / 2));
    // These three wait for their frame events: showName brings in the label, showExitButton the
    // button and the mark.
    nameLabel->setVisible(false);
    exitButton->setEnabled(false);
    ownedMark->setVisible(false);
    return true;
}

void GeneralActivatedPanel::onEnter()
{
    LogManager::instance()->writeLog("GeneralActivatedPanel::onEnter");
    BaseTouchLayer::onEnter();
    AudioManager::sharedAudioManager()->playSound(kSound);
}

// However the show leaves (its end, its button, a scene torn down), whoever waits for it goes on.
void GeneralActivatedPanel::onExit()
{
    LogManager::instance()->writeLog("GeneralActivatedPanel::onExit");
    BaseTouchLayer::onExit();
    letArmatureGo();
    // Posted last, when the armature has been let go, so a listener that opens the next show at
    // once can take it.
    PopupNotices::kExitGeneralActivatePanel.post();
}

void GeneralActivatedPanel::updateGeneralTemplateId(int templateId, bool owned, bool infoOnExit)
{
    generalTemplateId = templateId;
    alreadyOwned = owned;
    showInfoOnExit = infoOnExit;
    showGeneralImage(templateId);
    // The card is made now but stays disabled until showCard. If it cannot be made, the show runs
    // without it.
    if ((infoCard = GeneralMapInfoPanel::create(templateId)) != nullptr) {
        infoCard->setPosition(kCardPosition);
        infoCard->setEnabled(false);
        mainLayout->addChild(infoCard);
    }
    // Must come last: with no armature it goes straight to showAllAtOnce, which needs the picture,
    // the card and alreadyOwned in place.
    playArmature();
}

void GeneralActivatedPanel::showGeneralImage(int templateId)
{
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(templateId);
    if (!t) {
        // 0 names no general (the route opened by its name alone); another id is one the tables lack.
        if (templateId != 0) {
            LogManager::instance()->writeLog("GeneralActivatedPanel: no general template %d", templateId);
        }
        // generalImage stays null, and the later steps test for that, so the show still runs to
        // its end without a picture.
        return;
    }
    generalImage = ui::ImageView::create();
    generalImage->loadTexture(TextFormat::formatOne("Common/%savatar.png", t->resource()).c_str());
    generalImage->setPosition(kImageStart);
    generalImage->setVisible(false);
    mainLayout->addChild(generalImage);
    nameLabel->setColor(GoodsData::getQualityColor(t->quality()));
    nameLabel->setText(t->name());
}

void GeneralActivatedPanel::playArmature()
{
    // The cast gives null both for an empty cache entry and for an object of another type, and
    // both take the path without animation.
    armature = dynamic_cast<VLArmature*>(CacheManager::getInstance()->getCacheAim(kArmatureName));
    if (!armature) {
        LogManager::instance()->writeLog("GeneralActivatedPanel: no cached armature %s", kArmatureName);
        showAllAtOnce();
        return;
    }
    // The cache's one armature may still stand in a show that is leaving.
    armature->retain();
    // The retain has to come before this, because removal drops the old parent's reference. The
    // hold lasts until the release in letArmatureGo.
    armature->removeFromParent();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    armature->setPosition(VLPoint(visible.width / 2, visible.height / 2));
    armature->getAnimation()->playWithIndex(0, -1, -1, 0, kEasing);
    // These take the place of the listeners of a show that had the armature before, so its events
    // now drive this panel.
    armature->getAnimation()->setMovementEventListener(
        this, [this](VLArmature*, extension::MovementEventType type, const char*) { onMovementEventHandler(type); });
    armature->getAnimation()->setFrameEventListener(
        this, [this](extension::VLBone*, const char* event, int, int) { onFrameEventHandler(event); });
    // From here on, having armatureGroup as its parent marks the armature as this show's.
    armatureGroup->addChild(armature);
}

void GeneralActivatedPanel::letArmatureGo()
{
    // Both onExit and the destructor call this, so a second call must do nothing.
    if (!armature) {
        return;
    }
    // Another show may have taken the cached armature already: only this show's own hold is dropped.
    if (armature->getParent() == armatureGroup) {
        // Cleared only while the armature is still in this group; otherwise the listeners belong
        // to the show that took it and clearing them would stop that show.
        armature->getAnimation()->setMovementEventListener(nullptr, nullptr);
        armature->getAnimation()->setFrameEventListener(nullptr, nullptr);
        armature->removeFromParent();
    }
    // Balances the retain in playArmature, whether or not another show has the armature now.
    armature->release();
    armature = nullptr;
}

void GeneralActivatedPanel::onFrameEventHandler(const char* event)
{
    // A null name must stop here, as strcmp may not be given one. Names not listed below are
    // ignored.
    if (!event) {
        return;
    }
    if (std::strcmp(event, "icon_aim_1") == 0) {
        showImage();
    } else if (std::strcmp(event, "icon_aim_2") == 0) {
        // With the drop finished, the picture dips from y 384 to 365 and shrinks to 0.95.
        settleImage(-19, 0.95f);
    } else if (std::strcmp(event, "icon_aim_3") == 0) {
        // Brings it back up to 386 at full size, and the card comes in with the same event.
        settleImage(21, 1.0f);
        showCard();
    } else if (std::strcmp(event, "name_aim_1") == 0) {
        showName();
    } else if (std::strcmp(event, "btn_aim_1") == 0) {
        showExitButton();
    }
}

void GeneralActivatedPanel::onMovementEventHandler(extension::MovementEventType type)
{
    // The show closes by itself when the animation is over; other movement events do not end it.
    if (type == extension::MOVEMENT_COMPLETE) {
        leave();
    }
}

void GeneralActivatedPanel::showImage()
{
    // The keyword is posted even with no picture, so a guide step waiting for it is not held up.
    // With a picture it is posted when the move ends.
    if (!generalImage) {
        onGeneralImageShowed();
        return;
    }
    generalImage->setVisible(true);
    generalImage->runAction(VLSequence::create(VLMoveTo::create(kImageSeconds, kImageRest),
                                               VLCallFunc::create([] { onGeneralImageShowed(); }), nullptr));
}

void GeneralActivatedPanel::settleImage(float dy, float scale)
{
    if (generalImage) {
        // The move and the scaling run together. The move is relative to where the picture stands,
        // while the scale is an absolute value.
        generalImage->runAction(VLSpawn::create(VLMoveBy::create(kImageSeconds, VLPoint(0, dy)),
                                                VLScaleTo::create(kImageSeconds, scale), nullptr));
    }
}

void GeneralActivatedPanel::showCard()
{
    if (infoCard) {
        infoCard->setEnabled(true);
        infoCard->hideCloseButton(false);
    }
}

void GeneralActivatedPanel::showName()
{
    nameLabel->setVisible(true);
    // Set to 0 before the fade so that the label does not flash at full strength first.
    nameLabel->setOpacity(0);
    nameLabel->runAction(VLFadeIn::create(kFadeSeconds));
}

void GeneralActivatedPanel::showExitButton()
{
    // The button is enabled before its fade begins, while the keyword waits the 0.3 seconds until
    // the fade is done. The owned mark appears at once, without a fade.
    exitButton->setEnabled(true);
    exitButton->setOpacity(0);
    exitButton->runAction(
        VLSequence::create(VLFadeIn::create(kFadeSeconds), VLCallFunc::create([] { onButtonExitShowed(); }), nullptr));
    ownedMark->setVisible(alreadyOwned);
}

// Without the armature nothing would bring the show in or let it go: its end state comes at once.
void GeneralActivatedPanel::showAllAtOnce()
{
    if (generalImage) {
        generalImage->setVisible(true);
        generalImage->setPosition(kImageRest);
    }
    showCard();
    nameLabel->setVisible(true);
    exitButton->setEnabled(true);
    ownedMark->setVisible(alreadyOwned);
    // Both keywords are posted after the widgets are in place, in the order the animation would
    // give. With no animation to end the show, it stays until the button is pressed or something
    // else removes it.
    onGeneralImageShowed();
    onButtonExitShowed();
}

void GeneralActivatedPanel::onGeneralImageShowed()
{
    postGuideKeyword("GENERAL_SHOWED");
}

void GeneralActivatedPanel::onButtonExitShowed()
{
    postGuideKeyword("BUTTON_EXIT_SHOWED");
}

void GeneralActivatedPanel::onClickExitHandler()
{
    leave();
}

void GeneralActivatedPanel::exitViewHandler()
{
    // Called from leave and not from onExit, so a scene torn down does not ask for the info panel.
    if (showInfoOnExit) {
        GeneralNotices::kShowGeneralInfoPanel.post(generalTemplateId);
    }
}

void GeneralActivatedPanel::leave()
{
    if (!getParent()) {
        return;  // the armature's end and the button in one frame: the first closes
    }
    // The request for the info panel goes out before close, and so before the exit notice that
    // onExit posts.
    exitViewHandler();
    close();
}
