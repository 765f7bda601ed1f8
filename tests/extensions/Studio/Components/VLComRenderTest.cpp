/*
 * Checks that a render component turns a JSON description into the right kind of node, refuses
 * descriptions it cannot use, and keeps its node as the owner's child only while attached. The
 * fixture supplies small art, particle, map, armature and GUI files. Its read() parses a
 * description, passes it to serialize and returns the component, or null on failure. The first two
 * tests run tables of descriptions through read(), and the last attaches a component to a plain
 * node by hand.
 */
#include "Components/VLComRender.h"

#include "ArmatureStage.h"
#include "ParticleFixtures.h"
#include "SceneFixtures.h"
#include "TMXFixtures.h"

#include "GUI/Layouts/UILayout.h"
#include "GUI/System/UITouchGroup.h"
#include "Reader/SceneReader.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "sprite_nodes/VLSprite.h"
#include "tilemap_parallax_nodes/VLTMXTiledMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>

using namespace vela;
using namespace vela::extension;

namespace {

// Adds the files that the descriptions name to those of the base stage, whose SetUp has to run
// first.
class VLComRenderTest : public test::ArmatureStage {
protected:
    void SetUp() override
    {
        ArmatureStage::SetUp();
        // Holds the same bytes as tiles.png below, so when the description naming it fails, the
        // cause is the file's name and not a broken picture.
        files.resource("art/photo.jpg", rigPng());
        // The source position is deliberately not zero: the particle case expects its node at the
        // origin all the same.
        files.resource("art/smoke.plist", test::particlePlist({{"maxParticles", "20"},
                                                               {"particleLifespan", "2"},
                                                               {"emitterType", "0"},
                                                               {"textureFileName", "tiles.png"},
                                                               {"sourcePositionx", "40"},
                                                               {"sourcePositiony", "50"}}));
        files.resource("art/tiles.png", rigPng());
        // A minimal map: one 1 x 1 layer whose single cell is tile 1.
        files.resource("art/level.tmx", test::tmxMap(test::tmxTileset(1, 4, 4, "tiles.png", 8, 4) +
                                                         test::tmxLayer("ground", 1, 1, test::tmxData({1}, "csv")),
                                                     1, 1, 4, 4));
        // This file exists, so the armature description that names it fails because of its kind
        // and not because it is missing.
        files.resource("armature/rig.xml", "<skeleton/>");
        const char* layout = R"({"version": "0.2.5.0", "widgetTree": {"classname": "Panel", "options": {}}})";
        files.resource("ui/panel.ExportJson", layout);
        rapidjson::Document panel;
        panel.Parse(layout);
        // The same panel as the JSON file, in binary form, so both GUI cases can share one check.
        files.resource("ui/panel.csb", test::StudioBinaryWriter().write(panel, false));
        rapidjson::Document rig;
        rig.Parse(test::kRigJson);
        // The rig goes through the same conversion, which lets the binary armature case expect the
        // same name and movement as the JSON one.
        files.resource("armature/rig.csb",
                       test::SceneBinaryLayout::stamped(test::StudioBinaryWriter().write(rig, true)));
    }

    // serialize with a JSON description; the component, or null when it failed.
    VLComRender* read(const std::string& json)
    {
        descriptions.emplace_back();
        descriptions.back().Parse(json.c_str());
        SerData data;
        // SerData gets a plain pointer into the list, so the document has to outlive the call.
        data._jsonDict = &descriptions.back();
        VLComRender* render = VLComRender::create();
        lastName = "";
        const bool made = render->serialize(&data);
        // Copied into a std::string, so the name stays readable whatever becomes of the component.
        lastName = render->getName();
        // The result and the node must agree for every description read: success comes with a
        // node, failure leaves none.
        EXPECT_EQ(made, render->getNode() != nullptr);
        return made ? render : nullptr;
    }

    // A list and not a vector, because adding a document must not move the earlier ones that a
    // SerData may point to.
    std::list<rapidjson::Document> descriptions;
    std::string lastName;
};

}  // namespace

TEST_F(VLComRenderTest, MakesTheDrawableNodeTheDescriptionNames)
{
    struct Case {
        const char* json;
        // Receives the node the component made and tells whether its type, and for some cases its
        // state, is right.
        std::function<bool(VLNode*)> isRight;
    };
    auto sprite = [](VLNode* node) { return dynamic_cast<VLSprite*>(node) != nullptr; };
    auto armature = [](VLNode* node) {
        auto* made = dynamic_cast<VLArmature*>(node);
        // "jump" comes from "selectedactionname", so this also proves that the movement was
        // started and not only the armature built.
        return made && made->getName() == "rig" && made->getAnimation()->getCurrentMovementID() == "jump";
    };
    // A touch group holding the layout's widget tree.
    auto layout = [](VLNode* node) {
        auto* group = dynamic_cast<ui::TouchGroup*>(node);
        return group && group->getRootWidget()->getChildrenCount() == 1 &&
               dynamic_cast<ui::Layout*>(group->getRootWidget()->getChildren()->objectAtIndex(0));
    };
    // The order matters at the end: the last description is a sprite without a "name", and the
    // check after the loop reads the name left by that last read.
    const Case cases[] = {
        {R"({"classname": "VLSprite", "fileData": {"path": "armature/rig.png", "resourceType": 0}})", sprite},
        {R"({"classname": "VLTMXTiledMap", "fileData": {"path": "art/level.tmx", "resourceType": 0}})",
         [](VLNode* node) { return dynamic_cast<VLTMXTiledMap*>(node) != nullptr; }},
        {R"({"classname": "VLParticleSystemQuad", "fileData": {"path": "art/smoke.plist", "resourceType": 0}})",
         [](VLNode* node) {
             // The plist asks for (40, 50), yet the node must sit at zero.
             return dynamic_cast<VLParticleSystemQuad*>(node) && node->getPosition().equals(VLPointZero);
         }},
        {R"({"classname": "VLArmature", "fileData": {"path": "armature/rig.ExportJson", "resourceType": 0},
             "selectedactionname": "jump"})",
         armature},
        {R"({"classname": "VLArmature", "fileData": {"path": "armature/rig.csb", "resourceType": 0},
             "selectedactionname": "jump"})",
         armature},
        {R"({"classname": "GUIComponent", "fileData": {"path": "ui/panel.ExportJson", "resourceType": 0}})", layout},
        {R"({"classname": "GUIComponent", "fileData": {"path": "ui/panel.csb", "resourceType": 0}})", layout},
        // A frame of a sheet: the texture is the plist's name with ".png".
        {R"({"classname": "VLSprite", "fileData": {"path": "green.png", "plistFile": "armature/rig.plist",
             "resourceType": 1}})",
         [](VLNode* node) {
             auto* made = dynamic_cast<VLSprite*>(node);
             // A sprite showing the whole texture would start at x 0, so an origin of 4 proves
             // that the named frame was cut from the sheet.
             return made && made->getTextureRect().origin.x == 4;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        VLComRender* render = read(c.json);
        // Stops the test here, since the next line uses the component.
        ASSERT_NE(nullptr, render);
        EXPECT_TRUE(c.isRight(render->getNode()));
    }
    EXPECT_EQ("VLSprite", lastName);  // named after its class without "name"
}

TEST_F(VLComRenderTest, DescriptionsThatNameNothingItCanMakeFail)
{
    // The first entry is the working sprite description from the test above without its
    // "resourceType". The others vary in the same way: a wrong extension, an absent file, a
    // missing or null field, or a class that does not fit its file.
    for (const char* json : {
             R"({"classname": "VLSprite", "fileData": {"path": "armature/rig.png"}})",  // no resource type
             R"({"classname": "VLSprite", "fileData": {"path": "art/photo.jpg", "resourceType": 0}})",
             R"({"classname": "VLSprite", "fileData": {"path": "armature/none.png", "resourceType": 0}})",
             R"({"classname": "VLSprite", "fileData": {"resourceType": 0}})",
             R"({"classname": "VLSprite", "fileData": null})",
             R"({"fileData": {"path": "armature/rig.png", "resourceType": 0}})",
             R"({"classname": "VLArmature", "fileData": {"path": "armature/rig.xml", "resourceType": 0}})",
             R"({"classname": "VLArmature", "fileData": {"path": "armature/rig.plist", "resourceType": 0}})",
             R"({"classname": "VLArmature", "fileData": {"path": "armature/rig.png.csb", "resourceType": 0}})",
             R"({"classname": "VLTMXTiledMap", "fileData": {"path": "armature/rig.png", "resourceType": 0}})",
             R"({"classname": "VLSprite", "fileData": {"path": "red.png", "plistFile": "armature/rig.txt",
                 "resourceType": 1}})",
             R"({"classname": "VLArmature", "fileData": {"path": "red.png", "plistFile": "armature/rig.plist",
                 "resourceType": 1}})",
             R"({"classname": "GUIComponent", "fileData": {"path": "ui/none.json", "resourceType": 0}})",
             R"({"classname": "GUIComponent", "fileData": {"path": "ui/panel.png", "resourceType": 0}})",
             R"({"classname": "VLSprite", "fileData": {"path": "armature/rig.png", "resourceType": 2}})",
         }) {
        SCOPED_TRACE(json);
        // Failing is not enough: read() also checks that no node was left behind.
        EXPECT_EQ(nullptr, read(json));
    }
    // Null data, and data with no description set, must be reported as failure and not read
    // through.
    VLComRender* render = VLComRender::create();
    EXPECT_FALSE(render->serialize(nullptr));
    SerData empty;
    EXPECT_FALSE(render->serialize(&empty));
}

TEST_F(VLComRenderTest, TheDrawableNodeIsTheOwnersChildWhileAttached)
{
    // A component may be made without a node; it still keeps its name.
    VLComRender* empty = VLComRender::create(nullptr, "nothing");
    EXPECT_STREQ("nothing", empty->getName());
    EXPECT_EQ(nullptr, empty->getNode());

    VLSprite* sprite = VLSprite::create("armature/rig.png");
    VLComRender* render = VLComRender::create(sprite, "look");
    VLNode* owner = VLNode::create();
    ASSERT_TRUE(owner->addComponent(render));
    EXPECT_EQ(owner, sprite->getParent());
    // Detaching takes the sprite out of the owner but not out of the component, which still
    // returns it below.
    owner->removeComponent(render);
    EXPECT_EQ(nullptr, sprite->getParent());
    EXPECT_EQ(sprite, render->getNode());
    // Setting null is the way to make the component give up its node.
    render->setNode(nullptr);
    EXPECT_EQ(nullptr, render->getNode());
}
