// The new general's show: the cached armature's frame events bring in its parts and tell the guide; its
// button, answering only once it has come in, or the armature's end closes it, saying so.
#include "GeneralStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewNotices.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/CacheManager.h"
#include "model/ModelNotices.h"
#include "model/PopupNotices.h"
#include "model/data/GoodsData.h"
#include "view/general/GeneralActivatedPanel.h"
#include "view/general/GeneralMapInfoPanel.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributePanel.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"

#include <algorithm>

namespace vela::test {
namespace {

class GeneralActivatedPanelTest : public GeneralStage {
protected:
    // The armature the login preloads.
    GeneralActivatedPanelTest()
    {
        CacheManager::getInstance()->pushAimCache(CacheManager::kPreloadedFile, CacheManager::kPreloadedName);
    }
    ~GeneralActivatedPanelTest() override { CacheManager::destroyInstance(); }

    // The show's guide keywords so far.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> found;
        std::copy_if(keywords.begin(), keywords.end(), std::back_inserter(found),
                     [](const std::string& k) { return k == "GENERAL_SHOWED" || k == "BUTTON_EXIT_SHOWED"; });
        return found;
    }

    // The show's own view notices and what it posts as it leaves, in order.
    std::vector<std::string> posts;
    std::vector<std::string> keywords;
    std::vector<VLNotificationSubscription> watched = [this] {
        std::vector<VLNotificationSubscription> all;
        auto ofShow = [this](const char* what) {
            return [this, what](const char* view) {
                if (view && std::string(view) == "GeneralActivatedPanel") {
                    posts.emplace_back(what);
                }
            };
        };
        all.push_back(ViewNotices::kViewShowed.observe(ofShow("ViewShowed")));
        all.push_back(ViewNotices::kViewHid.observe(ofShow("ViewHid")));
        all.push_back(PopupNotices::kExitGeneralActivatePanel.observe([this] { posts.emplace_back("ON_EXIT"); }));
        all.push_back(GeneralNotices::kShowGeneralInfoPanel.observe(
            [this](int id) { posts.push_back("ShowGeneralInfoPanel " + std::to_string(id)); }));
        all.push_back(ModelNotices::kCheckGuideConditionWithKeyword.observe(
            [this](const char* keyword) { keywords.emplace_back(keyword ? keyword : ""); }));
        return all;
    }();
};

// The tutorial's first general: the exit button is shut until its frame event; the parts come in, each
// keyword once; the button closes the show, which says so after "ViewHid" and opens no panel.
TEST_F(GeneralActivatedPanelTest, TheTutorialsFirstGeneralComesInByTheArmatureAndItsExitOpensNoPanel)
{
    RookieGuide::getInstance();
    GuideNotices::kActivateFirstGeneral.post();
    stage.step();
    GeneralActivatedPanel* show = findOnScene<GeneralActivatedPanel>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getTemplateId(), 2107);
    ASSERT_NE(show->playedArmature(), nullptr);
    ASSERT_NE(show->card(), nullptr);
    ui::Widget* exit = stage.widget(show, "exit_btn");
    auto* name = dynamic_cast<ui::Label*>(stage.widget(show, "name_text"));
    EXPECT_FALSE(exit->isEnabled());
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(show->card()->isEnabled());
    stage.tap(exit);
    stage.step();
    EXPECT_EQ(show->getParent() != nullptr, true) << "the button is shut until it has come in";

    ASSERT_TRUE(stage.stepUntil([&] { return shown().size() == 2; }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"GENERAL_SHOWED", "BUTTON_EXIT_SHOWED"}));
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(std::string(name->getStringValue()), "Sable") << "the shipped tables hold the template";
    const vlColor3B colour = name->getColor();
    const vlColor3B quality =
        GoodsData::getQualityColor(GeneralData2::getInstance()->getGeneralTemplate(2107)->quality());
    EXPECT_EQ(std::make_tuple(colour.r, colour.g, colour.b), std::make_tuple(quality.r, quality.g, quality.b));
    EXPECT_TRUE(show->card()->isEnabled());
    EXPECT_FALSE(stage.widget(show->card(), "button_close")->isEnabled());
    EXPECT_FALSE(stage.widget(show, "have_general_image")->isVisible()) << "a first general";
    stage.step(10);
    stage.expectGolden("goldens/general/activated_panel.png");

    stage.tap(exit);
    stage.step(2);
    EXPECT_EQ(findOnScene<GeneralActivatedPanel>(), nullptr);
    EXPECT_EQ(findOnScene<RoleAttributePanel>(), nullptr);
    EXPECT_EQ(posts, (std::vector<std::string>{"ViewShowed", "ViewHid", "ON_EXIT"}));
    EXPECT_EQ(shown().size(), 2u) << "each keyword once";
}

// A general gained before carries the owned mark from the button's coming in; without the cached armature
// everything is there at once and the button answers, so the show can still be left.
TEST_F(GeneralActivatedPanelTest, AnOwnedGeneralIsMarkedAndWithoutTheArmatureTheExitAnswersAtOnce)
{
    for (const bool armature : {true, false}) {
        if (!armature) {
            CacheManager::destroyInstance();
        }
        keywords.clear();
        GeneralActivatedPanel* show = GeneralActivatedPanel::open(1002, true, false);
        ASSERT_NE(show, nullptr);
        ui::Widget* mark = stage.widget(show, "have_general_image");
        EXPECT_EQ(mark->isVisible(), !armature);
        EXPECT_EQ(stage.widget(show, "exit_btn")->isEnabled(), !armature);
        ASSERT_TRUE(stage.stepUntil([&] { return shown().size() == 2; })) << armature;
        EXPECT_TRUE(mark->isVisible()) << armature;
        stage.tap(stage.widget(show, "exit_btn"));
        stage.step(2);
        EXPECT_EQ(findOnScene<GeneralActivatedPanel>(), nullptr) << armature;
    }
    // Taken off by another hand (a scene torn down), it still says it left.
    GeneralActivatedPanel* show = GeneralActivatedPanel::open(1002, false, false);
    ASSERT_NE(show, nullptr);
    posts.clear();
    show->removeFromParent();
    EXPECT_EQ(posts, (std::vector<std::string>{"ViewHid", "ON_EXIT"}));
}

// Two shows in a row (a draw that completes two generals) share the cache's one armature: the second takes it
// from the first, whose leaving does not take it back, and the second still comes in and ends by itself.
TEST_F(GeneralActivatedPanelTest, ASecondShowTakesTheArmatureFromTheFirst)
{
    GeneralActivatedPanel* first = GeneralActivatedPanel::open(1002, false, false);
    ASSERT_NE(first, nullptr);
    stage.step(3);
    GeneralActivatedPanel* second = GeneralActivatedPanel::open(1003, false, true);
    ASSERT_NE(second, nullptr);
    const VLKeepAlive keepSecond(second);
    ASSERT_NE(second->playedArmature(), nullptr);
    EXPECT_EQ(second->playedArmature()->getParent()->getParent(), second);
    first->removeFromParent();
    keywords.clear();
    posts.clear();
    ASSERT_TRUE(stage.stepUntil([&] { return second->getParent() == nullptr; }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"GENERAL_SHOWED", "BUTTON_EXIT_SHOWED"}));
    EXPECT_EQ(posts, (std::vector<std::string>{"ShowGeneralInfoPanel 1003", "ViewHid", "ON_EXIT"}))
        << "its armature's end closes it";
}

}  // namespace
}  // namespace vela::test
