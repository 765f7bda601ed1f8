/*
 * Keeps typed settings as text in a map and saves the map as one XML file. Each setter turns its
 * value into text for store, which marks the map dirty when the entry changed; each getter takes a
 * copy through find and converts the text to the type asked for. Creation has a fixed order: file
 * paths, then the settings file, then the older XML file, whose values replace loaded entries with
 * the same key. Writing goes through flush, which the destructor and an exit handler also call.
 */
#include "support/user_default/VLUserDefault.h"

#include "platform/VLAtomicFile.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLXmlWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <tinyxml2.h>
#include <unistd.h>

namespace vela {

namespace {

constexpr mode_t kSettingsFileMode = 0600;
constexpr const char* kSettingsFileName = "settings.xml";
constexpr const char* kXMLFileName = "UserDefault.xml";

// Names of the stored types, in the order of VLUserDefault::Type.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "double", "string"};
// Also the "unknown" answer of typeIndex. load casts an index below it straight to
// VLUserDefault::Type and serialize indexes the table with that enum, so a new name must stand at
// the same place in both lists.
constexpr int kTypeCount = sizeof kTypeNames / sizeof kTypeNames[0];

// Index of a type name; kTypeCount when unknown.
int typeIndex(const char* name)
{
    // For "float" the scan stops at 2, the value of Type::Float; a null name skips the loop.
    int index = 0;
    while (index < kTypeCount && name != nullptr && std::strcmp(name, kTypeNames[index]) != 0) {
        ++index;
    }
    return name != nullptr ? index : kTypeCount;
}

// A stored number's value; booleans are stored as "true" / "false".
double numberOf(const std::string& text, bool isBool)
{
    // Text that strtod cannot parse gives 0, so a damaged number reads as 0 and not as the
    // caller's default.
    return isBool ? (text == "true" ? 1.0 : 0.0) : std::strtod(text.c_str(), nullptr);
}

// The whole file, or false when it cannot be read.
bool readFile(const std::string& path, std::string* bytes)
{
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(VLFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    if (!data) {
        return false;
    }
    bytes->assign(reinterpret_cast<const char*>(data.get()), size);
    return true;
}

// Tells whether the path exists, not whether it can be read. load needs the difference: a missing
// settings file is a normal first run, while one that exists but cannot be read blocks later
// writes.
bool fileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Gives the shortest decimal text that parses back to the same T: the float nearest 0.1 becomes
// "0.1", not 0.10000000149011612. A double needs at most 24 characters, so the buffer cannot run
// out.
template <typename T>
std::string shortestText(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Casting a double outside the int range is undefined behaviour, so both ends are tested first:
// 3e9 gives INT_MAX and NaN gives 0. Values between are cut toward zero, 2.9 to 2 and -2.9 to -2.
int clampToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Second pointer to the shared store, for the free function below, which cannot reach the private
// m_spUserDefault. A purge clears both, so the exit handler then finds null and does nothing.
VLUserDefault* s_atExitTarget = nullptr;

// Values set without a flush still reach the disk at a normal exit.
void flushAtExit()
{
    if (s_atExitTarget != nullptr) {
        s_atExitTarget->flush();
    }
}

}  // namespace

VLUserDefault* VLUserDefault::m_spUserDefault = nullptr;
std::string VLUserDefault::m_sFilePath;
std::string VLUserDefault::settingsPath;
bool VLUserDefault::m_sbIsFilePathInitialized = false;

VLUserDefault* VLUserDefault::sharedUserDefault()
{
    // Covers path setup and creation, so threads racing here get the same store. The paths come
    // first because the constructor reads both files through them.
    static std::mutex creation;
    std::lock_guard<std::mutex> lock(creation);
    initXMLFilePath();
    if (m_spUserDefault == nullptr) {
        // A static local calls atexit once per process, even when a purge leads to a second store.
        static const bool registered = std::atexit(flushAtExit) == 0;
        (void)registered;
        m_spUserDefault = new VLUserDefault();
        s_atExitTarget = m_spUserDefault;
    }
    return m_spUserDefault;
}

void VLUserDefault::purgeSharedUserDefault()
{
    // The destructor flushes to settingsPath, so deleting comes first. Dropping the path flag
    // makes the next sharedUserDefault ask for the writable folder again.
    delete m_spUserDefault;
    m_spUserDefault = nullptr;
    s_atExitTarget = nullptr;
    m_sbIsFilePathInitialized = false;
}

VLUserDefault::VLUserDefault() : dirty(false)
{
    load();
    // Must follow load: in the other order its flush would replace the settings file before the
    // entries in it had been read.
    migrateXMLFile();
}

VLUserDefault::~VLUserDefault()
{
    flush();
}

void VLUserDefault::initXMLFilePath()
{
    if (!m_sbIsFilePathInitialized) {
        const std::string folder = VLFileUtils::sharedFileUtils()->getWritablePath();
        m_sFilePath = folder + kXMLFileName;
        settingsPath = folder + kSettingsFileName;
        m_sbIsFilePathInitialized = true;
    }
}

const std::string& VLUserDefault::getXMLFilePath()
{
    return m_sFilePath;
}

const std::string& VLUserDefault::getSettingsFilePath()
{
    return settingsPath;
}

bool VLUserDefault::isXMLFileExist()
{
    // False until the first sharedUserDefault call has set the path, and again once a migration
    // has removed the file.
    return fileExists(m_sFilePath);
}

// Fills the map directly rather than through store, so entries just read do not count as changes.
// No lock is needed, as the constructor is the caller and no other thread has the object yet. Of
// two entries with the same key the later one stays.
void VLUserDefault::load()
{
    std::string bytes;
    if (!fileExists(settingsPath)) {
        return;
    }
    if (!readFile(settingsPath, &bytes)) {
        fileUnreadable = true;
        VLLog("%s: %s cannot be read; its values are not known and it will not be written over", __func__,
              settingsPath.c_str());
        return;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root =
        document.Parse(bytes.data(), bytes.size()) == tinyxml2::XML_SUCCESS ? document.RootElement() : nullptr;
    if (root == nullptr || std::strcmp(root->Name(), "settings") != 0) {
        // Kept aside rather than overwritten by the next flush.
        const std::string aside = settingsPath + ".broken";
        VLLog("%s: %s is not a settings file, moved to %s", __func__, settingsPath.c_str(), aside.c_str());
        std::rename(settingsPath.c_str(), aside.c_str());
        return;
    }
    for (const auto* entry = root->FirstChildElement("entry"); entry != nullptr;
         entry = entry->NextSiblingElement("entry")) {
        const char* key = entry->Attribute("key");
        const char* value = entry->Attribute("value");
        const int type = typeIndex(entry->Attribute("type"));
        // A skipped entry is not kept in memory, so the next write leaves it out of the file.
        if (key == nullptr || value == nullptr || type == kTypeCount) {
            VLLog("%s: skipped a malformed entry at line %d", __func__, entry->GetLineNum());
            continue;
        }
        entries[key] = Entry{static_cast<Type>(type), value};
    }
}

// Carries every value of the older store over as a string (converted when
// read, by that store's rules) and deletes its file once they are saved.
void VLUserDefault::migrateXMLFile()
{
    if (!isXMLFileExist()) {
        return;
    }
    std::string bytes;
    if (!readFile(m_sFilePath, &bytes)) {
        VLLog("can not read xml file");
        return;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(bytes.data(), bytes.size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (document.Error() || root == nullptr) {
        VLLog("read root node error");
        return;
    }
    for (const auto* element = root->FirstChildElement(); element != nullptr; element = element->NextSiblingElement()) {
        // An element without text is passed over, and its key keeps whatever load found.
        if (element->GetText() != nullptr) {
            store(element->Name(), Type::String, element->GetText());
        }
    }
    // If the write fails, the old file stays and the next start migrates it again. flush also
    // returns true when there was nothing to save, for example when the same strings were stored
    // already.
    if (flush()) {
        std::remove(m_sFilePath.c_str());
    }
}

// Runs with the mutex held by flush and must not lock it again, since std::mutex is not recursive.
std::string VLUserDefault::serialize() const
{
    VLXmlWriter xml;
    xml.startElement("settings");
    for (const auto& [key, entry] : entries) {
        xml.leafElement("entry", "",
                        {{"key", key}, {"type", kTypeNames[static_cast<int>(entry.type)]}, {"value", entry.text}});
    }
    xml.endElement();
    return xml.result();
}

bool VLUserDefault::flush()
{
    // Held across the write, so a value set by another thread waits and cannot slip in between
    // serialize and the clearing of dirty, which would leave it unsaved.
    std::lock_guard<std::mutex> lock(mutex);
    if (!dirty) {
        return true;
    }
    VL_RETURN_FALSE_IF(fileUnreadable, "%s could not be read, so it is not written over", settingsPath.c_str());
    if (!writeFileAtomically(settingsPath, serialize(), kSettingsFileMode)) {
        return false;
    }
    dirty = false;
    return true;
}

// Hands out a copy because another thread may replace the entry as soon as the lock is released.
std::optional<VLUserDefault::Entry> VLUserDefault::find(const char* key) const
{
    if (key == nullptr) {
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = entries.find(key);
    return found != entries.end() ? std::optional<Entry>(found->second) : std::nullopt;
}

void VLUserDefault::store(const char* key, Type type, std::string text)
{
    VL_RETURN_IF(key == nullptr, , "null key");
    std::lock_guard<std::mutex> lock(mutex);
    // Setting the same value again leaves dirty alone and spares a write. The type counts too: Int
    // "5" set again as String "5" is a change, since the getters convert the two differently.
    const auto found = entries.find(key);
    if (found != entries.end() && found->second.type == type && found->second.text == text) {
        return;
    }
    entries[key] = Entry{type, std::move(text)};
    dirty = true;
}

bool VLUserDefault::getBoolForKey(const char* key)
{
    return getBoolForKey(key, false);
}

bool VLUserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    const std::optional<Entry> entry = find(key);
    if (!entry) {
        return defaultValue;
    }
    // The rules differ by type: the string "1" is false, while the integer 1 is true.
    if (entry->type == Type::String) {
        return entry->text == "true";
    }
    return numberOf(entry->text, entry->type == Type::Bool) != 0.0;
}

int VLUserDefault::getIntegerForKey(const char* key)
{
    return getIntegerForKey(key, 0);
}

int VLUserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    const std::optional<Entry> entry = find(key);
    if (!entry) {
        return defaultValue;
    }
    if (entry->type == Type::String) {
        return std::atoi(entry->text.c_str());
    }
    // A double holds every 32-bit int exactly, so a stored Int comes back unchanged; a Float of
    // 2.7 gives 2.
    return clampToInt(numberOf(entry->text, entry->type == Type::Bool));
}

float VLUserDefault::getFloatForKey(const char* key)
{
    return getFloatForKey(key, 0.0f);
}

float VLUserDefault::getFloatForKey(const char* key, float defaultValue)
{
    const std::optional<Entry> entry = find(key);
    // strtof rounds once, straight to float, so the value that was set comes back exactly. A
    // missing key takes the path below, where the default widens to double and narrows back
    // unchanged.
    if (entry && entry->type == Type::Float) {
        return std::strtof(entry->text.c_str(), nullptr);
    }
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double VLUserDefault::getDoubleForKey(const char* key)
{
    return getDoubleForKey(key, 0.0);
}

double VLUserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    const std::optional<Entry> entry = find(key);
    if (!entry) {
        return defaultValue;
    }
    if (entry->type == Type::String) {
        return std::atof(entry->text.c_str());
    }
    // A Float is parsed from its short text, so a stored 0.1f reads as 0.1 here.
    return numberOf(entry->text, entry->type == Type::Bool);
}

std::string VLUserDefault::getStringForKey(const char* key)
{
    return getStringForKey(key, std::string());
}

std::string VLUserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    const std::optional<Entry> entry = find(key);
    // Other types return their stored text: the integer 5 gives "5", a boolean "true" or "false".
    return entry ? entry->text : defaultValue;
}

void VLUserDefault::setBoolForKey(const char* key, bool value)
{
    store(key, Type::Bool, value ? "true" : "false");
}

void VLUserDefault::setIntegerForKey(const char* key, int value)
{
    store(key, Type::Int, std::to_string(value));
}

void VLUserDefault::setFloatForKey(const char* key, float value)
{
    store(key, Type::Float, shortestText(value));
}

void VLUserDefault::setDoubleForKey(const char* key, double value)
{
    store(key, Type::Double, shortestText(value));
}

void VLUserDefault::setStringForKey(const char* key, const std::string& value)
{
    store(key, Type::String, value);
}

}  // namespace vela
