/*
 * Loads files whole into memory, parses JSON from them and walks the children of binary nodes by
 * position. A file asked for by name is first resolved to a full path, then read, and refused when
 * empty before its text reaches the parser. The lookups on Children all go through at(), and an
 * absent child stays null or becomes an empty range, so chained calls need no check between them.
 */
#include "Reader/SceneReaderFiles.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Reader/StudioLoader.h"
#include "platform/VLFileUtils.h"
#include "support/VLJsonText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace vela::extension::scenefiles {

DictionaryHelper& helper()
{
    return *DictionaryHelper::shareHelper();
}

FileData readFile(const std::string& fullPath, const char* mode)
{
    FileData file;
    file.bytes.reset(VLFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), mode, &file.size));
    if (!file.bytes) {
        file.size = 0;
    }
    return file;
}

bool readFile(const char* name, const char* mode, std::string& bytes)
{
    bytes.clear();
    if (!name) {
        return false;
    }
    const FileData file = readFile(VLFileUtils::sharedFileUtils()->fullPathForFilename(name), mode);
    // The size test must come first: a failed read leaves bytes null with size 0, and bytes[0]
    // would then be a null access.
    if (file.size == 0 || file.bytes[0] == 0) {
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(file.bytes.get()), file.size);
    return true;
}

bool readJson(const char* name, rapidjson::Document& document)
{
    std::string text;
    if (!readFile(name, "r", text)) {
        return false;
    }
    return vela::json::parse(document, text.c_str(), text.size(), name);
}

std::string upperExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return "";
    }
    // The dot is kept, so "a/scene.csb" gives ".CSB".
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        // toupper takes only unsigned char values or EOF, so a negative char has to be converted
        // first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension;
}

Children childrenOf(const StudioLoader* loader, const stExpStudioNode* node)
{
    const StudioChildren range = node ? node->GetChildren(loader) : StudioChildren();
    return {loader, range.first, range.count};
}

const stExpStudioNode* Children::at(int index) const
{
    // With count 3, positions 0 to 2 give a node; 3 and -1 give null.
    return first && index >= 0 && index < count ? first + index : nullptr;
}

const stExpStudioNode* Children::named(int index, const char* name) const
{
    const stExpStudioNode* found = at(index);
    return found && std::strcmp(found->GetName(loader), name) == 0 ? found : nullptr;
}

const char* Children::valueAt(int index) const
{
    return valueOf(loader, at(index));
}

Children Children::of(int index) const
{
    return childrenOf(loader, at(index));
}

const char* valueOf(const StudioLoader* loader, const stExpStudioNode* node)
{
    if (!node || node->GetType(loader) == kStudioNull) {
        return nullptr;
    }
    return node->GetValue(loader);
}

int intOf(const char* text, int def)
{
    return reader_values::intOfText(text, def);
}

float floatOf(const char* text, float def)
{
    return reader_values::floatOfText(text, def);
}

}  // namespace vela::extension::scenefiles
