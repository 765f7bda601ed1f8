// Parses arbitrary bytes as a property list; whatever parses must survive a
// write and a second read unchanged.
#include "cocoa/VLArray.h"
#include "cocoa/VLDataVisitor.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLPlist.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Turns a tree into text, so that two separately parsed trees can be compared by content instead
// of by address.
std::string dump(vela::VLObject* object)
{
    vela::VLPrettyPrinter printer;
    object->acceptVisitor(printer);
    return printer.getResult();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // The array reading is only parsed and released; the round trip below covers dictionaries
    // alone.
    if (vela::VLArray* array = vela::VLPlist::createArray(bytes, size)) {
        array->release();
    }
    vela::VLDictionary* dict = vela::VLPlist::createDictionary(bytes, size);
    if (dict == nullptr) {
        return 0;
    }
    const std::string written = vela::VLPlist::serialize(dict);
    vela::VLDictionary* again = vela::VLPlist::createDictionary(written.data(), written.size());
    // The null test must come first, as dump() dereferences its argument. The two parsed trees are
    // compared, not the bytes, since the written text may be laid out differently from the input.
    if (again == nullptr || dump(again) != dump(dict)) {
        std::abort();
    }
    again->release();
    dict->release();
    return 0;
}
