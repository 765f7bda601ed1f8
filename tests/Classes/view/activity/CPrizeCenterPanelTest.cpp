// The prize centre against the local server, opened by a tap on the hall's
// shortcut bar: it says that no prize waits until a mail comes; gift codes
// of the server's setting typed at its line bring their mails (newest
// first) or the server's refusal; a mail opened from its row lists its prize (and opens again once closed unclaimed),
// whose preview's OK claims it: the row shrinks out and the list is rebuilt without it. Taps that begin or end inside
// the frame keep the centre open.
#include "ActivityServerFixture.h"

#include "view/activity/CPrizeCenterPanel.h"
#include "view/activity/CPrizeContentPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "base/BaseUIScrollView.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "tips/CommonAlert.h"

namespace vela::test {
namespace {

// The server's gift codes, in a folder of their own made before the server starts.
struct GiftCodesFile {
    GiftCodesFile()
        : path(folder.write("codes.json",
                            R"([{"code": "WELCOME", "kind": "welcome", "title": "Welcome", "content": "A gift for you",
                                 "from": "The keep",
                                 "prize": {"gold": 500, "money": 7, "exp": 3, "actionPoint": 2,
                                           "goods": [[101001, 2]]}},
                                {"code": "NOTE", "title": "A note", "content": "No prize", "from": "The keep",
                                 "prize": {}},
                                {"code": "OLD", "expires": 1000, "title": "Old", "content": "", "from": "",
                                 "prize": {"gold": 1}}])"))
    {}
    TempDir folder;
    std::string path;
};

class CPrizeCenterPanelTest : private GiftCodesFile, public ActivityServerTest {
protected:
    CPrizeCenterPanelTest() : ActivityServerTest({"--gift-codes", GiftCodesFile::path})
    {
        CActivityProxy::destroyInstance();  // no mails of an earlier player
    }

    CPrizeCenterPanel* openFromTheBar()
    {
        HallNotices::kShowShortcutBar.post();
        auto* bar = dynamic_cast<ShortcutBar*>(stage.mediator().keptView("ShortcutBar"));
        if (!bar) {
            return nullptr;
        }
        stage.step();
        stage.tap(bar->getShortcutByTag(ShortcutBar::kPrizeCenter));
        bar->setVisible(false);  // the goldens hold the centre alone
        auto* panel = top<CPrizeCenterPanel>();
        stage.step(10);  // grown in
        return panel;
    }

    template <typename View>
    View* top() const
    {
        return dynamic_cast<View*>(stage.scene()->getChildren()->lastObject());
    }

    // The code typed (a tap on the field and its keys) and sent; the text of the alert it brings, empty when it
    // brings a row.
    std::string redeem(CPrizeCenterPanel* panel, const char* code)
    {
        const size_t rowsBefore = panel->rows().size();
        stage.typeInto(panel->codeField(), code);
        stage.tap(stage.widget(panel, "exchange_cdkey_btn"));
        EXPECT_STREQ(panel->codeField()->getStringValue(), "") << "the field is emptied";
        CommonAlert* alert = nullptr;
        stage.stepUntil([&] {
            alert = top<CommonAlert>();
            return alert != nullptr || panel->rows().size() != rowsBefore;
        });
        const std::string said = alert ? alert->label()->getString() : "";
        stage.stepUntil([&] { return top<CommonAlert>() == nullptr; });  // the alert fades
        return said;
    }

    // The mail open over the centre, null when none.
    static CPrizeContentPanel* openMail(CPrizeCenterPanel* panel)
    {
        return dynamic_cast<CPrizeContentPanel*>(panel->getChildren()->lastObject());
    }

    static std::vector<std::string> titles(const CPrizeCenterPanel* panel)
    {
        std::vector<std::string> all;
        for (CPrizeMailItem* row : panel->rows()) {
            all.push_back(row->getMailInfo().title());
        }
        return all;
    }
};

TEST_F(CPrizeCenterPanelTest, CodesBringTheirMailsWhosePrizeIsClaimedOnceAndTheListRebuilt)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "mail-player", "Mailer"));
    CPrizeCenterPanel* panel = openFromTheBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->rows().empty());
    EXPECT_EQ(panel->scrollView()->getInnerContainerSize().height, panel->scrollView()->getSize().height);
    ui::Widget* nothingWaits = stage.widget(panel, "empty_mail_tips");
    ASSERT_NE(nothingWaits, nullptr);
    EXPECT_TRUE(nothingWaits->isVisible());
    EXPECT_EQ(ViewStage::labelText(panel, "empty_mail_tips"), "No prizes are waiting");
    stage.expectGolden("goldens/activity/prize_centre_empty.png");

    EXPECT_EQ(redeem(panel, "WELCOME"), "");
    EXPECT_FALSE(nothingWaits->isVisible()) << "a mail waits";
    setClock(now + 60);
    EXPECT_EQ(redeem(panel, "NOTE"), "");
    const std::pair<const char*, const char*> kRefused[] = {
        {"WELCOME", "You redeemed a code of this kind already"},
        {"welcome", "There is no such gift code"},
        {"", "There is no such gift code"},
        {"OLD", "This gift code has ended"},
    };
    for (const auto& [code, alert] : kRefused) {
        EXPECT_EQ(redeem(panel, code), alert) << code;
    }
    ASSERT_EQ(titles(panel), (std::vector<std::string>{"A note", "Welcome"})) << "newest first";
    EXPECT_GT(panel->rows()[0]->getPositionY(), panel->rows()[1]->getPositionY());
    EXPECT_EQ(CPrizeMailItem::dateText(panel->rows()[1]->getMailInfo().sendtime()), "2027-1-3");
    stage.expectGolden("goldens/activity/prize_centre.png");

    // The mail without a prize lists nothing and offers to close.
    CPrizeMailItem* note = panel->rows()[0];
    stage.tap(note->layoutRoot());
    CPrizeContentPanel* content = openMail(panel);
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->lines().empty());
    stage.step(2);
    stage.tap(content->gainButton());
    EXPECT_EQ(openMail(panel), nullptr);
    stage.tap(note->layoutRoot());
    content = openMail(panel);
    ASSERT_NE(content, nullptr) << "a mail closed without a claim opens again";
    stage.step(2);
    stage.tap(content->gainButton());
    EXPECT_EQ(openMail(panel), nullptr);

    CPrizeMailItem* welcome = panel->rows()[1];
    stage.tap(welcome->layoutRoot());
    content = openMail(panel);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->lines(), (std::vector<std::string>{"Scout cap x 2", "Experience: 3", "Gold: 500", "Money: 7"}))
        << "action power is not listed";
    stage.step(2);
    stage.expectGolden("goldens/activity/prize_mail.png");

    stage.tap(content->gainButton());
    EXPECT_FALSE(content->gainButton()->isVisible());
    auto* preview = dynamic_cast<CPrizeContentPreviewPanel*>(content->getChildren()->lastObject());
    ASSERT_NE(preview, nullptr);
    std::vector<PrizeType> kinds;
    for (CPveSectionItemPrize* cell : preview->cells()) {
        kinds.push_back(cell->prizeType());
    }
    EXPECT_EQ(kinds, (std::vector<PrizeType>{PRIZE_EXP, PRIZE_GOLD, PRIZE_MONEY, PRIZE_ACTION_POWER, PRIZE_GOODS}));

    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    stage.tap(stage.widget(preview, "ok_btn"));
    ASSERT_TRUE(stage.stepUntil([&] { return openMail(panel) == nullptr; })) << "the claim closes the mail";
    ASSERT_TRUE(stage.stepUntil([&] { return titles(panel) == std::vector<std::string>{"A note"}; }));
    EXPECT_EQ(panel->rows()[0]->getPositionY(), panel->scrollView()->getInnerContainerSize().height - 140)
        << "rebuilt from the top";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold + 500);
    EXPECT_TRUE(CActivityProxy::getInstance()->m_prizeMails.count("m1") == 0);

    // Once more the list from the server: the claimed mail stays gone, the note is read.
    // (Waited for in real time: a fixed count of frames can pass before the reply comes.)
    CActivityProxy::getInstance()->sendGetPrizeMailListMsg();
    EXPECT_TRUE(stage.stepUntil([&] {
        return titles(panel) == std::vector<std::string>{"A note"} && panel->rows()[0]->getMailInfo().isread();
    }));
}

TEST_F(CPrizeCenterPanelTest, ATapClosesTheCentreOnlyWhenItBeginsAndEndsOutsideTheFrame)
{
    CPrizeCenterPanel* panel = openFromTheBar();
    ASSERT_NE(panel, nullptr);
    stage.press(VLPoint(600, 360));
    stage.release(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), stage.scene());
    stage.press(VLPoint(60, 360));
    stage.release(VLPoint(600, 360));
    EXPECT_EQ(panel->getParent(), stage.scene());
    stage.tap(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
