/*
 * Drives plist reading and writing through the file utilities, on real files that the fixture
 * places for each test. A typical test stores bytes under a name, reads them into a tree of
 * dictionaries, arrays and strings, and checks that tree with small helpers that turn it back into
 * text. Writing is checked mainly by reading the written file again and looking at the second
 * tree. Dictionary reads signal failure with null, while array reads give an empty array instead.
 * When allocation hooks are available, a further test measures how much memory a read holds
 * compared with the size of its file.
 */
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
// Defined just under the address sanitizer, because the counting below needs its allocator hooks.
// In other builds the memory test skips itself.
#define VL_COUNTS_ALLOCATIONS 1
#include <sanitizer/allocator_interface.h>
#endif

namespace vela {

namespace {

// Holds one value of each kind that the tests expect to be read or dropped. The padding in " 42 ",
// the whole-number real and the date between two array items are deliberate inputs: they show
// trimming, number formatting and the removal of an array element.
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

// Flattens a whole tree to text, so that two trees can be compared with a single string comparison
// that covers nested values too.
std::string dump(VLObject* object)
{
    VLPrettyPrinter printer;
    object->acceptVisitor(printer);
    return printer.getResult();
}

// The cast gives null both for a missing key and for a value that is not a string. Either way the
// caller gets "<absent>", so a wrong tree shows up as a failed comparison and not as a null
// dereference.
std::string text(VLDictionary* dict, const char* key)
{
    auto* value = dynamic_cast<VLString*>(dict->objectForKey(key));
    return value != nullptr ? value->getCString() : "<absent>";
}

#ifdef VL_COUNTS_ALLOCATIONS
// A sprite sheet's shape: many small entries, each a short key and value.
std::string spriteSheet(int frames)
{
    std::string file = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (int i = 0; i < frames; ++i) {
        const std::string n = std::to_string(i);
        // The index goes into both the key and the frame text, so an entry can be recognised after
        // reading. For i = 7 the key is "f7.png" and the frame is "{{7,2},{32,32}}".
        file += "<key>f" + n + ".png</key>\n<dict>\n<key>frame</key>\n<string>{{" + n +
                ",2},{32,32}}</string>\n<key>offset</key>\n<string>{0,0}</string>\n<key>rotated</key>\n"
                "<false/>\n<key>sourceColorRect</key>\n<string>{{0,0},{32,32}}</string>\n"
                "<key>sourceSize</key>\n<string>{32,32}</string>\n</dict>\n";
    }
    return file + "</dict>\n</dict>\n</plist>\n";
}

// The most bytes held at once, between start() and stop(), in blocks
// allocated after start() (by any thread).
class HeapPeak {
public:
    // Counters are cleared before counting is switched on, so each measurement begins at zero.
    // Calls must come in the order start(), stop(), held().
    static void start()
    {
        // The static local installs the hooks once per process, however often start() runs. They
        // stay installed afterwards, and the counting flag decides whether they do anything.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        EXPECT_TRUE(installed);
        live = 0;
        most = 0;
        counting = true;
    }
    // Switching counting off first freezes both totals. Later frees no longer lower the live
    // total, so held() can still be asked after stop().
    static double stop()
    {
        counting = false;
        return static_cast<double>(most);
    }
    // What the blocks allocated between start() and stop() still hold.
    static double held() { return static_cast<double>(live); }

private:
    static void onMalloc(const volatile void*, size_t size)
    {
        if (counting) {
            // The atomic addition yields the new total, so this thread compares the exact sum that
            // its own block produced, even when other threads allocate at the same time.
            const int64_t now = live += static_cast<int64_t>(size);
            int64_t seen = most;
            // A failed exchange reloads seen with the current maximum. With now = 150 and seen =
            // 100, another thread storing 120 causes a retry, while one storing 200 ends the loop
            // because 150 is no longer a new peak.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
        }
    }
    static void onFree(const volatile void* block)
    {
        // The size query is meant for blocks that the sanitizer's allocator owns, so null and
        // foreign pointers are filtered out before it. The size can still be read here because the
        // hook runs before the block is given back.
        if (counting && block && __sanitizer_get_ownership(block)) {
            live -= static_cast<int64_t>(__sanitizer_get_allocated_size(block));
        }
    }
    // These are atomic because the hooks run on whichever thread allocates or frees.
    static inline std::atomic<bool> counting{false};
    static inline std::atomic<int64_t> live{0};
    static inline std::atomic<int64_t> most{0};
};
#endif

class VLPlistTest : public testing::Test {
protected:
    // The create call hands over a reference that the caller must release. Passing it to
    // autorelease lets tests use the result without cleaning up, and null is returned unchanged so
    // that they can check for failed reads.
    VLDictionary* readDictionary(const std::string& name)
    {
        VLDictionary* dict = files.utils->createVLDictionaryWithContentsOfFile(name);
        if (dict != nullptr) {
            dict->autorelease();
        }
        return dict;
    }

    // The test framework builds a new fixture for each test, so every test gets its own instance
    // of this helper.
    test::ScopedFileUtils files;
};

TEST_F(VLPlistTest, EveryKindReadsAsContainersAndStrings)
{
    files.resource("every.plist", kEveryKind);
    VLDictionary* dict = readDictionary("every.plist");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(text(dict, "name"), "hero & co");
    // The spaces around the number in the file are gone, and the integer arrives as a string.
    EXPECT_EQ(text(dict, "a"), "42");
    EXPECT_EQ(text(dict, "b"), "0.5");
    // Reals are formatted anew and not copied: "1.0" becomes "1", while "0.5" keeps its fraction.
    EXPECT_EQ(text(dict, "whole"), "1");
    EXPECT_EQ(text(dict, "c"), "1");
    EXPECT_EQ(text(dict, "d"), "0");
    EXPECT_EQ(dict->objectForKey("when"), nullptr) << "dates are left out";
    EXPECT_EQ(dict->objectForKey("blob"), nullptr) << "data is left out";
    auto* frames = dynamic_cast<VLArray*>(dict->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    // The file lists four elements. The date is dropped without leaving a gap, so the dictionary
    // moves up to index 1 and the empty array to index 2.
    ASSERT_EQ(frames->count(), 3u);
    EXPECT_STREQ(static_cast<VLString*>(frames->objectAtIndex(0))->getCString(), "f1");
    auto* nested = dynamic_cast<VLDictionary*>(frames->objectAtIndex(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(text(nested, "x"), "-3");
    EXPECT_EQ(dynamic_cast<VLArray*>(frames->objectAtIndex(2))->count(), 0u);
}

TEST_F(VLPlistTest, MarkupAroundTheValuesIsRead)
{
    // Packs many syntax variants into one document: a byte order mark, an internal DTD subset, a
    // ">" inside an attribute value, comments, spaces inside tags, and stray text after the
    // dictionary. The read must get past all of them to reach the values.
    files.resource("markup.plist",
                   "\xEF\xBB\xBF<?xml version='1.0'?>\r\n"
                   "<!DOCTYPE plist [ <!ENTITY x \"y\"> ]>\n"
                   "<plist version=\"1.0\" note='a > b'><!-- c --><dict>\n"
                   "<key>cdata</key><string><![CDATA[<b> & ]]>tail</string>\n"
                   "<key>refs</key><string>&#65;&#x42;&#x9542;&amp;&unknown;&#0;</string>\n"
                   "<key>lines</key><string>a\r\nb\rc&#13;</string>\n"
                   "<key >empty</key ><string/><key>none</key><dict/>"
                   "<key>nested</key><string>a<b>skipped</b>c</string>"
                   "</dict>trailing text<!-- end --></plist>\n");
    VLDictionary* dict = readDictionary("markup.plist");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(text(dict, "cdata"), "<b> & tail");
    // Decimal 65 and hexadecimal 42 give "A" and "B", and 0x9542 becomes the three UTF-8 bytes e9
    // 95 82. The unknown entity and the reference to character zero stay as they were written.
    EXPECT_EQ(text(dict, "refs"), "AB\xe9\x95\x82&&unknown;&#0;");
    // Literal "\r\n" and "\r" both turn into "\n", as XML asks, but a carriage return written as
    // &#13; survives.
    EXPECT_EQ(text(dict, "lines"), "a\nb\nc\r");
    EXPECT_EQ(text(dict, "empty"), "");
    // The unexpected inner element is skipped together with its text, and the pieces on either
    // side of it are joined.
    EXPECT_EQ(text(dict, "nested"), "ac");
    // A self-closing dictionary is a real, empty container and not a missing value.
    auto* none = dynamic_cast<VLDictionary*>(dict->objectForKey("none"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->count(), 0u);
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
    // Keys need the same escaping as values, so this one contains markup characters and quotes.
    dict->setObject(VLString::create("odd key"), "<a key & \"quotes\">");

    const std::string path = files.utils->getWritablePath() + "copy.plist";
    ASSERT_TRUE(files.utils->writeToFile(dict, path));
    VLDictionary* copy = readDictionary(path);
    ASSERT_NE(copy, nullptr);
    // Comparing the dumps covers the original entries, the awkward strings and the odd key in one
    // step.
    EXPECT_EQ(dump(copy), dump(dict));
}

TEST_F(VLPlistTest, WriterLeavesOutWhatIsNotAContainerOrString)
{
    auto* dict = VLDictionary::create();
    // Boxed numbers go in as objects that are neither strings nor containers. The writer drops the
    // key along with the value, and in the list below it drops just the one item. The write still
    // counts as a success, so callers are not told about what was left out.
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
    // Covers truncated and mismatched tags, keys without values and values without keys, bad or
    // empty numbers, a key inside an array, a root that is not a dictionary, and unclosed
    // comments, CDATA and attributes. Several inputs hold a good entry before the error, yet the
    // result must be null and never a partly filled dictionary.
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
        "<plist><dict><key>a</key><string>x</strin></dict></plist>",
        "<plist><dict><!-- open</dict></plist>",
        "<plist><dict><key>a</key><string><![CDATA[x</string></dict></plist>",
        "<plist version=\"1.0><dict/></plist>",
        "<plist><dict/></plist></plist>",
        "<plist><dict></plist></dict>",
    };
    for (const char* bytes : broken) {
        files.resource("broken.plist", bytes);
        EXPECT_EQ(readDictionary("broken.plist"), nullptr) << bytes;
    }
    // Nesting past the limit is refused rather than built.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 200; ++i) {
        deep += "<array>";
    }
    files.resource("deep.plist", deep);
    EXPECT_EQ(readDictionary("deep.plist"), nullptr);
    // A file that does not exist gives the same null as a malformed one.
    EXPECT_EQ(readDictionary("missing.plist"), nullptr);
}

TEST_F(VLPlistTest, AReadHoldsTheFileAndTheValuesAndLittleElse)
{
#ifndef VL_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted under the address sanitizer";
#else
    // One long string: while it is read, the file and the value made from it
    // are each about as large as the file.
    constexpr size_t kLength = 16u << 20;
    const std::string element = "<string>" + std::string(kLength, 'v') + "</string>";
    // The flag picks the reader that fits the root element. The first two shapes are dominated by
    // a single 16 MiB string, while the third spreads its bytes over 20000 small dictionaries.
    const struct {
        const char* name;
        std::string bytes;
        bool dict;
    } shapes[] = {
        {"dict.plist", "<plist><dict><key>k</key>" + element + "</dict></plist>", true},
        {"array.plist", "<plist><array>" + element + "</array></plist>", false},
        {"sheet.plist", spriteSheet(20000), true},
    };
    for (const auto& shape : shapes) {
        files.resource(shape.name, shape.bytes);
        HeapPeak::start();
        // Calls the create functions directly, because the measurement needs the object alive
        // until it is explicitly released. The cast gives both branches of the conditional a
        // common type.
        VLObject* read = shape.dict
                             ? static_cast<VLObject*>(files.utils->createVLDictionaryWithContentsOfFile(shape.name))
                             : files.utils->createVLArrayWithContentsOfFile(shape.name);
        const double size = static_cast<double>(shape.bytes.size());
        // The peak has to be taken first, since stop() is what freezes the figure that held()
        // returns on the next line.
        const double peak = HeapPeak::stop() / size;
        const double values = HeapPeak::held() / size;
        ASSERT_NE(read, nullptr) << shape.name;
        std::printf("%s: held at most %.2f times the file while reading, the values %.2f\n", shape.name, peak, values);
        // Beyond the values, a read holds the file once and small change.
        EXPECT_LT(peak - values, 1.2) << shape.name;
        // Applies to the two long strings: one copy of the file plus one of the value is about 2.0
        // times the file. The sheet's text is shorter than kLength, and its many small objects
        // have their own overhead, so for it just the difference above is limited.
        if (shape.bytes.size() > kLength) {
            EXPECT_LT(peak, 2.2) << shape.name;
        }
        read->release();
    }
    // Reads the files again outside the measurement to confirm that the frugal read also produced
    // the right content, down to the last frame.
    const VLDictionary* sheet = readDictionary("sheet.plist");
    ASSERT_NE(sheet, nullptr);
    auto* frames = dynamic_cast<VLDictionary*>(sheet->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->count(), 20000u);
    auto* last = dynamic_cast<VLDictionary*>(frames->objectForKey("f19999.png"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(text(last, "frame"), "{{19999,2},{32,32}}");
    EXPECT_EQ(text(last, "rotated"), "0");
    VLDictionary* dict = readDictionary("dict.plist");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(text(dict, "k").size(), kLength);
#endif
}

TEST_F(VLPlistTest, ArraysAreNeverNull)
{
    // The date is dropped without its text being checked, which leaves the string and the integer:
    // two elements.
    files.resource("list.plist", "<plist><array><string>a</string><date>x</date><integer>3</integer></array></plist>");
    files.resource("dict.plist", "<plist><dict/></plist>");
    files.resource("bad.plist", "<plist><array><string>a</array></plist>");
    const struct {
        const char* name;
        unsigned int count;
    } cases[] = {{"list.plist", 2}, {"dict.plist", 0}, {"bad.plist", 0}, {"missing.plist", 0}};
    // A dictionary at the root, broken markup and a missing file each give an empty array, so a
    // caller cannot tell them apart from a list that is really empty. The returned array is owned
    // by the caller and released in each round.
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
    // The writer does not create missing parent folders, and on the next line a null dictionary is
    // refused as well.
    EXPECT_FALSE(files.utils->writeToFile(dict, folder + "missing/out.plist"));
    EXPECT_FALSE(files.utils->writeToFile(nullptr, folder + "out.plist"));

    // This path, relative to the test directory, and the writable folder name the same file, which
    // is why the text is found again through the folder below.
    files.dir.write("writable/out.plist", "old");
    std::filesystem::create_directory(folder + "out.plist.d");
    EXPECT_FALSE(files.utils->writeToFile(dict, folder + "out.plist.d")) << "a folder is in the way";
    EXPECT_EQ(test::readFile(folder + "out.plist"), "old");
    ASSERT_TRUE(files.utils->writeToFile(dict, folder + "out.plist"));
    EXPECT_NE(test::readFile(folder + "out.plist"), "old");
    size_t count = 0;
    // Counts direct children, so a leftover from either the failed or the successful write would
    // raise the total above two.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    EXPECT_EQ(count, 2u) << "only out.plist and the folder: no temporary files";
}

}  // namespace

}  // namespace vela
