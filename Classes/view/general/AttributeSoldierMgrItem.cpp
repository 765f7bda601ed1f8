/*
 * Shows the soldier kinds as cards in a horizontal scroll view and lets the player choose the one
 * that goes to war. orderTemplates fixes the order once; from then on a card's tag is its index in
 * soldierTemplates, which ties card, template and selectedIndex together. The scroll view gets its
 * cards from createScrollItem, a tap on a usable card records the selection and shows its
 * description, and the war button then stores the choice, saves the formation and moves the war
 * mark.
 */
#include "view/general/AttributeSoldierMgrItem.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "base/ViewNotices.h"
#include "battle/view/SoldierAnimGroup.h"
#include "cocoa/VLArray.h"
#include "manager/LanguageManager.h"
#include "model/GuideKeyword.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "pb/battle.pb.h"
#include "pb/soldier.pb.h"
#include "view/formation/FormationNotices.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace vela;

namespace {

constexpr const char* kSoldierCardNormal = "ui/common/image2/younger_item_normal.png";
constexpr const char* kSoldierCardSelected = "ui/common/image2/younger_item_selected.png";
// The attribute keys by kind, 1 to 8.
constexpr const char* kSoldierCardKeys[] = {"",
                                            "YOUNGER_CARD_ATTACK",
                                            "YOUNGER_CARD_DEFENCE",
                                            "YOUNGER_CARD_CONSCRIBE_SPEED",
                                            "YOUNGER_CARD_WALK_SPEED",
                                            "YOUNGER_CARD_CRIT",
                                            "YOUNGER_CARD_ANTI_CRIT",
                                            "YOUNGER_CARD_DODGE",
                                            "YOUNGER_CARD_HIT"};
constexpr int kSoldierRunLoops = 10;
constexpr int kSoldierAttackLoops = 3;

// A figure in hundredths as the card writes it: "+2", "-2", "+1.5", "-1.5".
std::string soldierFigureText(int value)
{
    // Expects a value other than zero, which would read "-0"; setAttack returns before passing
    // one.
    const char* sign = value > 0 ? "+" : "-";
    const int size = std::abs(value);
    if (size % 100 == 0) {
        return sign + std::to_string(size / 100);
    }
    // Rounded to one decimal, halves away from zero: 125 gives 12.5, then 13 tenths, so "+1.3".
    // 199 rounds to 20 tenths and reads "+2.0", since the whole-number branch above looks at the
    // unrounded size.
    const long tenths = std::lround(size / 10.0);
    return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// A label's text doubles as the flag for a free attribute line, so nothing but setAttack should
// write to these labels after init.
bool isEmptyLine(const ui::Label* label)
{
    return label->getStringValue()[0] == '\0';
}

// Reaching a limit is enough, but both have to be reached. createScrollItem tests the same two
// limits when it locks a card, so the two places must agree.
bool soldierAvailable(const pb::SoldierTemplateDef& kind)
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    return character.level() >= kind.needcharacterlevel() && character.viplevel() >= kind.needviplevel();
}

}  // namespace

bool AttributeSoldierCardItem::init()
{
    if (!Widget::init() || !layout.load("AttributeSoldierCardItem", "ui/younger_item_2.json")) {
        return false;
    }
    layoutRoot = layout.root();
    layoutRoot->setPosition(VLPoint(-102, -133));
    layoutRoot->setTouchEnabled(false);
    addChild(layoutRoot);
    // The cover is the layout's own "bg_0"; the attribute lines' backgrounds of that name lie inside "bg".
    lockMask = dynamic_cast<ui::ImageView*>(layoutRoot->getChildByName("bg_0"));
    frameImage = dynamic_cast<ui::ImageView*>(layoutRoot->getChildByName("bg"));
    if (!lockMask || !frameImage) {
        VLLog("AttributeSoldierCardItem: ui/younger_item_2.json has no top-level bg and bg_0");
        return false;
    }
    warMark = layout.findIn<ui::ImageView>(frameImage, "war_bg");
    nameLabel = layout.findIn<ui::Label>(frameImage, "name");
    lockLabel = layout.findIn<ui::Label>(lockMask, "text_1");
    for (int line = 0; line < 2; ++line) {
        attrLines[line] = layout.findIn<ui::ImageView>(frameImage, line == 0 ? "bg_0" : "bg_1");
        attrLabels[line] = attrLines[line] ? layout.findIn<ui::Label>(attrLines[line], "text") : nullptr;
        if (!attrLabels[line]) {
            return false;
        }
        // Any text the layout brings has to go, because setAttack would take a label with text for
        // a line already filled.
        attrLabels[line]->setText("");
        // Kept because setAttack moves the first line when a card has one attribute and needs the
        // way back when a second arrives.
        attrLinePositions[line] = attrLines[line]->getPosition();
    }
    if (!warMark || !nameLabel || !lockLabel) {
        return false;
    }
    lockMask->setVisible(false);
    setSelected(false);
    ignoreContentAdaptWithSize(false);
    setTouchEnabled(true);
    setSize(VLSize(204, 266));
    return true;
}

void AttributeSoldierCardItem::setSelected(bool selected)
{
    if (enabled) {
        frameImage->loadTexture(selected ? kSoldierCardSelected : kSoldierCardNormal);
    }
}

void AttributeSoldierCardItem::setWatState(bool war)
{
    // Ignored while the card is disabled, as in setSelected, so mark and frame must be set before
    // the card is locked; createScrollItem works in that order.
    if (enabled) {
        warMark->setVisible(war);
    }
}

void AttributeSoldierCardItem::setCardEnable(bool enable, int level, int kind)
{
    // Kind 0 writes a VIP level into the lock text, kind 1 a character level. A level of 0 leaves
    // the text alone and changes just the cover and the enabled state.
    if (level != 0) {
        if (kind == 0) {
            setCardActivationVipLevel(level);
        } else if (kind == 1) {
            setCardActivationNeelLevel(level);
        }
    }
    lockMask->setVisible(!enable);
    enabled = enable;
}

void AttributeSoldierCardItem::setCardActivationNeelLevel(int level)
{
    lockLabel->setText(LanguageManager::translate("YOUNGER_CARD_NEED_LEVEL", level));
}

void AttributeSoldierCardItem::setCardActivationVipLevel(int vipLevel)
{
    lockLabel->setText(LanguageManager::translate("YOUNGER_CARD_NEED_VIP_LEVEL", vipLevel));
}

void AttributeSoldierCardItem::setCardName(const char* name)
{
    nameLabel->setText(name ? name : "");
}

// Called once for each figure to show, then once with 0. The first figure takes the first line,
// set midway; the second takes the other line and both return to their saved places. A further
// figure overwrites the second line.
void AttributeSoldierCardItem::setAttack(int value, int kind)
{
    // Comes before the zero test so that the closing call with 0 hides both lines of a kind
    // without figures.
    if (isEmptyLine(attrLabels[0]) && isEmptyLine(attrLabels[1])) {
        attrLines[0]->setVisible(false);
        attrLines[1]->setVisible(false);
    }
    if (value == 0) {
        return;
    }
    const std::string text =
        kind >= 1 && kind <= 8 ? LanguageManager::translate(kSoldierCardKeys[kind], soldierFigureText(value)) : "";
    ui::Label* target = isEmptyLine(attrLabels[0]) ? attrLabels[0] : attrLabels[1];
    target->setText(text);
    if (!isEmptyLine(attrLabels[1])) {
        for (int line = 0; line < 2; ++line) {
            attrLines[line]->setPosition(attrLinePositions[line]);
            attrLines[line]->setVisible(true);
        }
        return;
    }
    // One line: half way between the two.
    const float y1 = attrLinePositions[0].y;
    const float y2 = attrLinePositions[1].y;
    // With lines at y 100 and 60 the single one sits at 100 + (60 - 100) * 0.5 = 80.
    attrLines[0]->setPosition(VLPoint(attrLinePositions[0].x, y1 + (y2 - y1) * 0.5f));
    attrLines[0]->setVisible(true);
    attrLines[1]->setVisible(false);
}

void AttributeSoldierCardItem::setCardNumber(int templateId)
{
    const pb::SoldierTemplateDef* kind = SoldierData::getInstance()->getSoldierTemplate(templateId);
    if (!kind) {
        return;
    }
    std::string resource = kind->resource();
    // A resource given with its folder names its soldiers by the part after the last "/".
    if (const size_t slash = resource.rfind('/'); slash != std::string::npos && slash > 0) {
        resource = resource.substr(slash + 1);
    }
    animGroup = SoldierAnimGroup::create(resource.c_str(), kSoldierCount);
    if (!animGroup) {
        return;
    }
    animGroup->registerAnimCallback([this] { onSoldierAnimationLoopHandler(); });
    animGroup->setScale(2.1f);
    animGroup->setPosition(VLPoint(0, -35));
    frameImage->addNode(animGroup);
    // A new card stands still until playRun, which does nothing before the group exists;
    // createScrollItem therefore calls setCardNumber first.
    animGroup->stopAnim();
}

void AttributeSoldierCardItem::playRun()
{
    if (animGroup) {
        animGroup->playRunAnim();
    }
}

void AttributeSoldierCardItem::stopSoldiers()
{
    if (animGroup) {
        animGroup->stopAnim();
    }
}

bool AttributeSoldierCardItem::isWarMarkShown() const
{
    return warMark->isVisible();
}

bool AttributeSoldierCardItem::isLockShown() const
{
    return lockMask->isVisible();
}

void AttributeSoldierCardItem::onSoldierAnimationLoopHandler()
{
    if (!animGroup) {
        return;
    }
    // Callbacks 1 to 10 replay the run, the tenth also switching to phase 1. Callbacks 11 to 13
    // play the attack, and the thirteenth sets phase 2, which the last test turns back to 0 at
    // once, so callback 14 runs again. stopSoldiers resets neither loopCount nor animPhase, so a
    // restarted card goes on from its place in the cycle.
    ++loopCount;
    if (animPhase == 0) {
        animGroup->setSoldierCount(kSoldierCount);
        animGroup->playRunAnim();
        if (loopCount >= kSoldierRunLoops) {
            loopCount = 0;
            animPhase = 1;
        }
    } else if (animPhase == 1) {
        animGroup->setSoldierCount(kSoldierCount);
        animGroup->playAttackAnim(1.0f);
        if (loopCount >= kSoldierAttackLoops) {
            loopCount = 0;
            animPhase = 2;
        }
    }
    if (animPhase > 1) {
        animPhase = 0;
    }
}

bool AttributeSoldierMgrItem::init()
{
    if (!Widget::init() || !layout.load("AttributeSoldierMgrItem", "ui/attribute_item_2_2.json")) {
        return false;
    }
    layoutRoot = layout.root();
    layoutRoot->setPosition(VLPoint(-366, -269));
    addChild(layoutRoot);
    warButton = layout.find<ui::Button>("button_war");
    ui::Widget* introduceBg = layout.find<ui::Widget>("bg_1");
    introduceLabel = introduceBg ? layout.findIn<ui::Label>(introduceBg, "introduce_text") : nullptr;
    if (!warButton || !introduceLabel) {
        return false;
    }
    TouchRelay::listen(warButton, this, [this](VLObject*, ui::TouchEventType type) {
        if (type == ui::TOUCH_EVENT_ENDED) {
            onTouchSetWarHandle();
        }
    });
    // Has to come before the scroll view is made: createScrollItem reads soldierTemplates and
    // itemCount.
    orderTemplates();
    itemCount = static_cast<int>(soldierTemplates.size());
    // Without a formation config, or with a war kind that is not in the list, the introduction
    // keeps the layout's text until a usable card is tapped.
    if (CharacterProxy::getInstance()->getBattleFormationConfig(kStoryFormation)) {
        const int war = warSoldierTemplateId();
        for (const pb::SoldierTemplateDef* kind : soldierTemplates) {
            if (kind->templateid() == war) {
                setIntroduce(kind->desc().c_str());
            }
        }
    }
    scrollView = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_HORIZONTAL, this, [this] { return createScrollItem(); }, 4, 4, 1, VLSize(214, 266), 8,
        nullptr);
    if (!scrollView) {
        return false;
    }
    scrollView->setSize(VLSize(670, 266));
    scrollView->setPosition(VLPoint(30, 230));
    layoutRoot->addChild(scrollView);
    scrollView->updateNodeTotalCount(itemCount);
    return true;
}

// The locked kinds in ascending template id, with every usable one put in front of them as it comes:
// the usable kinds thus read in descending template id.
void AttributeSoldierMgrItem::orderTemplates()
{
    const std::vector<pb::SoldierTemplateDef*> kinds = SoldierData::getInstance()->getSoldiersTemplate();
    for (const pb::SoldierTemplateDef* kind : kinds) {
        if (!soldierAvailable(*kind)) {
            soldierTemplates.push_back(kind);
        }
    }
    // With ids 1 and 2 usable and 3 and 4 locked, the first pass gives 3, 4; then 1 goes in front,
    // then 2, for 2, 1, 3, 4.
    for (const pb::SoldierTemplateDef* kind : kinds) {
        if (soldierAvailable(*kind)) {
            soldierTemplates.insert(soldierTemplates.begin(), kind);
        }
    }
}

void AttributeSoldierMgrItem::onEnter()
{
    Widget::onEnter();
    ViewNotices::kViewShowed.post("SoldierManagementView");
}

void AttributeSoldierMgrItem::setIntroduce(const char* text)
{
    introduceLabel->setText(text ? text : "");
}

int AttributeSoldierMgrItem::warSoldierTemplateId()
{
    const pb::BattleFormationConfigDef* config =
        CharacterProxy::getInstance()->getBattleFormationConfig(kStoryFormation);
    return config ? config->warsoldiertemplateid() : 0;
}

// Finds a card by its tag, not by its place among the scroll view's nodes. Null means that no card
// carries this index, so callers have to test for it.
AttributeSoldierCardItem* AttributeSoldierMgrItem::cardAt(int index) const
{
    VLArray* cards = scrollView ? scrollView->getAllNodes() : nullptr;
    for (unsigned int i = 0; cards && i < cards->count(); ++i) {
        auto* card = dynamic_cast<AttributeSoldierCardItem*>(cards->objectAtIndex(i));
        if (card && card->getTag() == index) {
            return card;
        }
    }
    return nullptr;
}

VLNode* AttributeSoldierMgrItem::createScrollItem()
{
    AttributeSoldierCardItem* card = AttributeSoldierCardItem::create();
    // The node count so far is the index of the card being made. scrollView is unset until its
    // create has returned, hence the fallback to 0.
    const int index = scrollView ? scrollView->getNodeTotalCount() : 0;
    if (!card || index >= itemCount) {
        return nullptr;
    }
    card->setTag(index);
    TouchRelay::listen(card, this, [this, card](VLObject*, ui::TouchEventType type) {
        if (type == ui::TOUCH_EVENT_ENDED) {
            onTouchCellHandler(card);
        }
    });
    const pb::SoldierTemplateDef& kind = *soldierTemplates[index];
    // The order must match kSoldierCardKeys from entry 1 on, as position plus one is the kind:
    // crit stands at 4, is passed as 5 and gets YOUNGER_CARD_CRIT.
    const int figures[] = {kind.attack(), kind.defence(),  kind.conscribe(), kind.walkspeed(),
                           kind.crit(),   kind.anticrit(), kind.evade(),     kind.hit()};
    for (int at = 0; at < 8; ++at) {
        if (figures[at] != 0) {
            card->setAttack(figures[at], at + 1);
        }
    }
    card->setAttack(0, 1);
    card->setCardName(kind.name().c_str());
    card->setCardNumber(kind.templateid());
    if (CharacterProxy::getInstance()->getBattleFormationConfig(kStoryFormation) &&
        kind.templateid() == warSoldierTemplateId()) {
        card->setWatState(true);
        card->playRun();
        card->setSelected(true);
    } else {
        card->setWatState(false);
    }
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    // The character level is tested first, so a player short of both limits sees that one; the VIP
    // level is named once the character level is reached.
    if (character.level() < kind.needcharacterlevel()) {
        card->setCardEnable(false, kind.needcharacterlevel(), 1);
    } else if (character.viplevel() < kind.needviplevel()) {
        card->setCardEnable(false, kind.needviplevel(), 0);
    }
    return card;
}

void AttributeSoldierMgrItem::onTouchCellHandler(AttributeSoldierCardItem* touched)
{
    // A locked card changes neither text nor selection, yet the guide keyword below is posted for
    // it too.
    if (touched->getEnableState()) {
        setIntroduce(soldierTemplates[touched->getTag()]->desc().c_str());
        for (int index = 0; index < scrollView->getNodeTotalCount(); ++index) {
            AttributeSoldierCardItem* card = cardAt(index);
            if (!card) {
                continue;
            }
            const bool isTouched = card == touched;
            card->setSelected(isTouched);
            if (isTouched) {
                selectedIndex = index;
                card->playRun();
            } else {
                card->stopSoldiers();
            }
        }
    }
    postGuideKeyword("TOUCH_SOLDIER_CELL");
}

void AttributeSoldierMgrItem::onTouchSetWarHandle()
{
    // A tap on a usable card sets selectedIndex; the highlight that createScrollItem gives the war
    // soldier does not. The card may also be missing, and then nothing is saved.
    AttributeSoldierCardItem* chosen = selectedIndex >= 0 ? cardAt(selectedIndex) : nullptr;
    if (chosen && chosen->getEnableState()) {
        CharacterProxy* proxy = CharacterProxy::getInstance();
        // Stored first, because the save and the soldier lookup below read the id back from the
        // proxy.
        proxy->setCurrentWarSoldierTemplateId(soldierTemplates[selectedIndex]->templateid());
        FormationNotices::kSetWarSoldierSucceed.post();
        chosen->setWatState(true);
        const std::vector<std::string> generals = proxy->getCurrentWarGeneralIds();
        // The save takes four general ids along with the soldier, so places without a general are
        // filled with empty strings. The temporaries behind c_str() live until the call has
        // returned.
        const auto generalAt = [&generals](size_t at) { return at < generals.size() ? generals[at] : std::string(); };
        proxy->sendSaveBattleFormationConfig(kStoryFormation, proxy->getCurrentWarSoldierTemplateId(),
                                             generalAt(0).c_str(), generalAt(1).c_str(), generalAt(2).c_str(),
                                             generalAt(3).c_str());
        // The held soldier of the kind becomes the war soldier too, so the soldiers' war mark follows the
        // formation's and the server's answer shows.
        if (const pb::CharacterSoldierDef* soldier =
                SoldierData::getInstance()->getSoldierOfTemplate(proxy->getCurrentWarSoldierTemplateId())) {
            SoldierProxy::getInstance()->sendChangeWarSoldier(soldier->soldierid());
        }
        for (int index = 0; index < scrollView->getNodeTotalCount(); ++index) {
            if (AttributeSoldierCardItem* card = cardAt(index); card && card != chosen) {
                card->setWatState(false);
            }
        }
    }
    // Posted even when nothing was chosen or saved, so it tells of the press and not of a change.
    postGuideKeyword("SET_SOLDIER_JOIN_BATTLE");
}
