/*
 * Checks the factory that creates widgets and components from class names. Constructing a TInfo
 * with a name and a creator function registers the pair in the single shared factory, and the
 * create calls look the name up, run the creator and check the kind of object. Names registered at
 * load and names added by the tests share one table, in which the first entry for a name stays.
 */
#include "Reader/VLObjectFactory.h"

#include "Studio/Components/VLComRender.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "cocoa/VLAutoreleasePool.h"
#include "support/component/VLComponent.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {
class VLObjectFactoryTest : public testing::Test {
protected:
    // Created objects are autoreleased, so emptying the pool here frees them.
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }
};

VLObject* makeComponent()
{
    return VLComponent::create();
}

VLObject* makeWidget()
{
    return ui::Widget::create();
}

// Stands for a creator that fails.
VLObject* makeNothing()
{
    return nullptr;
}
}  // namespace

TEST_F(VLObjectFactoryTest, CreatesRegisteredWidgetsByNameAndOldNames)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    EXPECT_EQ(factory, ObjectFactory::getInstance());
    auto* layout = dynamic_cast<ui::Layout*>(factory->createObject("Layout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->retainCount(), 1u);  // autoreleased: the caller does not own it
    EXPECT_NE(dynamic_cast<ui::Layout*>(factory->createGUI("Panel")), nullptr);
    // Both objects are still held by the pool while they are compared, so different addresses mean
    // two separate widgets.
    EXPECT_NE(factory->createGUI("Panel"), factory->createGUI("Panel"));
}

TEST_F(VLObjectFactoryTest, TheFirstRegistrationOfANameWins)
{
    // The creator makes a plain widget, so had it replaced the first entry, the cast to Layout
    // below would give null.
    ObjectFactory::TInfo again("Layout", &makeWidget);
    EXPECT_NE(dynamic_cast<ui::Layout*>(ObjectFactory::getInstance()->createObject("Layout")), nullptr);
    // A copy does not register.
    ObjectFactory::TInfo copy(again);
    EXPECT_EQ(copy._typeName, "Layout");
}

TEST_F(VLObjectFactoryTest, UnknownNamesCreateNothingAndInsertNothing)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    EXPECT_EQ(factory->createObject(""), nullptr);
    EXPECT_EQ(factory->createObject("LateComer"), nullptr);
    EXPECT_EQ(factory->createGUI("LateComer"), nullptr);
    // The failed look-ups left no empty record behind that would block this.
    ObjectFactory::TInfo late("LateComer", &makeWidget);
    EXPECT_NE(factory->createGUI("LateComer"), nullptr);

    ObjectFactory::TInfo empty("NoCreator", &makeNothing);
    // The name is known here, and the creator's null is passed on to the caller.
    EXPECT_EQ(factory->createObject("NoCreator"), nullptr);
}

TEST_F(VLObjectFactoryTest, ObjectsOfTheWrongKindAreRefused)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    ObjectFactory::TInfo component("TestComponent", &makeComponent);
    EXPECT_NE(factory->createComponent("TestComponent"), nullptr);
    // The creator runs, but its result is no widget, so the caller gets null instead of an object
    // of the wrong type.
    EXPECT_EQ(factory->createGUI("TestComponent"), nullptr);
    EXPECT_EQ(factory->createComponent("Layout"), nullptr);
}

TEST_F(VLObjectFactoryTest, SceneNodeNamesMapToTheirComponents)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    // The scene components register at load: a later record of their names changes nothing.
    EXPECT_NE(dynamic_cast<VLComRender*>(factory->createComponent("VLSprite")), nullptr);
    ObjectFactory::TInfo render("VLComRender", &makeComponent);
    ObjectFactory::TInfo audio("VLComAudio", &makeComponent);
    // Most of these are names of scene nodes, not of component classes, and yet each must give a
    // component.
    for (const char* name : {"VLSprite", "VLTMXTiledMap", "VLParticleSystemQuad", "VLArmature", "GUIComponent",
                             "VLBackgroundAudio", "VLComAudio"}) {
        EXPECT_NE(factory->createComponent(name), nullptr) << name;
    }
    EXPECT_EQ(factory->createComponent("VLScene"), nullptr);
    // Names are matched with their letter case.
    EXPECT_EQ(factory->createComponent("vlsprite"), nullptr);
}

}  // namespace vela::extension
