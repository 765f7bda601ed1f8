/*
 * Updates a resource package: downloads a zip, checks its SHA-256, unpacks it into the storage
 * folder and puts that folder first in the file search paths. update() decides on the calling side
 * whether there is work and posts run() to the worker. run() touches neither the user defaults nor
 * the delegate; it reports each step through sendMessage(), and onMessage() acts on it from the
 * main scheduler's queue. Two saved settings carry state between runs: the installed version, and
 * the version whose package is downloaded but not yet installed.
 */
#include "AssetsManager/AssetsManager.h"

#include "AssetsManager/PackageUnzipper.h"
#include "VLScheduler.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLHttpTransfer.h"
#include "support/VLNotificationCenter.h"
#include "support/user_default/VLUserDefault.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vela::extension {

namespace {

constexpr char kStartUncompressNotification[] = "START_UNCOMPRESS_ASSETS";
constexpr char kEndUncompressNotification[] = "END_UNCOMPRESS_ASSETS";
// One message in every this many waiting lets a frame skip one more.
constexpr unsigned int kMessagesPerSkip = 30;

// The file's SHA-256 as lower-case hex; empty when it cannot be read.
std::string sha256Hex(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "rb"), &fclose);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // From here a file that cannot be opened and a digest that cannot start give the same empty
    // result. The smart pointers skip their deleters on null, so fclose() is not called without a
    // file.
    if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return std::string();
    }
    char buffer[8192];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), file.get())) > 0) {
        EVP_DigestUpdate(context.get(), buffer, read);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // fread() returns 0 both at the end and on a read error, so ferror() has to tell them apart;
    // otherwise the digest of a partial file would pass as the whole.
    if (ferror(file.get()) || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return std::string();
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        static const char kDigits[] = "0123456789abcdef";
        // High half first: the byte 0xA7 gives 10, "a", then 7, "7". The 32 bytes of a SHA-256
        // become 64 characters.
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

std::string lowerCase(std::string text)
{
    // The parameter is unsigned char because tolower() is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

AssetsManager::_Message errorMessage(AssetsManager::ErrorCode code)
{
    AssetsManager::_Message message;
    message.kind = AssetsManager::_Message::kError;
    message.code = code;
    return message;
}

AssetsManager::_Message kindMessage(AssetsManager::_Message::Kind kind)
{
    AssetsManager::_Message message;
    message.kind = kind;
    return message;
}

VLUserDefault* settings()
{
    return VLUserDefault::sharedUserDefault();
}

}  // namespace

AssetsManager::AssetsManager(const char* packageUrl, const char* versionName, const char* storagePath)
    : storagePath(storagePath ? storagePath : ""),
      packageUrl(packageUrl ? packageUrl : ""),
      targetVersion(versionName ? versionName : ""),
      messages(VLScheduler::getMainScheduler())
{
    // The stored path ends in a slash unless it is empty, and an empty one stays empty so that
    // setSearchPath() can refuse it.
    if (!this->storagePath.empty() && this->storagePath.back() != '/') {
        this->storagePath += '/';
    }
    messages.thinBacklog(kMessagesPerSkip);
}

AssetsManager::~AssetsManager()
{
    // run() uses this object's members, so the worker is stopped while they all still exist.
    worker.stop();
}

void AssetsManager::sendMessage(const _Message& message)
{
    // The message is captured by value, since callers pass temporaries that are gone when the
    // queue runs the closure.
    messages.post([this, message] { onMessage(message); });
}

void AssetsManager::setResKey(std::string key)
{
    // Leaves no slash in the key: "ui/main" becomes "ui_main".
    std::replace(key.begin(), key.end(), '/', '_');
    resKey = std::move(key);
}

void AssetsManager::setLowSpeedLimit(unsigned int bytesPerSecond, unsigned int seconds)
{
    lowSpeedBytesPerSecond = bytesPerSecond;
    lowSpeedSeconds = seconds;
}

// False means there is nothing to install. When the target is already installed, the delegate
// hears NO_NEW_VERSION through the queue and the search path is still set, so the installed files
// are found.
bool AssetsManager::checkUpdate()
{
    if (targetVersion.empty()) {
        return false;
    }
    if (settings()->getStringForKey(getKeyOfVersion().c_str()) == targetVersion) {
        sendMessage(errorMessage(NO_NEW_VERSION));
        setSearchPath();
        return false;
    }
    version = targetVersion;
    return true;
}

void AssetsManager::update()
{
    if (running) {
        return;
    }
    // Returns without a message to the delegate. The ".zip" may stand anywhere in the URL, so a
    // query string after it is accepted.
    if (targetVersion.empty() || packageUrl.find(".zip") == std::string::npos) {
        return;
    }
    if (!checkUpdate()) {
        return;
    }
    // Read before the job is posted, so that run() can compare versions without using the
    // settings.
    downloadedVersion = settings()->getStringForKey(getKeyOfDownloadedVersion().c_str());
    running = true;
    worker.post([this] { run(); });
}

void AssetsManager::run()
{
    // Equal versions mean an earlier run fetched this package but did not finish installing it, so
    // the download is skipped.
    const bool download = downloadedVersion != version;
    if (download && !downloadPackage()) {
        running = false;
        return;
    }
    // A kept package is checked too. If its file has vanished and a digest is expected, the check
    // fails, the record is cleared with the error, and the next update downloads again.
    if (!digestMatches()) {
        unlink(tempPackagePath().c_str());
        sendMessage(errorMessage(NETWORK));
        running = false;
        return;
    }
    // Sent only after the digest check, so a package that fails it is not recorded as downloaded.
    if (download) {
        sendMessage(kindMessage(_Message::kDownloaded));
    }
    PackageUnzipper unzipper(storagePath, unpackLimits, [this] {
        if (unpackBlockHook) {
            unpackBlockHook(worker.stopping());
        }
        return worker.stopping().load();
    });
    if (unzipper.unpack(tempPackagePath(), [this] { sendMessage(kindMessage(_Message::kUnpackStarted)); })) {
        sendMessage(kindMessage(_Message::kUnpackEnded));
        sendMessage(kindMessage(_Message::kSuccess));
    } else if (!worker.stopping()) {
        unlink(tempPackagePath().c_str());
        sendMessage(errorMessage(UNCOMPRESS));
    }
    running = false;
}

bool AssetsManager::downloadPackage()
{
    const std::string path = tempPackagePath();
    // Never write through a link planted where the package goes.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    // On success the FILE owns the descriptor. If fdopen() fails the descriptor is still open,
    // hence the separate close() below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(fd >= 0 ? fdopen(fd, "wb") : nullptr, &fclose);
    if (!file) {
        VLLog("AssetsManager: cannot create \"%s\": %s", path.c_str(), strerror(errno));
        if (fd >= 0) {
            close(fd);
        }
        sendMessage(errorMessage(CREATE_FILE));
        return false;
    }
    VLHttpTransfer transfer;
    transfer.url = packageUrl;
    transfer.fileSink = file.get();
    transfer.connectTimeout = connectionTimeout;
    transfer.lowSpeedLimit = lowSpeedBytesPerSecond;
    transfer.lowSpeedTime = lowSpeedSeconds;
    transfer.timeout = packageTimeout;
    transfer.maxBodyBytes = maxPackageBytes;
    transfer.abort = &worker.stopping();
    transfer.progress = [this](double received, double expected) {
        // The kind keeps its default, which must be kProgress for onMessage() to pass these
        // numbers on.
        _Message progress;
        progress.downloaded = received;
        progress.total = expected;
        sendMessage(progress);
    };
    const VLHttpTransfer::Outcome outcome = transfer.perform();
    // Closing flushes the last buffered bytes, so a full disk may show only here. release() keeps
    // the smart pointer from closing the file a second time.
    const bool closed = fclose(file.release()) == 0;
    if (!outcome.completed || outcome.status != 200 || !closed) {
        const std::string reason = !outcome.completed      ? outcome.error
                                   : outcome.status != 200 ? "HTTP status " + std::to_string(outcome.status)
                                                           : std::string("cannot write the package file");
        VLLog("AssetsManager: download of \"%s\" failed: %s", packageUrl.c_str(), reason.c_str());
        unlink(path.c_str());
        sendMessage(errorMessage(NETWORK));
        return false;
    }
    return true;
}

bool AssetsManager::digestMatches()
{
    if (expectedDigest.empty()) {
        return true;
    }
    const std::string actual = sha256Hex(tempPackagePath());
    VL_RETURN_FALSE_IF(actual != lowerCase(expectedDigest), "package SHA-256 %s, expected %s", actual.c_str(),
                       expectedDigest.c_str());
    return true;
}

void AssetsManager::onMessage(const _Message& message)
{
    switch (message.kind) {
    case _Message::kSuccess:
        // The installed version is flushed before the package is deleted. If the process dies
        // before the flush, the package and its record remain and the next update can unpack
        // again.
        settings()->setStringForKey(getKeyOfVersion().c_str(), version);
        settings()->setStringForKey(getKeyOfDownloadedVersion().c_str(), "");
        settings()->flush();
        setSearchPath();
        unlink(tempPackagePath().c_str());
        if (delegate) {
            delegate->onSuccess();
        }
        break;
    case _Message::kDownloaded:
        settings()->setStringForKey(getKeyOfDownloadedVersion().c_str(), version);
        settings()->flush();
        break;
    case _Message::kProgress:
        if (delegate) {
            delegate->onProgress(message.downloaded, message.total);
        }
        break;
    case _Message::kError:
        // The worker removed whatever package file it had; so it is no
        // longer downloaded.
        if (message.code != NO_NEW_VERSION) {
            forgetDownloadedPackage();
        }
        if (delegate) {
            delegate->onError(message.code);
        }
        break;
    case _Message::kUnpackStarted:
        VLNotificationCenter::sharedNotificationCenter()->postNotification(kStartUncompressNotification);
        break;
    case _Message::kUnpackEnded:
        VLNotificationCenter::sharedNotificationCenter()->postNotification(kEndUncompressNotification);
        break;
    }
}

void AssetsManager::forgetDownloadedPackage()
{
    // update() refuses an empty target version, so an empty record matches none and forces a
    // download.
    settings()->setStringForKey(getKeyOfDownloadedVersion().c_str(), "");
    settings()->flush();
}

void AssetsManager::setSearchPath()
{
    VL_RETURN_IF(storagePath.empty(), , "no storage path");
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    size_t count = files->getSearchPaths().size();
    // Removes until the count stops falling, which clears duplicates however many one call takes.
    // With two copies among five paths, removed singly, the counts run 5, 4, 3, 3.
    for (;;) {
        files->removeSearchPath(storagePath.c_str());
        const size_t left = files->getSearchPaths().size();
        if (left == count) {
            break;
        }
        count = left;
    }
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), storagePath);
    files->setSearchPaths(paths);
}

bool AssetsManager::createDirectory(const char* path)
{
    VL_RETURN_FALSE_IF(!path || !*path, "no path");
    // An existing path is accepted at this point. mkdir() makes one level only, so a missing
    // parent is a failure.
    VL_RETURN_FALSE_IF(mkdir(path, 0755) != 0 && errno != EEXIST, "cannot make \"%s\": %s", path, strerror(errno));
    struct stat status;
    // lstat() does not follow links, so a symbolic link to a folder is refused, as is a plain file
    // of that name.
    VL_RETURN_FALSE_IF(lstat(path, &status) != 0 || !S_ISDIR(status.st_mode), "\"%s\" is not a real folder", path);
    return true;
}

}  // namespace vela::extension
