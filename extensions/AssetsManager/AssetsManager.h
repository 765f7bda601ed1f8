#pragma once

#include "AssetsManager/PackageUnzipper.h"
#include "support/VLInbox.h"
#include "support/VLWorker.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace vela::extension {

class AssetsManagerDelegateProtocol;

// Installs one resource package: a zip that brings a given version of the
// game's resources, unpacked into a writable storage folder that is then
// searched before the shipped resources.
//
// update() compares the target version with the one installed (user-default
// key "<key>-current-version-code"), downloads the package to
// "<storage><key>_temp.zip" on a worker thread unless that version already
// lies downloaded there ("<key>-downloaded-version-code"), checks it (status
// 200, the expected SHA-256 when one is set, every entry's CRC) and unpacks
// it. Progress, errors and success reach the delegate on the main thread,
// one message per frame; when more than 30 wait, older progress messages
// are skipped.
//
// Packages are code and data from the network that land in the folder
// searched first, so unpacking refuses any entry that could write outside
// the storage folder: absolute names, "..", backslashes, NUL bytes,
// symbolic links and names longer than 511 bytes; it never follows an
// existing symbolic link; and any refusal fails the whole package, which is
// then discarded (file and downloaded-version key) so the next update
// fetches it again. So is a package whose entries misstate their size, or
// whose declared sizes exceed the unpack limits (setUnpackLimits).
//
// Everything runs on the main thread but the worker's transfer and
// unpacking, which touch no engine object; their messages come back through
// an inbox on the main scheduler. Set the key, digest and limits
// before update(), not while it runs. Destroying the updater aborts a
// running download or unpacking (at its next block, keeping the package
// for the next update) and waits for the worker.
//
//     AssetsManager* updater = new AssetsManager(url, "1.0.3", storage);
//     updater->setResKey("res/base");
//     updater->setDelegate(this);
//     updater->update();
class AssetsManager {
public:
    enum ErrorCode {
        CREATE_FILE = 0,  // the package file cannot be created
        NETWORK = 1,      // the download failed or did not answer 200
        NO_NEW_VERSION = 2,
        UNCOMPRESS = 3,  // the package is not a sound zip, or an entry was refused
    };

    // One message from the worker to the main thread.
    struct _Message {
        enum Kind { kSuccess = 0, kDownloaded = 1, kProgress = 2, kError = 3, kUnpackStarted = 4, kUnpackEnded = 5 };
        Kind kind = kProgress;
        ErrorCode code = CREATE_FILE;  // for kError
        double downloaded = 0;         // for kProgress
        double total = 0;
    };

    // Main thread. The storage path gets a trailing "/" unless it is empty.
    AssetsManager(const char* packageUrl, const char* versionName, const char* storagePath);
    // Aborts and waits for a running update; pending messages are dropped.
    virtual ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    // False (after queuing NO_NEW_VERSION and calling setSearchPath when
    // the target version is installed) when there is nothing to do.
    virtual bool checkUpdate();
    // Starts the worker; does nothing while one runs, or when the version
    // or URL is empty, or the URL has no ".zip".
    virtual void update();

    // Every "/" becomes "_".
    void setResKey(std::string key);
    const std::string& getResKey() const { return resKey; }
    void setDelegate(AssetsManagerDelegateProtocol* value) { delegate = value; }
    AssetsManagerDelegateProtocol* getDelegate() const { return delegate; }
    // Connect time-out of the download, in seconds (0: libcurl's default).
    void setConnectionTimeout(unsigned int seconds) { connectionTimeout = seconds; }
    unsigned int getConnectionTimeout() const { return connectionTimeout; }
    // A download slower than `bytesPerSecond` for `seconds` fails; 1 KiB/s
    // for 30 s by default, which a working connection does not stay under,
    // so a stalled or trickling transfer does not hang the update.
    void setLowSpeedLimit(unsigned int bytesPerSecond, unsigned int seconds);
    // The download fails once it has taken this many seconds in all, however
    // fast it still goes; an hour by default, 0: no limit.
    void setPackageTimeout(unsigned int seconds) { packageTimeout = seconds; }
    // A package over this many bytes fails the download as soon as its
    // length is announced, or once that many came; 512 MiB by default.
    void setMaxPackageBytes(uint64_t bytes) { maxPackageBytes = bytes; }
    // SHA-256 of the package as hex, when the version service gives one;
    // a package that does not match is discarded unopened. Empty: no check.
    void setExpectedDigest(const std::string& sha256Hex) { expectedDigest = sha256Hex; }
    // Caps on what the package unpacks to (1 GiB in all, 200:1 for a large
    // entry by default); a package over them is refused before unpacking.
    void setUnpackLimits(const UnpackLimits& limits) { unpackLimits = limits; }
    const UnpackLimits& getUnpackLimits() const { return unpackLimits; }
    // Worker thread, before each block the unpacking reads, with the flag
    // that rises as the updater is destroyed: lets a test hold the unpacking
    // at a known point. Set before update().
    void setUnpackBlockHook(std::function<void(const std::atomic<bool>& stopping)> hook)
    {
        unpackBlockHook = std::move(hook);
    }

    const std::string& getStoragePath() const { return storagePath; }
    bool isRunning() const { return running; }

    std::string getKeyOfVersion() const { return resKey + "-current-version-code"; }
    std::string getKeyOfDownloadedVersion() const { return resKey + "-downloaded-version-code"; }
    std::string getTempPackageFileName() const { return resKey + "_temp.zip"; }

    // Any thread: queues a message for the main thread, which handles one per
    // frame; when more than 30 wait, a frame first skips some of the oldest
    // (one for 31 to 61 waiting, two for 62 to 92, ...).
    void sendMessage(const _Message& message);

    // Puts the storage path first among the search paths (moved there when
    // it is already listed).
    void setSearchPath();
    // Makes one folder, mode 0755 under the process's umask; true when made
    // or already a real folder (not a symbolic link).
    bool createDirectory(const char* path);

private:
    void run();
    // The download of the package into the temporary file.
    bool downloadPackage();
    bool digestMatches();
    std::string tempPackagePath() const { return storagePath + getTempPackageFileName(); }
    // Main thread.
    void onMessage(const _Message& message);
    void forgetDownloadedPackage();

    std::string resKey;
    std::string storagePath;
    std::string version;
    std::string packageUrl;
    std::string targetVersion;
    std::string downloadedVersion;
    std::string expectedDigest;
    UnpackLimits unpackLimits;
    std::function<void(const std::atomic<bool>&)> unpackBlockHook;
    std::atomic<bool> running{false};
    unsigned int connectionTimeout = 0;
    unsigned int lowSpeedBytesPerSecond = 1024;
    unsigned int lowSpeedSeconds = 30;
    unsigned int packageTimeout = 3600;
    uint64_t maxPackageBytes = 512u << 20;
    AssetsManagerDelegateProtocol* delegate = nullptr;
    // Last, the worker after the inbox it posts into: the destructor stops
    // the worker before anything it uses goes.
    VLInbox messages;
    VLWorker worker;
};

// Receives an updater's results on the main thread; each call may delete
// the updater.
class AssetsManagerDelegateProtocol {
public:
    virtual ~AssetsManagerDelegateProtocol() = default;
    virtual void onError(AssetsManager::ErrorCode) {}
    virtual void onProgress(double /*bytesDownloaded*/, double /*bytesTotal*/) {}
    virtual void onSuccess() {}
};

}  // namespace vela::extension
