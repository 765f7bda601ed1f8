/*
 * Carries a soldier's notice, holding a reference on sender and target from construction to
 * destruction; the city is a bare pointer, neither retained nor released.
 */
#include "battle/soldier/SoldierMessage.h"

#include "battle/soldier/Soldier.h"

CSoldierMessage::CSoldierMessage(unsigned int messageId, CSoldier* sender, CCity* city, CSoldier* target)
    : CBaseMessage(messageId), sender(sender), city(city), target(target)
{
    if (sender != nullptr) {
        sender->retain();
    }
    if (target != nullptr) {
        target->retain();
    }
}

CSoldierMessage::~CSoldierMessage()
{
    if (sender != nullptr) {
        sender->release();
    }
    if (target != nullptr) {
        target->release();
    }
}

CSyncProcessor* CSoldierMessage::getReceiver() const
{
    const unsigned int id = getMessageId();
    // Either of the two ids sent without a target also yields null.
    return id == kLogicMsgSoldierState1 || id == kLogicMsgSoldierState2 ? target : nullptr;
}
