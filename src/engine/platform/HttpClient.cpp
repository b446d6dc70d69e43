/*
 * Runs HTTP requests as libcurl transfers on one multi handle and gives each outcome back through
 * a callback. Send checks the URL, fills a Transfer and files it under one of two lists; Pump lets
 * libcurl work, takes the completed transfers out of those lists and only then calls back. The
 * Transfer is the state shared with libcurl, which writes into it through raw pointers while
 * curl_multi_perform runs. Network progress is made only inside Pump, so it has to be called
 * repeatedly.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine::platform {
namespace {

std::once_flag curlInit;

// libcurl holds the address of this object, of its request body, its header list and its error
// buffer. It therefore lives behind a unique_ptr, where growing or erasing the vectors does not
// move it, and must outlast its easy handle.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpResponse response;
    std::function<void(HttpResponse)> done;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// A body arrives in pieces of any size, so the cap is tested before each append and the stored
// body never exceeds it. With a cap of 1000 and 990 bytes held, a piece of 10 still fits and a
// piece of 11 ends the transfer. The flag lets Pump tell this from other write errors.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.body.size() + n > t->request.maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->response.body.append(data, n);
    return n;
}

// libcurl passes one complete header line per call, without a terminating zero, so the length
// comes from the arguments. Status lines and the closing blank line have no colon and store
// nothing. When a name repeats, the last value stays.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) t->response.headers.clear();  // a new answer (after a 100 Continue)
    // Only the first colon divides, so a value may hold colons of its own. "ETag: abc" is stored
    // as "etag" with the value "abc".
    const auto colon = line.find(':');
    if (colon == std::string::npos) return n;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(colon + 1);
    const auto first = value.find_first_not_of(" \t");
    const auto last = value.find_last_not_of(" \t\r\n");
    value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    t->response.headers[name] = value;
    return n;
}

// Judges the text alone, without a name lookup. Short forms are refused: "127.1" ends with two
// parts, not four.
bool IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    // 127.0.0.0/8 written as a dotted quad.
    int parts = 0, value = -1;
    // Runs one step past the end so that the last part is closed by the same branch as a dot. A
    // value of -1 means no digit yet, which refuses empty parts as in "127..0.1".
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0 && value != 127) return false;
            ++parts;
            value = -1;
        } else if (std::isdigit(static_cast<unsigned char>(host[i]))) {
            value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
            // Tested after each digit, so a long run of digits cannot overflow the int.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4;
}

}  // namespace

// An entry in `running` has an easy handle attached to `multi`; one in `refused` has none and
// needs no libcurl cleanup.
struct HttpClient::Impl {
    Options options;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> refused;  // answered at the next Pump, never from Send
};

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
}

// Each easy handle leaves the multi handle before it is freed, its header list goes after it, and
// the multi handle goes last, as libcurl requires. Callbacks still waiting are dropped without a
// call.
HttpClient::~HttpClient() {
    for (auto& t : impl_->running) {
        curl_multi_remove_handle(impl_->multi, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
    }
    curl_multi_cleanup(impl_->multi);
}

// Uses libcurl's own URL parser, so the host judged here is read by the same library that will
// connect. With no flags set, an address without a scheme, such as "example.com/x", fails to parse
// and is refused.
std::string HttpClient::RefusalOf(const std::string& url) {
    CURLU* u = curl_url();
    std::string refusal;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        refusal = "not a valid address";
    } else if (std::string(scheme) == "https") {
    } else if (std::string(scheme) == "http") {
        if (!IsLoopbackHost(host)) refusal = "plain http is only for a loopback address: use https";
    } else {
        refusal = "only http and https addresses are used";
    }
    // Both start as null and curl_free accepts null, so this also serves a parse that failed
    // early.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return refusal;
}

void HttpClient::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto t = std::make_unique<Transfer>();
    // The request moves into the Transfer before any option is set, because some options point
    // into it.
    t->request = std::move(request);
    t->done = std::move(done);
    if (std::string why = RefusalOf(t->request.url); !why.empty()) {
        t->response.error = why;
        impl_->refused.push_back(std::move(t));
        return;
    }
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->request.timeoutMs);
    // Connecting gets at most 5 seconds of the total: a limit of 10000 gives 5000, a limit of 3000
    // gives 3000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(t->request.timeoutMs, 5000L));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!impl_->options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, impl_->options.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->request.method.c_str());
    // CURLOPT_CUSTOMREQUEST changes only the method's word. Without NOBODY, libcurl would wait for
    // a body that a HEAD answer does not have.
    if (t->request.method == "HEAD") curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    if (!t->request.body.empty() || t->request.method == "POST" || t->request.method == "PUT") {
        // libcurl does not copy this data, so the body must stay unchanged in the Transfer until
        // the end. The explicit size lets it contain zero bytes, and lets an empty POST or PUT go
        // out with length 0.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->request.body.size()));
    }
    bool typed = false;
    for (const auto& [name, value] : t->request.headers) {
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        typed = typed || lower == "content-type";
    }
    if (!t->request.body.empty() && !typed) t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
    t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(impl_->multi, e);
    impl_->running.push_back(std::move(t));
}

void HttpClient::Pump() {
    std::vector<std::unique_ptr<Transfer>> finished = std::move(impl_->refused);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    impl_->refused.clear();
    if (!impl_->running.empty()) {
        int still = 0;
        curl_multi_perform(impl_->multi, &still);
        int queued = 0;
        while (CURLMsg* m = curl_multi_info_read(impl_->multi, &queued)) {
            if (m->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(impl_->running.begin(), impl_->running.end(),
                                   [&](const auto& t) { return t->easy == m->easy_handle; });
            if (it == impl_->running.end()) continue;
            Transfer& t = **it;
            // The message belongs to libcurl and is invalid once the handle is removed, so the
            // result is copied out first.
            const CURLcode code = m->data.result;
            if (code == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
                t.response.status = static_cast<int>(status);
            } else {
                t.response.status = 0;
                // Drops what arrived before the failure, so an error does not carry half a body.
                // The size flag is tested first below, since its code alone says only that a write
                // failed.
                t.response.body.clear();
                t.response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
                t.response.error = t.tooLarge ? "the answer is longer than its limit"
                                   : code == CURLE_OPERATION_TIMEDOUT ? "no answer within the time limit"
                                   : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                                      : std::string(curl_easy_strerror(code));
            }
            curl_multi_remove_handle(impl_->multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
            // Moving the pointer leaves the Transfer where it is, but the erase invalidates `it`;
            // each message therefore starts a new search.
            finished.push_back(std::move(*it));
            impl_->running.erase(it);
        }
    }
    // Callbacks run over a local list after the libcurl work, so one may call Send without
    // disturbing a loop. A request refused during a callback waits for the next Pump.
    for (auto& t : finished)
        if (t->done) t->done(std::move(t->response));
}

std::size_t HttpClient::InFlight() const { return impl_->running.size() + impl_->refused.size(); }

}  // namespace engine::platform
