/*
 * Draws the head of one general or of the player's character, and lays such heads out in rows for
 * the list. A press starts a timer: held long enough it shows a tip, released earlier it posts a
 * tap notification that the panel acts on. An aide's tap first asks for confirmation, then posts
 * the tap and sends a request, and the aide mark goes when the update notice arrives. The battle
 * mode must be set before the general, and the war mark after it. The guide finger is kept by the
 * head's parent, so heads of a row share it.
 */
#include "view/formation/FormationHeadIco.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/StreetRushProxy.h"
#include "tips/TipsManager.h"
#include "utils/VLColorUtil.h"
#include "view/common/PlayedArmature.h"
#include "view/formation/FormationNotices.h"

#include <cstdio>

using namespace vela;
using vela::ui::TouchEventType;

namespace {

constexpr float kRootOffset = -71;
constexpr int kDefendingSquad = 2;
constexpr int kGuideZOrder = 100;
constexpr const char* kStarImages[] = {"ui/common/ico2/role_list_star_1.png", "ui/common/ico2/role_list_star_2.png",
                                       "ui/common/ico2/role_list_star_3.png", "ui/common/ico2/role_list_star_4.png",
                                       "ui/common/ico2/role_list_star_5.png"};
// Indexed by head type: 0 is the player's character, 1 to 3 are the general types.
constexpr const char* kTypeImages[] = {"ui/common/ico2/character_ico.png", "ui/common/ico2/general_1_ico.png",
                                       "ui/common/ico2/general_2_ico.png", "ui/common/ico2/general_3_ico.png"};

// The head's position plus those of its four nearest ancestors; zero when it has fewer.
VLPoint summedPosition(VLNode* head)
{
    // Plain addition, so scaling or rotation of an ancestor is not counted. The panel subtracts a
    // slot's position sum from this to place the head that flies in.
    VLPoint sum = head->getPosition();
    VLNode* node = head;
    for (int up = 0; up < 4; ++up) {
        node = node->getParent();
        if (node == nullptr) {
            return VLPointZero;
        }
        sum = sum + node->getPosition();
    }
    return sum;
}

}  // namespace

bool FormationHeadIco::init()
{
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "FormationHeadIco", "ui/formation_ico.json") : nullptr;
    if (!root) {
        return false;
    }
    root->setPosition(VLPoint(kRootOffset, kRootOffset));
    touchImage = layout.find<ui::ImageView>("bg");
    headImage = layout.find<ui::ImageView>("head_img");
    qualityImage = layout.find<ui::ImageView>("quality_grid_img");
    typeImage = layout.find<ui::ImageView>("type_ico_img");
    levelLabel = layout.find<ui::Label>("level_txt");
    levelShadow = layout.find<ui::Label>("level_txt2");
    starImage = layout.find<ui::ImageView>("star_level_img");
    warMark = layout.find<ui::ImageView>("war_ico_img");
    aideMark = layout.find<ui::ImageView>("aide_ico_img");
    // The setters use these widgets without a check, so a layout lacking one must fail here.
    if (!touchImage || !headImage || !qualityImage || !typeImage || !levelLabel || !levelShadow || !starImage ||
        !warMark || !aideMark) {
        return false;
    }
    touchImage->setTouchEnabled(true);
    TouchRelay::listen(touchImage, this,
                       [this](vela::VLObject* sender, vela::ui::TouchEventType type) { onTouchHandler(sender, type); });
    return true;
}

void FormationHeadIco::onEnter()
{
    Widget::onEnter();
    aideUpdates = ModelNotices::kUpdateGeneralAideItem.observe([this](const SetAideInfo*) { updateAideInfo(); });
}

void FormationHeadIco::onExit()
{
    Widget::onExit();
    // Off the stage a head must neither react to aide notices nor pop up a tip from a press begun
    // earlier.
    aideUpdates = {};
    unschedule("updateTouchTime");
}

// Null or an empty id stands for the player's character. The war mark is cleared in either case,
// so a caller that wants it must call setIsWar afterwards.
void FormationHeadIco::setGeneral(const char* id)
{
    generalId = id ? id : "";
    setIsWar(false);
    if (generalId.empty()) {
        const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
        templateId = 0;
        setLevel(character.level());
        setStarLevel(character.starlevel());
        setHead(character.gender() == pb::BOY ? "Common/boy_avatar.png" : "Common/girl_avatar.png");
        setQuality(PlayerInfoData::getInstance()->getCharacterQuality(-1));
        setHeadType(0);
        setIsAide(false);
        return;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* pattern = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (pattern == nullptr) {
        return;
    }
    templateId = pattern->templateid();
    setLevel(general->level());
    setStarLevel(general->starlevel());
    setHead(("Common/" + pattern->resource() + "ico.png").c_str());
    setQuality(pattern->quality());
    setHeadType(pattern->type());
    setIsAide(generals->isAide(generalId));
    ui::Widget* root = layout.root();
    if (battleMode == pb::STREET_RUSH && StreetRushProxy::getInstance()->generalIsGarrison(generalId)) {
        touchImage->setTouchEnabled(false);
        VLColorUtil::addGray(root, true);
    } else {
        VLColorUtil::removeGray(root, true);
    }
}

// Putting a head at war also takes away the finger of its row, whichever head it was shown for.
// The player's character never gets the mark.
void FormationHeadIco::setIsWar(bool atWar)
{
    warMark->setVisible(atWar && !isCharacterIco());
    if (atWar) {
        hideGuideAnim();
    }
}

void FormationHeadIco::setIsAide(bool aide)
{
    aideMark->setVisible(aide && !isCharacterIco());
}

void FormationHeadIco::setLevel(int level)
{
    // Room enough for any int: 3 characters, at most 11 for the number and the terminator make 15.
    char text[24];
    std::snprintf(text, sizeof text, "Lv.%d", level);
    levelLabel->setText(text);
    levelShadow->setText(text);
}

void FormationHeadIco::setStarLevel(int stars)
{
    starImage->setVisible(true);
    // 0 hides the stars, 1 to 5 pick the image at stars - 1, and any other count leaves the
    // previous image showing.
    if (stars == 0) {
        starImage->loadTexture(kStarImages[0]);
        starImage->setVisible(false);
    } else if (stars >= 1 && stars <= 5) {
        starImage->loadTexture(kStarImages[stars - 1]);
    }
}

void FormationHeadIco::setHead(const char* file)
{
    headImage->loadTexture(file);
    headImage->setVisible(true);
}

void FormationHeadIco::setQuality(int quality)
{
    char file[64];
    // The fixed text is 43 characters, so with the longest int and the terminator it takes 55 of
    // the 64. Quality 3 gives quality3_grid_border_big.png.
    std::snprintf(file, sizeof file, "ui/common/grid2/quality%d_grid_border_big.png", quality);
    qualityImage->loadTexture(file);
    qualityImage->setVisible(true);
}

void FormationHeadIco::setHeadType(int type)
{
    typeImage->setVisible(true);
    if (type >= 0 && type <= 3) {
        typeImage->loadTexture(kTypeImages[type]);
    }
}

// The finger goes to the parent under one tag, so a row holds at most one and a second call does
// nothing. The head must already have its parent and its final position, as the position is
// copied.
void FormationHeadIco::showGuideAnim()
{
    ui::Widget* parent = getWidgetParent();
    if (parent == nullptr || dynamic_cast<extension::VLArmature*>(parent->getNodeByTag(kGuideTag))) {
        return;
    }
    extension::VLArmature* finger = playedArmature(kGuideFile, "shouzhi");
    if (finger == nullptr) {
        return;
    }
    finger->setTag(kGuideTag);
    finger->setPosition(getPosition());
    parent->addNode(finger, kGuideZOrder);
}

void FormationHeadIco::hideGuideAnim()
{
    ui::Widget* parent = getWidgetParent();
    if (parent == nullptr) {
        return;
    }
    if (VLNode* finger = parent->getNodeByTag(kGuideTag)) {
        parent->removeNode(finger);
    }
}

void FormationHeadIco::onTouchHandler(VLObject* sender, TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
        TipsManager::hideTips();
        unschedule("updateTouchTime");
    }
    if (type == ui::TOUCH_EVENT_BEGAN) {
        touchTime = 0;
        schedule([this](float dt) { updateTouchTime(dt); }, kPressTick, "updateTouchTime");
        return;
    }
    // Half a tick is taken off because added floats can fall just short. With a limit of 0.5 s and
    // a tick of 0.1 s the bound would be 0.45, which the fifth tick passes even at 0.4999.
    // updateTouchTime uses the same bound, so a press that has reached the tip is not also a tap.
    if (type != ui::TOUCH_EVENT_ENDED || touchTime >= kTipPressSeconds - kPressTick / 2 || isCharacterIco()) {
        return;
    }
    if (battleMode == pb::STREET_RUSH && StreetRushProxy::getInstance()->generalIsGarrison(generalId)) {
        return;
    }
    touchedImage = dynamic_cast<ui::ImageView*>(sender);
    if (touchedImage == nullptr) {
        return;
    }
    if (GeneralData2::getInstance()->isAide(generalId) &&
        CharacterProxy::getInstance()->getCurrentFormationId() != kDefendingSquad) {
        askAideQuestion();
    } else {
        postTap();
    }
}

// Goes from the aide's template to its owner's template and from there to the owned general, whose
// id onAIdeGoBattle sends once the box is confirmed.
void FormationHeadIco::askAideQuestion()
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::GeneralTemplateDef2* aide = generals->getGeneralTemplate(templateId);
    const int ownerTemplateId = generals->getGeneralTempId(templateId);
    const pb::GeneralTemplateDef2* owner = generals->getGeneralTemplate(ownerTemplateId);
    if (const pb::CharacterGeneralDef2* ownerGeneral = generals->getCharacterGeneral(ownerTemplateId)) {
        aideOwnerId = ownerGeneral->generalid();
    }
    if (aide == nullptr || owner == nullptr) {
        return;
    }
    TipsManager::showAlertBox(
        LanguageManager::translate("AIDE_CAN_NOT_WAR", aide->name(), owner->name()), this,
        [this](ConfirmBoxResultType result) { onAIdeGoBattle(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

void FormationHeadIco::postTap()
{
    if (touchedImage == nullptr) {
        return;
    }
    // Receivers may rebuild the list or the slot this head sits in, so it is held until the post
    // returns.
    VLKeepAlive alive(this);
    TouchGeneralIcoNotification* tap = TouchGeneralIcoNotification::create();
    tap->generalId = generalId;
    tap->touchEnd = touchedImage->getTouchEndPos();
    tap->headPosition = summedPosition(this);
    FormationNotices::kFormationTouchGeneralIco.post(tap);
}

void FormationHeadIco::updateTouchTime(float)
{
    touchTime += kPressTick;
    if (touchTime < kTipPressSeconds - kPressTick / 2 || isCharacterIco()) {
        return;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* pattern = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (pattern == nullptr) {
        return;
    }
    std::string content;
    if (const pb::SkillDef* skill = SkillData::getInstance()->getSkill(general->skillid())) {
        content = skill->name() + ":" + skill->desc();
    }
    TipsManager::showTips(pattern->name().c_str(), content.c_str(), touchImage->getTouchStartPos());
    // Left running, the timer would show the tip again at each further tick of the same press.
    unschedule("updateTouchTime");
}

void FormationHeadIco::onAIdeGoBattle(ConfirmBoxResultType result)
{
    if (result != CONFIRM_BOX_CONFIRM) {
        return;
    }
    postTap();
    // A non-zero position marks this head as one waiting for the update; updateAideInfo sets it
    // back to 0.
    pendingAidePos = GeneralData2::getInstance()->getAidePos(aideOwnerId, generalId);
    GeneralProxy2::getInstance()->sendAideGeneralReq(aideOwnerId, "", pendingAidePos);
}

// The notice reaches the heads on stage alike and its content is not looked at, so the pending
// position decides whose mark is dropped.
void FormationHeadIco::updateAideInfo()
{
    if (pendingAidePos != 0) {
        pendingAidePos = 0;
        setIsAide(false);
    }
}

bool FormationHeadGroup::init()
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(910, 155));
    for (int i = 0; i < kHeads; ++i) {
        FormationHeadIco* head = FormationHeadIco::create();
        if (head == nullptr) {
            return false;
        }
        // Index 2 lands on the row's centre: index 0 sits two spacings to the left, index 3 one to
        // the right. The index is also the tag getHead looks up, and a head stays hidden until
        // setHead fills it.
        head->setPosition(VLPoint(i * kHeadSpacing - 2 * kHeadSpacing, 0));
        head->setVisible(false);
        addChild(head, 0, i);
    }
    setTouchEnabled(true);
    return true;
}

void FormationHeadGroup::onExit()
{
    Widget::onExit();
    // The finger is a node of the row, not of a head, so the row has to remove it.
    if (VLNode* finger = getNodeByTag(FormationHeadIco::kGuideTag)) {
        removeNode(finger);
    }
}

FormationHeadIco* FormationHeadGroup::getHead(int index)
{
    return dynamic_cast<FormationHeadIco*>(getChildByTag(index));
}

FormationHeadIco* FormationHeadGroup::setHead(const char* id, int index)
{
    FormationHeadIco* head = getHead(index);
    if (head == nullptr) {
        return nullptr;
    }
    head->setVisible(true);
    // The order counts: setGeneral reads the battle mode and resets the war mark, so the mode goes
    // before it and setIsWar after.
    head->setBattleMode(battleMode);
    head->setGeneral(id);
    head->setIsWar(CharacterProxy::getInstance()->isCurrentWarGeneral(id));
    return head;
}
