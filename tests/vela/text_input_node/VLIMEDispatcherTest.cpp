/*
 * Drives the shared VLIMEDispatcher with probe delegates and checks who may attach, who receives
 * text and who hears keyboard notices. A probe can be reached from its construction until its
 * destruction, whether or not it is attached. All probes of a test write to one log, so its order
 * shows the order of calls across delegates. The dispatcher is shared by all tests, which
 * therefore rely on their probes leaving it when destroyed.
 */
#include "text_input_node/VLIMEDispatcher.h"

#include "text_input_node/VLIMEDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vela {

namespace {
// Logs "<name>:<event>" to a shared list; the can... answers are settable.
class InputProbe : public VLIMEDelegate {
public:
    // The log is borrowed and must outlive the probe.
    InputProbe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}

    bool allowAttach = true;
    bool allowDetach = true;
    std::string text;
    // Runs inside the notice, after the event is logged, so a test can create or destroy delegates
    // while the dispatcher is still going through them.
    std::function<void()> onWillShow;

protected:
    bool canAttachWithIME() override { return allowAttach; }
    bool canDetachWithIME() override { return allowDetach; }
    void didAttachWithIME() override { record("attached"); }
    void didDetachWithIME() override { record("detached"); }
    void insertText(const char* chars, int length) override
    {
        // The length decides how much is taken, so text that goes on after it is left out.
        text.append(chars, length);
        record("insert " + std::string(chars, length));
    }
    void deleteBackward() override { record("delete"); }
    void keyboardWillShow(VLIMEKeyboardNotificationInfo& info) override
    {
        record("willShow " + std::to_string(static_cast<int>(info.end.size.height)));
        if (onWillShow) {
            onWillShow();
        }
    }
    void keyboardDidHide(VLIMEKeyboardNotificationInfo&) override { record("didHide"); }

private:
    void record(const std::string& event) { log->push_back(name + ":" + event); }

    std::vector<std::string>* log;
    std::string name;
};

class VLIMEDispatcherTest : public testing::Test {
protected:
    VLIMEDispatcher* ime = VLIMEDispatcher::sharedDispatcher();
    // Declared before the probes, which keep its address, and so destroyed after them. Building a
    // before b also fixes the order that the newest-first test expects.
    std::vector<std::string> log;
    InputProbe a{&log, "a"};
    InputProbe b{&log, "b"};
};

using Log = std::vector<std::string>;
}  // namespace

TEST_F(VLIMEDispatcherTest, TextAndDeletionsGoToTheAttachedDelegateOnly)
{
    ime->dispatchInsertText("lost", 4);  // nobody attached
    ASSERT_TRUE(a.attachWithIME());
    ime->dispatchInsertText("h\xc3\xa9llo", 3);  // "h" and the two bytes of "é"
    // Null text and a length of 0 are dropped before the delegate is called, so neither appears in
    // the log.
    ime->dispatchInsertText(nullptr, 3);
    ime->dispatchInsertText("x", 0);
    ime->dispatchDeleteBackward();
    EXPECT_EQ(log, (Log{"a:attached", "a:insert h\xc3\xa9", "a:delete"}));
    EXPECT_EQ(b.text, "");
}

TEST_F(VLIMEDispatcherTest, AttachingTakesOverOnlyWhenBothSidesAgree)
{
    ASSERT_TRUE(a.attachWithIME());
    a.allowDetach = false;
    EXPECT_FALSE(b.attachWithIME());
    EXPECT_EQ(ime->getAttachedDelegate(), &a);

    a.allowDetach = true;
    b.allowAttach = false;
    EXPECT_FALSE(b.attachWithIME());
    EXPECT_EQ(ime->getAttachedDelegate(), &a);

    b.allowAttach = true;
    EXPECT_TRUE(b.attachWithIME());
    EXPECT_EQ(ime->getAttachedDelegate(), &b);
    // Refused attempts leave no event at all. In the one that succeeds, the old delegate is told
    // before the new one.
    EXPECT_EQ(log, (Log{"a:attached", "a:detached", "b:attached"}));
}

TEST_F(VLIMEDispatcherTest, AttachWithoutCurrentDelegateAndReattach)
{
    a.allowAttach = false;
    EXPECT_FALSE(a.attachWithIME());
    EXPECT_EQ(ime->getAttachedDelegate(), nullptr);
    a.allowAttach = true;
    ASSERT_TRUE(a.attachWithIME());
    // Attaching the attached delegate again detaches and re-attaches it.
    ASSERT_TRUE(a.attachWithIME());
    EXPECT_EQ(log, (Log{"a:attached", "a:detached", "a:attached"}));
    EXPECT_FALSE(ime->attachDelegateWithIME(nullptr));
}

TEST_F(VLIMEDispatcherTest, DetachNeedsTheAttachedDelegateAndItsConsent)
{
    ASSERT_TRUE(a.attachWithIME());
    EXPECT_FALSE(b.detachWithIME());
    a.allowDetach = false;
    EXPECT_FALSE(a.detachWithIME());
    a.allowDetach = true;
    EXPECT_TRUE(a.detachWithIME());
    // The first detach left nobody attached, so repeating it fails and logs nothing.
    EXPECT_FALSE(a.detachWithIME());
    EXPECT_EQ(ime->getAttachedDelegate(), nullptr);
    EXPECT_EQ(log, (Log{"a:attached", "a:detached"}));
}

TEST_F(VLIMEDispatcherTest, DestroyedDelegateLeavesSilentlyAndCannotBeReached)
{
    auto gone = std::make_unique<InputProbe>(&log, "gone");
    ASSERT_TRUE(gone->attachWithIME());
    VLIMEDelegate* stale = gone.get();
    gone.reset();
    EXPECT_EQ(ime->getAttachedDelegate(), nullptr);
    ime->dispatchInsertText("x", 1);
    // The pointer no longer refers to an object, so the dispatcher has to refuse it without
    // calling through it.
    EXPECT_FALSE(ime->attachDelegateWithIME(stale));
    // No "detached" follows: once the base destructor runs, the probe's overrides can no longer be
    // called.
    EXPECT_EQ(log, (Log{"gone:attached"}));
}

TEST_F(VLIMEDispatcherTest, KeyboardNoticesReachEveryDelegateNewestFirst)
{
    ASSERT_TRUE(a.attachWithIME());
    log.clear();
    VLIMEKeyboardNotificationInfo info;
    info.end = VLRect(0, 0, 1280, 300);
    ime->dispatchKeyboardWillShow(info);
    ime->dispatchKeyboardDidHide(info);
    // Only a is attached, yet b is told as well, and first, because it was created later.
    EXPECT_EQ(log, (Log{"b:willShow 300", "a:willShow 300", "b:didHide", "a:didHide"}));
}

TEST_F(VLIMEDispatcherTest, DelegateDestroyedByANoticeIsNotCalledAfterwards)
{
    // Creation order is a, b, older, newest. The newest is called first and then destroys the very
    // delegate that would come next.
    auto older = std::make_unique<InputProbe>(&log, "older");
    std::unique_ptr<InputProbe> late;
    InputProbe newest{&log, "newest"};
    newest.onWillShow = [&] {
        older.reset();
        late = std::make_unique<InputProbe>(&log, "late");  // not called by this notice
    };
    VLIMEKeyboardNotificationInfo info;
    ime->dispatchKeyboardWillShow(info);
    // "older" is skipped and "late", added during the pass, has to wait for the next notice. The
    // height is 0 because info was left at its defaults.
    EXPECT_EQ(log, (Log{"newest:willShow 0", "b:willShow 0", "a:willShow 0"}));
}

}  // namespace vela
