#pragma once

// The fixture of the widget property reader tests: the GL fixture of the
// widget tests, a layout-file directory prefix installed for the readers,
// options given as JSON text and as the same object written as a binary
// export (its root node is the options node), the UI file reader purged after
// each test, and a window of a known size
// for the keys that fit a widget to the screen.

#include "FakeView.h"
#include "ImageEncoders.h"
#include "StudioBinaryWriter.h"
#include "UIFixtures.h"

#include "Reader/GUIReader.h"
#include "Reader/StudioLoader.h"
#include "Reader/WidgetReader/WidgetReader.h"
#include "VLDirector.h"

#include <rapidjson/document.h>

#include <deque>
#include <string>

namespace vela::test {

class WidgetReaderTest : public UIGLTest {
protected:
    // Binary options: the loader and the options node it holds.
    struct Binary {
        const extension::StudioLoader* loader;
        const extension::stExpStudioNode* options;
    };

    void SetUp() override
    {
        UIGLTest::SetUp();
        setPrefix("ui/");
    }

    void TearDown() override
    {
        extension::GUIReader::purge();
        VLDirector::sharedDirector()->setOpenGLView(nullptr);
        UIGLTest::TearDown();
    }

    // The directory prefix the readers see: the UI file reader's file path.
    static void setPrefix(const std::string& path) { extension::GUIReader::shareReader()->setFilePath(path); }

    // Parsed JSON text, alive for the test.
    const rapidjson::Value& json(const char* text)
    {
        documents.emplace_back();
        documents.back().Parse(text);
        EXPECT_FALSE(documents.back().HasParseError()) << text;
        return documents.back();
    }

    // The JSON text written as a binary export and read back.
    Binary binary(const char* text, bool compressed = false)
    {
        files.emplace_back();
        File& file = files.back();
        file.data = StudioBinaryWriter().write(json(text), compressed);
        EXPECT_TRUE(file.loader.ReadStudioBinBuff(file.data.data(), file.data.size()));
        return Binary{&file.loader, file.loader.GetRootStudioNode()};
    }

    // An opaque RGBA PNG file of one colour.
    static std::string solidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        PngFixture png;
        png.width = width;
        png.height = height;
        png.colorType = 6;  // RGBA
        for (int i = 0; i < width * height; ++i) {
            png.rows.insert(png.rows.end(), {r, g, b, 255});
        }
        return encodePng(png);
    }

    // A 480 x 320 window for the director's screen size.
    static VLSize useWindow()
    {
        VLDirector::sharedDirector()->setOpenGLView(new FakeView());
        return VLDirector::sharedDirector()->getWinSize();
    }

private:
    struct File {
        std::string data;
        extension::StudioLoader loader;
    };

    std::deque<rapidjson::Document> documents;
    std::deque<File> files;
};

}  // namespace vela::test
