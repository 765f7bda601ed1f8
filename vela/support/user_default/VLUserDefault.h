#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace vela {

// The persistent key-value store for small settings (booleans, numbers,
// strings under string keys).
//
// Values live in memory and go to disk on flush() (and when the store is
// purged or the program exits): an XML file "settings.xml" in the writable
// folder, written atomically with mode 0600, so a crash or kill during a
// write leaves the previous complete file. Keys and values are attribute
// values, never element names, so any key is safe.
//
// Settings of the older store ("UserDefault.xml" in the writable folder, one
// element per key holding the value as text) are read once, carried into
// this store, and that file is deleted once the new one holds them.
//
// A value read as another type is converted: a string by the old store's
// rules (a boolean is true only for "true", numbers by atoi / atof), a
// number by its value (a boolean is true when not 0).
//
// A settings file that is not one is moved aside to "settings.xml.broken";
// one that exists but cannot be read (permissions, size, I/O) is left as it
// is, and flushes refuse to write over it for the life of the store, so its
// values are not lost; both are logged.
//
// Thread safety: one lock guards the values and the writes, so any thread
// may get, set and flush (workers record versions while the main thread
// reads settings). sharedUserDefault may be called from any thread;
// purgeSharedUserDefault only when no other thread uses the store.
//
//     VLUserDefault* settings = VLUserDefault::sharedUserDefault();
//     settings->setIntegerForKey("level", 5);
//     settings->flush();
class VLUserDefault {
public:
    ~VLUserDefault();

    static VLUserDefault* sharedUserDefault();
    // Writes pending values, forgets the store and its file paths; the
    // next sharedUserDefault reads the files again.
    static void purgeSharedUserDefault();

    bool getBoolForKey(const char* key);
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key);
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key);
    float getFloatForKey(const char* key, float defaultValue);
    double getDoubleForKey(const char* key);
    double getDoubleForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the store when it changed since the last write; false when the
    // write failed (the values stay in memory for the next try).
    bool flush();

    // The older store's file.
    static bool isXMLFileExist();
    static const std::string& getXMLFilePath();
    // This store's file.
    static const std::string& getSettingsFilePath();

private:
    enum class Type { Bool, Int, Float, Double, String };
    struct Entry {
        Type type;
        std::string text;
    };

    VLUserDefault();
    static void initXMLFilePath();

    void load();
    void migrateXMLFile();
    std::string serialize() const;
    // A copy of the key's entry, taken under the lock.
    std::optional<Entry> find(const char* key) const;
    void store(const char* key, Type type, std::string text);

    // Guards everything below.
    mutable std::mutex mutex;
    std::map<std::string, Entry> entries;
    bool dirty;
    // The settings file exists but could not be read: never replaced.
    bool fileUnreadable = false;

    static VLUserDefault* m_spUserDefault;
    static std::string m_sFilePath;
    static std::string settingsPath;
    static bool m_sbIsFilePathInitialized;
};

}  // namespace vela
