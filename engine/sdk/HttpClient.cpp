/*
 * Fetches URLs with libcurl on worker threads and hands the answers back on the main thread. Get
 * either queues a refusal as a finished answer or starts a thread in Run, which performs the
 * transfer and queues its result. Pump, which Attach hooks into the world's input phase, takes the
 * queue and calls the callbacks. The mutex guards the queue and the pending count, while the
 * atomic quit flag lets the destructor cut running transfers short.
 */
#include "engine/sdk/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine::sdk {

namespace {

std::string Lower(std::string s) {
    // The lambda takes an unsigned char because tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host of "scheme://host[:port]/..." (brackets kept off an IPv6 literal).
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return {};
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return Lower(authority.substr(1, close == std::string::npos ? close : close - 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    // The digits-and-dots test matters: a name such as "127.example.org" also starts with "127."
    // but can resolve to another machine.
    return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

struct Transfer {
    std::string body;
    bool tooLong = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // A body of exactly kMaxBody bytes still passes. The flag tells Run why libcurl reports a
    // write error after the short return.
    if (t->body.size() + n > CurlHttpClient::kMaxBody) {
        t->tooLong = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

// Runs the transfer in short polls, so that quitting ends it within one poll.
CURLcode Perform(CURL* curl, const std::atomic<bool>& quit) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_FAILED_INIT;
    curl_multi_add_handle(multi, curl);
    // This value survives only when the loop ends through quit, so an interrupted transfer is
    // never taken for a success.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!quit) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            CURLMsg* msg = curl_multi_info_read(multi, &left);
            result = msg && msg->msg == CURLMSG_DONE ? msg->data.result : CURLE_RECV_ERROR;
            break;
        }
        // Waits for socket activity for at most 50 ms before the quit flag is looked at again.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    // The easy handle is detached before the multi handle goes; Run still reads the status from it
    // and frees it.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

}  // namespace

bool IsAllowedUrl(const std::string& url, std::string* why) {
    std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0 && !HostOf(url).empty()) return true;
    if (lower.rfind("http://", 0) == 0 && IsLoopback(HostOf(url))) return true;
    if (why) *why = "only https, or plain http to this machine, is allowed";
    return false;
}

CurlHttpClient::CurlHttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlHttpClient::~CurlHttpClient() {
    // The flag must be set before joining, or each join would wait for its transfer to end by
    // itself. The joins are needed because Run uses this object's members.
    _quit = true;
    for (std::thread& t : _workers)
        if (t.joinable()) t.join();
}

void CurlHttpClient::Attach(World& world) {
    // The world holds only a weak pointer, so the system does not keep the client alive. The
    // client must already be owned by a shared_ptr here.
    std::weak_ptr<CurlHttpClient> weak = weak_from_this();
    world.AddSystem(Phase::Input, [weak] {
        if (auto self = weak.lock()) self->Pump();
    });
}

int CurlHttpClient::Pending() const {
    std::lock_guard lock(_mutex);
    return _pending;
}

void CurlHttpClient::Get(const std::string& url, const std::vector<std::string>& headers,
                         Done done) {
    std::lock_guard lock(_mutex);
    ++_pending;
    HttpResponse refused;
    if (World::HasCurrent() && Input::internetReachability() == NetworkReachability::NotReachable) {
        refused.error = "no internet connection";
    } else if (!IsAllowedUrl(url, &refused.error)) {
    } else {
        // The thread gets its own copies of the URL and headers, so the caller's strings may go
        // once Get returns.
        _workers.emplace_back(&CurlHttpClient::Run, this, url, headers, std::move(done));
        return;
    }
    // Refused before any traffic; still answered on a later frame, never inside this call.
    _finished.push_back({std::move(done), std::move(refused)});
}

void CurlHttpClient::Run(std::string url, std::vector<std::string> headers, Done done) {
    HttpResponse r;
    Transfer t;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    if (!curl) {
        r.error = "the HTTP library could not start";
    } else {
        for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
        // Redirects are not followed, because only the first URL went through IsAllowedUrl; a 3xx
        // answer ends as a status error below.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
        // Keeps libcurl from using signals for timeouts, which do not work with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        CURLcode code = Perform(curl, _quit);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested before the curl code, since the aborted write also sets an error there and its
        // text would hide the real reason.
        if (t.tooLong) {
            r.error = "the answer is longer than " + std::to_string(kMaxBody) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = curl_easy_strerror(code);
        } else if (r.status < 200 || r.status > 299) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = std::move(t.body);
        }
        curl_slist_free_all(list);
        curl_easy_cleanup(curl);
    }
    std::lock_guard lock(_mutex);
    _finished.push_back({std::move(done), std::move(r)});
}

void CurlHttpClient::Pump() {
    std::vector<Finished> ready;
    {
        std::lock_guard lock(_mutex);
        // Swapping under the lock and calling outside it lets a callback call Get, which takes the
        // same non-recursive mutex.
        ready.swap(_finished);
        _pending -= static_cast<int>(ready.size());
    }
    for (Finished& f : ready)
        if (f.done) Guarded(nullptr, "HTTP answer", [&] { f.done(f.response); });
}

}  // namespace engine::sdk
