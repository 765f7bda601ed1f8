// The formation panel's war slots: the full redraw, and the heads that fly
// in, fly out and slide left so that the line-up stays packed from slot 1.
#include "view/formation/BattleFormationPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/ViewDepths.h"
#include "cocoa/VLKeepAlive.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/proxy/CharacterProxy.h"
#include "view/formation/FormationHeadIco.h"

#include <string>

using namespace vela;

namespace {

constexpr const char* kHeadName = "general_grid";
// The child of this name stays in its slot: emptySlot spares it, and a slot holding nothing else
// counts as free.
constexpr const char* kNumberName = "num_img";
constexpr float kArriveSeconds = 0.5f;
constexpr float kLeaveSeconds = 0.35f;
constexpr float kLeaveRise = 150;
constexpr float kLeaveScale = 0.3f;
constexpr float kSlideLeftSeconds = 0.3f;
// A follower slides this far inside its old slot and is then put at zero in the next one, so it
// lands without a jump only while neighbouring slots lie 154 apart.
constexpr float kSlotSpacing = 154;
const VLPoint kCharacterAt(-308, 0);

// The heads a slot holds, in child order.
std::vector<FormationHeadIco*> headsIn(ui::Widget* slot)
{
    std::vector<FormationHeadIco*> heads;
    VLArray* children = slot->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* head = dynamic_cast<FormationHeadIco*>(children->objectAtIndex(i))) {
            heads.push_back(head);
        }
    }
    return heads;
}

}  // namespace

// Slots are numbered from 1; 0 or a number past kWarSlots gives null, on which the callers stop or
// skip.
ui::ImageView* BattleFormationPanel::getWarSlot(int number) const
{
    return number >= 1 && number <= kWarSlots ? warSlots[number - 1] : nullptr;
}

// A head counts from the moment it is added, so a slot whose head is still flying in or out is
// taken.
bool BattleFormationPanel::isFreeSlot(ui::Widget* slot)
{
    const unsigned int count = slot->getChildrenCount();
    if (count == 0) {
        return true;
    }
    auto* only = dynamic_cast<ui::Widget*>(slot->getChildren()->objectAtIndex(0));
    return count == 1 && only && std::string(only->getName()) == kNumberName;
}

void BattleFormationPanel::emptySlot(ui::Widget* slot)
{
    VLArray* children = slot->getChildren();
    // Runs from the back because each removal shortens the array; going forward would skip the
    // child after a removed one.
    for (unsigned int i = children ? children->count() : 0; i > 0; --i) {
        auto* child = dynamic_cast<ui::Widget*>(children->objectAtIndex(i - 1));
        if (child && std::string(child->getName()) != kNumberName) {
            slot->removeChild(child);
        }
    }
}

FormationHeadIco* BattleFormationPanel::newSlotHead(const std::string& generalId) const
{
    FormationHeadIco* head = FormationHeadIco::create();
    if (head) {
        head->setBattleMode(battleMode);
        head->setGeneral(generalId.c_str());
        head->setName(kHeadName);
    }
    return head;
}

// Rebuilds the slots, the type lists and the general list from the model. Blank ids are passed
// over without using up a slot: A, blank, B fills slots 1 and 2, and the remaining slots are
// emptied.
void BattleFormationPanel::updateWarGeneralShow()
{
    // The heads in flight are replaced: their flights end here, so that none is left animating.
    completeAllRemoveAction();
    // The heads these ids stand for are about to be replaced, so their completion callbacks cannot
    // be counted on to erase them.
    animatingIds.clear();
    arrivingIds.clear();
    int number = 1;
    for (const std::string& id : CharacterProxy::getInstance()->getCurrentWarGeneralIds()) {
        if (id.empty()) {
            continue;
        }
        ui::Widget* slot = getWarSlot(number);
        if (slot == nullptr) {
            break;
        }
        emptySlot(slot);
        if (FormationHeadIco* head = newSlotHead(id)) {
            slot->addChild(head);
        }
        ++number;
    }
    for (; number <= kWarSlots; ++number) {
        emptySlot(getWarSlot(number));
    }
    GeneralData2* generals = GeneralData2::getInstance();
    for (std::vector<std::string>& ofType : generalsByType) {
        ofType.clear();
    }
    for (const pb::CharacterGeneralDef2* general : generals->getCharacterGeneralList()) {
        const pb::GeneralTemplateDef2* pattern = generals->getGeneralTemplate(general->templateid());
        if (pattern && pattern->type() >= 1 && pattern->type() <= 3) {
            generalsByType[pattern->type() - 1].push_back(general->generalid());
        }
    }
    refreshGeneralList(0);
    updateAttributeInfo(false);
    showWarCharacter();
    onSetWarSoldierSucceedHandler(false);
}

// The head is built once and refilled on later calls; the empty id makes it show the player's
// character instead of a general.
void BattleFormationPanel::showWarCharacter()
{
    if (characterHead == nullptr) {
        characterHead = FormationHeadIco::create();
        if (characterHead == nullptr) {
            return;
        }
        characterHead->setPosition(kCharacterAt);
        warBackground->addChild(characterHead);
    }
    characterHead->setGeneral("");
}

void BattleFormationPanel::onTouchGeneralHandler(const TouchGeneralIcoNotification* tap)
{
    if (tap == nullptr || tap->generalId.empty() || isAnimating(tap->generalId)) {
        return;
    }
    VLKeepAlive alive(this);
    const std::string id = tap->generalId;
    CharacterProxy* proxy = CharacterProxy::getInstance();
    if (proxy->isCurrentWarGeneral(id.c_str())) {
        removeWarGeneral(id);
    } else if (proxy->getCurrentWarGeneralCount() < kWarSlots) {
        showWarGeneral(id, tap->headPosition);
        if (const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(id)) {
            const std::string keyword = "GENERAL_JOIN_BATTLE_" + std::to_string(general->templateid());
            ModelNotices::kCheckGuideConditionWithKeyword.post(keyword.c_str());
        }
    }
    // Comes after the line-up has changed, since the marks are read back from the proxy. With a
    // full line-up, a tap on a general outside it changes nothing and only refreshes the marks.
    refurbishGeneralStatus(id);
}

void BattleFormationPanel::showWarGeneral(const std::string& id, const VLPoint& from)
{
    if (isAnimating(id)) {
        return;
    }
    // The last slot is the fallback. When a full line-up loses a general, the leaving head and its
    // followers still occupy every slot for a moment while the proxy already counts one fewer; a
    // general tapped then goes to the last slot, which is being vacated.
    ui::Widget* slot = warSlots[kWarSlots - 1];
    for (ui::ImageView* candidate : warSlots) {
        if (isFreeSlot(candidate)) {
            slot = candidate;
            break;
        }
    }
    CharacterProxy::getInstance()->addCurrentWarGeneral(id.c_str());
    animatingIds.insert(id);
    FormationHeadIco* head = newSlotHead(id);
    if (head == nullptr) {
        animatingIds.erase(id);
        return;
    }
    slot->addChild(head);
    slot->setZOrder(ViewDepths::kTopChild);
    if (slot->getParent() == nullptr) {
        return;
    }
    arrivingIds.insert(id);
    // The start point is a sum of ancestor positions, so the slot's own sum is taken off to get a
    // point inside the slot. From (500, 300), with the slot at (100, 50) on a background at (200,
    // 100), the head starts at (200, 150) and flies to zero.
    const VLPoint slotAt = slot->getPosition() + warBackground->getPosition();
    head->setPosition(from - slotAt);
    head->runAction(VLSequence::create(VLEaseExponentialOut::create(VLMoveTo::create(kArriveSeconds, VLPointZero)),
                                       VLCallFunc::create([this, head] { showWarGeneralComplete(head); }), nullptr));
    if (CharacterProxy::getInstance()->getCurrentFormationId() == kStoryFormation) {
        for (ui::ImageView* each : warSlots) {
            for (FormationHeadIco* shown : headsIn(each)) {
                if (shown->getGenearlId() == id) {
                    shown->setIsAide(false);
                }
            }
        }
    }
}

void BattleFormationPanel::showWarGeneralComplete(VLNode* node)
{
    if (auto* head = dynamic_cast<FormationHeadIco*>(node)) {
        showWarGeneralCompleteRemoveId(head->getGenearlId());
    }
    updateAttributeInfo(true);
}

// Shared with removeWarGeneral, which cuts arrivals short and so loses the callback that would
// have come here.
void BattleFormationPanel::showWarGeneralCompleteRemoveId(const std::string& id)
{
    animatingIds.erase(id);
    arrivingIds.erase(id);
}

void BattleFormationPanel::removeWarGeneral(const std::string& id)
{
    if (isAnimating(id)) {
        return;
    }
    // Earlier slides must be settled first; otherwise followers would be gathered from the slots
    // they are leaving and would slide on from halfway.
    completeAllRemoveAction();
    FormationHeadIco* leaving = nullptr;
    ui::Widget* leavingSlot = nullptr;
    std::vector<FormationHeadIco*> followers;
    for (int number = 1; number <= kWarSlots; ++number) {
        ui::Widget* slot = getWarSlot(number);
        for (FormationHeadIco* head : headsIn(slot)) {
            // The first match leaves and the heads in later slots follow it. The break below ends
            // only this slot's loop, so the later slots are still visited.
            if (leaving) {
                followers.push_back(head);
                slot->setZOrder(ViewDepths::kTopChild);
            } else if (head->getGenearlId() == id) {
                leaving = head;
                leavingSlot = slot;
                slot->setZOrder(ViewDepths::kTopChild);
                VLLog("pRemoveIco :%d", number);
                break;
            }
        }
    }
    if (leaving == nullptr) {
        return;
    }
    CharacterProxy::getInstance()->removeCurrentWarGeneral(id.c_str());
    animatingIds.insert(id);
    leavingHead = leaving;
    leaving->stopAllActions();
    // Minus the slot's x is x 0 of the slot's parent: from a slot at x 308 the head flies to -308,
    // so leaving heads make for the same column whichever slot they were in.
    leaving->runAction(VLSequence::create(
        VLSpawn::create(
            VLEaseSineOut::create(VLMoveTo::create(kLeaveSeconds, VLPoint(-leavingSlot->getPositionX(), kLeaveRise))),
            VLFadeOut::create(kLeaveSeconds), VLScaleTo::create(kLeaveSeconds, kLeaveScale), nullptr),
        VLCallFunc::create([this, leaving] { removeWarGeneralComplete(leaving); }), nullptr));
    for (FormationHeadIco* follower : followers) {
        auto* slot = dynamic_cast<ui::Widget*>(follower->getParent());
        // The tag has to equal the slot number, as it picks the neighbour: tag 3 moves to slot 2,
        // while tag 1 and a head without a slot are skipped.
        const int tag = slot ? slot->getTag() : 0;
        ui::Widget* target = getWarSlot(tag - 1);
        if (tag < 2 || target == nullptr) {
            continue;
        }
        // The slide is measured from the current position, so a head still flying in is first put
        // at rest in its slot. Stopping its actions also drops its callback, hence the ids are
        // cleared by hand.
        if (arrivingIds.count(follower->getGenearlId())) {
            follower->stopAllActions();
            follower->setPosition(VLPointZero);
            showWarGeneralCompleteRemoveId(follower->getGenearlId());
            updateAttributeInfo(false);
        }
        pendingMoves.push_back({follower, target});
        follower->runAction(VLSequence::create(
            VLEaseBackOut::create(VLMoveTo::create(
                kSlideLeftSeconds, VLPoint(follower->getPositionX() - kSlotSpacing, follower->getPositionY()))),
            VLCallFunc::create([this, follower, target] { moveWarGeneralIcoComplete(follower, target); }), nullptr));
    }
}

void BattleFormationPanel::removeWarGeneralComplete(VLNode* node)
{
    leavingHead = nullptr;
    if (auto* head = dynamic_cast<FormationHeadIco*>(node)) {
        animatingIds.erase(head->getGenearlId());
        head->removeFromParent();
    }
    updateAttributeInfo(true);
}

void BattleFormationPanel::moveWarGeneralIcoComplete(VLNode* node, void* data)
{
    auto* head = dynamic_cast<FormationHeadIco*>(node);
    // The cast is unchecked: a caller must pass a ui::Widget pointer, not one of a derived type.
    auto* slot = static_cast<ui::Widget*>(data);
    if (head == nullptr || slot == nullptr) {
        return;
    }
    for (auto move = pendingMoves.begin(); move != pendingMoves.end(); ++move) {
        if (move->head == head) {
            pendingMoves.erase(move);
            break;
        }
    }
    // Leaving the old slot may drop the last reference, so the head is held until the new slot has
    // it.
    VLKeepAlive alive(head);
    head->removeFromParentAndCleanup(false);
    head->setPosition(VLPointZero);
    slot->addChild(head);
}

// Jumps a departure and its slides to their end state: the leaving head is gone and its id no
// longer animating, and the followers sit at zero in their target slots.
void BattleFormationPanel::completeAllRemoveAction()
{
    if (leavingHead) {
        animatingIds.erase(leavingHead->getGenearlId());
        leavingHead->removeFromParent();
        leavingHead = nullptr;
    }
    for (auto move = pendingMoves.rbegin(); move != pendingMoves.rend(); ++move) {
        if (move->head == nullptr || move->slot == nullptr) {
            continue;
        }
        move->head->stopAllActions();
        move->head->setPosition(VLPointZero);
        if (move->head->getParent() != move->slot) {
            VLKeepAlive alive(move->head);
            move->head->removeFromParentAndCleanup(false);
            move->slot->addChild(move->head);
        }
    }
    pendingMoves.clear();
}
