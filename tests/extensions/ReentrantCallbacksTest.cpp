// Every event that user code or scripts can listen to, each with a listener
// that removes, releases or replaces the object calling it, or another
// listener, while it runs. Under the sanitizers nothing may read freed
// memory, and the event still reaches the listeners that remain.

#include "ControlFixtures.h"

#include "ActionTimeline/ActionTimeline.h"
#include "ActionTimeline/Frame.h"
#include "ActionTimeline/Timeline.h"
#include "ActionTimeline/TimelineActionData.h"
#include "Armature/VLArmature.h"
#include "Armature/VLBone.h"
#include "GUI/VLControlExtension/VLControlButton.h"
#include "GUI/VLControlExtension/VLControlColourPicker.h"
#include "GUI/VLControlExtension/VLControlPotentiometer.h"
#include "GUI/VLControlExtension/VLControlSlider.h"
#include "GUI/VLControlExtension/VLControlStepper.h"
#include "GUI/VLControlExtension/VLControlSwitch.h"
#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "GUI/VLEditBox/VLEditBox.h"
#include "GUI/VLEditBox/VLEditBoxImplLinux.h"
#include "GUI/VLScrollView/VLTableView.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLScheduler.h"
#include "actions/VLActionCallFunc.h"
#include "cocoa/VLAutoreleasePool.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItem.h"
#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLSprite.h"
#include "text_input_node/VLIMEDispatcher.h"
#include "text_input_node/VLTextFieldTTF.h"

#include <functional>
#include <string>

namespace vela::test {
namespace {

using extension::VLArmature;
using extension::VLBone;
using extension::VLControl;
using extension::VLControlButton;
using extension::VLControlColourPicker;
using extension::VLControlPotentiometer;
using extension::VLControlSlider;
using extension::VLControlStepper;
using extension::VLControlSwitch;
using studio::timeline::ActionTimeline;
using studio::timeline::EventFrame;
using studio::timeline::Frame;
using studio::timeline::Timeline;
using studio::timeline::TimelineActionData;

// Counts what it hears, in every event's signature; the first time, it runs
// its reaction. As a table view's source it has three cells of 10 x 10.
class Listener : public VLObject,
                 public extension::VLTableViewDelegate,
                 public extension::VLTableViewDataSource,
                 public extension::VLEditBoxDelegate,
                 public VLTextFieldDelegate {
public:
    // The handlers pass no argument on and read none, because the reaction run by hear() may
    // destroy the sender they were given. Code added to a handler after hear() must keep to that.
    void scrollViewDidScroll(extension::VLScrollView*) override { hear(); }
    void scrollViewDidZoom(extension::VLScrollView*) override { hear(); }
    void tableCellTouched(extension::VLTableView*, extension::VLTableViewCell*) override { hear(); }
    void tableCellWillRecycle(extension::VLTableView*, extension::VLTableViewCell*) override { hear(); }
    VLSize cellSizeForTable(extension::VLTableView*) override { return VLSize(10, 10); }
    extension::VLTableViewCell* tableCellAtIndex(extension::VLTableView*, unsigned int) override
    {
        // A new cell is made for each request and dequeueCell() is not used, so a recycled cell
        // does not come back through this source.
        return extension::VLTableViewCell::create();
    }
    // Three rows of 10 make 30, more than the 20 high views of the table rows below, which leaves
    // the tables something to scroll.
    unsigned int numberOfCellsInTableView(extension::VLTableView*) override { return 3; }

    void onTouch(VLObject*, ui::TouchEventType) { hear(); }
    void onList(VLObject*, ui::ListViewEventType) { hear(); }
    void onScroll(VLObject*, ui::ScrollviewEventType) { hear(); }
    void onPage(VLObject*, ui::PageViewEventType) { hear(); }
    void onControl(VLObject*, unsigned int) { hear(); }
    void onMovement(VLArmature*, extension::MovementEventType, const char*) { hear(); }
    void onBoneFrame(VLBone*, const char*, int, int) { hear(); }
    void onTimelineFrame(Frame*) { hear(); }
    void onMenu(VLObject*) { hear(); }
    void onCheckBox(VLObject*, ui::CheckBoxEventType) { hear(); }
    void onSlider(VLObject*, ui::SliderEventType) { hear(); }
    void onTextField(VLObject*, ui::TextFiledEventType) { hear(); }
    void onCall(VLNode*) { hear(); }
    void editBoxEditingDidEnd(extension::VLEditBox*) override { hear(); }
    void editBoxReturn(extension::VLEditBox*) override { hear(); }
    bool onTextFieldInsertText(VLTextFieldTTF*, const char*, int) override
    {
        hear();
        return false;
    }
    bool onTextFieldDeleteBackward(VLTextFieldTTF*, const char*, int) override
    {
        hear();
        return false;
    }

    void hear()
    {
        // Counted before the reaction runs, so the call that destroys the sender is included. A
        // nested event raised by the reaction comes back here, finds no reaction and just adds
        // one: a reload from inside a recycle call can bring heard to 2 or more without recursing
        // further.
        ++heard;
        if (reaction) {
            // The function is moved to a local so that it outlives its own run, even if the
            // reaction leads back here or assigns a new one.
            std::function<void()> once = std::move(reaction);
            // A moved-from std::function may still hold something, so it is emptied by hand;
            // otherwise a nested event could run the reaction again.
            reaction = nullptr;
            once();
        }
    }

    // Also counts what is heard while a case is being built, before a reaction is set, unless the
    // builder puts it back to zero.
    int heard = 0;
    std::function<void()> reaction;
};

// The function form of a movement listener, heard by the listener.
extension::VLArmatureAnimation::MovementEventListener movementHeard(Listener& listener)
{
    // Captures the listener by reference, so the listener has to outlive the animation that stores
    // this function. The test loop sees to that by emptying the stage before its listeners go out
    // of scope.
    return [&listener](VLArmature*, extension::MovementEventType, const char*) { listener.hear(); };
}

// A node that tells a listener when one of its stage events happens, after
// the node's own handling of it.
class TellingNode : public VLNode {
public:
    enum When { Enter, EnterTransitionDidFinish, ExitTransitionDidStart, Exit };
    // Runs init() itself, so a node made with new is ready for use. Its creator holds one
    // reference and gives it up with release() once a parent or a user object slot holds the node.
    TellingNode(Listener* listener, When when) : listener(listener), when(when) { init(); }
    void onEnter() override
    {
        // The base class runs first, so that the listener acts on a node that has finished its own
        // part of the event. tell() comes last in all four handlers because the node may be gone
        // when it returns.
        VLNode::onEnter();
        tell(Enter);
    }
    void onEnterTransitionDidFinish() override
    {
        VLNode::onEnterTransitionDidFinish();
        tell(EnterTransitionDidFinish);
    }
    void onExitTransitionDidStart() override
    {
        VLNode::onExitTransitionDidStart();
        tell(ExitTransitionDidStart);
    }
    void onExit() override
    {
        VLNode::onExit();
        tell(Exit);
    }
    // Public and not const, since some cases point it at the second listener while the first is
    // being told. It is a plain pointer: the node does not keep its listener alive.
    Listener* listener;

private:
    void tell(When event)
    {
        // The node's members are read before hear() and not after it. The reaction can delete this
        // node, so nothing that touches it may follow the call.
        if (event == when) {
            listener->hear();
        }
    }
    When when;
};

// The table's rows reach the fixture through a reference, so all of it is public.
class ReentrantCallbacksTest : public ControlTouchTest {
public:
    using ControlTouchTest::begin;
    using ControlTouchTest::end;
    using ControlTouchTest::move;
    using ControlTouchTest::stage;

    void tap()
    {
        // The cases place their senders under (32, 32). The end is sent even when the listener
        // removed the sender during the begin, so the dispatcher also gets a release for a touch
        // whose target may be gone.
        begin(32, 32);
        end(32, 32);
    }
    void drag()
    {
        // Moves 12 up and not sideways, which suits the vertical scroll view. As with tap(), the
        // later steps are sent whether or not the sender survived the earlier ones.
        begin(32, 32);
        move(32, 44);
        end(32, 44);
    }

    // A touch group on the stage holding a full-size panel.
    ui::Layout* panelOnStage()
    {
        // Makes a new group and panel on each call. A widget put in the panel has the panel as its
        // parent, so the reaction that removes the parent takes the panel and leaves the stage
        // alone.
        ui::TouchGroup* group = ui::TouchGroup::create();
        stage->addChild(group);
        ui::Layout* panel = ui::Layout::create();
        panel->setSize(VLSize(64, 64));
        group->addWidget(panel);
        return panel;
    }
    static ui::Widget* box(float side)
    {
        ui::Widget* widget = ui::Widget::create();
        // Sizing from content is switched off before the size is set, because a bare widget has no
        // content to take a size from and has to be hit by the taps.
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(VLSize(side, side));
        widget->setTouchEnabled(true);
        return widget;
    }
    static VLNode* holderOn(VLNode* stage)
    {
        // Gives the sender a parent other than the stage. Were it put on the stage directly, the
        // reaction that removes the sender's parent would remove the stage itself. Calls can be
        // nested to get a plain node that has such a parent.
        VLNode* holder = VLNode::create();
        stage->addChild(holder);
        return holder;
    }
    // A text field on the stage, typed into.
    VLTextFieldTTF* fieldOnStage(Listener& listener, const char* text)
    {
        VLTextFieldTTF* field = VLTextFieldTTF::textFieldWithPlaceHolder("name", "DejaVu Sans", 12);
        // The text goes in before the delegate is set, so that filling the field is not something
        // the listener is there to hear.
        field->setString(text);
        field->setDelegate(&listener);
        holderOn(stage)->addChild(field);
        // Typing is sent through the dispatcher without naming a field, so the field has to be
        // attached or the text would not reach it. This comes after the field is on the stage.
        EXPECT_TRUE(field->attachWithIME());
        return field;
    }

    // A control on the stage, centred on the taps, that tells both listeners of its value changes.
    VLControl* controlOnStage(VLControl* control, Listener& first, Listener& second)
    {
        // The first listener is registered before the second, and the cases depend on that order:
        // the first has to be told early enough to take the second away before its turn.
        for (Listener* listener : {&first, &second}) {
            control->addTargetWithActionForControlEvents(listener, vlcontrol_selector(Listener::onControl),
                                                         extension::VLControlEventValueChanged);
        }
        holderOn(stage)->addChild(control);
        return control;
    }
    static VLSprite* solid(const char* name, int side)
    {
        // The name is registered as a frame and then looked up, so two sprites of one control need
        // different names. The cases are built once per reaction, which registers the same names
        // again on each pass.
        addSolidFrame(name, side, side, 120, 120, 120);
        return VLSprite::createWithSpriteFrameName(name);
    }
    // Goes through the director's scheduler, so actions and scheduled updates run as in a frame of
    // a sixtieth of a second, whereas other cases call update() on one object.
    static void tick() { VLDirector::sharedDirector()->getScheduler()->update(1.0f / 60); }
    // Two movement events of the armature sender, delivered in one update.
    static void raiseTwoMovements(ReentrantCallbacksTest& t)
    {
        // Both events are queued before the update that delivers them. If the listener removes the
        // armature on the first, the second is still waiting in a queue that belongs to it. The
        // local pointer is not read again after update().
        auto* armature = static_cast<VLArmature*>(t.sender);
        armature->getAnimation()->movementEvent(armature, extension::MOVEMENT_COMPLETE, "walk");
        armature->getAnimation()->movementEvent(armature, extension::MOVEMENT_LOOP_COMPLETE, "walk");
        armature->update(1.0f / 60);
    }

    // A plain pointer that holds no reference, so that it cannot keep the sender alive. It may
    // dangle once the reaction has run; again and removeOther use it while the sender is still in
    // the middle of its event.
    VLNode* sender = nullptr;
    // Held apart from sender because this event is raised by stepping the action and not by the
    // node. It owns nothing, and it is set to null after each pass.
    ActionTimeline* timeline = nullptr;  // the timeline case's action
};

// One event source. build puts the sender on the stage inside a parent of
// its own and registers the first listener, and the second where the event
// has room for more than one; fire makes the event happen; again sets the
// property the listener hangs on (or its look) once more; removeOther takes a
// listener away: the second, or where there is one slot, the first itself.
struct Event {
    const char* name;
    // The returned node must have a parent that is not the stage, because one reaction calls
    // getParent() on it and removes the result. No reaction is set yet when build runs, so events
    // raised here are at most counted.
    std::function<VLNode*(ReentrantCallbacksTest&, Listener& first, Listener& second)> build;
    // May read the sender up to the moment the event is sent, but not afterwards, since four of
    // the five reactions can run while nothing but the dispatch itself is left to hold it or its
    // listeners.
    std::function<void(ReentrantCallbacksTest&)> fire;
    // Runs inside the event, from the first listener's reaction. For most cases it writes back the
    // value already there, so a setter that lets go of the old value before taking the new one
    // would be caught.
    std::function<void(ReentrantCallbacksTest&, Listener& first)> again;
    std::function<void(ReentrantCallbacksTest&, Listener& first, Listener& second)> removeOther;
    // When set, the second listener must be heard after every reaction except the one that removes
    // it, and must not be heard after that one.
    bool hasSecond = false;
    // Turns the check on the first listener from "at least once" into "exactly once". Cases whose
    // event can rightly repeat, such as a button's press and release, leave it false.
    bool heardOnce = false;  // the event is sent once, whatever the listener does
};

// A control's value changes: the same property set again is its value;
// the other listener taken away is the second target.
Event controlEvent(const char* name, std::function<VLControl*()> make,
                   std::function<void(ReentrantCallbacksTest&)> fire, std::function<void(VLControl*)> again)
{
    // make is kept in the builder and called once per pass, so each reaction gets a new control
    // and nothing carries over from the one before. The closing true is hasSecond, because a
    // control holds a list of targets.
    return {name,
            [make](ReentrantCallbacksTest& t, Listener& first, Listener& second) -> VLNode* {
                return t.controlOnStage(make(), first, second);
            },
            std::move(fire),
            [again](ReentrantCallbacksTest& t, Listener&) { again(static_cast<VLControl*>(t.sender)); },
            [](ReentrantCallbacksTest& t, Listener&, Listener& second) {
                // Names the same target, selector and event as controlOnStage() did when it
                // registered the second listener; the three together tell which entry to take out.
                static_cast<VLControl*>(t.sender)->removeTargetWithActionForControlEvents(
                    &second, vlcontrol_selector(Listener::onControl), extension::VLControlEventValueChanged);
            },
            true};
}

// A stage event of a node that only its parent holds, told by a child of it
// (kept as the node's user object too). attached says whether build adds the
// child; fire calls the node's handler, or adds the child, as a transition
// or addChild does: with nothing else holding the node.
Event nodeEvent(const char* name, TellingNode::When when, bool attached,
                std::function<void(ReentrantCallbacksTest&)> fire)
{
    return {name,
            [when, attached](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
                // The holder's reference is the last one once release() has run, so removing the
                // node during its event would free it unless the code sending the event holds it.
                auto* node = new VLNode();
                node->init();
                ReentrantCallbacksTest::holderOn(t.stage)->addChild(node);
                node->release();
                auto* child = new TellingNode(&first, when);
                // The user object slot keeps the child alive after release(). That matters when
                // attached is false: the child then has no parent until fire fetches it from here
                // and adds it.
                node->setUserObject(child);
                child->release();
                if (attached) {
                    node->addChild(child);
                }
                // Adding a child to a node that is already on the running stage makes it enter at
                // once, which the listener may have counted. Without the reset, a case could reach
                // one before fire has done anything.
                first.heard = 0;  // what adding it told does not count
                return node;
            },
            std::move(fire), [](ReentrantCallbacksTest& t, Listener&) { t.sender->setTag(t.sender->getTag()); },
            [](ReentrantCallbacksTest& t, Listener&, Listener& second) {
                // The child has a single listener slot, so it is turned over to the second
                // listener instead of emptied; tell() calls through that pointer and does not test
                // it for null.
                static_cast<TellingNode*>(t.sender->getUserObject())->listener = &second;
            },
            false,
            // Removing a node on the stage starts its exit transition once more.
            when != TellingNode::ExitTransitionDidStart};
}

// A studio text field's events, sent on the frame after what fire does to the
// field; build leaves it holding text and, where asked, attached.
Event textFieldEvent(const char* name, const char* text, bool attached, std::function<void(ui::TextField*)> fire)
{
    return {name,
            [text, attached](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
                // The field gets its font, text and parent before it is attached, and the listener
                // comes last. Where the field starts attached, the tick in between sends off the
                // attaching event, so that the listener does not hear it as the event under test.
                ui::TextField* field = ui::TextField::create();
                field->setFontName("DejaVu Sans");
                field->setText(text);
                t.panelOnStage()->addChild(field);
                if (attached) {
                    field->attachWithIME();
                    ReentrantCallbacksTest::tick();
                }
                field->addEventListenerTextField(&first, textfieldeventselector(Listener::onTextField));
                return field;
            },
            [fire](ReentrantCallbacksTest& t) {
                fire(static_cast<ui::TextField*>(t.sender));
                // The events wait for the next frame, so the listener runs inside this tick. fire
                // is done with the field pointer by then, and the field may be gone when the tick
                // returns.
                ReentrantCallbacksTest::tick();
            },
            [](ReentrantCallbacksTest& t, Listener& first) {
                static_cast<ui::TextField*>(t.sender)->addEventListenerTextField(
                    &first, textfieldeventselector(Listener::onTextField));
            },
            [](ReentrantCallbacksTest& t, Listener&, Listener&) {
                static_cast<ui::TextField*>(t.sender)->addEventListenerTextField(nullptr, nullptr);
            }};
}

// What the first listener does while it is told.
enum class Reaction { RemoveSender, RemoveParent, DropLastReference, SetAgain, RemoveOther };

// Runs every event against every reaction. A pass builds the sender, lays it out, drains the
// autorelease pool, arms the first listener, fires and checks the counts, then empties the stage.
// Draining comes before firing because a reference left in the pool would keep the sender alive
// through its removal, and a read of freed memory would go unnoticed.
TEST_F(ReentrantCallbacksTest, ListenersMayRemoveReleaseOrReplaceTheirSender)
{
    const Event events[] = {
        {"widget touch",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             // The button is 20 wide and centred on the tap. A widget has one touch listener, so
             // removeOther clears that slot while its own call is running, and hasSecond stays
             // false.
             ui::Widget* button = box(20);
             button->setPosition(VLPoint(32, 32));
             button->addTouchEventListener(&first, toucheventselector(Listener::onTouch));
             t.panelOnStage()->addChild(button);
             return button;
         },
         [](ReentrantCallbacksTest& t) { t.tap(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<ui::Widget*>(t.sender)->addTouchEventListener(&first, toucheventselector(Listener::onTouch));
             static_cast<ui::Widget*>(t.sender)->setTouchEnabled(true);
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<ui::Widget*>(t.sender)->addTouchEventListener(nullptr, nullptr);
         }},
        {"list view selection",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             ui::ListView* list = ui::ListView::create();
             list->setSize(VLSize(64, 64));
             // The item is as large as the list and takes touches, so the tap is bound to land on
             // an item and select it.
             list->pushBackCustomItem(box(64));
             list->addEventListenerListView(&first, listvieweventselector(Listener::onList));
             t.panelOnStage()->addChild(list);
             return list;
         },
         [](ReentrantCallbacksTest& t) { t.tap(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<ui::ListView*>(t.sender)->addEventListenerListView(&first,
                                                                            listvieweventselector(Listener::onList));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<ui::ListView*>(t.sender)->addEventListenerListView(nullptr, nullptr);
         }},
        {"scroll view scrolling",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             ui::ScrollView* scroll = ui::ScrollView::create();
             scroll->setSize(VLSize(64, 64));
             // The inner container is 200 high in a view of 64, which leaves 136 to scroll; the
             // drag uses 12 of it. With equal heights there would be nothing to scroll.
             scroll->setInnerContainerSize(VLSize(64, 200));
             scroll->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
             scroll->setTouchEnabled(true);
             scroll->addEventListenerScrollView(&first, scrollvieweventselector(Listener::onScroll));
             t.panelOnStage()->addChild(scroll);
             return scroll;
         },
         [](ReentrantCallbacksTest& t) { t.drag(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<ui::ScrollView*>(t.sender)->addEventListenerScrollView(
                 &first, scrollvieweventselector(Listener::onScroll));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<ui::ScrollView*>(t.sender)->addEventListenerScrollView(nullptr, nullptr);
         }},
        {"scroll view scrolling, function form",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             ui::ScrollView* scroll = ui::ScrollView::create();
             scroll->setSize(VLSize(64, 64));
             scroll->setInnerContainerSize(VLSize(64, 200));
             scroll->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
             scroll->setTouchEnabled(true);
             // The first argument names the object the function belongs to, and the function
             // reaches it by reference. Setting the listener again from inside the call replaces
             // the very function that is running.
             scroll->setScrollListener(&first, [&first](VLObject*, ui::ScrollviewEventType) { first.hear(); });
             t.panelOnStage()->addChild(scroll);
             return scroll;
         },
         [](ReentrantCallbacksTest& t) { t.drag(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<ui::ScrollView*>(t.sender)->setScrollListener(
                 &first, [&first](VLObject*, ui::ScrollviewEventType) { first.hear(); });
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<ui::ScrollView*>(t.sender)->setScrollListener(nullptr, nullptr);
         }},
        {"page view turning",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             ui::PageView* pages = ui::PageView::create();
             pages->setSize(VLSize(64, 64));
             for (int i = 0; i < 2; ++i) {
                 pages->addPage(ui::Layout::create());
             }
             pages->addEventListenerPageView(&first, pagevieweventselector(Listener::onPage));
             t.panelOnStage()->addChild(pages);
             return pages;
         },
         [](ReentrantCallbacksTest& t) {
             auto* pages = static_cast<ui::PageView*>(t.sender);
             // The turn is started and then given a whole second in one update, so it does not
             // have to be spread over several frames. The event has to come out of these two
             // calls.
             pages->scrollToPage(1);
             pages->update(1);
         },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<ui::PageView*>(t.sender)->addEventListenerPageView(&first,
                                                                            pagevieweventselector(Listener::onPage));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<ui::PageView*>(t.sender)->addEventListenerPageView(nullptr, nullptr);
         }},
        {"table view scrolling",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             extension::VLTableView* table = extension::VLTableView::create(&first, VLSize(64, 20));
             table->setDelegate(&first);
             holderOn(t.stage)->addChild(table);
             return table;
         },
         [](ReentrantCallbacksTest& t) {
             // Moving the content is what makes the table tell its delegate that it scrolled. The
             // listener is both the source and the delegate here, and removeOther takes away the
             // delegate role alone.
             static_cast<extension::VLTableView*>(t.sender)->setContentOffset(VLPoint(0, -5));
         },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<extension::VLTableView*>(t.sender)->setDelegate(&first);
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<extension::VLTableView*>(t.sender)->setDelegate(nullptr);
         }},
        {"table view recycling",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             extension::VLTableView* table = extension::VLTableView::create(&first, VLSize(64, 20));
             table->setDelegate(&first);
             holderOn(t.stage)->addChild(table);
             // The table has to show cells before fire reloads it, because the reload reports the
             // cells it recycles. This first load runs before a reaction is set, so it cannot use
             // the reaction up.
             table->reloadData();
             return table;
         },
         [](ReentrantCallbacksTest& t) { static_cast<extension::VLTableView*>(t.sender)->reloadData(); },
         [](ReentrantCallbacksTest& t, Listener&) { static_cast<extension::VLTableView*>(t.sender)->reloadData(); },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<extension::VLTableView*>(t.sender)->setDelegate(nullptr);
         }},
        {"scroll view zooming",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             extension::VLScrollView* view = extension::VLScrollView::create(VLSize(64, 64));
             view->setDelegate(&first);
             holderOn(t.stage)->addChild(view);
             return view;
         },
         [](ReentrantCallbacksTest& t) { static_cast<extension::VLScrollView*>(t.sender)->setZoomScale(2.0f); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<extension::VLScrollView*>(t.sender)->setDelegate(&first);
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<extension::VLScrollView*>(t.sender)->setDelegate(nullptr);
         }},
        {"text field typing",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* { return t.fieldOnStage(first, ""); },
         [](ReentrantCallbacksTest&) { VLIMEDispatcher::sharedDispatcher()->dispatchInsertText("a\n", 2); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<VLTextFieldTTF*>(t.sender)->setDelegate(&first);
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<VLTextFieldTTF*>(t.sender)->setDelegate(nullptr);
         }},
        {"text field deleting",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* { return t.fieldOnStage(first, "ab"); },
         [](ReentrantCallbacksTest&) { VLIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<VLTextFieldTTF*>(t.sender)->setDelegate(&first);
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<VLTextFieldTTF*>(t.sender)->setDelegate(nullptr);
         }},
        {"edit box ending",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             extension::VLEditBox* box =
                 extension::VLEditBox::create(VLSize(40, 8), extension::VLScale9Sprite::create());
             box->setDelegate(&first);
             holderOn(t.stage)->addChild(box);
             return box;
         },
         [](ReentrantCallbacksTest& t) {
             auto* box = static_cast<extension::VLEditBox*>(t.sender);
             // Ends the editing by calling the Linux implementation directly, so no window or
             // keyboard focus is needed. The cast is valid just where the edit box is backed by
             // that class.
             static_cast<extension::VLEditBoxImplLinux*>(box->getImplementation())->textFieldDidEndEditing();
         },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<extension::VLEditBox*>(t.sender)->setDelegate(&first);
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<extension::VLEditBox*>(t.sender)->setDelegate(nullptr);
         }},
        {"control button",
         [](ReentrantCallbacksTest& t, Listener& first, Listener& second) -> VLNode* {
             VLControlButton* button = VLControlButton::create("ok", "Arial", 12);
             button->setPreferredSize(VLSize(20, 10));
             button->setPosition(32, 32);
             // Not built with controlEvent(), because a button is heard on press and release and
             // not on a value change. One tap can be heard twice; a listener that removes the
             // button on the press leaves the release without its target.
             const unsigned int events = extension::VLControlEventTouchDown | extension::VLControlEventTouchUpInside;
             button->addTargetWithActionForControlEvents(&first, vlcontrol_selector(Listener::onControl), events);
             button->addTargetWithActionForControlEvents(&second, vlcontrol_selector(Listener::onControl), events);
             holderOn(t.stage)->addChild(button);
             return button;
         },
         [](ReentrantCallbacksTest& t) { t.tap(); },
         [](ReentrantCallbacksTest& t, Listener&) {
             auto* button = static_cast<VLControlButton*>(t.sender);
             const extension::VLControlState normal = extension::VLControlStateNormal;
             // Passes the label and the sprite the button already holds back to it, during a
             // touch. The setter's new object is its old one, so releasing before retaining could
             // free it while it is still in use.
             button->setTitleLabelForState(button->getTitleLabelForState(normal), normal);
             button->setBackgroundSpriteForState(button->getBackgroundSpriteForState(normal), normal);
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener& second) {
             // The mask has to name both events, as at registration. The removal happens on the
             // press, before the second listener's turn, and it must then hear neither the press
             // nor the release.
             static_cast<VLControlButton*>(t.sender)->removeTargetWithActionForControlEvents(
                 &second, vlcontrol_selector(Listener::onControl),
                 extension::VLControlEventTouchDown | extension::VLControlEventTouchUpInside);
         },
         true},
        {"check box selection",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             ui::CheckBox* check = ui::CheckBox::create();
             check->ignoreContentAdaptWithSize(false);
             check->setSize(VLSize(20, 20));
             check->setTouchEnabled(true);
             check->setPosition(VLPoint(32, 32));
             check->addEventListenerCheckBox(&first, checkboxselectedeventselector(Listener::onCheckBox));
             t.panelOnStage()->addChild(check);
             return check;
         },
         [](ReentrantCallbacksTest& t) {
             // The first tap changes the box's state and the second changes it back. After a
             // reaction that removed the box, the second tap lands where it used to be.
             t.tap();
             t.tap();
         },
         [](ReentrantCallbacksTest& t, Listener& first) {
             auto* check = static_cast<ui::CheckBox*>(t.sender);
             check->addEventListenerCheckBox(&first, checkboxselectedeventselector(Listener::onCheckBox));
             check->setSelectedState(check->getSelectedState());
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<ui::CheckBox*>(t.sender)->addEventListenerCheckBox(nullptr, nullptr);
         }},
        {"slider sliding",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             ui::Slider* slider = ui::Slider::create();
             slider->ignoreContentAdaptWithSize(false);
             slider->setSize(VLSize(40, 10));
             slider->setTouchEnabled(true);
             slider->setPosition(VLPoint(32, 32));
             slider->addEventListenerSlider(&first, sliderpercentchangedselector(Listener::onSlider));
             t.panelOnStage()->addChild(slider);
             return slider;
         },
         [](ReentrantCallbacksTest& t) { t.drag(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             auto* slider = static_cast<ui::Slider*>(t.sender);
             slider->addEventListenerSlider(&first, sliderpercentchangedselector(Listener::onSlider));
             // Sets the percentage the slider already has while the touch is still being handled,
             // on top of registering the same listener again.
             slider->setPercent(slider->getPercent());
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<ui::Slider*>(t.sender)->addEventListenerSlider(nullptr, nullptr);
         }},
        controlEvent(
            "control slider",
            [] {
                VLControlSlider* slider =
                    VLControlSlider::create(solid("track", 40), solid("progress", 40), solid("thumb", 6));
                slider->setPosition(VLPoint(32, 32));
                return slider;
            },
            [](ReentrantCallbacksTest& t) { t.drag(); },
            [](VLControl* control) {
                auto* slider = static_cast<VLControlSlider*>(control);
                // Writes back the value the control is in the middle of announcing, so whatever
                // this does happens inside the loop over the two targets.
                slider->setValue(slider->getValue());
            }),
        controlEvent(
            "control switch",
            [] {
                VLControlSwitch* control =
                    VLControlSwitch::create(solid("mask", 40), solid("on", 40), solid("off", 40), solid("knob", 20));
                control->setPosition(VLPoint(32, 32));
                return control;
            },
            [](ReentrantCallbacksTest& t) {
                t.tap();
                // A frame follows the tap so that what the tap left with the scheduler, such as
                // the sliding of the knob, runs too, possibly after the switch has been removed.
                tick();
            },
            [](VLControl* control) {
                auto* toggle = static_cast<VLControlSwitch*>(control);
                toggle->setOn(toggle->isOn(), true);
            }),
        controlEvent(
            "control stepper",
            [] {
                // minus 4..24, plus 24..44: the taps land on plus
                VLControlStepper* stepper = VLControlStepper::create(solid("minus", 20), solid("plus", 20));
                stepper->setPosition(VLPoint(24, 32));
                return stepper;
            },
            [](ReentrantCallbacksTest& t) { t.tap(); },
            [](VLControl* control) {
                auto* stepper = static_cast<VLControlStepper*>(control);
                // Unlike the other controls this sets a new value, so a second change can be
                // announced inside the first. The listener has no reaction left at that point, and
                // the stepping ends after one extra step.
                stepper->setValue(stepper->getValue() + 1);
            }),
        controlEvent(
            "control potentiometer",
            [] {
                VLProgressTimer* ring = VLProgressTimer::create(solid("ring", 40));
                // The ring is centred on the dial, which is 40 wide: 20 is half of that in the
                // dial's own coordinates.
                ring->setPosition(VLPoint(20, 20));
                auto* knob = new VLControlPotentiometer();
                EXPECT_TRUE(
                    knob->initWithTrackSprite_ProgressTimer_ThumbSprite(solid("dial", 40), ring, solid("pointer", 4)));
                // Handed to the pool after init, so that it behaves like the controls made with
                // create(): the holder takes its reference, and the drain in the test loop drops
                // this one.
                knob->autorelease();
                knob->setPosition(VLPoint(12, 12));  // its centre on (32, 32)
                return knob;
            },
            [](ReentrantCallbacksTest& t) {
                // The touch goes from 15 above the centre at (32, 32) to 15 right of it and then
                // 15 below, two quarter turns clockwise. A radius of 15 stays inside the dial's
                // 20, and the second turn is sent even if the first got the knob removed.
                t.begin(32, 47);
                t.move(47, 32);
                t.move(32, 17);
                t.end(32, 17);
            },
            [](VLControl* control) {
                auto* knob = static_cast<VLControlPotentiometer*>(control);
                knob->setValue(knob->getValue());
            }),
        controlEvent(
            "control colour picker",
            [] {
                // The picker looks its parts up by frame name, so the frames have to be registered
                // before create() runs.
                addColourPickerFrames();
                VLControlColourPicker* picker = VLControlColourPicker::create();
                picker->setPosition(VLPoint(42, 0));  // the ring's band passes through (32, 70)
                return picker;
            },
            [](ReentrantCallbacksTest& t) {
                t.begin(32, 70);
                t.move(33, 70);
                t.end(33, 70);
            },
            [](VLControl* control) {
                auto* picker = static_cast<VLControlColourPicker*>(control);
                picker->setColor(picker->getColor());
            }),
        {"call function action",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             // The inner call returns the parent and the outer one the actor, a plain node with a
             // parent of its own that can be removed without touching the stage.
             VLNode* actor = holderOn(holderOn(t.stage));
             actor->runAction(VLCallFuncN::create(&first, VL_CALLFUNCN_SELECTOR(Listener::onCall)));
             return actor;
         },
         [](ReentrantCallbacksTest&) {
             // The action calls the listener from within the scheduler's update. The second tick
             // shows what is left behind: it runs the action the listener may have started from
             // inside the first, or finds that the actor and its actions are gone.
             tick();
             tick();
         },
         [](ReentrantCallbacksTest& t, Listener& first) {
             t.sender->runAction(VLCallFuncN::create(&first, VL_CALLFUNCN_SELECTOR(Listener::onCall)));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) { t.sender->stopAllActions(); }},
        {"armature movement",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             VLArmature* armature = VLArmature::create();
             armature->getAnimation()->setMovementEventCallFunc(&first,
                                                                VL_MOVEMENTEVENT_SELECTOR(Listener::onMovement));
             holderOn(t.stage)->addChild(armature);
             return armature;
         },
         &ReentrantCallbacksTest::raiseTwoMovements,
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<VLArmature*>(t.sender)->getAnimation()->setMovementEventCallFunc(
                 &first, VL_MOVEMENTEVENT_SELECTOR(Listener::onMovement));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<VLArmature*>(t.sender)->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
         }},
        {"armature movement, function form",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             VLArmature* armature = VLArmature::create();
             armature->getAnimation()->setMovementEventListener(&first, movementHeard(first));
             holderOn(t.stage)->addChild(armature);
             return armature;
         },
         &ReentrantCallbacksTest::raiseTwoMovements,
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<VLArmature*>(t.sender)->getAnimation()->setMovementEventListener(&first, movementHeard(first));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<VLArmature*>(t.sender)->getAnimation()->setMovementEventListener(nullptr, nullptr);
         }},
        {"armature frame",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             VLArmature* armature = VLArmature::create();
             // Frame events are raised for a bone, so the armature needs one; the empty parent
             // name puts it at the root.
             armature->addBone(VLBone::create("hand"), "");
             armature->getAnimation()->setFrameEventCallFunc(&first, VL_FRAMEEVENT_SELECTOR(Listener::onBoneFrame));
             holderOn(t.stage)->addChild(armature);
             return armature;
         },
         [](ReentrantCallbacksTest& t) {
             auto* armature = static_cast<VLArmature*>(t.sender);
             VLBone* hand = armature->getBone("hand");
             // Two events wait in the queue, and one update delivers both. The bone pointer is
             // used for queuing and not afterwards, since the listener can bring down the armature
             // and the bone with it.
             armature->getAnimation()->frameEvent(hand, "hit", 0, 0);
             armature->getAnimation()->frameEvent(hand, "hit", 1, 1);
             armature->update(1.0f / 60);
         },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<VLArmature*>(t.sender)->getAnimation()->setFrameEventCallFunc(
                 &first, VL_FRAMEEVENT_SELECTOR(Listener::onBoneFrame));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<VLArmature*>(t.sender)->getAnimation()->setFrameEventCallFunc(nullptr, nullptr);
         }},
        {"timeline frame",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             VLNode* actor = VLNode::create();
             actor->setUserObject(TimelineActionData::create(0));
             VLNode* part = VLNode::create();
             // The tag ties the timeline to its node: the timeline's action tag is 5 and so is
             // this part's, while the actor carries 0. The event frames therefore belong to the
             // child and not to the node running the action.
             part->setUserObject(TimelineActionData::create(5));
             actor->addChild(part);
             Timeline* timeline = Timeline::create();
             timeline->setActionTag(5);
             for (unsigned int index : {1u, 2u}) {
                 EventFrame* frame = EventFrame::create();
                 frame->setFrameIndex(index);
                 frame->setEvent("hit");
                 timeline->addFrame(frame);
             }
             ActionTimeline* action = ActionTimeline::create();
             action->setDuration(10);
             action->addTimeline(timeline);
             holderOn(t.stage)->addChild(actor);
             actor->runAction(action);
             action->gotoFrameAndPlay(0, 10, false);
             // Set after the jump to frame 0, so that getting the action into position is not
             // reported as an event.
             action->setFrameEventCallFunc(&first, VL_FRAME_EVENT_SELECTOR(Listener::onTimelineFrame));
             t.timeline = action;
             return actor;
         },
         [](ReentrantCallbacksTest& t) { t.timeline->step(2.5f / 60); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             t.timeline->setFrameEventCallFunc(&first, VL_FRAME_EVENT_SELECTOR(Listener::onTimelineFrame));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) { t.timeline->clearFrameEventCallFunc(); }},
        {"menu item",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             VLMenuItem* item = VLMenuItem::create(&first, VL_MENU_SELECTOR(Listener::onMenu));
             // The item has no image to give it a size, so it gets one large enough for the tap.
             item->setContentSize(VLSize(20, 20));
             VLMenu* menu = VLMenu::create(item, nullptr);
             // With the menu at the origin, the item's (32, 32) is also (32, 32) on the stage,
             // where the tap lands. The menu is the item's parent here, so it needs no holder
             // around it.
             menu->setPosition(VLPointZero);
             item->setPosition(VLPoint(32, 32));
             t.stage->addChild(menu);
             return item;
         },
         [](ReentrantCallbacksTest& t) { t.tap(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<VLMenuItem*>(t.sender)->setTarget(&first, VL_MENU_SELECTOR(Listener::onMenu));
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<VLMenuItem*>(t.sender)->setTarget(nullptr, nullptr);
         }},
        {"menu item, function form",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             VLMenuItem* item = VLMenuItem::create();
             // The function is stored in the item and called from it. Replacing or clearing it
             // during the tap would destroy the running function unless the item keeps it until
             // the call is over.
             item->setTapListener(&first, [&first](VLObject*) { first.hear(); });
             item->setContentSize(VLSize(20, 20));
             VLMenu* menu = VLMenu::create(item, nullptr);
             menu->setPosition(VLPointZero);
             item->setPosition(VLPoint(32, 32));
             t.stage->addChild(menu);
             return item;
         },
         [](ReentrantCallbacksTest& t) { t.tap(); },
         [](ReentrantCallbacksTest& t, Listener& first) {
             static_cast<VLMenuItem*>(t.sender)->setTapListener(&first, [&first](VLObject*) { first.hear(); });
         },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             static_cast<VLMenuItem*>(t.sender)->setTapListener(nullptr, nullptr);
         }},
        {"node exit",
         [](ReentrantCallbacksTest& t, Listener& first, Listener& second) -> VLNode* {
             VLNode* holder = holderOn(t.stage);
             // Makes two siblings, each telling its own listener. The sender is child 0 and the
             // second listener's node is child 1, so the first is told while its parent is still
             // walking the list that holds them both.
             for (Listener* listener : {&first, &second}) {
                 auto* node = new TellingNode(listener, TellingNode::Exit);
                 holder->addChild(node);
                 node->release();
             }
             return static_cast<VLNode*>(holder->getChildren()->objectAtIndex(0));
         },
         [](ReentrantCallbacksTest& t) {
             t.stage->onExit();
             // Brings the stage back into its entered state, which the passes that follow rely on.
             t.stage->onEnter();
         },
         [](ReentrantCallbacksTest& t, Listener&) { t.sender->setTag(t.sender->getTag()); },
         [](ReentrantCallbacksTest& t, Listener&, Listener&) {
             // Takes the sibling out of the list while the exit walk is on its way to it. The test
             // expects the second listener to hear nothing then, though it is heard after the
             // other reactions.
             static_cast<VLNode*>(t.sender->getParent()->getChildren()->objectAtIndex(1))->removeFromParent();
         },
         true},
        {"node removal",
         [](ReentrantCallbacksTest& t, Listener& first, Listener&) -> VLNode* {
             auto* node = new TellingNode(&first, TellingNode::Exit);
             holderOn(t.stage)->addChild(node);
             node->release();
             return node;
         },
         [](ReentrantCallbacksTest& t) { t.sender->getParent()->removeChild(t.sender, true); },
         [](ReentrantCallbacksTest& t, Listener&) { t.sender->setTag(t.sender->getTag()); },
         [](ReentrantCallbacksTest& t, Listener&, Listener& second) {
             static_cast<TellingNode*>(t.sender)->listener = &second;
         },
         false, true},
        // Each with a second event due in the same frame, sent after the first.
        textFieldEvent("ui text field attaching", "", false,
                       [](ui::TextField* field) {
                           // Attaching comes first, because the inserted text goes to the field
                           // that is attached at that time.
                           field->attachWithIME();
                           VLIMEDispatcher::sharedDispatcher()->dispatchInsertText("a", 1);
                       }),
        textFieldEvent("ui text field detaching", "", true,
                       [](ui::TextField* field) {
                           // The letter has to be sent while the field is still attached; after
                           // detaching it would no longer go there.
                           VLIMEDispatcher::sharedDispatcher()->dispatchInsertText("a", 1);
                           field->didNotSelectSelf();
                       }),
        textFieldEvent("ui text field inserting", "", true,
                       [](ui::TextField*) {
                           // Inserts a letter and deletes it again, so the text ends up empty as
                           // it began, though two changes took place before the frame.
                           VLIMEDispatcher::sharedDispatcher()->dispatchInsertText("a", 1);
                           VLIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
                       }),
        textFieldEvent("ui text field deleting", "ab", true,
                       [](ui::TextField*) { VLIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }),
        nodeEvent("node enter", TellingNode::Enter, true,
                  [](ReentrantCallbacksTest& t) {
                      // The node is already on the stage, so it leaves first and enters again. The
                      // child listens for the entering alone, and leaving does not use up the
                      // reaction.
                      t.sender->onExit();
                      t.sender->onEnter();
                  }),
        nodeEvent("node enter transition finished", TellingNode::EnterTransitionDidFinish, true,
                  [](ReentrantCallbacksTest& t) { t.sender->onEnterTransitionDidFinish(); }),
        nodeEvent("node exit transition started", TellingNode::ExitTransitionDidStart, true,
                  [](ReentrantCallbacksTest& t) { t.sender->onExitTransitionDidStart(); }),
        nodeEvent(
            "child added and entering", TellingNode::Enter, false,
            [](ReentrantCallbacksTest& t) { t.sender->addChild(static_cast<VLNode*>(t.sender->getUserObject())); }),
        nodeEvent(
            "child added and its enter transition finished", TellingNode::EnterTransitionDidFinish, false,
            [](ReentrantCallbacksTest& t) { t.sender->addChild(static_cast<VLNode*>(t.sender->getUserObject())); }),
    };
    const struct {
        Reaction reaction;
        // Completes the trace line, which then reads, for instance, "widget touch: the listener
        // removes the sender from its parent".
        const char* name;
    } reactions[] = {
        {Reaction::RemoveSender, "removes the sender from its parent"},
        {Reaction::RemoveParent, "removes the sender's parent"},
        {Reaction::DropLastReference, "drops the last reference to the sender"},
        {Reaction::SetAgain, "sets the same property again"},
        {Reaction::RemoveOther, "removes another listener"},
    };
    for (const Event& event : events) {
        for (const auto& reaction : reactions) {
            SCOPED_TRACE(std::string(event.name) + ": the listener " + reaction.name);
            // New listeners for each pass, so counts start at zero. They live outside the
            // reference counting, on the stack, and must not be reached by a sender after the pass
            // has ended.
            Listener first;
            Listener second;
            sender = event.build(*this, first, second);
            // Has to come before the event is fired, since touches are matched against the
            // positions and sizes that the layout produces.
            stage->visit();  // lays the widgets out
            // From here on the stage alone holds what the case built.
            VLPoolManager::sharedPoolManager()->pop();
            // Copied so that the closure holds the node itself. The closure takes no reference, as
            // that would keep the sender alive and defeat the case.
            VLNode* const from = sender;
            switch (reaction.reaction) {
            case Reaction::RemoveSender:
                first.reaction = [from] { from->removeFromParentAndCleanup(true); };
                break;
            case Reaction::RemoveParent:
                // Relies on the sender still having its parent while it tells its listener, also
                // in the case where the event is part of its own removal.
                first.reaction = [from] { from->getParent()->removeFromParentAndCleanup(true); };
                break;
            case Reaction::DropLastReference:
                // Empties the whole stage, so the sender goes together with its holder, panel,
                // group or menu. What is still on the call stack has to hold on to whatever it
                // goes on using.
                first.reaction = [this] { stage->removeAllChildrenWithCleanup(true); };
                break;
            case Reaction::SetAgain:
                // The references to the event and the listeners stay good because the reaction
                // runs inside fire, within this same pass.
                first.reaction = [this, &event, &first] { event.again(*this, first); };
                break;
            case Reaction::RemoveOther:
                first.reaction = [this, &event, &first, &second] { event.removeOther(*this, first, second); };
                break;
            }
            event.fire(*this);
            if (event.heardOnce) {
                EXPECT_EQ(first.heard, 1);
            } else {
                EXPECT_GE(first.heard, 1);
            }
            if (event.hasSecond) {
                // Both directions are checked. After a reaction that removes the sender, the
                // second listener must still have been told; after RemoveOther its count must be
                // 0, so that 0 > 0 matches the false on the right.
                EXPECT_EQ(second.heard > 0, reaction.reaction != Reaction::RemoveOther);
            }
            // Done while both listeners still exist, because senders that survived the reaction
            // point at them and may tell them of their exit now. The counts have been checked by
            // this time, so such late calls do not matter.
            stage->removeAllChildrenWithCleanup(true);
            VLPoolManager::sharedPoolManager()->pop();
            // The action went with the node that ran it, so the pointer would dangle into the next
            // pass.
            timeline = nullptr;
        }
    }
}

// A nested armature's listener, told while the outer armature updates its
// bones, takes away the bone showing it, that bone's display, or a bone the
// walk has not reached yet.
TEST_F(ReentrantCallbacksTest, NestedArmatureListenersMayTakeItsBoneAwayDuringTheOuterUpdate)
{
    const struct {
        const char* name;
        // Gets the outer armature and the bone that shows the inner one. It is run from the inner
        // armature's listener, with the update of both still on the call stack.
        std::function<void(VLArmature* outer, VLBone* weapon)> reaction;
    } reactions[] = {
        {"removes the bone", [](VLArmature* outer, VLBone* weapon) { outer->removeBone(weapon, true); }},
        {"removes the bone's display", [](VLArmature*, VLBone* weapon) { weapon->removeDisplay(0); }},
        {"removes the next bone",
         [](VLArmature* outer, VLBone*) { outer->removeBone(outer->getBone("shield"), true); }},
        {"removes the bone's child",
         [](VLArmature* outer, VLBone*) { outer->removeBone(outer->getBone("gem"), true); }},
    };
    for (const auto& reaction : reactions) {
        SCOPED_TRACE(reaction.name);
        VLArmature* outer = VLArmature::create();
        VLBone* weapon = VLBone::create("weapon");
        // The weapon is added first, with the gem as its child and the shield next to it at the
        // root, so that both are still ahead when the weapon's display is updated.
        outer->addBone(weapon, "");
        outer->addBone(VLBone::create("gem"), "weapon");
        outer->addBone(VLBone::create("shield"), "");
        VLArmature* inner = VLArmature::create();
        weapon->addDisplay(inner, 0);
        // Adding a display does not by itself establish that it is the one shown; choosing index 0
        // does, and the assertion below confirms it. Without it the outer update would not pass
        // through the inner armature and the listener would hear nothing.
        weapon->changeDisplayWithIndex(0, true);
        ASSERT_EQ(weapon->getChildArmature(), inner);
        stage->addChild(outer);
        Listener listener;
        inner->getAnimation()->setMovementEventCallFunc(&listener, VL_MOVEMENTEVENT_SELECTOR(Listener::onMovement));
        // Both pointers are taken without a reference. They are good when the reaction starts,
        // because the outer armature is in the middle of its update and has not yet lost the bone.
        listener.reaction = [&reaction, outer, weapon] { reaction.reaction(outer, weapon); };
        VLPoolManager::sharedPoolManager()->pop();
        // The event is queued on the inner armature but delivered by the outer one's update, which
        // reaches the inner through the weapon. That puts the listener inside the walk over the
        // outer bones.
        inner->getAnimation()->movementEvent(inner, extension::MOVEMENT_COMPLETE, "walk");
        outer->update(1.0f / 60);
        // One event was queued, so one call is expected: taking the bone or its display away must
        // neither repeat it nor lose it.
        EXPECT_EQ(listener.heard, 1);
        // In the cases that remove the shield or the gem, the inner armature still points at the
        // listener, so it has to go before the listener does.
        stage->removeAllChildrenWithCleanup(true);
        VLPoolManager::sharedPoolManager()->pop();
    }
}

}  // namespace
}  // namespace vela::test
