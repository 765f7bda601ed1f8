#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

namespace vela::extension {

class DictionaryHelper;
class StudioLoader;
struct stExpStudioNode;

// What the scene reader and its components share to read their files: whole
// files checked before use, JSON parsed without recursion, and the children
// of binary nodes taken by position with the count checked first.
namespace scenefiles {

// Deepest nesting of objects a scene file may have, and the deepest a search
// by tag goes; anything below is left out with a log line.
constexpr int kMaxSceneDepth = 64;

// The shared JSON helper.
DictionaryHelper& helper();

// The whole file at fullPath as it stands (no search), owned; null bytes and
// size 0 when it cannot be read.
struct FileData {
    std::unique_ptr<unsigned char[]> bytes;
    unsigned long size = 0;
};
FileData readFile(const std::string& fullPath, const char* mode);
// The bytes of the file found for `name`; false (and nothing read, nothing
// logged) for a null name, a missing or empty file, or one whose first byte is 0.
bool readFile(const char* name, const char* mode, std::string& bytes);
// readFile and a parse; false on either failure. Logs nothing: callers do.
bool readJson(const char* name, rapidjson::Document& document);
// The part from the last "." on, upper-cased; "" without a ".".
std::string upperExtension(const std::string& name);

// The children of a binary node, read by position with the count checked:
// a position past the last child is absent.
struct Children {
    const StudioLoader* loader = nullptr;
    const stExpStudioNode* first = nullptr;
    int count = 0;

    const stExpStudioNode* at(int index) const;
    // Child `index` when it is named `name`, else null.
    const stExpStudioNode* named(int index, const char* name) const;
    // The value text of child `index`; null when absent or of the null type.
    const char* valueAt(int index) const;
    // The children of child `index` (none when it is absent).
    Children of(int index) const;
};

// The children of `node` (none for a null node).
Children childrenOf(const StudioLoader* loader, const stExpStudioNode* node);
// The value text of the node; null when the node is null or of the null type.
const char* valueOf(const StudioLoader* loader, const stExpStudioNode* node);
// The number a value text starts with, clamped to the range of the result
// (0 for none); `def` for null.
int intOf(const char* text, int def);
float floatOf(const char* text, float def);

}  // namespace scenefiles
}  // namespace vela::extension
