#include "platform/VLPlist.h"

#include "ScopedFileUtils.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDataVisitor.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>

// Allocations are counted through the address sanitizer's hooks.
#include "AddressSanitizer.h"
#ifdef VELA_TEST_ADDRESS_SANITIZER
#define VL_COUNTS_ALLOCATIONS 1
#include <sanitizer/allocator_interface.h>
#endif

namespace vela {

namespace {

const char* const kEveryKind = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "plist.dtd">
<plist version="1.0">
<dict>
	<key>name</key>
	<string>hero &amp; co</string>
	<key>a</key>
	<integer> 42 </integer>
	<key>b</key>
	<real>0.5</real>
	<key>whole</key>
	<real>1.0</real>
	<key>c</key>
	<true/>
	<key>d</key>
	<false/>
	<key>when</key>
	<date>2014-01-01T00:00:00Z</date>
	<key>blob</key>
	<data>AAEC</data>
	<key>frames</key>
	<array>
		<string>f1</string>
		<date>2014-01-01T00:00:00Z</date>
		<dict>
			<key>x</key>
			<integer>-3</integer>
		</dict>
		<array/>
	</array>
</dict>
</plist>
)";

std::string dump(VLObject* object)
{
    VLPrettyPrinter printer;
    object->acceptVisitor(printer);
    return printer.getResult();
}

std::string text(VLDictionary* dict, const char* key)
{
    auto* value = dynamic_cast<VLString*>(dict->objectForKey(key));
    return value != nullptr ? value->getCString() : "<absent>";
}

#ifdef VL_COUNTS_ALLOCATIONS
// The most bytes held at once, between start() and stop(), in blocks
// allocated after start() (by any thread).
class HeapPeak {
public:
    static void start()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        EXPECT_TRUE(installed);
        live = 0;
        most = 0;
        counting = true;
    }
    static double stop()
    {
        counting = false;
        return static_cast<double>(most);
    }

private:
    static void onMalloc(const volatile void*, size_t size)
    {
        if (counting) {
            const int64_t now = live += static_cast<int64_t>(size);
            int64_t seen = most;
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
        }
    }
    static void onFree(const volatile void* block)
    {
        if (counting && block && __sanitizer_get_ownership(block)) {
            live -= static_cast<int64_t>(__sanitizer_get_allocated_size(block));
        }
    }
    static inline std::atomic<bool> counting{false};
    static inline std::atomic<int64_t> live{0};
    static inline std::atomic<int64_t> most{0};
};
#endif

class VLPlistTest : public testing::Test {
protected:
    VLDictionary* readDictionary(const std::string& name)
    {
        VLDictionary* dict = files.utils->createVLDictionaryWithContentsOfFile(name);
        if (dict != nullptr) {
            dict->autorelease();
        }
        return dict;
    }

    test::ScopedFileUtils files;
};

TEST_F(VLPlistTest, EveryKindReadsAsContainersAndStrings)
{
    files.resource("every.plist", kEveryKind);
    VLDictionary* dict = readDictionary("every.plist");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(text(dict, "name"), "hero & co");
    EXPECT_EQ(text(dict, "a"), "42");
    EXPECT_EQ(text(dict, "b"), "0.5");
    EXPECT_EQ(text(dict, "whole"), "1");
    EXPECT_EQ(text(dict, "c"), "1");
    EXPECT_EQ(text(dict, "d"), "0");
    EXPECT_EQ(dict->objectForKey("when"), nullptr) << "dates are left out";
    EXPECT_EQ(dict->objectForKey("blob"), nullptr) << "data is left out";
    auto* frames = dynamic_cast<VLArray*>(dict->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->count(), 3u);
    EXPECT_STREQ(static_cast<VLString*>(frames->objectAtIndex(0))->getCString(), "f1");
    auto* nested = dynamic_cast<VLDictionary*>(frames->objectAtIndex(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(text(nested, "x"), "-3");
    EXPECT_EQ(dynamic_cast<VLArray*>(frames->objectAtIndex(2))->count(), 0u);
}

TEST_F(VLPlistTest, WrittenTreeReadsBackTheSame)
{
    files.resource("every.plist", kEveryKind);
    VLDictionary* dict = readDictionary("every.plist");
    ASSERT_NE(dict, nullptr);
    // Texts a parser would otherwise bend: whitespace-only, line breaks, markup.
    const char* const awkward[] = {"  ", " x ", "a\r\nb", "\t", "<&>\"'", "", "\xe9\x94\xae"};
    auto* strings = VLArray::create();
    for (const char* value : awkward) {
        strings->addObject(VLString::create(value));
    }
    dict->setObject(strings, "awkward");
    dict->setObject(VLString::create("odd key"), "<a key & \"quotes\">");

    const std::string path = files.utils->getWritablePath() + "copy.plist";
    ASSERT_TRUE(files.utils->writeToFile(dict, path));
    VLDictionary* copy = readDictionary(path);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dump(copy), dump(dict));
}

TEST_F(VLPlistTest, WriterLeavesOutWhatIsNotAContainerOrString)
{
    auto* dict = VLDictionary::create();
    dict->setObject(VLInteger::create(7), "boxed");
    dict->setObject(VLString::create("kept"), "name");
    auto* list = VLArray::create();
    list->addObject(VLFloat::create(1.5f));
    list->addObject(VLString::create("item"));
    dict->setObject(list, "list");
    const std::string path = files.utils->getWritablePath() + "out.plist";
    ASSERT_TRUE(files.utils->writeToFile(dict, path));

    VLDictionary* copy = readDictionary(path);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->objectForKey("boxed"), nullptr);
    EXPECT_EQ(text(copy, "name"), "kept");
    auto* copiedList = dynamic_cast<VLArray*>(copy->objectForKey("list"));
    ASSERT_NE(copiedList, nullptr);
    EXPECT_EQ(copiedList->count(), 1u);
}

TEST_F(VLPlistTest, MalformedListsFailWhole)
{
    const char* const broken[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</string>",
        "<plist><dict><key>a</key><string>x</dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><string>x</string></dict></plist>",
        "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>",
        "<plist><dict><key>a</key><real></real></dict></plist>",
        "<plist><dict><key>a</key><array><key>b</key></array></dict></plist>",
        "<plist><array><string>x</string></array></plist>",
        "<plist/>",
    };
    for (const char* bytes : broken) {
        files.resource("broken.plist", bytes);
        EXPECT_EQ(readDictionary("broken.plist"), nullptr) << bytes;
    }
    EXPECT_EQ(readDictionary("missing.plist"), nullptr);
}

TEST_F(VLPlistTest, AReadHoldsAboutTwoCopiesOfTheFileAtMost)
{
#ifndef VL_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted under the address sanitizer";
#else
    // One long string: while it is read, the file, the parser's copy and the
    // value made from it are each about as large as the file.
    constexpr size_t kLength = 16u << 20;
    const std::string element = "<string>" + std::string(kLength, 'v') + "</string>";
    const std::string dictFile = "<plist><dict><key>k</key>" + element + "</dict></plist>";
    const std::string arrayFile = "<plist><array>" + element + "</array></plist>";
    files.resource("dict.plist", dictFile);
    files.resource("array.plist", arrayFile);

    HeapPeak::start();
    VLDictionary* dict = files.utils->createVLDictionaryWithContentsOfFile("dict.plist");
    const double dictCopies = HeapPeak::stop() / static_cast<double>(dictFile.size());
    HeapPeak::start();
    VLArray* array = files.utils->createVLArrayWithContentsOfFile("array.plist");
    const double arrayCopies = HeapPeak::stop() / static_cast<double>(arrayFile.size());

    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(text(dict, "k").size(), kLength);
    ASSERT_EQ(array->count(), 1u);
    EXPECT_EQ(static_cast<VLString*>(array->objectAtIndex(0))->length(), kLength);
    std::printf("held at most while reading: %.2f (dict), %.2f (array) times the file\n", dictCopies, arrayCopies);
    EXPECT_LT(dictCopies, 2.2);
    EXPECT_LT(arrayCopies, 2.2);
    dict->release();
    array->release();
#endif
}

TEST_F(VLPlistTest, ArraysAreNeverNull)
{
    files.resource("list.plist", "<plist><array><string>a</string><date>x</date><integer>3</integer></array></plist>");
    files.resource("dict.plist", "<plist><dict/></plist>");
    files.resource("bad.plist", "<plist><array><string>a</array></plist>");
    const struct {
        const char* name;
        unsigned int count;
    } cases[] = {{"list.plist", 2}, {"dict.plist", 0}, {"bad.plist", 0}, {"missing.plist", 0}};
    for (const auto& c : cases) {
        VLArray* array = files.utils->createVLArrayWithContentsOfFile(c.name);
        ASSERT_NE(array, nullptr) << c.name;
        EXPECT_EQ(array->count(), c.count) << c.name;
        array->release();
    }
}

TEST_F(VLPlistTest, FailedWriteIsReportedAndLeavesTheOldFile)
{
    auto* dict = VLDictionary::create();
    dict->setObject(VLString::create("v"), "k");
    const std::string folder = files.utils->getWritablePath();
    EXPECT_FALSE(files.utils->writeToFile(dict, folder + "missing/out.plist"));
    EXPECT_FALSE(files.utils->writeToFile(nullptr, folder + "out.plist"));

    files.dir.write("writable/out.plist", "old");
    std::filesystem::create_directory(folder + "out.plist.d");
    EXPECT_FALSE(files.utils->writeToFile(dict, folder + "out.plist.d")) << "a folder is in the way";
    EXPECT_EQ(test::readFile(folder + "out.plist"), "old");
    ASSERT_TRUE(files.utils->writeToFile(dict, folder + "out.plist"));
    EXPECT_NE(test::readFile(folder + "out.plist"), "old");
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    EXPECT_EQ(count, 2u) << "only out.plist and the folder: no temporary files";
}

}  // namespace

}  // namespace vela
