#pragma once

#include "Reader/VLObjectFactory.h"
#include "support/component/VLComponent.h"

#include <rapidjson/document.h>

#include <string>

namespace vela {
class VLDictionary;
}

namespace vela::extension {

// Named values of a scene object: an attribute file (a JSON object) parsed
// when the scene is read, and values set at run time, which win over the
// file. A getter asked for a value of another type gives its default.
//
// Threads: main thread only.
class VLComAttribute : public VLComponent {
public:
    VLComAttribute() { setName("VLComAttribute"); }
    ~VLComAttribute() override;

    static VLComAttribute* create();
    static VLObject* createInstance();
    static ObjectFactory::TInfo Type;

    bool init() override;
    // `data` is the scene reader's SerData; false when the file cannot be read.
    bool serialize(void* data) override;

    void setInt(const char* key, int value);
    void setFloat(const char* key, float value);
    void setBool(const char* key, bool value);
    // Stores a copy of the text.
    void setCString(const char* key, const char* value);

    int getInt(const char* key, int def = 0) const;
    float getFloat(const char* key, float def = 0.0f) const;
    bool getBool(const char* key, bool def = false) const;
    // Valid while the stored value or the parsed file lives.
    const char* getCString(const char* key, const char* def = nullptr) const;

    // Reads and parses the attribute file, replacing the previous one on success.
    bool parse(const std::string& jsonFile);

private:
    void store(const char* key, VLObject* value);
    VLObject* stored(const char* key) const;
    // The file's member `key`, or null.
    const rapidjson::Value* fromFile(const char* key) const;

    VLDictionary* _values = nullptr;  // retained
    rapidjson::Document _document;
};

}  // namespace vela::extension
