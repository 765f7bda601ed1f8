// The new general's show opened by the tutorial: always its first general, and no panel after.
#include "GeneralStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "view/general/GeneralActivatedShow.h"
#include "view/general/RoleAttributePanel.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"

namespace vela::test {
namespace {

using GeneralActivatedShowTest = GeneralStage;

TEST_F(GeneralActivatedShowTest, TheTutorialsFirstGeneralIsShownAndItsExitOpensNoPanel)
{
    // The call is made for its side effect alone: the guide has to exist before the notice is
    // posted, or nothing would be there to open the show.
    RookieGuide::getInstance();
    GuideNotices::kActivateFirstGeneral.post();
    stage.step(2);
    GeneralActivatedShow* show = findOnScene<GeneralActivatedShow>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getTemplateId(), 2107);
    // Wrapped in a string so that the text is compared, not a pointer.
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(stage.widget(show, "name_txt"))->getStringValue()),
              "Sable joins you")
        << "the shipped tables hold the template";
    EXPECT_NE(show->card(), nullptr);
    stage.tap(stage.widget(show, "exit_btn"));
    stage.step(10);
    // The scene is searched again because the tap may have destroyed the show, leaving the earlier
    // pointer dangling.
    EXPECT_EQ(findOnScene<GeneralActivatedShow>(), nullptr);
    EXPECT_EQ(findOnScene<RoleAttributePanel>(), nullptr);
}

}  // namespace
}  // namespace vela::test
