/*
 * Checks a menu item by itself, with no menu or touches around it: how activation reaches a C++
 * target and the script engine, how a script tap handler is replaced and dropped, and which box
 * the item reports in its parent's space. The fixture puts a fresh fake engine into the shared
 * manager before the test body, and the tests compare what the engine and the listener logged.
 * Teardown drains the autorelease pool first and removes the engine second, so pooled items are
 * released while the engine is still in place.
 */
#include "menu_nodes/VLMenuItem.h"

#include "FakeScriptEngine.h"
#include "cocoa/VLAutoreleasePool.h"
#include "script_support/VLScriptSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela {

namespace {
// Records the sender of every call.
class ItemListener : public VLObject {
public:
    void onTap(VLObject* sender) { senders.push_back(sender); }
    std::vector<VLObject*> senders;
};

class VLMenuItemTest : public testing::Test {
protected:
    void SetUp() override { VLScriptEngineManager::sharedManager()->setScriptEngine(engine); }
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
    }

    test::FakeScriptEngine* engine = new test::FakeScriptEngine();
    ItemListener listener;
};
}  // namespace

TEST_F(VLMenuItemTest, ActivationCallsTheSelectorOnlyWithBothSetAndRaisesTheScriptEventWhileEnabled)
{
    const SEL_MenuHandler tap = VL_MENU_SELECTOR(ItemListener::onTap);
    const struct {
        const char* name;
        VLObject* target;
        SEL_MenuHandler selector;
        bool enabled;
        size_t calls;
        size_t scriptEvents;
    } cases[] = {
        {"target and selector", &listener, tap, true, 1, 1},
        {"target only", &listener, nullptr, true, 0, 1},
        {"selector only", nullptr, tap, true, 0, 1},
        {"disabled", &listener, tap, false, 0, 0},
    };
    for (const auto& c : cases) {
        listener.senders.clear();
        engine->calls.clear();
        // Made while the engine is in place; the end of this test shows that an item made without
        // one stays silent even after an engine arrives.
        VLMenuItem* item = VLMenuItem::create(c.target, c.selector);
        EXPECT_TRUE(item->isEnabled()) << c.name;
        item->setEnabled(c.enabled);
        item->activate();
        EXPECT_EQ(listener.senders.size(), c.calls) << c.name;
        if (c.calls) {
            EXPECT_EQ(listener.senders[0], item) << c.name;
        }
        // Expects scriptEvents copies of the name, so a count of 0 means an empty log.
        EXPECT_EQ(engine->calls, std::vector<std::string>(c.scriptEvents, "menuItem")) << c.name;
    }

    // A target set later is called; an item made without a script engine raises no event.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    listener.senders.clear();
    VLMenuItem* item = VLMenuItem::create();
    item->setTarget(&listener, tap);
    item->activate();
    EXPECT_EQ(listener.senders, std::vector<VLObject*>{item});
    engine = new test::FakeScriptEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    item->activate();
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(VLMenuItemTest, TapHandlerIsReplacedAndDroppedFromTheScriptEngine)
{
    // Made with new, so the test holds the one reference and the release() below destroys the item
    // at once.
    VLMenuItem* item = new VLMenuItem();
    item->initWithTarget(nullptr, nullptr);
    item->registerScriptTapHandler(7);
    item->registerScriptTapHandler(8);
    EXPECT_EQ(item->getScriptTapHandler(), 8);
    item->unregisterScriptTapHandler();
    item->unregisterScriptTapHandler();  // nothing left to drop
    EXPECT_EQ(item->getScriptTapHandler(), 0);
    item->registerScriptTapHandler(9);
    item->release();
    // Registering 8 drops 7, the first unregister drops 8, the second adds no entry, and
    // destruction drops 9.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"removeHandler 7", "removeHandler 8", "removeHandler 9"}));
}

TEST_F(VLMenuItemTest, SelectionFlagAndBoxInTheParentIgnoringScale)
{
    VLMenuItem* item = VLMenuItem::create();
    EXPECT_FALSE(item->isSelected());
    item->selected();
    EXPECT_TRUE(item->isSelected());
    item->unselected();
    EXPECT_FALSE(item->isSelected());

    item->setContentSize(VLSize(40, 20));
    item->setPosition(100, 50);
    item->setScale(3);
    // The anchor is still the middle: 100 - 40 / 2 = 80 and 50 - 20 / 2 = 40. Counting the scale
    // of 3 would make the box 120 x 60.
    EXPECT_TRUE(item->rect().equals(VLRect(80, 40, 40, 20)));
    item->setAnchorPoint(vlp(0, 1));
    // The top left corner now sits on the position, so x is 100 and y is 50 - 20 = 30.
    EXPECT_TRUE(item->rect().equals(VLRect(100, 30, 40, 20)));
}

}  // namespace vela
