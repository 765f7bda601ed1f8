// The layout check (tests/support/LayoutCheck.h) over a small view of its
// own on the view stage: one fault of each kind it finds, and none where
// the widgets stand clear, a text shadows itself or the pair is listed.
// A caption's plate drawn after a label hides it, and a second view drawn
// after it hides a button's edge under a plate that takes no touches; a
// list sticks out of its panel and a button's title out of its button.
#include "LayoutCheck.h"
#include "ViewStage.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace vela::test {
namespace {

constexpr const char* kButtonPicture = "ui/common/button/green_normal_btn.png";  // 200 x 72

ui::Label* label(ui::Widget* parent, const char* name, const char* text, VLPoint at)
{
    ui::Label* label = ui::Label::create();
    label->setName(name);
    label->setFontSize(20);
    label->setText(text);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

ui::Button* button(ui::Widget* parent, const char* name, VLPoint at)
{
    ui::Button* button = ui::Button::create();
    button->setName(name);
    button->loadTextureNormal(kButtonPicture);
    button->setTouchEnabled(true);
    button->setPosition(at);
    parent->addChild(button);
    return button;
}

// A picture of the file, which takes no touches; put on by the caller.
ui::ImageView* imageOf(const char* name, const char* file, VLPoint at)
{
    ui::ImageView* image = ui::ImageView::create();
    image->setName(name);
    image->loadTexture(file);
    image->setPosition(at);
    return image;
}

// A plate of the button's picture.
ui::ImageView* plate(const char* name, VLPoint at)
{
    return imageOf(name, kButtonPicture, at);
}

// The view put on the stage, and its root: a screen-sized panel.
ui::Layout* screenRoot(ViewStage& stage, ui::TouchGroup* view)
{
    stage.scene()->addChild(view);
    ui::Layout* root = ui::Layout::create();
    root->setName("root");
    root->setSize(VLSize(1280, 720));
    view->addWidget(root);
    return root;
}

TEST(LayoutCheckTest, FindsEachFaultOnceAndPassesWhatStandsClearShadowsItselfOrIsListed)
{
    ViewStage stage;
    ui::TouchGroup* view = ui::TouchGroup::create();
    ui::Layout* root = screenRoot(stage, view);

    label(root, "first", "Alpha", VLPoint(200, 600));
    label(root, "second", "Beta", VLPoint(215, 600));
    label(root, "shadowed", "Gamma", VLPoint(600, 600));
    label(root, "shadow", "Gamma", VLPoint(601, 599));
    ui::ImageView* texts = plate("plate", VLPoint(640, 400));
    root->addChild(texts);
    label(texts, "inside", "Fits", VLPoint(0, 0));
    label(texts, "long", "A text far too long for its plate", VLPoint(0, 0));
    label(root, "veiled", "Delta", VLPoint(1000, 300));
    root->addChild(plate("veil", VLPoint(1000, 300)));
    button(root, "cut", VLPoint(1250, 100));
    button(root, "clear", VLPoint(200, 300));
    button(root, "under", VLPoint(640, 200));
    ui::Layout* cover = ui::Layout::create();
    cover->setName("cover");
    cover->setSize(VLSize(300, 120));
    cover->setPosition(VLPoint(490, 140));
    cover->setTouchEnabled(true);
    root->addChild(cover);
    // A caption's plate drawn after a label it covers.
    label(root, "hidden", "Hid", VLPoint(830, 600));
    ui::ImageView* score = plate("score", VLPoint(900, 600));
    root->addChild(score);
    label(score, "caption", "S", VLPoint(70, 0));
    // A picture drawn over the end of a button's title, and one over a titled button's edge clear of its title.
    for (const auto& [name, y, picture, x] :
         {std::tuple{"titled", 100.0f, "slot", 330.0f}, std::tuple{"tagged", 190.0f, "tag", 380.0f}}) {
        ui::Button* titled = button(root, name, VLPoint(200, y));
        titled->setTitleFontSize(20);
        titled->setTitleText("Conscription");
        root->addChild(plate(picture, VLPoint(x, y)));
    }
    // Another view drawn after it: its plate takes no touches and covers a button's edge.
    button(root, "edge", VLPoint(640, 480));
    ui::TouchGroup* above = ui::TouchGroup::create();
    stage.scene()->addChild(above, 1);
    above->addWidget(plate("header", VLPoint(640 - 200 + 15, 480)));
    // A list laid past its panel's left edge, and a title wider than its button.
    ui::Layout* panel = ui::Layout::create();
    panel->setName("panel");
    panel->setSize(VLSize(300, 150));
    panel->setPosition(VLPoint(40, 380));
    root->addChild(panel);
    ui::ScrollView* list = ui::ScrollView::create();
    list->setName("list");
    list->setSize(VLSize(200, 100));
    list->setPosition(VLPoint(-30, 20));
    panel->addChild(list);
    button(root, "worded", VLPoint(1000, 500))->setTitleText("A title far wider than the button it names");
    stage.step();

    const std::vector<std::string> faults = layoutFaults(stage, view, "Fixture");
    // How many faults name all the words.
    const auto found = [&faults](std::initializer_list<const char*> words) {
        int count = 0;
        for (const std::string& fault : faults) {
            bool all = fault.rfind("Fixture: ", 0) == 0;
            for (const char* word : words) {
                all = all && fault.find(word) != std::string::npos;
            }
            count += all;
        }
        return count;
    };
    EXPECT_EQ(found({"first ", "second ", "lie over each other"}), 1);
    EXPECT_EQ(found({"plate/long \"A text far too long for its plate\"", "is outside its parent plate"}), 1);
    EXPECT_EQ(found({"plate/inside ", "plate/long ", "lie over each other"}), 1);
    EXPECT_EQ(found({"cut ", "is outside the screen"}), 1);
    EXPECT_EQ(found({"under at (640, 200) takes no press: cover over it takes it"}), 1);
    EXPECT_EQ(found({"veil ", "covers veiled \"Delta\""}), 1) << "a picture drawn over a text";
    EXPECT_EQ(found({"edge ", "lies under header ", "of another view"}), 1);
    EXPECT_EQ(found({"hidden ", "lies under score ", "drawn after it"}), 1);
    EXPECT_EQ(found({"score ", "covers hidden"}), 1) << "a plate over a text of its own view, seen by both checks";
    EXPECT_EQ(found({"panel/list ", "a list, is outside its parent panel"}), 1);
    EXPECT_EQ(found({"worded's title \"A title far wider", "is outside its button"}), 1);
    EXPECT_EQ(found({"slot ", "covers titled \"Conscription\""}), 1) << "a picture over a button's title";
    EXPECT_EQ(found({"tag "}), 0) << "a picture over a button's edge, clear of its title";
    EXPECT_EQ(faults.size(), 12u) << testing::PrintToString(faults);

    // Listing three pairs as stacked on purpose takes exactly their faults away.
    std::vector<std::string> unlisted;
    for (const std::string& fault : faults) {
        const bool pair = (fault.find("first ") != std::string::npos && fault.find("second ") != std::string::npos) ||
                          fault.find("under at (640, 200)") != std::string::npos ||
                          fault.find("covers veiled") != std::string::npos;
        if (!pair) {
            unlisted.push_back(fault);
        }
    }
    ASSERT_EQ(unlisted.size(), 9u);
    EXPECT_EQ(
        layoutFaults(stage, view, "Fixture",
                     {{"Fixture", "second", "first"}, {"Fixture", "under", "cover"}, {"Fixture", "veiled", "veil"}}),
        unlisted);
    EXPECT_EQ(layoutFaults(stage, above, "Above"), std::vector<std::string>{}) << "nothing is drawn over it";
}

// A stand-in picture whose word the table of words gives: "RESET" in its 180 x 64 pixels, (32, 18) to
// (148, 46).
constexpr const char* kWordedPicture = "ui/climbing_tower_panel/reset_btn.png";
constexpr const char* kOpaquePicture = "ui/climbing_tower_panel/count_bg.png";  // 220 x 40, of no word

ui::ImageView* picture(ui::Widget* parent, const char* name, const char* file, VLPoint at)
{
    ui::ImageView* picture = imageOf(name, file, at);
    parent->addChild(picture);
    return picture;
}

// The words drawn into pictures: one a text lies over, one an opaque picture drawn after it covers, one a
// clipping panel cuts, two pictures' words over each other; none where the word stands clear or what lies
// over it is not drawn, and none for a pair listed. And a label under another view's sprite that is no widget.
TEST(LayoutCheckTest, FindsWordsOfPicturesCoveredCutOrOverEachOther)
{
    ViewStage stage;
    ui::TouchGroup* view = ui::TouchGroup::create();
    ui::Layout* root = screenRoot(stage, view);

    picture(root, "clear", kWordedPicture, VLPoint(200, 600));
    picture(root, "signed", kWordedPicture, VLPoint(600, 600));
    label(root, "over", "Over", VLPoint(600, 600));
    picture(root, "covered", kWordedPicture, VLPoint(1000, 600));
    picture(root, "lid", kOpaquePicture, VLPoint(1000, 600));
    picture(root, "hidden_lid", kOpaquePicture, VLPoint(200, 600))->setEnabled(false);  // not drawn
    ui::Layout* window = ui::Layout::create();
    window->setName("window");
    window->setSize(VLSize(200, 100));
    window->setPosition(VLPoint(100, 300));
    window->setClippingEnabled(true);
    root->addChild(window);
    picture(window, "peek", kWordedPicture, VLPoint(200, 50));  // its word's right half past the panel
    picture(root, "first", kWordedPicture, VLPoint(700, 200));
    picture(root, "second", kWordedPicture, VLPoint(700, 215));
    // Another view's sprite, no widget (a tip's frame), over a label.
    label(root, "tipped", "Tipped", VLPoint(1000, 200));
    VLLayer* tip = VLLayer::create();
    stage.scene()->addChild(tip, 1);
    VLSprite* frame = VLSprite::create(kOpaquePicture);
    frame->setPosition(VLPoint(1000, 200));
    tip->addChild(frame);
    stage.step();

    const std::vector<std::string> faults = layoutFaults(stage, view, "Fixture");
    const std::vector<std::string> expected = {
        "Fixture: tipped (969, 188)-(1031, 212) lies under (a vela::VLSprite in a vela::VLLayer) (890, 180)-(1110, "
        "220) of another view",
        "Fixture: over \"Over\" (578, 588)-(622, 612) lies over signed's word \"RESET\" (542, 586)-(658, 614)",
        "Fixture: covered's word \"RESET\" (942, 586)-(1058, 614) lies under lid (890, 580)-(1110, 620), drawn "
        "after it",
        "Fixture: window/peek's word \"RESET\" (242, 336)-(358, 364) is cut to (242, 336)-(300, 364)",
        // A picture over a copy of itself hides none of its word; their words apart, it reads two.
        "Fixture: second's word \"RESET\" (642, 201)-(758, 229) and first's word \"RESET\" (642, 186)-(758, 214) "
        "lie over each other",
    };
    EXPECT_EQ(faults, expected);
    std::vector<std::string> unlisted = expected;
    unlisted.erase(unlisted.begin() + 1);
    EXPECT_EQ(layoutFaults(stage, view, "Fixture", {{"Fixture", "over", "signed"}}), unlisted);
}

}  // namespace
}  // namespace vela::test
