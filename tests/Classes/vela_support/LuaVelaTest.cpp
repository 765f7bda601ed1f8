#include "GLTestContext.h"
#include "LuaFixture.h"

#include "VLDirector.h"
#include "actions/VLActionManager.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"

namespace vela::test {
namespace {

// The generated bindings used as scripts use them: a node tree, actions run
// by the engine's action manager, the settings store and the file utilities.
class BindingsTest : public LuaTest {
protected:
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        VLDirector::sharedDirector()->end();
        VLDirector::sharedDirector()->mainLoop();
        LuaTest::TearDown();
    }
    void step(float dt) { VLDirector::sharedDirector()->getActionManager()->update(dt); }
};

TEST_F(BindingsTest, ScriptsBuildTreesAndRunActions)
{
    run(R"(
        root = VLNode:create()
        root:retain()
        local child = VLNode:create()
        root:addChild(child, 3, 42)
        child:setPosition(VLPoint(10, 20))
        fired = "no"
        child:runAction(VLSequence:createWithTwoActions(
            VLMoveBy:create(0.5, VLPoint(30, 0)),
            VLCallFuncN:create(function(node) fired = tostring(node:getTag()) .. " " .. node:getPositionX() end)))
        result = root:getChildrenCount() .. " " .. root:getChildByTag(42):getZOrder()
    )");
    EXPECT_EQ(global("result"), "1 3");
    // Actions of nodes outside the running tree wait.
    lua_getglobal(L(), "root");
    auto* root = static_cast<VLNode*>(tolua_tousertype(L(), -1, nullptr));
    lua_settop(L(), 0);
    step(1.0f);
    EXPECT_EQ(global("fired"), "no");
    root->onEnter();
    // An action's first tick only starts its clock.
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(global("fired"), "no");
    step(0.3f);
    EXPECT_EQ(global("fired"), "42 40");
    root->onExit();
    EXPECT_EQ(run("root:release() result = 'released'"), "released");
}

TEST_F(BindingsTest, ScriptsReachSettingsAndFiles)
{
    files.resource("data/present.txt");
    run(R"(
        local settings = VLUserDefault:sharedUserDefault()
        settings:setIntegerForKey("level", 5)
        settings:setStringForKey("name", "hero")
        local files = VLFileUtils:sharedFileUtils()
        result = settings:getIntegerForKey("level") .. " " .. settings:getStringForKey("name") .. " " ..
                 tostring(files:fullPathForFilename("data/present.txt") ~= "data/present.txt")
    )");
    EXPECT_EQ(global("result"), "5 hero true");
    EXPECT_EQ(VLUserDefault::sharedUserDefault()->getStringForKey("name"), "hero");
}

// A setting a script stores is short, and what it stores counts against its
// memory limit: under one key once, under many keys until the limit.
TEST_F(BindingsTest, SettingsAScriptStoresAreCappedAndCharged)
{
    stack()->getLimits().setMemoryLimit(stack()->getLimits().getMemoryUsed() + (size_t{2} << 20));
    EXPECT_EQ(run(R"(
        local settings = VLUserDefault:sharedUserDefault()
        local function stores(key, length) return tostring(pcall(settings.setStringForKey, settings, key, ("x"):rep(length))) end
        result = stores("k", 16 * 1024 - 1) .. " " .. stores("k", 16 * 1024)
    )"),
              "true false");
    EXPECT_EQ(run("local settings, v = VLUserDefault:sharedUserDefault(), ('x'):rep(8000) "
                  "for i = 1, 1000 do settings:setStringForKey('same', v) end result = 'kept'"),
              "kept");
    EXPECT_EQ(run("local settings, v = VLUserDefault:sharedUserDefault(), ('x'):rep(8000) "
                  "for i = 1, 1000 do settings:setStringForKey('key' .. i, v) end result = 'kept'"),
              "nil");
}

// A script adds search folders inside the resources alone, and the paths
// it asks for tell it nothing of the files outside them.
TEST_F(BindingsTest, ScriptsLearnNothingOfFilesOutsideTheResources)
{
    files.resource("data/present.txt");
    const std::string outside = files.dir.write("secret.txt", "secret");
    EXPECT_EQ(run(R"(
        local files = VLFileUtils:sharedFileUtils()
        local function refused(path) return not pcall(files.addSearchPath, files, path) end
        local results = {}
        for _, path in ipairs({"/", "..", "data/../..", ""}) do results[#results + 1] = tostring(refused(path)) end
        results[#results + 1] = tostring(refused("data"))
        for _, name in ipairs({")" +
                  outside.substr(1) + R"(", "../secret.txt", ")" + outside + R"("}) do
            results[#results + 1] = files:fullPathForFilename(name) == name and "unknown" or "known"
        end
        results[#results + 1] = files:fullPathForFilename("present.txt") == "present.txt" and "unknown" or "known"
        result = table.concat(results, " ")
    )"),
              "true true true true false unknown unknown unknown known");
}

// A loader takes a file inside the search folders, named or in full, and
// a search folder added by a script stays inside the resources through links.
TEST_F(BindingsTest, ScriptsReadAndSearchNoFileOutsideTheResources)
{
    const std::string outside = files.dir.write("secret.png", "secret");
    files.resource("present.png", "not an image");
    ASSERT_EQ(symlink(files.dir.file("").c_str(), (files.root() + "out").c_str()), 0);
    const std::vector<std::string> before = VLFileUtils::sharedFileUtils()->getSearchPaths();
    EXPECT_EQ(run(R"(
        local files, cache = VLFileUtils:sharedFileUtils(), VLTextureCache:sharedTextureCache()
        local function refused(f, ...) return tostring(not pcall(f, ...)) end
        result = table.concat({
            refused(files.addSearchPath, files, "out"),
            refused(cache.addImage, cache, ")" +
                  outside + R"("),
            refused(cache.addImage, cache, files:fullPathForFilename("present.png")),
            refused(cache.addImage, cache, "present.png"),
        }, " ")
    )"),
              "true true false false");
    EXPECT_EQ(VLFileUtils::sharedFileUtils()->getSearchPaths(), before);
}

// Every file miss walks the search folders: scripts add a few, then are
// refused, the scripts of later states too (the next battle's), until the
// engine sets its own folders again.
TEST_F(BindingsTest, ScriptsAddNoMoreThanSixteenSearchFoldersInAll)
{
    const std::vector<std::string> before = VLFileUtils::sharedFileUtils()->getSearchPaths();
    const std::string addTen = R"(
        local files, added = VLFileUtils:sharedFileUtils(), 0
        for i = 1, 10 do
            if pcall(files.addSearchPath, files, "extra" .. i) then added = added + 1 end
        end
        result = added
    )";
    EXPECT_EQ(run(addTen), "10");
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
    EXPECT_EQ(run(addTen), "6");
    EXPECT_EQ(VLFileUtils::sharedFileUtils()->getSearchPaths().size(), before.size() + 16);
    VLFileUtils::sharedFileUtils()->setSearchPaths(before);
    EXPECT_EQ(run(addTen), "10");
    VLFileUtils::sharedFileUtils()->setSearchPaths(before);
}

TEST_F(BindingsTest, ObjectsOfClassesWithSeveralBasesTakeBaseMethods)
{
    // Each comes back through the pointer the binding stored, cast to the
    // base class that declares the method.
    EXPECT_EQ(run(R"(
        local scene = VLScene:create()
        local moving = VLTransitionMoveInL:create(1, scene)
        moving:setTag(7)
        local eased = VLEaseIn:create(VLMoveBy:create(1, VLPoint(1, 0)), 2)
        eased:setTag(8)
        local faster = VLSpeed:create(VLDelayTime:create(1), 2)
        faster:setTag(9)
        result = moving:getTag() .. eased:getTag() .. faster:getTag() .. eased:getDuration()
    )"),
              "7891");
}

// The same with a GL context, for scripts that make textures.
class GLBindingsTest : public BindingsTest {
protected:
    GLTestContext gl{8, 8};
};

TEST_F(GLBindingsTest, ScriptsBlendSpritesAndReadTexturesByTheEngineConstants)
{
    // A sprite without a picture shows the white texture, which is not
    // premultiplied: straight alpha blending, in the default format.
    EXPECT_EQ(run(R"(
        local sprite = VLSprite:create()
        local blend = sprite:getBlendFunc()
        local straight = blend.src == GL_SRC_ALPHA and blend.dst == GL_ONE_MINUS_SRC_ALPHA
        blend.src, blend.dst = GL_ONE, GL_ONE_MINUS_DST_COLOR
        sprite:setBlendFunc(blend)
        local format = sprite:getTexture():getPixelFormat()
        result = tostring(straight) .. ' ' .. sprite:getBlendFunc().src .. ' ' .. sprite:getBlendFunc().dst .. ' ' ..
            tostring(format == VLTexture2D:defaultAlphaPixelFormat()) .. ' ' ..
            kTexture2DPixelFormat_RGB5A1 .. kVLTexture2DPixelFormat_RGB5A1 .. kVLTexture2DPixelFormat_PVRTC2 .. ' ' ..
            tostring(kTexture2DPixelFormat_Default == kTexture2DPixelFormat_RGBA8888)
    )"),
              "true 1 775 true 779 true");
    EXPECT_EQ(run("local data = vlAnimationFrameData() data.delay = 0.5 data.texCoords.tr.u = 1 "
                  "result = data.delay .. ' ' .. data.texCoords.tr.u .. ' ' .. data.size.width"),
              "0.5 1 0");
}

TEST_F(BindingsTest, BoundMethodsCheckTheirArguments)
{
    EXPECT_NE(run("local ok, err = pcall(function() VLNode:create():setTag('x') end) result = err")
                  .find("error in function 'setTag'."),
              std::string::npos);
    EXPECT_NE(run("local ok, err = pcall(function() VLNode:create():addChild(3) end) result = err")
                  .find("error in function 'addChild'."),
              std::string::npos);
}

}  // namespace
}  // namespace vela::test
