// The HTTP transfer on libcurl: the only file that includes it.
#include "platform/VLHttpTransfer.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

namespace vela {

namespace {

// The guard of one transfer: its easy handle with its header list and error text, freed
// together when it goes out of scope.
class CURLRaii {
public:
    CURLRaii()
    {
        // The global set-up has to be complete before the first easy handle is made.
        VLHttpTransfer::setUp();
        // An empty text tells errorText() that libcurl wrote no message of its own.
        errorBuffer[0] = '\0';
        handle = curl_easy_init();
    }
    ~CURLRaii()
    {
        // The handle refers to the header list, so it is cleaned up before the list is freed.
        // Freeing a null list does nothing.
        if (handle) {
            curl_easy_cleanup(handle);
        }
        curl_slist_free_all(headers);
    }
    // A copy would free the same handle and list a second time.
    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    bool valid() const { return handle != nullptr; }

    // curl_easy_setopt is variadic and converts nothing, so T must be exactly the type the option
    // reads: a long (1L, not 1), a curl_off_t or a pointer.
    template <typename T>
    bool set(CURLoption option, T value)
    {
        return curl_easy_setopt(handle, option, value) == CURLE_OK;
    }

    bool addHeader(const std::string& line)
    {
        // On failure libcurl returns null and leaves the old list whole. headers is replaced only
        // on success, so the destructor can still free what was there.
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (!grown) {
            return false;
        }
        headers = grown;
        return set(CURLOPT_HTTPHEADER, headers);
    }

    CURLcode perform() { return curl_easy_perform(handle); }

    // The last HTTP status, or -1 when none was received.
    int responseCode() const
    {
        long code = 0;
        // libcurl reports 0 when no response arrived, as after a refused connection.
        if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0) {
            return -1;
        }
        return static_cast<int>(code);
    }

    // The library's text for the failure, its generic words when it gave none.
    std::string errorText(CURLcode code) const
    {
        return errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }

    CURL* handle;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE];
};

// Where the body goes, and how much of it came.
struct BodySink {
    const VLHttpTransfer& transfer;
    uint64_t received = 0;
    bool overCap = false;
};

// A short count fails the transfer.
size_t takeBody(char* data, size_t size, size_t count, void* target)
{
    auto& sink = *static_cast<BodySink*>(target);
    const size_t length = size * count;
    const uint64_t cap = sink.transfer.maxBodyBytes;
    // With a cap of 1000 and 900 bytes received, a chunk of 200 would make 1100: none of it is
    // stored, and the 0 returned stops the transfer. A total of exactly 1000 passes, and a cap of
    // 0 means no limit.
    if (cap > 0 && sink.received + length > cap) {
        sink.overCap = true;
        return 0;
    }
    sink.received += length;
    // The vector takes precedence when both sinks are set. With neither, the body is counted and
    // dropped.
    if (sink.transfer.bodySink) {
        sink.transfer.bodySink->insert(sink.transfer.bodySink->end(), data, data + length);
        return length;
    }
    return sink.transfer.fileSink ? fwrite(data, 1, length, sink.transfer.fileSink) : length;
}

// libcurl delivers header lines one by one, without a terminating zero. When redirects are
// followed, the headers of each response in the chain are added to the same vector.
size_t appendBytes(char* data, size_t size, size_t count, void* target)
{
    auto* bytes = static_cast<std::vector<char>*>(target);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// Non-zero aborts the transfer.
int onProgress(void* transfer, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    const auto& owner = *static_cast<const VLHttpTransfer*>(transfer);
    if (owner.progress) {
        // The total is 0 while the size of the body is unknown.
        owner.progress(static_cast<double>(downloaded), static_cast<double>(downloadTotal));
    }
    // libcurl calls this repeatedly, even while no data flows, so another thread can stop a
    // stalled transfer by setting the flag.
    return owner.abort && owner.abort->load() ? 1 : 0;
}

bool setBody(CURLRaii& curl, const std::vector<char>& body)
{
    // A null body would make libcurl read the body from standard input.
    static const char kEmpty[] = "";
    // libcurl keeps this pointer without copying the bytes, so the body must stay unchanged until
    // the transfer ends. The size is given explicitly because the bytes may contain zeros and have
    // no terminator.
    return curl.set(CURLOPT_POSTFIELDS, body.empty() ? kEmpty : body.data()) &&
           curl.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
}

bool setMethod(CURLRaii& curl, const VLHttpTransfer& transfer)
{
    switch (transfer.method) {
    case VLHttpTransfer::Method::kGet:
        // GET is what a new handle does by default. A body set on the transfer is not sent for it,
        // nor for DELETE.
        return true;
    case VLHttpTransfer::Method::kPost:
        return curl.set(CURLOPT_POST, 1L) && setBody(curl, transfer.body);
    case VLHttpTransfer::Method::kPut:
        // The post fields in setBody() make libcurl send a body as for POST; the custom request
        // changes only the verb.
        return curl.set(CURLOPT_CUSTOMREQUEST, "PUT") && setBody(curl, transfer.body);
    case VLHttpTransfer::Method::kDelete:
        return curl.set(CURLOPT_CUSTOMREQUEST, "DELETE");
    }
    return false;
}

bool setSinks(CURLRaii& curl, const VLHttpTransfer& transfer, BodySink& body)
{
    // The size option can refuse a body by its announced length, before any of it arrives;
    // takeBody counts what really comes. Here too 0 means no limit.
    bool ok = curl.set(CURLOPT_WRITEFUNCTION, &takeBody) && curl.set(CURLOPT_WRITEDATA, &body) &&
              curl.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodyBytes));
    if (ok && transfer.headerSink) {
        ok = curl.set(CURLOPT_HEADERFUNCTION, &appendBytes) && curl.set(CURLOPT_HEADERDATA, transfer.headerSink);
    }
    // libcurl calls the progress function only when NOPROGRESS is 0, so an abort flag needs it
    // even without a progress callback.
    if (ok && (transfer.progress || transfer.abort)) {
        ok = curl.set(CURLOPT_XFERINFOFUNCTION, &onProgress) && curl.set(CURLOPT_XFERINFODATA, &transfer) &&
             curl.set(CURLOPT_NOPROGRESS, 0L);
    }
    return ok;
}

bool setOptions(CURLRaii& curl, const VLHttpTransfer& transfer, BodySink& body)
{
    // The chain stops at the first option refused, and perform() then sends nothing. NOSIGNAL
    // keeps timeouts from using signals, which matters when transfers run on several threads.
    // VERIFYHOST 2 requires the certificate to match the host name. The redirect protocols keep a
    // redirect from leading to another scheme, such as file.
    bool ok = curl.set(CURLOPT_ERRORBUFFER, curl.errorBuffer) && curl.set(CURLOPT_NOSIGNAL, 1L) &&
              curl.set(CURLOPT_SSL_VERIFYPEER, 1L) && curl.set(CURLOPT_SSL_VERIFYHOST, 2L) &&
              curl.set(CURLOPT_PROTOCOLS_STR, "http,https") && curl.set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https") &&
              curl.set(CURLOPT_URL, transfer.url.c_str()) &&
              curl.set(CURLOPT_FOLLOWLOCATION, transfer.followRedirects ? 1L : 0L) &&
              curl.set(CURLOPT_MAXREDIRS, transfer.maxRedirects) &&
              curl.set(CURLOPT_CONNECTTIMEOUT, transfer.connectTimeout) &&
              curl.set(CURLOPT_TIMEOUT, transfer.timeout) &&
              curl.set(CURLOPT_LOW_SPEED_LIMIT, transfer.lowSpeedLimit) &&
              curl.set(CURLOPT_LOW_SPEED_TIME, transfer.lowSpeedTime);
    for (const std::string& line : transfer.headers) {
        ok = ok && curl.addHeader(line);
    }
    return ok && setMethod(curl, transfer) && setSinks(curl, transfer, body);
}

}  // namespace

void VLHttpTransfer::setUp()
{
    // libcurl's global set-up is not safe to race.
    static std::once_flag once;
    // Callers that arrive during the first call wait until it is done; later ones return at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

VLHttpTransfer::Outcome VLHttpTransfer::perform() const
{
    Outcome outcome;
    CURLRaii curl;
    if (!curl.valid()) {
        outcome.error = "cannot create a transfer handle";
        return outcome;
    }
    // libcurl is given pointers to this sink and to the transfer itself, so both must stay in
    // place until the transfer returns.
    BodySink body{*this};
    if (!setOptions(curl, *this, body)) {
        outcome.error = "cannot set the transfer options";
        return outcome;
    }
    const CURLcode code = curl.perform();
    // The status is read after a failure too: a timeout halfway through the body can leave 200
    // with completed false. A 404 counts as completed, because no option here turns HTTP errors
    // into failures.
    outcome.status = curl.responseCode();
    outcome.completed = code == CURLE_OK;
    // A chunk refused by takeBody comes back as a general write error, so overCap is what
    // identifies the cap as the cause.
    if (body.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = "the body is over the cap of " + std::to_string(maxBodyBytes) + " bytes";
    } else if (!outcome.completed) {
        outcome.error = curl.errorText(code);
    }
    return outcome;
}

}  // namespace vela
