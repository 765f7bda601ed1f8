// The shipped tutorial as a new player meets it against the local game
// server, on the view stage: from the first battle through the hall's
// welcome, the general button, the generals list, a general's panel and
// its skill tab, and back through both return buttons to the hall; each
// step stored by the server, and a second run of the installation resuming
// at the stored step.
#include "ChildCase.h"
#include "HallPath.h"
#include "LayoutCheck.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/GeneralData2.h"
#include "service/net/NetConnection.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleListItem.h"
#include "view/general/RoleListPanel.h"
#include "view/guide/ArrowMaskView.h"
#include "view/guide/DialogView.h"
#include "view/guide/GuideRecords.h"
#include "view/guide/RookieGuide.h"
#include "view/hall/HallRoutes.h"
#include "view/hall/Toolbar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace vela::test {
namespace {

constexpr const char* kAccount = "tutorial-walker";
constexpr const char* kFirstRun = "VELA_TUTORIAL_FIRST_RUN";

// The tutorial as the player meets it on the stage: what the guide's
// overlays show, and taps on what its arrows point at.
class TutorialWalk {
public:
    explicit TutorialWalk(ViewStage& stage) : stage(stage), guide(RookieGuide::getInstance()) {}

    // The update scene's work: the tables, then the tutorial's files.
    static void loadTheGame()
    {
        DataManager::sharedDataManager()->parseAllTemplateData();
        ASSERT_TRUE(RookieGuide::getInstance()->loadMainLineGuideConfig());
        ASSERT_TRUE(RookieGuide::getInstance()->loadIndependentGuideConfig());
    }

    bool dialogUp() const { return guide->getDialogView() && guide->getDialogView()->getParent(); }
    bool arrowUp(const std::string& name) const
    {
        ArrowMaskView* arrow = guide->getArrowMaskView();
        return arrow && arrow->getParent() && arrow->getArrowData() && arrow->getArrowData()->name == name;
    }

    // The arrow of that name comes up; the target's centre lies in its
    // spot, and a tap there reaches the target.
    void tapThroughTheArrow(const std::string& name, ui::Widget* target)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(stage.stepUntil([this, &name] { return arrowUp(name); }));
        stage.step(15);  // past the 0.4 s in which a read dialog's last tap is swallowed
        ASSERT_NE(target, nullptr);
        const HollowRectangle& spot = *guide->getArrowMaskView()->getArrowData()->rectangle;
        const VLPoint centre = ViewStage::centreOf(target);
        EXPECT_TRUE(VLRect(spot.x, spot.y, spot.width, spot.height).containsPoint(centre))
            << "the target's centre " << centre.x << "," << centre.y;
        stage.tap(target);
    }

    // The running step's dialog group comes up, its first line shown; a tap reads each line.
    void readTheDialog(const std::string& group)
    {
        SCOPED_TRACE(group);
        const MainLineGuideData* step = nullptr;
        ASSERT_TRUE(stage.stepUntil([this, &step, &group] {
            return (step = guide->getCurrentMainLineGuide()) != nullptr && step->dialogGroups.count(group) != 0;
        }));
        const std::string first = LanguageManager::translate(step->dialogGroups.at(group)->dialogs.at(0)->content);
        ASSERT_TRUE(stage.stepUntil(
            [this, &first] { return dialogUp() && guide->getDialogView()->getContentLabel()->getText() == first; }));
        EXPECT_EQ(guide->getArrowMaskView(), nullptr) << "the dialog took the arrow's place";
        for (int tap = 0; tap < 10 && dialogUp(); ++tap) {
            stage.tap(VLPoint(640, 360));
            stage.step(2);
        }
        EXPECT_FALSE(dialogUp());
    }

    // From the hall's arrow on the general button to the word on skills:
    // the generals list and its dialog, the card the arrow shows (an owned
    // general's), its panel and the skill tab.
    void intoTheSkills()
    {
        auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView(HallRoutes::kToolbar.name));
        ASSERT_NE(bar, nullptr);
        // The hall's replies are in: the generals the list shows.
        ASSERT_TRUE(stage.stepUntil([] { return !GeneralData2::getInstance()->characterGeneralMap.empty(); }));
        ASSERT_NO_FATAL_FAILURE(tapThroughTheArrow("general_button", bar->button(Toolbar::kGeneral)));
        ASSERT_TRUE(stage.stepUntil([this] { return (list = running<RoleListPanel>()) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(readTheDialog("generals"));
        ASSERT_TRUE(stage.stepUntil([this] { return list->isFilled(); }));
        RoleListItem* card = cardInTheSpot("general_card");
        ASSERT_NE(card, nullptr);
        EXPECT_NE(GeneralData2::getInstance()->getCharacterGeneral(card->getGeneralTemplateId()), nullptr)
            << "an owned general's card";
        ASSERT_NO_FATAL_FAILURE(tapThroughTheArrow("general_card", ViewStage::widget(card, "bg")));
        ASSERT_TRUE(stage.stepUntil([this] { return (panel = running<RoleAttributePanel>()) != nullptr; }));
        stage.stepSeconds(RoleAttributePanel::kSlideSeconds + 0.1f);
        EXPECT_EQ(panel->getShownTemplateId(), card->getGeneralTemplateId());
        // The arrow's word lies over the equipment column beside the tabs, never over the general's
        // figures the player reads next to it (its mask takes the presses, as it should).
        ASSERT_TRUE(stage.stepUntil([this] { return arrowUp("skill_tab"); }));
        for (const std::string& fault : layoutFaults(stage, panel, "RoleAttributePanel")) {
            const bool equipment = fault.rfind("RoleAttributePanel: bg/", 0) == 0;
            EXPECT_TRUE(equipment || fault.find("ArrowMaskView") == std::string::npos) << fault;
        }
        ASSERT_NO_FATAL_FAILURE(tapThroughTheArrow("skill_tab", ViewStage::widget(panel, "skills_up_button")));
        ASSERT_TRUE(stage.stepUntil([this] { return dialogUp(); })) << "the word on skills";
        EXPECT_EQ(panel->optPanel()->getCurrentTab(), 2);
    }

    // The word on skills read, the panel's and then the list's return button: the hall, the step passed.
    void backToTheHall()
    {
        ASSERT_NO_FATAL_FAILURE(readTheDialog("skills"));
        ASSERT_NO_FATAL_FAILURE(
            tapThroughTheArrow("attribute_return", ViewStage::widget(panel, BaseFullScreenPanel::kReturnButton)));
        ASSERT_TRUE(stage.stepUntil([] { return running<RoleAttributePanel>() == nullptr; }));
        ASSERT_NO_FATAL_FAILURE(
            tapThroughTheArrow("list_return", ViewStage::widget(list, BaseFullScreenPanel::kReturnButton)));
        ASSERT_TRUE(stage.stepUntil([] { return running<RoleListPanel>() == nullptr; }));
        ASSERT_TRUE(stage.stepUntil([this] { return !guide->isActived(); }));
        EXPECT_EQ(guide->getArrowMaskView(), nullptr);
        EXPECT_FALSE(dialogUp());
    }

private:
    // The list's card under the centre of the arrow's spot, once that arrow is up.
    RoleListItem* cardInTheSpot(const std::string& name)
    {
        if (!stage.stepUntil([this, &name] { return arrowUp(name); })) {
            return nullptr;
        }
        const HollowRectangle& spot = *guide->getArrowMaskView()->getArrowData()->rectangle;
        const VLRect box(spot.x, spot.y, spot.width, spot.height);
        VLArray* rows = list->list()->getItems();
        for (unsigned int i = 0; i < rows->count(); ++i) {
            auto* row = dynamic_cast<RoleListItemGroup*>(rows->objectAtIndex(i));
            for (int tag = 1; row && tag <= RoleListItemGroup::kCards; ++tag) {
                RoleListItem* card = row->getItem(tag);
                if (card && card->isVisible() &&
                    box.containsPoint(ViewStage::centreOf(ViewStage::widget(card, "bg")))) {
                    return card;
                }
            }
        }
        return nullptr;
    }

    ViewStage& stage;
    RookieGuide* guide;
    RoleListPanel* list = nullptr;
    RoleAttributePanel* panel = nullptr;
};

// The server's log so far.
std::string logOf(const std::string& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The installation's first run, in a process of its own (started by the
// case below with the server's HTTP port and clock file, which the first
// battle's time moves on): the new character's way into
// the hall, the welcome read, then the tutorial up to the word on skills,
// where the run ends.
TEST(HallTutorialFirstRun, Plays)
{
    const char* given = std::getenv(kFirstRun);
    if (given == nullptr) {
        GTEST_SKIP() << "the first run of the tutorial's test, started by it";
    }
    int port = 0;
    std::string clockFile;
    std::istringstream(given) >> port >> clockFile;
    ViewStage stage;
    ASSERT_NO_FATAL_FAILURE(TutorialWalk::loadTheGame());
    ASSERT_NO_FATAL_FAILURE(playTheNewCharactersWayIntoTheHall(
        stage, port, kAccount, [&clockFile](int seconds) { moveClockOn(clockFile, seconds); }));
    TutorialWalk walk(stage);
    ASSERT_NO_FATAL_FAILURE(walk.readTheDialog("welcome"));
    ASSERT_NO_FATAL_FAILURE(walk.intoTheSkills());
    NetConnection::getInstance()->close();
}

class HallTutorialServerTest : public ::testing::Test {
protected:
    TempDir logs;
    const std::string serverLog = logs.file("server.log");
    const std::string serverClock = logs.file("clock");
    LocalGameServer server{{"--log", serverLog, "--clock", serverClock}};
};

// The first run stores the first battle's step and the welcome's, and ends
// inside the third. The second logs the same account in: the hall, the
// third step from its start (the arrow on the general button, no welcome),
// led through the generals and back, stored once the hall is reached.
TEST_F(HallTutorialServerTest, ANewPlayerIsLedThroughTheGeneralsAndBackAndASecondRunResumesTheStoredStep)
{
    ASSERT_TRUE(server.started());
    const pid_t first =
        spawnCase("HallTutorialFirstRun.Plays", kFirstRun, std::to_string(server.httpPort()) + " " + serverClock);
    ASSERT_TRUE(waitForChild(first, std::chrono::seconds(300))) << "the first run";
    std::string log = logOf(serverLog);
    const size_t battle = log.find("guide progress 1 stored");
    EXPECT_NE(battle, std::string::npos) << log;
    EXPECT_NE(log.find("guide progress 2 stored", battle), std::string::npos) << log;
    EXPECT_EQ(log.find("guide progress 3 stored"), std::string::npos) << "the run ended inside step 3\n" << log;

    ViewStage stage;
    ASSERT_NO_FATAL_FAILURE(TutorialWalk::loadTheGame());
    ASSERT_NO_FATAL_FAILURE(logInFromTheTitle(stage, server.httpPort(), kAccount));
    ASSERT_TRUE(hallReady(stage));
    TutorialWalk walk(stage);
    ASSERT_TRUE(stage.stepUntil([&walk] { return walk.arrowUp("general_button"); })) << "step 3 from its start";
    EXPECT_FALSE(walk.dialogUp()) << "no welcome again";
    ASSERT_NO_FATAL_FAILURE(walk.intoTheSkills());
    ASSERT_NO_FATAL_FAILURE(walk.backToTheHall());
    EXPECT_NE(running<HallScene>(), nullptr);
    ASSERT_TRUE(stage.stepUntil([this] {
        return logOf(serverLog).find("guide progress 3 stored") != std::string::npos;
    })) << logOf(serverLog);
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
