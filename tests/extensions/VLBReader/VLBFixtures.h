#pragma once

// The fixture of the VLB reader tests: a director with a 32 x 32 window on a
// step clock (a running scene that takes the read roots, so that their
// actions run), a resource folder of its own, the shared loader library and
// documents from the tests' bit writer.

#include "ScopedFileUtils.h"
#include "SteppedDirector.h"
#include "VLBWriter.h"
#include "WindowDrawTest.h"

#include "VLBReader/VLBAnimationManager.h"
#include "VLBReader/VLBReader.h"
#include "VLBReader/VLData.h"
#include "VLBReader/VLNodeLoaderLibrary.h"

#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {

class VLBTest : public WindowDrawTest {
protected:
    void SetUp() override
    {
        WindowDrawTest::SetUp();
        extension::VLBReader::setResolutionScale(1.0f);
        stage = VLScene::create();
        director->runWithScene(stage);
        frames.frame();
    }

    void TearDown() override
    {
        vlReleaseNull(reader);
        extension::VLBReader::setResolutionScale(1.0f);
        WindowDrawTest::TearDown();
    }

    // Reads bytes with a new reader of the shared library (kept in `reader` until the next read).
    VLNode* read(const std::string& bytes, VLObject* owner = nullptr, VLSize parentSize = VLSize(32, 32))
    {
        auto* made = new extension::VLBReader(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
        vlReleaseNull(reader);
        reader = made;
        auto* data = new extension::VLData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        VLNode* root = reader->readNodeGraphFromData(data, owner, parentSize);
        data->release();
        return root;
    }

    VLNode* read(const VLBNode& root, int autoPlay = -1, VLObject* owner = nullptr)
    {
        return read(document.bytes(root, autoPlay), owner);
    }

    // Reads and puts the root on the running scene.
    VLNode* stageRead(const VLBNode& root, int autoPlay = -1, VLObject* owner = nullptr)
    {
        VLNode* node = read(root, autoPlay, owner);
        if (node) {
            stage->addChild(node);
        }
        return node;
    }

    static extension::VLBAnimationManager* managerOf(VLNode* root)
    {
        return dynamic_cast<extension::VLBAnimationManager*>(root->getUserObject());
    }

    // Frames of 0.1 s.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            frames.frame();
        }
    }

    ScopedFileUtils files;
    SteppedDirector frames;
    VLBDocument document;
    extension::VLBReader* reader = nullptr;  // retained
    VLScene* stage = nullptr;
};

}  // namespace vela::test
