#pragma once

#include <map>
#include <string>
#include <vector>

// What the configuration manager needs of the platform services, the client
// report and the PVE proxy: the update configuration's file, the report
// address and the loading tips. The default does it with the file utilities
// and keeps the report address and the tips itself; the platform and model
// layers may replace it. Main thread only.
class ConfigHost {
public:
    virtual ~ConfigHost() = default;

    // The writable folder's copy of the update configuration.
    virtual std::string updateConfigFilePath();
    // Copies "unique_update_config.json" from the resources into the
    // writable folder when no copy is there yet.
    virtual void copyUpdateConfigFileToDocumentDir();
    // Sets the string member `field` of the update configuration file. A
    // missing or unreadable file starts again from the resources' copy; with
    // none readable either, nothing is written and the result is false.
    virtual bool updateConfigFileField(const std::string& field, const std::string& value);
    // The base address of client reports.
    virtual void setReportUrl(const std::string& url) { reportAddress = url; }
    // A loading tip of the PVE loading view for a level bucket (1, 5, 10 or 15).
    virtual void addLoadingTip(int level, const std::string& tip) { tipsByKind[level].push_back(tip); }

    const std::string& reportUrl() const { return reportAddress; }
    const std::map<int, std::vector<std::string>>& loadingTips() const { return tipsByKind; }

    static constexpr const char* kUpdateConfigName = "unique_update_config.json";

private:
    std::string reportAddress;
    std::map<int, std::vector<std::string>> tipsByKind;
};
