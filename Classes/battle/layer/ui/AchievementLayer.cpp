/*
 * Builds a playing armature and a hidden panel at the same spot, then lets the armature's events
 * drive the rest. The frame event reveals the panel, the end of the first loop removes the
 * armature and starts a timer, and the timer removes the layer. init creates the labels that
 * setViewtext writes to, so texts can be set only after a successful create.
 */
#include "battle/layer/ui/AchievementLayer.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "common/GameFonts.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLCommon.h"

#include <cstring>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kArmatureFile = "Animation/chengjiu/chengjiu.ExportJson";
constexpr const char* kArmature = "chengjiu";
constexpr const char* kPanelImage = "ui/common/image/achievement.png";
constexpr const char* kShowPanelEvent = "showpanel";
// Below the top of the screen, for the armature and the panel alike.
constexpr float kBelowTop = 250;
constexpr float kPanelStays = 3.0f;

ui::Label* panelLabel(int size, float y)
{
    ui::Label* label = ui::Label::create();
    label->setFontName(GameFonts::kLayoutFont);
    label->setFontSize(size);
    label->setColor(vlc3(255, 223, 9));
    // Measured in the panel's space, since both labels become its children.
    label->setPositionY(y);
    return label;
}

}  // namespace

AchievementLayer* AchievementLayer::showAnimation(const std::string& titleText, const std::string& bodyText)
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_NULL_IF(scene == nullptr, "no scene to show the achievement \"%s\" on", titleText.c_str());
    AchievementLayer* layer = create();
    VL_RETURN_NULL_IF(layer == nullptr, "no achievement pop-up for \"%s\"", titleText.c_str());
    layer->setViewtext(titleText, bodyText);
    scene->addChild(layer, 0);
    return layer;
}

bool AchievementLayer::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    // The file has to be registered first, because the armature is then created by name from it.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kArmatureFile);
    armature = VLArmature::create(kArmature);
    VL_RETURN_FALSE_IF(armature == nullptr, "AchievementLayer: no armature %s in %s", kArmature, kArmatureFile);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    // On a visible height of 640 both stand at y = 390.
    const VLPoint place(visible.width / 2, visible.height - kBelowTop);
    armature->getAnimation()->playWithIndex(0);
    armature->setPosition(place);
    armature->getAnimation()->setMovementEventCallFunc(
        this, VL_MOVEMENTEVENT_SELECTOR(AchievementLayer::onMovementEventHandler));
    armature->getAnimation()->setFrameEventCallFunc(this,
                                                    VL_FRAMEEVENT_SELECTOR(AchievementLayer::onFrameEventHandler));

    panel = ui::ImageView::create();
    panel->setName("showView");
    panel->setVisible(false);
    panel->loadTexture(kPanelImage);
    panel->setPosition(place);
    title = panelLabel(35, 25);
    text = panelLabel(24, -35);

    addChild(panel);
    panel->addChild(title);
    panel->addChild(text);
    // Added after the panel at the same z-order, so the armature draws over it.
    addChild(armature);
    return true;
}

void AchievementLayer::setViewtext(const std::string& titleText, const std::string& bodyText)
{
    title->setText(titleText);
    text->setText(bodyText);
}

void AchievementLayer::onFrameEventHandler(extension::VLBone*, const char* event, int, int)
{
    if (event == nullptr || std::strcmp(event, kShowPanelEvent) != 0) {
        return;
    }
    // Shows every child rather than the panel alone; the armature is already visible, so only the
    // panel changes. Other event names, and a null one, are ignored above.
    VLArray* children = getChildren();
    for (unsigned int at = 0; children != nullptr && at < children->count(); ++at) {
        static_cast<VLNode*>(children->objectAtIndex(at))->setVisible(true);
    }
}

void AchievementLayer::onMovementEventHandler(VLArmature* played, extension::MovementEventType type, const char*)
{
    if (type != extension::MOVEMENT_LOOP_COMPLETE || played != armature) {
        return;
    }
    // Forgotten before it is removed, so getArmature() never returns a removed armature and a
    // repeated loop event fails the check above instead of starting the timer again.
    armature = nullptr;
    played->removeFromParent();
    scheduleOnce(VL_SCHEDULE_SELECTOR(AchievementLayer::callback), kPanelStays);
}

void AchievementLayer::callback(float)
{
    removeFromParent();
}
