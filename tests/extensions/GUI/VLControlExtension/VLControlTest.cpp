/*
 * Exercises how a control delivers events to its listeners, and how its state and visibility are
 * worked out. Recording listeners append a tag and the event bit to one shared log, so a single
 * list of strings shows order, duplicates and omissions at once. Script handlers are checked the
 * same way, through a recording engine installed for one test and taken out at its end. In the
 * logs touch down is 1, touch up inside 32 and value changed 256.
 */
#include "GUI/VLControlExtension/VLControl.h"

#include "FakeScriptEngine.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::extension {

namespace {
// Records (tag, event) for each call; can remove itself or drop a control when called.
class Listener : public VLObject {
public:
    explicit Listener(std::vector<std::string>* log, const char* tag = "a") : log(log), tag(tag) {}

    void onEvent(VLObject*, unsigned int event) { log->push_back(tag + std::to_string(event)); }
    void onEventOther(VLObject*, unsigned int event) { log->push_back(tag + std::string("*") + std::to_string(event)); }
    void removeSelf(VLObject* sender, unsigned int event)
    {
        log->push_back(tag + std::string("-") + std::to_string(event));
        // The null selector drops every pair this target has for the event. Only the single bit
        // being delivered is passed on, so registrations under other bits stay.
        static_cast<VLControl*>(sender)->removeTargetWithActionForControlEvents(this, nullptr, event);
    }
    void dropControl(VLObject* sender, unsigned int event)
    {
        log->push_back(tag + std::string("x") + std::to_string(event));
        sender->release();  // the test's last reference
    }

    std::vector<std::string>* log;
    std::string tag;
};

// A script engine that records each call with arguments as "handler:text,bit".
class ArgsScriptEngine : public test::FakeScriptEngine {
public:
    // The casts are unchecked, so the argument order is part of the contract: text at 0, the
    // sending control at 1, the boxed event bit at 2.
    int executeEventWithArgs(int handler, VLArray* args) override
    {
        std::string entry = std::to_string(handler) + ":";
        entry += static_cast<VLString*>(args->objectAtIndex(0))->getCString();
        entry += "," + std::to_string(static_cast<VLInteger*>(args->objectAtIndex(2))->getValue());
        events.push_back(entry);
        senders.push_back(args->objectAtIndex(1));
        return 0;
    }
    std::vector<std::string> events;
    std::vector<VLObject*> senders;
};

class VLControlTest : public testing::Test {
protected:
    void SetUp() override { VLDirector::sharedDirector(); }
    // Runs before the fixture's members are destroyed, so whatever the popped pool releases still
    // finds a, b and log alive.
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
};
}  // namespace

TEST_F(VLControlTest, PairsRunPerBitInAscendingOrderAndInRegistrationOrder)
{
    VLControl* control = VLControl::create();
    ASSERT_NE(control, nullptr);
    control->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::onEvent),
                                                 VLControlEventTouchDown | VLControlEventTouchUpInside);
    control->addTargetWithActionForControlEvents(&b, vlcontrol_selector(Listener::onEvent), VLControlEventTouchDown);
    control->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::onEvent), VLControlEventTouchDown);

    control->sendActionsForControlEvents(0);
    EXPECT_TRUE(log.empty());
    // The mask is split into bits, lowest first, whatever order it was written in: bit 1 calls a,
    // b, a, then bit 32 calls a. The second registration of a for bit 1 is kept as a pair of its
    // own.
    control->sendActionsForControlEvents(VLControlEventTouchUpInside | VLControlEventTouchDown);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "a32"}));
    log.clear();
    control->sendActionsForControlEvents(VLControlEventValueChanged);  // no listeners
    EXPECT_TRUE(log.empty());
}

TEST_F(VLControlTest, RemovalMatchesNullAsAnyAndTakesEveryMatch)
{
    VLControl* control = VLControl::create();
    const unsigned down = VLControlEventTouchDown;
    control->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::onEvent), down);
    control->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::onEvent), down);
    control->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::onEventOther), down);
    control->addTargetWithActionForControlEvents(&b, vlcontrol_selector(Listener::onEvent), down);

    // Two identical pairs sit side by side, so a removal loop that stepped past the slot it had
    // just emptied would leave one behind.
    control->removeTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::onEvent), down);
    control->sendActionsForControlEvents(down);
    EXPECT_EQ(log, (std::vector<std::string>{"a*1", "b1"}));  // both adjacent copies went

    log.clear();
    control->removeTargetWithActionForControlEvents(&a, nullptr, down);
    control->sendActionsForControlEvents(down);
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));

    log.clear();
    control->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::onEvent), down);
    control->removeTargetWithActionForControlEvents(nullptr, nullptr, down);
    control->sendActionsForControlEvents(down);
    EXPECT_TRUE(log.empty());
}

TEST_F(VLControlTest, HandlersMayRemoveThemselvesOrDropTheControlWhileSent)
{
    VLControl* control = VLControl::create();
    control->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::removeSelf), VLControlEventTouchDown);
    control->addTargetWithActionForControlEvents(&b, vlcontrol_selector(Listener::onEvent), VLControlEventTouchDown);
    // The first listener shrinks the list while it is being walked; b must neither be skipped in
    // this pass nor called twice.
    control->sendActionsForControlEvents(VLControlEventTouchDown);
    control->sendActionsForControlEvents(VLControlEventTouchDown);
    EXPECT_EQ(log, (std::vector<std::string>{"a-1", "b1", "b1"}));

    // The control's only reference goes in the first handler; the second still runs on a live control.
    log.clear();
    // Made with new and not autoreleased, so the release in dropControl() really gives up the last
    // reference.
    auto* owned = new VLControl();
    ASSERT_TRUE(owned->init());
    owned->addTargetWithActionForControlEvents(&a, vlcontrol_selector(Listener::dropControl),
                                               VLControlEventTouchUpInside);
    owned->addTargetWithActionForControlEvents(&b, vlcontrol_selector(Listener::onEvent),
                                               VLControlEventTouchUpInside | VLControlEventValueChanged);
    // The control has to stay alive until the whole mask is sent: a drops it on bit 32, yet b is
    // still due on 32 and again on 256. The pointer must not be used after this call.
    owned->sendActionsForControlEvents(VLControlEventTouchUpInside | VLControlEventValueChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"ax32", "b32", "b256"}));
}

// A script handler hears each event of the set it was registered for, when
// that event is sent alone or with others.
TEST_F(VLControlTest, ScriptHandlersHearEachEventOfTheirSetAfterThePairs)
{
    auto* owned = new ArgsScriptEngine();  // the manager deletes it
    ArgsScriptEngine& engine = *owned;
    VLScriptEngineManager::sharedManager()->setScriptEngine(owned);
    VLControl* scripted = VLControl::create();

    scripted->addHandleOfControlEvent(7, VLControlEventTouchDown | VLControlEventTouchUpInside);
    scripted->addHandleOfControlEvent(8, VLControlEventTouchDown);
    // Lookup takes the exact mask given at registration. Handler 7 hears bit 32 as part of 33, but
    // 32 by itself names no entry and yields -1.
    EXPECT_EQ(scripted->getHandleOfControlEvent(33), 7);
    EXPECT_EQ(scripted->getHandleOfControlEvent(32), -1);
    // Handler 8 (mask 1) comes before 7 (mask 33) although it was added later, and 7 is called
    // once for each of its two bits.
    scripted->sendActionsForControlEvents(VLControlEventTouchDown | VLControlEventTouchUpInside);
    EXPECT_EQ(engine.events, (std::vector<std::string>{"8:,1", "7:,1", "7:,32"}));
    EXPECT_EQ(engine.senders, (std::vector<VLObject*>{scripted, scripted, scripted}));

    engine.events.clear();
    scripted->removeHandleOfControlEvent(33);
    scripted->sendActionsForControlEvents(VLControlEventTouchUpInside | VLControlEventTouchDown);
    EXPECT_EQ(engine.events, (std::vector<std::string>{"8:,1"}));
    engine.events.clear();
    scripted->sendActionsForControlEvents(VLControlEventTouchUpInside);
    EXPECT_TRUE(engine.events.empty());
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(VLControlTest, StateFollowsEnabledAndParentsDecideVisibility)
{
    VLControl* control = VLControl::create();
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(control->getState(), VLControlStateNormal);
    EXPECT_EQ(control->getTouchPriority(), 1);
    EXPECT_FALSE(control->isTouchEnabled());
    control->setSelected(true);
    control->setHighlighted(true);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), VLControlStateDisabled);
    // Enabling resets the state to normal; the earlier selected and highlighted calls do not bring
    // their states back.
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), VLControlStateNormal);

    EXPECT_TRUE(control->hasVisibleParents());
    VLNode* grandparent = VLNode::create();
    VLNode* parent = VLNode::create();
    grandparent->addChild(parent);
    parent->addChild(control);
    // Only ancestors count, so hiding the control itself changes nothing. The walk goes past the
    // visible parent up to the grandparent hidden below.
    control->setVisible(false);
    EXPECT_TRUE(control->hasVisibleParents());
    grandparent->setVisible(false);
    EXPECT_FALSE(control->hasVisibleParents());
}

}  // namespace vela::extension
