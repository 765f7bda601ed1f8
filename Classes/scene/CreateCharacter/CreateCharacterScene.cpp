/*
 * Builds the character creation screen and sends the player's choice to the server. The avatars
 * and the gender buttons all lead to switchGender, which sets the toggles and asks for a random
 * name of that gender; the reply returns as a notice and fills the field through onGetRandomName.
 * The boy button's toggle is the record of the choice, read by both the name request and the
 * create message. nameAwaited is true from a request until its name arrives, which tells the scene
 * whether to put up the waiting view after the transition.
 */
#include "scene/CreateCharacter/CreateCharacterScene.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "Studio/GUI/UIWidgets/UIUTF8.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/login/LoginManager.h"
#include "pb/login.pb.h"
#include "platform/PostLogManager.h"

using namespace vela;
using extension::VLArmature;

namespace {

constexpr float kChosenScale = 1.4f;

VLArmature* playingArmature(const char* file, const char* name)
{
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(name);
    // The caller gets null when the armature does not load; both uses in init check for it, so the
    // screen works without the effects.
    if (armature) {
        armature->getAnimation()->playWithIndex(0);
    }
    return armature;
}

}  // namespace

VLScene* CreateCharacterScene::scene()
{
    VLScene* scene = VLScene::create();
    if (CreateCharacterScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

CreateCharacterScene::~CreateCharacterScene()
{
    // Gives back the retain of init; null when the armature did not load or init failed before
    // making it.
    if (selectArmature) {
        selectArmature->release();
    }
}

bool CreateCharacterScene::init()
{
    ui::ImageView* background = nullptr;
    ui::ImageView* title = nullptr;
    ui::Button* enterButton = nullptr;
    const int priority = ViewDepths::kHall.widgetPriority();
    // The chain stops at the first widget or tap handler that fails, so the code after it can use
    // every bound pointer unchecked.
    if (!VLLayer::init() || !loadLayout("ui/create_character.json", priority) || !bind(background, "bg") ||
        !bind(title, "title") || !bind(nameField, "textfield_name") || !bind(enterButton, "enter_game") ||
        !bind(boyAvatar, "avatar_item_boy") || !bind(girlAvatar, "avatar_item_girl") ||
        !onTap("avatar_item_boy", [this] { switchGender(pb::BOY); }) ||
        !onTap("avatar_item_girl", [this] { switchGender(pb::GIRL); }) ||
        !onTap("button_random_name", [this] { onRandomName(); }) || !onTap("enter_game", [this] { onEnterGame(); })) {
        return false;
    }
    background->loadTexture("ui_background/create_character_bg.jpg");
    title->setPositionY(VLDirector::sharedDirector()->getVisibleSize().height);
    nameField->setMaxLengthEnabled(true);
    nameField->setMaxLength(kNameCharacters);
    boyButton = addGenderButton("ui/create_character/boy_normal.png", "ui/create_character/boy_highlight.png",
                                VLPoint(566, 472),
                                [this](vela::VLObject* sender, VLTouchEventType type) { onSelectBoy(sender, type); });
    girlButton = addGenderButton("ui/create_character/girl_normal.png", "ui/create_character/girl_highlight.png",
                                 VLPoint(696, 472),
                                 [this](vela::VLObject* sender, VLTouchEventType type) { onSelectGirl(sender, type); });
    // Both buttons must exist before switchGender runs below, since it sets their toggles and the
    // name request reads the boy button's.
    VL_RETURN_FALSE_IF(!boyButton || !girlButton, "CreateCharacterScene: the gender buttons do not load");
    selectArmature = playingArmature("Animation/xuanzhongrenwu/xuanzhongrenwu.ExportJson", "xuanzhongrenwu");
    if (selectArmature) {
        selectArmature->retain();  // kept while it moves between the genders
    }
    if (VLArmature* shine = playingArmature("Animation/anniudonghua/anniudonghua.ExportJson", "anniudonghua")) {
        shine->setPosition(VLPoint(-16, 284));
        enterButton->addNode(shine);
    }
    // The gender switch asks for the first name.
    switchGender(pb::BOY);
    // Reached after every check above has passed, so a screen that failed to build is not
    // reported.
    PostLogManager::getInstance()->reportRemain(kFunnelPoint);
    return true;
}

BaseButton* CreateCharacterScene::addGenderButton(const char* normal, const char* highlight, VLPoint at,
                                                  VLTouchListener listener)
{
    BaseButton* button = BaseButton::create(normal, highlight, this, listener, ViewDepths::kHall.touchPriority);
    if (button) {
        button->setPosition(at);
        addChild(button);
    }
    return button;
}

void CreateCharacterScene::onEnter()
{
    BaseView::onEnter();
    // A notice without a name changes nothing: the field keeps its text and the name still counts
    // as awaited.
    observe(ModelNotices::kGetRandomName, [this](const std::string* name) {
        if (name) {
            onGetRandomName(*name);
        }
    });
    AudioManager::sharedAudioManager()->playSound("sound/xuejie/123.mp3");
}

// The opening's name request went out while the scene before ran, whose waiting view leaves with it: on this
// scene's first frame of its own, a name still awaited gets the view again, taken off the scene before and put
// over this one.
void CreateCharacterScene::onEnterTransitionDidFinish()
{
    BaseView::onEnterTransitionDidFinish();
    scheduleOnce(
        [this](float) {
            // Tested when the callback runs, not when it is scheduled, so a name that arrived in
            // the meantime brings up no waiting view.
            if (nameAwaited) {
                ModelViews::current().hideBlockingView();
                ModelViews::current().showBlockingView();
            }
        },
        0, "coverTheNameWait");
}

void CreateCharacterScene::onRandomName()
{
    // Set before the request goes out, so that even a reply handled within the send call would
    // clear it afterwards and not be overwritten.
    nameAwaited = true;
    LoginManager::getInstance()->sendGetRandomName(isBoyChosen());
}

// The name goes as the field holds it, empty too: the server judges it.
void CreateCharacterScene::onEnterGame()
{
    LoginManager::getInstance()->sendCreateCharacterMsg(isBoyChosen() ? pb::BOY : pb::GIRL,
                                                        nameField->getStringValue());
}

bool CreateCharacterScene::isBoyChosen() const
{
    // One toggle is enough, because switchGender always sets the two buttons to opposite states.
    return boyButton->isToggled();
}

void CreateCharacterScene::switchGender(int gender)
{
    // Taken off its parent first, because it is added again below and a node can have one parent
    // at a time. The retain in init keeps it alive in between.
    if (selectArmature) {
        selectArmature->removeFromParent();
    }
    const bool girl = gender == pb::GIRL;
    if (girl || gender == pb::BOY) {
        // For the girl her avatar grows to 1.4 and the boy's returns to 1.0; for the boy it is the
        // reverse. A value that is neither gender leaves scales and toggles as they were.
        girlAvatar->setScale(girl ? kChosenScale : 1.0f);
        boyAvatar->setScale(girl ? 1.0f : kChosenScale);
        girlButton->setToggled(girl);
        boyButton->setToggled(!girl);
        if (selectArmature) {
            selectArmature->setPosition(girl ? VLPoint(1410, 240) : VLPoint(640, 240));
            addChild(selectArmature);
        }
    }
    // Comes after the toggles, which the request reads for the gender. Choosing the same gender
    // again also asks for a new name, which replaces the text in the field.
    onRandomName();
}

void CreateCharacterScene::onSelectBoy(VLObject*, VLTouchEventType type)
{
    // The listener gets the other touch phases too; acting on the end alone makes one tap switch,
    // and request a name, once.
    if (type == VL_TOUCH_EVENT_ENDED) {
        switchGender(pb::BOY);
    }
}

void CreateCharacterScene::onSelectGirl(VLObject*, VLTouchEventType type)
{
    if (type == VL_TOUCH_EVENT_ENDED) {
        switchGender(pb::GIRL);
    }
}

void CreateCharacterScene::onGetRandomName(const std::string& name)
{
    nameAwaited = false;
    nameField->setMaxLengthEnabled(false);
    // The limit counts characters while substr counts bytes, and a UTF-8 character can take up to
    // four bytes, so the helper turns one into the other and no character is cut in half. The
    // field's own limit is off while the shortened name is set and on again for typing.
    nameField->setText(name.substr(0, ui::utf8PrefixBytes(name, kNameCharacters)));
    nameField->setMaxLengthEnabled(true);
}
