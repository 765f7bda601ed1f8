// The avatar panel beside the role attribute panel and in the workshop's focus mode: the slots of
// a general's and of the leader's pieces, their sockets and levels, and what a tap on one does.
#include "GeneralStage.h"

#include "PostRecorder.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "cocoa/VLString.h"
#include "model/data/EquipData.h"
#include "model/proxy/EquipProxy.h"
#include "pb/equip.pb.h"
#include "pb/fashion.pb.h"
#include "tips/PopupTips2.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleAvatarPanel.h"

namespace vela::test {
namespace {

using Slot = RoleEquipmentGridItem;

class RoleAvatarPanelTest : public GeneralStage {
protected:
    RoleAvatarPanelTest() { EquipData::getInstance()->parseJsonData("dbc/"); }

    // The role attribute panel on the general, opened by a tap on its card in the generals list.
    RoleAvatarPanel* openOnGeneral()
    {
        RoleListPanel* list = openList();
        if (!list) {
            return nullptr;
        }
        stage.step(5);
        auto* row = dynamic_cast<RoleListItemGroup*>(list->list()->getItem(1));
        RoleListItem* card = row ? row->getItem(2) : nullptr;
        if (!card) {
            return nullptr;
        }
        stage.tap(ViewStage::widget(card, "bg"));
        stage.step(8);
        RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
        return panel ? panel->avatarPanel() : nullptr;
    }
    static void addPiece(const std::string& generalId, int equipId, int strengthen, int quality,
                         std::vector<std::pair<int, std::string>> gems = {})
    {
        pb::CharacterEquipDef piece;
        piece.set_id("e" + std::to_string(equipId));
        piece.set_generalid(generalId);
        piece.set_equipid(equipId);
        piece.set_strengthenlevel(strengthen);
        piece.set_quality(quality);
        for (const auto& [pos, item] : gems) {
            pb::CharacterEquipDef::InlayGem* gem = piece.add_inlaygemlist();
            gem->set_pos(pos);
            gem->set_itemid(item);
        }
        EquipProxy::getInstance()->setCharacterEquip(&piece);
    }
    static std::vector<int> sockets(Slot* slot)
    {
        std::vector<int> modes;
        for (int socket = 0; socket < Slot::kSockets; ++socket) {
            modes.push_back(slot->socketMode(socket));
        }
        return modes;
    }
    // Whether the scene holds item tips anywhere in its tree.
    static bool tipsShown(VLNode* node)
    {
        if (dynamic_cast<PopupTips2*>(node)) {
            return true;
        }
        VLArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (tipsShown(dynamic_cast<VLNode*>(children->objectAtIndex(i)))) {
                return true;
            }
        }
        return false;
    }
};

// A general's slots follow its template's equipment and the general's records: the level shows,
// a socket opens by the strengthen level and holds a gem only while the gem is in the bag, a
// slot without equipment stays empty; a tap opens the piece's tips.
TEST_F(RoleAvatarPanelTest, AGeneralsSlotsShowItsPiecesAndATapOpensTheirTips)
{
    pb::GeneralTemplateDef2& t = GeneralData2::getInstance()->generalTemplateMap[1001];
    t.set_headequipid(10001);
    t.set_clothesequipid(10002);
    addGeneral("g1", 1001);
    addGoods("gem1", 502001, 1);
    addPiece("g1", 10001, 12, 2, {{1, "gem1"}, {2, "gone"}});
    addPiece("g1", 10002, 5, 1);
    RoleAvatarPanel* avatar = openOnGeneral();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getGeneralId(), "g1");
    Slot* head = avatar->slot(10);
    Slot* clothes = avatar->slot(14);
    Slot* hair = avatar->slot(11);
    ASSERT_TRUE(head && clothes && hair);
    EXPECT_EQ(avatar->slot(0), nullptr) << "no leader slot on a general's panel";
    EXPECT_EQ(head->equipId, 10001);
    EXPECT_EQ(head->generalId, "g1");
    EXPECT_EQ(dynamic_cast<ui::LabelAtlas*>(ViewStage::widget(head, "strengthen_level_text"))->getStringValue(),
              std::string("12"));
    EXPECT_EQ(sockets(head), (std::vector<int>{Slot::kGem, Slot::kOpen, Slot::kLocked, Slot::kLocked, Slot::kLocked}))
        << "a gem whose goods left the bag leaves its socket open";
    EXPECT_EQ(sockets(clothes),
              (std::vector<int>{Slot::kOpen, Slot::kLocked, Slot::kLocked, Slot::kLocked, Slot::kLocked}));
    EXPECT_EQ(hair->equipId, -1);
    EXPECT_FALSE(ViewStage::widget(hair, "strengthen_level_text")->isVisible());

    EXPECT_FALSE(tipsShown(stage.scene()));
    stage.tap(head->touchTarget());
    stage.step(2);
    EXPECT_TRUE(tipsShown(stage.scene()));
}

// An id the model does not know (a general let go, a stale id) leaves nothing of the character shown
// before: neither the general's portrait, name and slots nor the leader's figure and pieces.
TEST_F(RoleAvatarPanelTest, AnUnknownGeneralLeavesThePanelEmpty)
{
    GeneralData2::getInstance()->generalTemplateMap[1001].set_headequipid(10001);
    addGeneral("g1", 1001);
    addGoods("coat", 502001, 1);
    PlayerInfoData::getInstance()->mutableAvatarInfo()->set_clothes("coat");
    RoleAvatarPanel* avatar = RoleAvatarPanel::create();
    ASSERT_NE(avatar, nullptr);
    auto* group = ui::TouchGroup::create();
    group->addWidget(avatar);
    stage.scene()->addChild(group);
    auto* name = dynamic_cast<ui::Label*>(ViewStage::widget(avatar, "role_name"));
    auto* power = dynamic_cast<ui::LabelAtlas*>(ViewStage::widget(avatar, "power_text"));
    ASSERT_TRUE(name && power);
    for (const char* before : {"", "g1"}) {
        avatar->setInfo(before);
        ASSERT_NE(std::string(name->getStringValue()), "") << before;
        avatar->setInfo("gone");
        EXPECT_EQ(std::string(name->getStringValue()), "") << before;
        EXPECT_EQ(std::string(power->getStringValue()), "") << before;
        for (int tag = 0; tag < RoleAvatarPanel::kFirstGeneralTag + RoleAvatarPanel::kGeneralSlots; ++tag) {
            if (Slot* slot = avatar->slot(tag)) {
                EXPECT_FALSE(slot->isVisible()) << before << " slot " << tag;
            }
        }
        // Besides the layout and the slots, the panel's children are the two figures.
        VLArray* children = avatar->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* child = dynamic_cast<VLNode*>(children->objectAtIndex(i));
            if (!dynamic_cast<Slot*>(child) && !ViewStage::widget(child, "role_name")) {
                EXPECT_FALSE(child->isVisible()) << before << ": a figure is still shown";
            }
        }
    }
}

// The strengthen level's text stands further left with two digits; 0 hides it.
TEST_F(RoleAvatarPanelTest, TheLevelTextMovesWithItsDigits)
{
    Slot* slot = Slot::create();
    ASSERT_NE(slot, nullptr);
    stage.scene()->addChild(slot);
    ui::Widget* bg = ViewStage::widget(slot, "strengthen_level_bg");
    ui::Widget* text = ViewStage::widget(slot, "strengthen_level_text");
    const float x0 = bg->getPositionX();
    slot->setLevel(9);
    EXPECT_EQ(text->getPositionX(), x0 + 23);
    slot->setLevel(10);
    EXPECT_EQ(text->getPositionX(), x0 + 14);
    EXPECT_EQ(bg->getPositionX(), x0);
    slot->setLevel(0);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(bg->isVisible());
}

// The leader's current piece is the filled equipment slot of the highest tag, or none; only the
// foreground worn keeps it empty.
TEST_F(RoleAvatarPanelTest, TheLeadersCurrentPieceIsTheHighestFilledEquipmentSlot)
{
    addGoods("coat", 502001, 1);
    addGoods("mask", 502001, 1);
    addGoods("ground", 502001, 1);
    struct Case {
        const char* clothes;
        const char* faceExpression;
        const char* foreground;
        const char* current;
    };
    const Case cases[] = {{"", "", "", ""}, {"coat", "mask", "", "mask"}, {"", "", "ground", ""}};
    auto* group = ui::TouchGroup::create();
    stage.scene()->addChild(group);
    for (const Case& c : cases) {
        pb::AvatarInfo* worn = PlayerInfoData::getInstance()->mutableAvatarInfo();
        worn->set_clothes(c.clothes);
        worn->set_faceexpression(c.faceExpression);
        worn->set_foreground(c.foreground);
        RoleAvatarPanel* avatar = RoleAvatarPanel::create();
        ASSERT_NE(avatar, nullptr);
        group->addWidget(avatar);
        avatar->setInfo("");
        EXPECT_EQ(avatar->getCurrentItemId(), c.current) << c.clothes << "/" << c.faceExpression << "/" << c.foreground;
        EXPECT_EQ(avatar->slot(2)->itemId, c.clothes);
        EXPECT_EQ(avatar->slot(5)->itemId, c.faceExpression);
    }
}

// In the workshop the shown character's first piece takes the focus, top row first; a slot's tap
// moves the focus instead of opening tips; the leader's "FocusVisiable" focuses nothing on a
// general's panel.
TEST_F(RoleAvatarPanelTest, InTheWorkshopATapMovesTheFocus)
{
    addGoods("coat", 502001, 1);
    addGoods("hat", 502001, 1);
    pb::AvatarInfo* worn = PlayerInfoData::getInstance()->mutableAvatarInfo();
    worn->set_clothes("coat");
    worn->set_hat("hat");
    RoleAvatarPanel* avatar = RoleAvatarPanel::create();
    ASSERT_NE(avatar, nullptr);
    avatar->workshopMode = 1;
    auto* group = ui::TouchGroup::create();
    group->addWidget(avatar);
    stage.scene()->addChild(group);
    avatar->setInfo("");
    PostRecorder posts{"FocusEquip", "SelectRolelEquip", "CurrentGeneralId", "ToucheCellSelectRoleEquip"};
    GeneralNotices::kFocusVisiable.post(VLString::create(""));
    EXPECT_TRUE(avatar->slot(6)->isFocused()) << "the hat, top row";
    EXPECT_FALSE(avatar->slot(2)->isFocused());
    EXPECT_EQ(avatar->getCurrentEquipId(), 0);
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"FocusEquip", "SelectRolelEquip"}));

    posts.posts.clear();
    stage.step();
    stage.tap(avatar->slot(2)->touchTarget());
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"ToucheCellSelectRoleEquip", "FocusEquip", "CurrentGeneralId"}));
    EXPECT_TRUE(avatar->slot(2)->isFocused());
    EXPECT_FALSE(avatar->slot(6)->isFocused());
    EXPECT_FALSE(tipsShown(stage.scene()));

    addGeneral("g1", 1001);
    RoleAvatarPanel* general = RoleAvatarPanel::create();
    general->workshopMode = 1;
    group->addWidget(general);
    general->setInfo("g1");
    GeneralNotices::kFocusVisiable.post(VLString::create(""));
    for (int tag = RoleAvatarPanel::kFirstGeneralTag; tag < 16; ++tag) {
        EXPECT_FALSE(general->slot(tag)->isFocused()) << tag;
    }
}

}  // namespace
}  // namespace vela::test
