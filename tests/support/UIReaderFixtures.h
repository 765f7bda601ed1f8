#pragma once

// The fixture of the layout-file reader tests: the widget GL fixture (labels
// and images need a context) with a resource root in a temporary folder in
// which tests write their layout files, the UI file reader purged after each
// test, and standard output captured where a test checks the readers' lines.

#include "ScopedFileUtils.h"
#include "StudioBinaryWriter.h"
#include "UIFixtures.h"

#include "Action/ActionManager.h"
#include "Reader/GUIReader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <string>

namespace vela::test {

class UIReaderTest : public UIGLTest {
protected:
    void TearDown() override
    {
        extension::GUIReader::purge();
        extension::ActionManager::purge();
        UIGLTest::TearDown();
    }

    // Writes a layout under the resource root ("ui/a.json"); returns its full path.
    std::string layout(const std::string& name, const std::string& text) const { return files.resource(name, text); }

    // The JSON document written as a binary export under the resource root.
    std::string binaryLayout(const std::string& name, const std::string& json, bool compressed) const
    {
        rapidjson::Document document;
        document.Parse(json.c_str());
        EXPECT_FALSE(document.HasParseError()) << name;
        return files.resource(name, StudioBinaryWriter().write(document, compressed));
    }

    static ui::Widget* readJson(const char* name)
    {
        return extension::GUIReader::shareReader()->widgetFromJsonFile(name);
    }
    static ui::Widget* readBinary(const char* name)
    {
        return extension::GUIReader::shareReader()->widgetFromBinaryFile(name);
    }

    // Reads through `read` and returns what it printed on standard output.
    template <typename Read>
    static std::string printedBy(Read read)
    {
        ::testing::internal::CaptureStdout();
        read();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    ScopedFileUtils files;
};

}  // namespace vela::test
