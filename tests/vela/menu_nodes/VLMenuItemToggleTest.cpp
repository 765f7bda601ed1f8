/*
 * Checks a toggle, a menu item that shows one of several sub-items as its child and steps to the
 * next when activated. Recording sub-items write their selection calls to one log shared through
 * the fixture, while the listener notes which index the toggle had when its callback ran. Together
 * they show the order of a step: index and child change first, the target is called afterwards.
 * The fixture installs no script engine, so the test that needs one sets and removes its own.
 */
#include "menu_nodes/VLMenuItemToggle.h"

#include "FakeScriptEngine.h"
#include "RecordingMenuItem.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "script_support/VLScriptSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela {

namespace {
using test::RecordingMenuItem;
using Log = RecordingMenuItem::Log;

// Records the toggle's index each time it is called.
class ToggleListener : public VLObject {
public:
    // Reads the index during the callback, not after it, which is what proves that the step came
    // first. The cast relies on toggles being the senders here.
    void onToggle(VLObject* sender) { indices.push_back(static_cast<VLMenuItemToggle*>(sender)->getSelectedIndex()); }
    std::vector<unsigned int> indices;
};

class VLMenuItemToggleTest : public testing::Test {
protected:
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    RecordingMenuItem* item(const char* name, float width, float height)
    {
        return RecordingMenuItem::create(&log, name, VLSize(width, height));
    }

    Log log;
    ToggleListener listener;
};
}  // namespace

TEST_F(VLMenuItemToggleTest, ActivationStepsThroughTheSubItemsBeforeTheCallback)
{
    RecordingMenuItem* off = item("off", 20, 10);
    RecordingMenuItem* low = item("low", 30, 12);
    RecordingMenuItem* high = item("high", 40, 14);
    VLMenuItemToggle* toggle = VLMenuItemToggle::create(off);
    toggle->addSubItem(low);
    toggle->addSubItem(high);
    toggle->setTarget(&listener, VL_MENU_SELECTOR(ToggleListener::onToggle));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getChildByTag(kVLCurrentItem), off);

    // Starting from off at index 0, three activations give 1, 2 and then 0 again, so the last row
    // covers the wrap.
    const struct {
        RecordingMenuItem* shown;
        VLSize size;
    } steps[] = {{low, {30, 12}}, {high, {40, 14}}, {off, {20, 10}}};
    for (const auto& step : steps) {
        toggle->activate();
        EXPECT_EQ(toggle->selectedItem(), step.shown);
        EXPECT_EQ(toggle->getChildByTag(kVLCurrentItem), step.shown);
        // The sub-item shown before must have left, or the children would pile up with each step.
        EXPECT_EQ(toggle->getChildrenCount(), 1u);
        EXPECT_TRUE(toggle->getContentSize().equals(step.size));
        // The shown sub-item is centred in the toggle, which has taken its size: low, at 30 x 12,
        // sits at (15, 6).
        EXPECT_TRUE(step.shown->getPosition().equals(vlp(step.size.width / 2, step.size.height / 2)));
    }
    EXPECT_EQ(listener.indices, (std::vector<unsigned int>{1, 2, 0}));
    // A sub-item taken off is kept, not cleaned up: only its parent link goes.
    EXPECT_EQ(low->getParent(), nullptr);
    EXPECT_EQ(toggle->getSubItems()->count(), 3u);
    // An index out of range changes nothing.
    toggle->setSelectedIndex(3);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

TEST_F(VLMenuItemToggleTest, SelectionGoesToTheCurrentSubItemAndEnabledToAll)
{
    RecordingMenuItem* on = item("on", 20, 10);
    RecordingMenuItem* off = item("off", 20, 10);
    VLMenuItemToggle* toggle = VLMenuItemToggle::create(on);
    toggle->addSubItem(off);
    toggle->selected();
    EXPECT_TRUE(toggle->isSelected());
    toggle->unselected();
    // off has no entry, as it was not the current sub-item.
    EXPECT_EQ(log, (Log{"on:selected", "on:unselected"}));

    toggle->setTarget(&listener, VL_MENU_SELECTOR(ToggleListener::onToggle));
    toggle->setEnabled(false);
    EXPECT_FALSE(on->isEnabled() || off->isEnabled());
    // A disabled toggle must neither step nor call its target; stepping alone would already show
    // as index 1.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(listener.indices.empty());
    toggle->setEnabled(true);
    EXPECT_TRUE(on->isEnabled() && off->isEnabled());

    VLArray* replacement = VLArray::createWithObject(item("only", 5, 5));
    toggle->setSubItems(replacement);
    EXPECT_EQ(toggle->getSubItems(), replacement);
    // One reference is the toggle's, the other is the array's own from creation, which the
    // undrained pool has yet to release.
    EXPECT_EQ(replacement->retainCount(), 2u);
}

TEST_F(VLMenuItemToggleTest, ToggleWithoutSubItemsDoesNothingOnActivate)
{
    auto* engine = new test::FakeScriptEngine();
    // Set before the toggle is made, because an item made without an engine raises no event later.
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    VLMenuItemToggle* toggle = VLMenuItemToggle::create(nullptr);
    toggle->setTarget(&listener, VL_MENU_SELECTOR(ToggleListener::onToggle));
    toggle->activate();
    toggle->selected();
    toggle->unselected();
    EXPECT_TRUE(listener.indices.empty());
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(toggle->selectedItem(), nullptr);
    EXPECT_EQ(toggle->getChildrenCount(), 0u);

    // Filled later, the first activation shows the first sub-item.
    RecordingMenuItem* first = item("first", 8, 8);
    toggle->addSubItem(first);
    toggle->activate();
    EXPECT_EQ(toggle->getChildByTag(kVLCurrentItem), first);
    EXPECT_EQ(listener.indices, (std::vector<unsigned int>{0}));
    // A single entry for two activations: the one on the empty toggle raised nothing.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"menuItem"}));
    // Done here because this fixture's TearDown drains the pool and leaves the engine manager
    // alone.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
}

}  // namespace vela
