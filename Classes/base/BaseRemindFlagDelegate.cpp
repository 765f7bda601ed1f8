/*
 * Shows and hides one armature on a host, which is either a plain node or a widget. Both public
 * show methods lead to showFlag, which builds the armature when first needed and afterwards only
 * attaches or detaches it.
 */
#include "base/BaseRemindFlagDelegate.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "platform/VLCommon.h"

#include <climits>

using namespace vela;
using extension::VLArmature;
using extension::VLArmatureDataManager;

BaseRemindFlagDelegate::BaseRemindFlagDelegate(VLNode* host, VLPoint position) : position(position), hostNode(host) {}

BaseRemindFlagDelegate::BaseRemindFlagDelegate(ui::Widget* host, VLPoint position)
    : position(position), hostWidget(host), onWidget(true)
{}

BaseRemindFlagDelegate::~BaseRemindFlagDelegate()
{
    if (flag) {
        flag->release();
    }
}

void BaseRemindFlagDelegate::showRemindFlag(bool show)
{
    showFlag(show, kDotFile, kDotName);
}

void BaseRemindFlagDelegate::showArrowFlag(bool show)
{
    showFlag(show, kArrowFile, kArrowName);
}

void BaseRemindFlagDelegate::showFlag(bool show, const char* file, const char* name)
{
    // Recorded first, so the state asked for is kept even if the armature cannot be made.
    visible = show;
    if (!show) {
        if (flag && flag->getParent()) {
            flag->removeFromParent();
        }
        return;
    }
    if (!flag) {
        VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
        flag = VLArmature::create(name);
        VL_RETURN_IF(!flag, , "no remind flag: no armature %s in %s", name, file);
        // This reference keeps the flag alive while it is hidden and has no parent; the destructor
        // gives it back.
        flag->retain();
        flag->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    }
    flag->setPosition(position);
    // Showing a flag that is already up only moves it to its position, as a node must not be added
    // twice.
    if (flag->getParent()) {
        return;
    }
    if (onWidget && hostWidget) {
        hostWidget->addNode(flag, INT_MAX);
    } else if (hostNode) {
        hostNode->addChild(flag, INT_MAX);
    }
}
