/*
 * Dresses character avatars with made-up goods on a real stage and checks what each layer then
 * shows. The fixture puts one hat type and eight pieces into the shared GoodsData, and the tests
 * hand those same templates to the avatar by id. Results are read back through the avatar's
 * layers: whether one is in use, which goods it holds, and the height of its node, which tells one
 * hair picture from another. A layer can be in use with no goods behind it, which is how a
 * gender's default appears.
 */
#include "view/avatar/CharacterAvatarCore.h"

#include "ViewStage.h"

#include "Armature/VLArmature.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "view/avatar/CharacterAvatarDecorator.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

using Avatar = CharacterAvatarCore;

class CharacterAvatarCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GoodsData* goods = GoodsData::getInstance();
        pb::GoodsSecondType hatType;
        hatType.set_secondtypeid(Avatar::kHat);
        // The tags tie a hat's properties to its effects: TP1 is property1, which hides the face
        // trinket, and TP2 is property2, which asks for the second hair. Piece 2 sets only the
        // second and piece 3 only the first, so each effect can be seen alone.
        hatType.set_typeformat("<IsHideFaceDecorator>TP1</IsHideFaceDecorator><IsUseSecondHair>TP2</IsUseSecondHair>");
        goods->setGoodsSecondType(hatType);
        piece(1, Avatar::kHat, "0,10,avatar/fashion/hat/crown");        // a plain hat
        piece(2, Avatar::kHat, "0,10,avatar/fashion/hat/crown", 0, 1);  // asks for the second hair
        piece(3, Avatar::kHat, "0,10,avatar/fashion/hat/crown", 1, 0);  // hides the face trinket
        piece(4, Avatar::kHair, "0,0,Avatar/Fashion/Hair/Long");
        piece(5, Avatar::kFaceTrinket, "0,5,avatar/fashion/trinket/glasses");
        piece(6, Avatar::kClothes, "0,-40,avatar/fashion/clothes/robe");
        piece(7, Avatar::kBackground, "0,0,avatar/fashion/background/stars");
        piece(8, Avatar::kClothes, "0,avatar/fashion/clothes/robe");  // two parts only
    }

    static void piece(int id, int slot, const std::string& data, int hideFace = 0, int secondHair = 0)
    {
        pb::GoodsTemplateDef goods;
        goods.set_templateid(id);
        goods.set_name("piece " + std::to_string(id));
        goods.set_secondtypeid(slot);
        goods.set_data(data);
        goods.set_property1(hideFace);
        goods.set_property2(secondHair);
        GoodsData::getInstance()->setGoodsTemplate(goods);
    }
    // Tests compare this pointer with getFashionInfo(), so the avatar has to keep the very
    // template it was given, not a copy.
    static pb::GoodsTemplateDef* goods(int id) { return GoodsData::getInstance()->getGoodsTemplate(id); }

    Avatar* avatar(AvatarMode mode, int gender)
    {
        Avatar* made = Avatar::create(mode);
        stage.scene()->addChild(made);
        made->setPosition(VLPoint(640, 300));
        made->setCharacterGender(gender);
        return made;
    }
    // The slot must have a layer that holds a node; a head has no clothes layer, for one, and
    // would give null here.
    static float shownHeight(const Avatar* made, int slot)
    {
        return made->layerOf(slot)->getFashionNode()->getContentSize().height;
    }

    // A member, so it is built before SetUp runs and is new for each test.
    ViewStage stage;
};

TEST_F(CharacterAvatarCoreTest, AFreshFigureShowsTheGendersDefaults)
{
    Avatar* boy = avatar(AVATAR_MODE_FIGURE, pb::BOY);
    // The nine slots read below and the front hair layer make ten.
    EXPECT_EQ(boy->getChildrenCount(), 10u);
    EXPECT_TRUE(boy->layerOf(0)->isUsing()) << "the face base";
    for (int slot : {Avatar::kFaceExpression, Avatar::kHair, Avatar::kClothes}) {
        EXPECT_TRUE(boy->layerOf(slot)->isUsing()) << slot;
        // In use but without goods: the default picture. Only getFashionInfo() tells it from a
        // worn piece.
        EXPECT_EQ(boy->layerOf(slot)->getFashionInfo(), nullptr) << slot;
    }
    for (int slot :
         {Avatar::kHat, Avatar::kFaceTrinket, Avatar::kBackground, Avatar::kForeground, Avatar::kBackTrinket}) {
        EXPECT_FALSE(boy->layerOf(slot)->isUsing()) << slot;
    }
    EXPECT_FALSE(boy->frontHairLayer()->isUsing());
    EXPECT_NE(dynamic_cast<extension::VLArmature*>(boy->layerOf(Avatar::kFaceExpression)->getFashionNode()), nullptr);
    EXPECT_FLOAT_EQ(boy->layerOf(Avatar::kFaceExpression)->getScale(), 2);
    EXPECT_FLOAT_EQ(boy->layerOf(Avatar::kHair)->getScale(), 1);
    EXPECT_FLOAT_EQ(shownHeight(boy, Avatar::kHair), 60);
    stage.step(10);
    // Taken before the girl is added, because avatar() places every figure at the same point.
    stage.expectGolden("goldens/avatar/boy_figure.png");

    Avatar* girl = avatar(AVATAR_MODE_HEAD, pb::GIRL);
    EXPECT_EQ(girl->getChildrenCount(), 6u);
    EXPECT_EQ(girl->layerOf(Avatar::kClothes), nullptr);
    EXPECT_FLOAT_EQ(girl->layerOf(Avatar::kFaceExpression)->getFashionNode()->getPositionY(), -2);
    EXPECT_FLOAT_EQ(shownHeight(girl, Avatar::kHair), 90);
}

TEST_F(CharacterAvatarCoreTest, AHatDecidesTheHairsPictureAndTheFaceTrinket)
{
    Avatar* boy = avatar(AVATAR_MODE_FIGURE, pb::BOY);
    boy->showFashion(goods(5));
    boy->showFashion(goods(2));
    EXPECT_FLOAT_EQ(shownHeight(boy, Avatar::kHair), 30) << "the default hair's second picture";
    EXPECT_TRUE(boy->layerOf(Avatar::kFaceTrinket)->isVisible());
    // Takes the place of hat 2 in the same slot, so both effects are worked out afresh: the hair
    // goes back from 30 to 60 and the trinket is hidden.
    boy->showFashion(goods(3));
    EXPECT_FLOAT_EQ(shownHeight(boy, Avatar::kHair), 60);
    EXPECT_FALSE(boy->layerOf(Avatar::kFaceTrinket)->isVisible());

    boy->showFashion(goods(2));
    // The hat is already on here, so its wish for the second hair must also be applied when the
    // hair changes, not only when the hat does.
    boy->showFashion(goods(4));  // a worn hair under the hat: its second picture, and its front part
    EXPECT_FLOAT_EQ(shownHeight(boy, Avatar::kHair), 50);
    ASSERT_TRUE(boy->frontHairLayer()->isUsing());
    EXPECT_FLOAT_EQ(boy->frontHairLayer()->getFashionNode()->getContentSize().height, 30);
    boy->hideFashion(Avatar::kHair);
    EXPECT_FLOAT_EQ(shownHeight(boy, Avatar::kHair), 30) << "the default again, still under the hat";
    EXPECT_FALSE(boy->frontHairLayer()->isUsing());
}

TEST_F(CharacterAvatarCoreTest, ARecordPutsOnItsPiecesAndLeavesExpiredOnesAsTheyWere)
{
    Avatar* boy = avatar(AVATAR_MODE_FIGURE, pb::BOY);
    pb::AvatarInfo record;
    record.set_hat("crown");
    record.set_hattemplateid(1);
    record.set_clothes("robe");
    record.set_clothestemplateid(6);
    record.set_background("stars");
    record.set_backgroundtemplateid(7);
    record.set_hair("long");
    record.set_hairtemplateid(4);
    record.set_hairbegindate(1);
    record.set_hairvaliddays(1);  // long expired
    boy->setCharacterAvatarInfo(&record);
    EXPECT_EQ(boy->layerOf(Avatar::kHat)->getFashionInfo(), goods(1));
    EXPECT_EQ(boy->layerOf(Avatar::kClothes)->getFashionInfo(), goods(6));
    EXPECT_TRUE(boy->layerOf(Avatar::kBackground)->isUsing());
    EXPECT_EQ(boy->layerOf(Avatar::kHair)->getFashionInfo(), nullptr) << "the expired hair leaves the default";
    EXPECT_FLOAT_EQ(shownHeight(boy, Avatar::kHair), 60);

    // A null record undresses the figure: slots without a default become empty, while the clothes
    // merely lose their goods.
    boy->setCharacterAvatarInfo(nullptr);
    EXPECT_FALSE(boy->layerOf(Avatar::kHat)->isUsing());
    EXPECT_FALSE(boy->layerOf(Avatar::kBackground)->isUsing());
    EXPECT_EQ(boy->layerOf(Avatar::kClothes)->getFashionInfo(), nullptr);
}

TEST_F(CharacterAvatarCoreTest, MalformedPiecesAndTheHeadsMissingLayersShowNothing)
{
    Avatar* boy = avatar(AVATAR_MODE_FIGURE, pb::BOY);
    boy->showFashion(goods(8));
    // The layer is left empty rather than falling back to the default clothes, yet it still
    // remembers the piece, so having goods does not mean that something is shown.
    EXPECT_FALSE(boy->layerOf(Avatar::kClothes)->isUsing());
    EXPECT_EQ(boy->layerOf(Avatar::kClothes)->getFashionInfo(), goods(8));

    Avatar* head = avatar(AVATAR_MODE_HEAD, pb::BOY);
    for (int id : {6, 7}) {
        head->showFashion(goods(id));
    }
    head->hideFashion(Avatar::kBackground);
    head->hideFashion(Avatar::kClothes);
    head->showFashion(nullptr);
    // Still six, so pieces for absent slots added no layer, and hiding those slots or showing null
    // did no harm.
    EXPECT_EQ(head->getChildrenCount(), 6u);
}

TEST_F(CharacterAvatarCoreTest, OpacityPassesToEveryLayerUnlessDisabled)
{
    Avatar* boy = avatar(AVATAR_MODE_FIGURE, pb::BOY);
    boy->setOpacity(128);
    EXPECT_EQ(boy->layerOf(Avatar::kHair)->getFashionNode()->getOpacity(), 128);
    boy->setCanSetOpacity(false);
    boy->setOpacity(200);
    EXPECT_EQ(boy->getOpacity(), 128);
    // Zero gets through even while setting opacity is disabled, unlike the 200 above, which left
    // 128 in place.
    boy->setOpacity(0);
    EXPECT_EQ(boy->layerOf(0)->getFashionNode()->getOpacity(), 0);
    boy->showFashion(goods(1));
    EXPECT_EQ(boy->layerOf(Avatar::kHat)->getFashionNode()->getOpacity(), 0) << "a new picture takes its layer's";
}

}  // namespace
}  // namespace vela::test
