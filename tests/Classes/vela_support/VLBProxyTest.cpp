/*
 * Exercises the proxy through which Lua reads VLB documents, both from scripts and by direct C++
 * calls. The fixture puts a Lua engine on top of the touch fixture; its helpers write a small
 * panel document, make handler ids and run script text whose answer comes back through the global
 * "result". In the fullest test the proxy makes a reader, the reader lists the owner's callbacks,
 * the script attaches functions to the listed nodes, and touches then reach those functions.
 * Script globals outlive a single run, so later calls build on earlier ones.
 */
#include "ControlFixtures.h"
#include "ScopedFileUtils.h"
#include "VLBWriter.h"

#include "GUI/VLControlExtension/VLControlButton.h"
#include "VLBReader/VLBReader.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "vela_support/VLBProxy.h"
#include "vela_support/VLLuaEngine.h"
#include "vela_support/lua_vela_vlbproxy_manual.h"
#include "vela_support/tolua_fix.h"

extern "C" {
#include <lauxlib.h>
}

#include <string>

namespace vela::test {
namespace {

using extension::VLBReader;
using extension::VLControlButton;

// A Lua engine with the proxy's classes, installed before any node is made
// (nodes take their script type when they are made), the stage exposed as
// "stage", and VLB documents in a resource folder of its own.
class VLBProxyTest : public ControlTouchTest {
protected:
    void SetUp() override
    {
        ControlTouchTest::SetUp();
        VLBReader::setResolutionScale(1.0f);
        VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
        // The proxy's classes go into the Lua state of the engine installed just above, so this
        // has to follow setScriptEngine and precede any script that names VLBProxy.
        tolua_extensions_ccb_open(L());
        stack()->pushVLObject(stage, "VLScene");
        lua_setglobal(L(), "stage");
    }
    void TearDown() override
    {
        // The base fixture is torn down while the engine is still installed, so a node that goes
        // here with a script handler does not outlive the Lua state behind it.
        ControlTouchTest::TearDown();
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
    }

    VLLuaStack* stack() { return VLLuaEngine::defaultEngine()->getLuaStack(); }
    lua_State* L() { return stack()->getLuaState(); }

    // Runs code; the global "result" as text ("nil" when unset, or an error's message).
    std::string run(const std::string& code)
    {
        // The code runs inside a function under pcall, so its locals vanish with the call while
        // its globals stay for the next run. Text that does not compile runs nothing at all, not
        // even the reset of "result".
        VLLuaEngine::defaultEngine()->executeString(
            ("result = nil local ok, err = pcall(function() " + code + " end) if not ok then result = err end")
                .c_str());
        lua_getglobal(L(), "result");
        // lua_isstring also accepts numbers, so a result of 3 reads as "3", but a boolean reads as
        // "nil"; scripts here therefore pass truth values through tostring.
        const std::string text = lua_isstring(L(), -1) ? lua_tostring(L(), -1) : "nil";
        lua_settop(L(), 0);
        return text;
    }

    // A script-controlled panel: a menu with an item tapped to "onPlay", and
    // a button (the owner's outlet "okButton") sending touch down and up
    // inside to "onTap".
    void writePanel()
    {
        VLBDocument doc(true);
        VLBNode item{"VLMenuItemImage", {{21, "block", vlb::block("onPlay", 2)}}};
        VLBNode menu{"VLMenu", {}, {item}};
        // The mask 1 + 32 sets bits 0 and 5, and the reader hands the same number back to the
        // script as the callback's control events.
        VLBNode button{
            "VLControlButton", {{25, "vlControl", vlb::controlBlock("onTap", 2, 1 + 32)}}, {}, 2, "okButton"};
        VLBNode root{"VLLayer", {}, {menu, button}};
        root.controller = "Panel";
        // Scripts ask for "panel" without the extension, and the proxy finds this resource.
        files.resource("panel.vlbi", doc.bytes(root));
    }

    // The handler id of a new script function.
    int handler()
    {
        // Each run of the chunk makes a fresh function, so two calls never share one. The
        // reference taken below keeps the function alive once the stack is cleared.
        luaL_dostring(L(), "return function() end");
        const int id = toluafix_ref_function(L(), -1, 0);
        lua_settop(L(), 0);
        return id;
    }

    ScopedFileUtils files;
};

TEST_F(VLBProxyTest, AScriptReadsADocumentAndWiresItsCallbacksToItsFunctions)
{
    writePanel();
    // The reader's names, nodes and events run in parallel, so one index gives a callback's name,
    // its node and its mask. Each node is cast to the class the proxy reports before setCallback,
    // then stored as a global under the callback's name. The onPlay handler looks that global up
    // when it is called, so a wrong sender would show as "play5?;".
    EXPECT_EQ(run(R"(
        log = ""
        proxy = VLBProxy:create()
        reader = proxy:createVLBReader()
        root = proxy:readVLBFromFile("panel", reader, true)
        stage:addChild(root)
        local handlers = {
            onPlay = function(tag, item) log = log .. "play" .. tag .. (item == onPlay and "" or "?") .. ";" end,
            onTap = function(text, sender, event) log = log .. "tap" .. event .. ";" end,
        }
        local names, nodes = reader:getOwnerCallbackNames(), reader:getOwnerCallbackNodes()
        local events = reader:getOwnerCallbackControlEvents()
        for i = 0, names:count() - 1 do
            local node = tolua.cast(nodes:objectAtIndex(i), "VLNode")
            local name = tolua.cast(names:objectAtIndex(i), "VLString"):getCString()
            local typed = tolua.cast(node, proxy:getNodeTypeName(node))
            proxy:setCallback(typed, handlers[name], tolua.cast(events:objectAtIndex(i), "VLInteger"):getValue())
            _G[name] = typed
        end
        onPlay:setTag(5)
        onPlay:activate()
        button = tolua.cast(reader:getOwnerOutletNodes():objectAtIndex(0), "VLControlButton")
        button:setPreferredSize(VLSize(20, 10))
        button:setPosition(32, 32)
        result = tolua.cast(reader:getOwnerOutletNames():objectAtIndex(0), "VLString"):getCString() .. " " ..
            tostring(reader:getOwner() == proxy) .. " " .. tostring(button == onTap) .. " " .. names:count()
    )"),
              "okButton true true 2");
    // Touch down sends event 1 and the release inside sends 32. The move in between adds nothing
    // to the log, because the mask of 33 covers no event it causes.
    begin(32, 32);
    move(33, 33);
    end(32, 32);
    EXPECT_EQ(run("result = log"), "play5;tap1;tap32;");
}

TEST_F(VLBProxyTest, ReadingWithoutOwnerLeavesTheReaderOwnerless)
{
    // The last argument decides about the owner: with false the document still loads, as the
    // non-nil root shows, but getOwner gives nil.
    writePanel();
    EXPECT_EQ(run("local proxy = VLBProxy:create() local reader = proxy:createVLBReader() "
                  "local root = proxy:readVLBFromFile('panel', reader, false) "
                  "result = tostring(root ~= nil) .. ' ' .. tostring(reader:getOwner())"),
              "true nil");
}

TEST_F(VLBProxyTest, BadFilesAndMissingArgumentsGiveNullAndALogLine)
{
    // This file exists but holds no complete document, so it takes the other route to the same
    // "cannot read" line as the missing one.
    files.resource("broken.vlbi", "ibcc\x05");
    // setCallback returns nothing, so those cases set "result" to 'nil' themselves. A raised
    // script error would put its message there instead and fail the comparison, which proves that
    // bad arguments are logged and not thrown.
    const struct {
        const char* code;
        const char* log;
    } cases[] = {
        {"result = tostring(proxy:readVLBFromFile('missing', proxy:createVLBReader(), true))", "cannot read missing"},
        {"result = tostring(proxy:readVLBFromFile('broken', proxy:createVLBReader(), true))", "cannot read broken"},
        {"result = tostring(proxy:readVLBFromFile('panel', nil, true))", "no reader"},
        {"result = tostring(proxy:getNodeTypeName(nil))", "no node"},
        {"proxy:setCallback(nil, function() end, 1) result = 'nil'", "no node"},
        {"proxy:setCallback(VLMenuItem:create(), nil, 1) result = 'nil'", "no handler function"},
        {"proxy:setCallback(VLMenuItem:create(), function() end) result = 'nil'", "no control events"},
    };
    run("proxy = VLBProxy:create()");
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const std::string result = run(c.code);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, "nil") << c.code;
        EXPECT_NE(log.find(c.log), std::string::npos) << c.code << "\n" << log;
    }
    // A name that is no file inside the resources is a script error.
    EXPECT_NE(run("result = tostring(proxy:readVLBFromFile('', proxy:createVLBReader(), true))")
                  .find("fileName names no file inside the resources"),
              std::string::npos);
}

TEST_F(VLBProxyTest, NodeTypeNamesAreTheMostDerivedKnownClass)
{
    VLBProxy* proxy = VLBProxy::create();
    ASSERT_NE(proxy, nullptr);
    // A gradient layer is also a colour layer, so the more derived class has to be tested first to
    // get its own name. The proxy itself is not among the known classes and answers as the layer
    // it derives from, while a plain node falls through to "No Support".
    const struct {
        VLNode* node;
        const char* name;
    } cases[] = {
        {VLLabelTTF::create(), "VLLabelTTF"},
        {VLSprite::create(), "VLSprite"},
        {VLLayerGradient::create(), "VLLayerGradient"},
        {VLLayerColor::create(), "VLLayerColor"},
        {VLMenuItemImage::create(), "VLMenuItemImage"},
        {VLMenu::create(), "VLMenu"},
        {VLControlButton::create(), "VLControlButton"},
        {VLBProxy::create(), "VLLayer"},
        {VLNode::create(), "No Support"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.name;
        EXPECT_STREQ(proxy->getNodeTypeName(c.node), c.name);
    }
}

TEST_F(VLBProxyTest, CallbacksGoToTheMenuItemOrToTheControlsEventBits)
{
    VLBProxy* proxy = VLBProxy::create();
    auto* item = VLMenuItemImage::create();
    const int tap = handler();
    // A menu item has one tap handler, which is set here whatever control events the mask names.
    proxy->setCallback(item, tap, 0x1ff);
    EXPECT_EQ(item->getScriptTapHandler(), tap);

    auto* button = VLControlButton::create();
    const int touch = handler();
    // The mask is split into single events: 1 + 32 + 1024 has bits 0, 5 and 10. The loop checks
    // bits 0 to 8, so it expects the handler at 0 and 5 and -1, meaning none, at the other seven.
    proxy->setCallback(button, touch, 1 + 32 + 1024);
    for (int bit = 0; bit < 9; ++bit) {
        const auto event = static_cast<extension::VLControlEvent>(1 << bit);
        EXPECT_EQ(button->getHandleOfControlEvent(event), bit == 0 || bit == 5 ? touch : -1) << bit;
    }
    proxy->setCallback(VLNode::create(), handler(), 1);  // neither: nothing to attach to
}

}  // namespace
}  // namespace vela::test
