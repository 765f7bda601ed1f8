/*
 * Checks how armature config files are loaded, shared and unloaded through the single shared data
 * manager, both at once and over several frames. The fixture supplies three small armatures in
 * three file kinds, each with its own sprite sheet, and the tests look at the records, sheet
 * frames and per-file lists that a load leaves behind. Asynchronous tests queue requests with a
 * counting target, then pump frames until the expected number of progress reports has come in. The
 * data manager, frame cache and texture cache are shared by the whole process, so they are purged
 * after each test, while the GL context still exists.
 */
#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"

#include "FramePump.h"
#include "GLTestContext.h"
#include "ImageEncoders.h"
#include "ScopedFileUtils.h"
#include "StudioBinaryWriter.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

using namespace vela;
using namespace vela::extension;

namespace {

// A config file of one armature named name, with one texture and the sheet sheets/<name>.png.
std::string armatureJson(const std::string& name)
{
    // The display is called <name>0.png, but the texture record is <name>0 without an extension,
    // so for hero the tests look up texture data "hero0" and sprite frame "hero0.png".
    return R"({"armature_data": [{"__type": "a", "version": 1.1, "name": ")" + name +
           R"(", "bone_data": [{"name": "body", "display_data": [{"name": ")" + name +
           R"(0.png", "displayType": 0}]}]}],
      "animation_data": [{"name": ")" +
           name + R"(", "mov_data": [{"name": "idle", "dr": 1}]}],
      "texture_data": [{"name": ")" +
           name + R"(0", "width": 2, "height": 2}],
      "config_file_path": ["sheets/)" +
           name + R"(.png"]})";
}

// A 2-frame sheet over a 4 x 2 PNG.
std::string sheetPlist(const std::string& name)
{
    // Each frame is a 2 x 2 cell starting at x. With x at 0 and 2, the two cells fill the 4 x 2
    // picture exactly.
    auto frame = [](const std::string& key, int x) {
        return "<key>" + key + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
               ",0},{2,2}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{2,2}</string>"
               "</dict>";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frame(name + "0.png", 0) + frame(name + "1.png", 2) +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n";
}

std::string png()
{
    test::PngFixture image;
    image.width = 4;
    image.height = 2;
    image.colorType = PNG_COLOR_TYPE_RGBA;
    // Width 4 x height 2 x 4 channels makes 32 bytes, all 200. A different size or colour type
    // needs a matching byte count here.
    image.rows.assign(4 * 2 * 4, 200);
    return test::encodePng(image);
}

// A reference-counted target that keeps each progress value in the order received. It starts with
// the one reference from new, so any count above 1 shows that somebody else holds it, and the test
// that made it must release it.
class ProgressProbe : public VLObject {
public:
    void onProgress(float progress) { reports.push_back(progress); }
    std::vector<float> reports;
};

class VLArmatureDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and gtest skips the test body, so no test runs without a
        // GL context.
        ASSERT_TRUE(gl.isValid());
        for (const char* name : {"hero", "ogre", "imp"}) {
            files.resource(std::string("armature/sheets/") + name + ".plist", sheetPlist(name));
            files.resource(std::string("armature/sheets/") + name + ".png", png());
        }
        files.resource("armature/hero.ExportJson", armatureJson("hero"));
        rapidjson::Document ogre;
        // The binary file is made from the same JSON text as the others, so the ogre's records
        // differ from the hero's and imp's in name only.
        ogre.Parse(armatureJson("ogre").c_str());
        files.resource("armature/ogre.csb", test::StudioBinaryWriter().write(ogre, true));
        files.resource("armature/imp.json", armatureJson("imp"));
    }

    void TearDown() override
    {
        // Without these purges, records and frames of one test would still be found by the next,
        // and checks for nullptr would depend on test order. TearDown runs before the fixture's
        // members are destroyed, so the textures go while gl is alive.
        VLArmatureDataManager::purge();
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        VLTextureCache::purgeSharedTextureCache();
    }

    VLArmatureDataManager* manager() { return VLArmatureDataManager::sharedArmatureDataManager(); }
    static VLSpriteFrame* frame(const char* name)
    {
        return VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }

    test::GLTestContext gl{8, 8};
    test::ScopedFileUtils files;
};

}  // namespace

TEST_F(VLArmatureDataManagerTest, AFileLoadsOnceWithItsSheetsAndUnloadsWhole)
{
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    ASSERT_NE(nullptr, manager()->getArmatureData("hero"));
    EXPECT_NE(nullptr, manager()->getAnimationData("hero"));
    EXPECT_NE(nullptr, manager()->getTextureData("hero0"));
    EXPECT_NE(nullptr, frame("hero1.png"));
    const VLRelativeData data = manager()->getRelativeData("armature/hero.ExportJson");
    // The path comes from the config's own folder and its sheet entry with the extension swapped:
    // armature/hero.ExportJson with sheets/hero.png gives armature/sheets/hero.plist.
    EXPECT_EQ(std::vector<std::string>{"armature/sheets/hero.plist"}, data.plistFiles);
    EXPECT_EQ(std::vector<std::string>{"hero"}, data.armatures);

    // Read once: the stored record stays the same one.
    VLArmatureData* first = manager()->getArmatureData("hero");
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    EXPECT_EQ(first, manager()->getArmatureData("hero"));

    manager()->removeArmatureFileInfo("armature/hero.ExportJson");
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    EXPECT_EQ(nullptr, manager()->getAnimationData("hero"));
    EXPECT_EQ(nullptr, manager()->getTextureData("hero0"));
    EXPECT_EQ(nullptr, frame("hero1.png"));
    // Counts the key itself, so an entry left behind with empty lists would fail as well.
    EXPECT_EQ(0u, manager()->getRelativeDatas().count("armature/hero.ExportJson"));

    manager()->addArmatureFileInfo("armature/hero.ExportJson");  // forgotten, so read again
    EXPECT_NE(nullptr, manager()->getArmatureData("hero"));

    // The three-path form loads the named sheet and ignores the file's list.
    manager()->addArmatureFileInfo("armature/sheets/imp.png", "armature/sheets/imp.plist", "armature/ogre.csb");
    EXPECT_NE(nullptr, manager()->getArmatureData("ogre"));
    EXPECT_NE(nullptr, frame("imp0.png"));
    EXPECT_EQ(nullptr, frame("ogre0.png"));
}

// A flat list of bones can chain parent to parent past any nesting limit of
// the text: whichever reader reads it, and whichever end of the chain comes
// first, the armature builds every bone in trees no deeper than a bone tree
// goes, and updates them. A binary array holds at most 255 elements.
TEST_F(VLArmatureDataManagerTest, AChainOf5000BonesFromEveryReaderBuildsShallowTrees)
{
    auto bone = [](int i) { return "b" + std::to_string(i); };
    // The chain from its last bone to its first.
    auto json = [&](const std::string& name, int bones) {
        std::string text =
            R"({"armature_data": [{"__type": "a", "version": 1.1, "name": ")" + name + R"(", "bone_data": [)";
        // Counts down, so each bone names a parent that comes later in the list: for 3 bones, b2
        // under b1, b1 under b0, then b0 with an empty parent. That last one also closes the
        // arrays and objects instead of adding a comma.
        for (int i = bones - 1; i >= 0; --i) {
            text += R"({"name": ")" + bone(i) + R"(", "parent": ")" + (i > 0 ? bone(i - 1) : "") + R"("})" +
                    (i > 0 ? "," : "]}]}");
        }
        return text;
    };
    // The chain from its first bone to its last.
    std::string xml = R"(<skeleton version="2.0"><armatures><armature name="chainx"><b name="b0"/>)";
    // Here each parent stands before its child, the reverse of the JSON order, so neither order
    // can be taken for granted when the bones are linked.
    for (int i = 1; i < 5000; ++i) {
        xml += "<b name=\"" + bone(i) + "\" parent=\"" + bone(i - 1) + "\"/>";
    }
    files.resource("armature/chainx.xml", xml + "</armature></armatures></skeleton>");
    files.resource("armature/chainj.json", json("chainj", 5000));
    rapidjson::Document binary;
    binary.Parse(json("chainb", 255).c_str());
    files.resource("armature/chainb.csb", test::StudioBinaryWriter().write(binary, true));

    const struct {
        const char* name;
        const char* file;
        unsigned int bones;
    } cases[] = {{"chainj", "armature/chainj.json", 5000},
                 {"chainx", "armature/chainx.xml", 5000},
                 {"chainb", "armature/chainb.csb", 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager()->addArmatureFileInfo(c.file);
        VLArmature* armature = VLArmature::create(c.name);
        ASSERT_NE(nullptr, armature);
        armature->update(1.0f / 60);
        // Cutting the chain into shallower trees must not lose bones: the full number has to be
        // there, not just those of the first tree.
        ASSERT_EQ(c.bones, armature->getBoneDic()->count());
        int deepest = 0;
        for (VLDictElement* element : *armature->getBoneDic()) {
            deepest = std::max(deepest, static_cast<VLBone*>(element->getObject())->getDepth());
        }
        // The limit is exclusive: a bone at kMaxDepth itself is already too deep.
        EXPECT_LT(deepest, VLBone::kMaxDepth);
        // Rules out the trivial way to stay shallow, leaving every bone at the top: the first link
        // of the chain must survive.
        EXPECT_EQ(armature->getBone("b1")->getParentBone(), armature->getBone("b0"));
    }
}

TEST_F(VLArmatureDataManagerTest, AsynchronousLoadsCompleteOnePerFrameInOrderReportingProgress)
{
    ProgressProbe* probe = new ProgressProbe();
    const auto selector = VL_SCHEDULE_SELECTOR(ProgressProbe::onProgress);
    for (const char* path : {"armature/hero.ExportJson", "armature/ogre.csb", "armature/imp.json"}) {
        manager()->addArmatureFileInfoAsync(path, probe, selector);
    }
    // One reference from new plus one for each of the three requests.
    EXPECT_EQ(4u, probe->retainCount());  // held by each pending request
    // A path already requested reports the progress so far at once.
    manager()->addArmatureFileInfoAsync("armature/imp.json", probe, selector);
    // The report arrives inside the call, before any frame is pumped. Four reports in total later
    // on, this one and three completions, show that the repeated path did not queue another load.
    ASSERT_EQ(1u, probe->reports.size());
    EXPECT_FLOAT_EQ(0, probe->reports[0]);

    size_t frames = 0;
    ASSERT_TRUE(test::pumpUntil([&] {
        ++frames;
        // The size is taken right around one pumpFrame, so the limit applies to that single frame.
        const size_t before = probe->reports.size();
        test::pumpFrame();
        EXPECT_LE(probe->reports.size(), before + 1);  // at most one file a frame
        return probe->reports.size() == 4;
    }));
    // Progress is files completed over files requested: 1/3, 2/3, then 3/3.
    EXPECT_FLOAT_EQ(1.0f / 3, probe->reports[1]);
    EXPECT_FLOAT_EQ(2.0f / 3, probe->reports[2]);
    EXPECT_FLOAT_EQ(1, probe->reports[3]);
    // Each completed request gave its reference back, leaving the test's own.
    EXPECT_EQ(1u, probe->retainCount());
    for (const char* name : {"hero", "ogre", "imp"}) {
        EXPECT_NE(nullptr, manager()->getArmatureData(name)) << name;
        EXPECT_NE(nullptr, frame((std::string(name) + "1.png").c_str())) << name;
    }
    // Sheets of asynchronous loads are listed under their own file, which takes them along when unloaded.
    EXPECT_EQ(0u, manager()->getRelativeDatas().count(""));
    EXPECT_EQ(std::vector<std::string>{"armature/sheets/hero.plist"},
              manager()->getRelativeDatas().at("armature/hero.ExportJson").plistFiles);
    EXPECT_EQ(std::vector<std::string>{"ogre"}, manager()->getRelativeDatas().at("armature/ogre.csb").armatures);
    manager()->removeArmatureFileInfo("armature/imp.json");
    EXPECT_EQ(nullptr, frame("imp1.png"));
    EXPECT_NE(nullptr, frame("hero1.png"));

    // Loaded and nothing pending: 1 at once.
    manager()->addArmatureFileInfoAsync("armature/ogre.csb", probe, selector);
    // No frame is pumped between the request and this check, so the value must have been sent
    // during the call.
    EXPECT_FLOAT_EQ(1, probe->reports.back());
    probe->release();
}

TEST_F(VLArmatureDataManagerTest, UnloadingAFileBeingLoadedDropsItsRecordsWhenTheLoadCompletes)
{
    ProgressProbe* probe = new ProgressProbe();
    const auto selector = VL_SCHEDULE_SELECTOR(ProgressProbe::onProgress);
    for (const char* path : {"armature/hero.ExportJson", "armature/ogre.csb"}) {
        manager()->addArmatureFileInfoAsync(path, probe, selector);
    }
    // No frame has been pumped yet, so there are no stored records to remove. The unload has to be
    // remembered until the load completes, or hero would appear after it was unloaded.
    manager()->removeArmatureFileInfo("armature/hero.ExportJson");
    ASSERT_TRUE(test::pumpUntil([&] {
        test::pumpFrame();
        // Two reports are awaited although one file was unloaded: a dropped load still completes,
        // reports and counts towards the progress, which therefore ends at 2/2.
        return probe->reports.size() == 2;
    }));
    EXPECT_FLOAT_EQ(1, probe->reports[1]);
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    EXPECT_EQ(nullptr, manager()->getAnimationData("hero"));
    EXPECT_EQ(nullptr, manager()->getTextureData("hero0"));
    EXPECT_EQ(nullptr, frame("hero1.png"));
    EXPECT_EQ(0u, manager()->getRelativeDatas().count("armature/hero.ExportJson"));
    EXPECT_NE(nullptr, manager()->getArmatureData("ogre"));

    // Unloaded and requested again before the first load completes: the second load's records stay.
    manager()->addArmatureFileInfoAsync("armature/hero.ExportJson", probe, selector);
    // This unload applies to the first request only. If it still held when the second load
    // completed, the records wanted by the later request would be thrown away too.
    manager()->removeArmatureFileInfo("armature/hero.ExportJson");
    manager()->addArmatureFileInfoAsync("armature/hero.ExportJson", probe, selector);
    ASSERT_TRUE(test::pumpUntil([&] {
        test::pumpFrame();
        // The two reports from before plus one for each of the two new requests, the dropped one
        // included.
        return probe->reports.size() == 4;
    }));
    EXPECT_NE(nullptr, manager()->getArmatureData("hero"));
    EXPECT_NE(nullptr, frame("hero1.png"));
    probe->release();
}

TEST_F(VLArmatureDataManagerTest, PurgeWaitsForTheFileBeingReadAndReleasesThePendingTargets)
{
    ProgressProbe* probe = new ProgressProbe();
    for (const char* path : {"armature/hero.ExportJson", "armature/ogre.csb", "armature/imp.json"}) {
        manager()->addArmatureFileInfoAsync(path, probe, VL_SCHEDULE_SELECTOR(ProgressProbe::onProgress));
    }
    VLArmatureDataManager::purge();
    // Checked before any frame runs: the references must be gone when purge returns, not at some
    // later frame.
    EXPECT_EQ(1u, probe->retainCount());
    // Gives a leftover completion several frames in which to show itself. None may reach the probe
    // after the purge.
    for (int i = 0; i < 5; ++i) {
        test::pumpFrame();
    }
    EXPECT_TRUE(probe->reports.empty());
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    // A fresh reader loads again.
    manager()->addArmatureFileInfoAsync("armature/hero.ExportJson", probe,
                                        VL_SCHEDULE_SELECTOR(ProgressProbe::onProgress));
    ASSERT_TRUE(test::pumpUntil([&] { return !probe->reports.empty(); }));
    EXPECT_NE(nullptr, manager()->getArmatureData("hero"));
    // A file that cannot be read still completes and reports.
    manager()->addArmatureFileInfoAsync("armature/missing.json", probe,
                                        VL_SCHEDULE_SELECTOR(ProgressProbe::onProgress));
    // Without a report for an unreadable file, a caller waiting for progress 1 would wait forever.
    ASSERT_TRUE(test::pumpUntil([&] { return probe->reports.size() == 2; }));
    EXPECT_FLOAT_EQ(1, probe->reports[1]);
    probe->release();
}

TEST_F(VLArmatureDataManagerTest, AnAsynchronousXmlLoadFindsTheArmatureAnotherFileSupplied)
{
    files.resource("armature/orc.xml", R"(<skeleton version="2.0"><armatures>
<armature name="orc"><b name="body"/></armature></armatures></skeleton>)");
    // This file holds movements but no armature. "orc" gets its armature from the other file,
    // while no file supplies "ghost", so its animation must not be stored.
    files.resource("armature/orc_moves.xml", R"(<skeleton version="2.0"><animations>
<animation name="orc"><mov name="walk" dr="2"><b name="body"><f dr="2"/></b></mov></animation>
<animation name="ghost"><mov name="walk"/></animation></animations></skeleton>)");
    const auto selector = VL_SCHEDULE_SELECTOR(ProgressProbe::onProgress);
    // The armature loaded before, or by an asynchronous load queued before.
    for (const bool armatureAsync : {false, true}) {
        SCOPED_TRACE(armatureAsync);
        ProgressProbe* probe = new ProgressProbe();
        if (armatureAsync) {
            manager()->addArmatureFileInfoAsync("armature/orc.xml", probe, selector);
        } else {
            manager()->addArmatureFileInfo("armature/orc.xml");
        }
        manager()->addArmatureFileInfoAsync("armature/orc_moves.xml", probe, selector);
        ASSERT_TRUE(test::pumpUntil([&] {
            test::pumpFrame();
            // Waits for the value 1 instead of a number of reports, because the rounds differ:
            // with the armature loaded beforehand there is one report, 1, and with both files
            // queued there are two, 1/2 and 1.
            return !probe->reports.empty() && probe->reports.back() == 1;
        }));
        VLAnimationData* animation = manager()->getAnimationData("orc");
        ASSERT_NE(nullptr, animation);
        ASSERT_NE(nullptr, animation->getMovement("walk"));
        EXPECT_NE(nullptr, animation->getMovement("walk")->getMovementBoneData("body"));
        EXPECT_EQ(nullptr, manager()->getAnimationData("ghost"));
        // The animation is listed under the file that supplied it, not under the armature's file,
        // so unloading orc_moves.xml takes it away.
        EXPECT_EQ(std::vector<std::string>{"orc"}, manager()->getRelativeData("armature/orc_moves.xml").animations);
        manager()->removeArmatureFileInfo("armature/orc_moves.xml");
        EXPECT_EQ(nullptr, manager()->getAnimationData("orc"));
        // The second round must start without the orc of the first. Otherwise its animation could
        // find that older armature and the queued load would prove nothing.
        VLArmatureDataManager::purge();
        probe->release();
    }
}
