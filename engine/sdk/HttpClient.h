#pragma once
// One HTTP GET at a time per request, on a worker thread, answered on the main thread at the start
// of a frame. A request never blocks a frame; dropping the client ends its requests at once.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class World;
}

namespace engine::sdk {

struct HttpResponse {
    bool ok = false;    // an answer came with a 2xx status
    long status = 0;    // 0 when no answer came
    std::string body;   // at most HttpClient::kMaxBody bytes
    std::string error;  // why it failed, for a log line
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    using Done = std::function<void(const HttpResponse&)>;
    // `done` runs on the main thread, unless the client goes first.
    virtual void Get(const std::string& url, const std::vector<std::string>& headers,
                     Done done) = 0;
};

// Plain http is allowed only to this machine's loopback addresses; anything else must be https.
bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);

class CurlHttpClient final : public HttpClient,
                             public std::enable_shared_from_this<CurlHttpClient> {
public:
    static constexpr long kTimeoutMs = 3000;
    static constexpr size_t kMaxBody = 64 * 1024;

    CurlHttpClient();
    ~CurlHttpClient() override;

    void Get(const std::string& url, const std::vector<std::string>& headers, Done done) override;
    // Hands finished answers to their callbacks; the world calls it at the start of each frame.
    void Pump();
    void Attach(World& world);
    // Requests started and not yet answered on the main thread.
    int Pending() const;

private:
    struct Finished {
        Done done;
        HttpResponse response;
    };
    void Run(std::string url, std::vector<std::string> headers, Done done);

    std::atomic<bool> _quit{false};
    mutable std::mutex _mutex;
    std::vector<std::thread> _workers;
    std::vector<Finished> _finished;
    int _pending = 0;
};

}  // namespace engine::sdk
