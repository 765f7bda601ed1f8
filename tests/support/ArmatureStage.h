#pragma once

#include "ArmatureFixtures.h"
#include "ImageEncoders.h"
#include "ScopedFileUtils.h"
#include "TextureDrawTest.h"

#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <png.h>

namespace vela::test {

// The rig fixture loaded from a temporary folder (config, plist and a PNG
// made with libpng) on the RGBA framebuffer of TextureDrawTest; tear-down
// forgets the armature data and the sheets.
class ArmatureStage : public TextureDrawTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        TextureDrawTest::SetUp();
        files.resource("armature/rig.ExportJson", kRigJson);
        files.resource("armature/rig.plist", kRigPlist);
        files.resource("armature/rig.png", rigPng());
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("armature/rig.ExportJson");
    }

    void TearDown() override
    {
        extension::VLArmatureDataManager::purge();
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        TextureDrawTest::TearDown();
    }

    // Opaque red on the left 4 x 4, opaque green on the right.
    static std::string rigPng()
    {
        PngFixture image;
        image.width = 8;
        image.height = 4;
        image.colorType = PNG_COLOR_TYPE_RGBA;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool red = x < 4;
                image.rows.insert(image.rows.end(),
                                  {static_cast<uint8_t>(red ? 255 : 0), static_cast<uint8_t>(red ? 0 : 255), 0, 255});
            }
        }
        return encodePng(image);
    }

    // Clears the framebuffer and draws the node.
    void drawFrame(VLNode* node)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit();
    }

    ScopedFileUtils files;
};

}  // namespace vela::test
