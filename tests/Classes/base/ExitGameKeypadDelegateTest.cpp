#include "base/ExitGameKeypadDelegate.h"

#include "RunningSceneTest.h"

#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "script_support/VLScriptSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// Shows each box as a layer on the running scene, as the tips do; with
// `shows` false it shows none.
class RecordingPresenter : public ConfirmBoxPresenter {
public:
    VLNode* showAlertBox(const std::string& text, VLObject*, ConfirmBoxAnswer answer) override
    {
        texts.push_back(text);
        this->answerFunction = std::move(answer);
        if (!shows) {
            return nullptr;
        }
        box = VLLayer::create();
        VLDirector::sharedDirector()->getRunningScene()->addChild(box, INT_MAX);
        return box;
    }
    // A button: the answer gets the result, then the box goes.
    void answer(ConfirmBoxResultType result)
    {
        answerFunction(result);
        close();
    }
    // Closed from outside ("CLOSE_ALERT_BOX"): no answer.
    void close() { box->removeFromParentAndCleanup(true); }

    std::vector<std::string> texts;
    ConfirmBoxAnswer answerFunction;
    VLNode* box = nullptr;
    bool shows = true;
};

TEST_F(RunningSceneTest, BackKeyAsksOnceAtATimeAndConfirmingEndsTheDirector)
{
    VLKeypadDispatcher* keys = director->getKeypadDispatcher();
    ExitGameKeypadDelegate::install();
    // No alert box yet: the key only logs, and works once a box exists.
    keys->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_TRUE(ExitGameKeypadDelegate::isEnableKeyBack);

    RecordingPresenter presenter;
    ConfirmBoxPresenter::install(&presenter);
    keys->dispatchKeypadMSG(kTypeBackClicked);
    keys->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(presenter.texts.size(), 1u);
    EXPECT_FALSE(ExitGameKeypadDelegate::isEnableKeyBack);

    // However the box goes, the key works again once it has left the scene.
    const std::function<void()> closings[] = {
        [&] { presenter.answer(CONFIRM_BOX_CANCEL); },
        [&] { presenter.answer(CONFIRM_BOX_CLOSE); },
        [&] { presenter.close(); },
    };
    for (const auto& closeBox : closings) {
        closeBox();
        EXPECT_TRUE(ExitGameKeypadDelegate::isEnableKeyBack);
        keys->dispatchKeypadMSG(kTypeBackClicked);
        EXPECT_FALSE(ExitGameKeypadDelegate::isEnableKeyBack);
    }
    EXPECT_EQ(presenter.texts.size(), 4u);
    EXPECT_NE(VLViewHost::current(), nullptr);

    // A presenter that shows no box leaves nothing to wait for.
    presenter.close();
    presenter.shows = false;
    keys->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(presenter.texts.size(), 5u);
    EXPECT_TRUE(ExitGameKeypadDelegate::isEnableKeyBack);

    presenter.shows = true;
    keys->dispatchKeypadMSG(kTypeBackClicked);
    presenter.answer(CONFIRM_BOX_CONFIRM);
    ConfirmBoxPresenter::install(nullptr);
    frames.frame();
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

}  // namespace
}  // namespace vela::test
