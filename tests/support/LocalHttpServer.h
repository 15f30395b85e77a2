/*
 * Runs a loopback server on one background thread that accepts a connection, reads the request
 * head, records it and sends the fixed answer. The test thread reads the port, the request count
 * and the last request while the server runs; the count is atomic and the text is guarded by a
 * mutex. Destruction stops the thread first and closes the sockets after it.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for tests: each request gets the answer the test
// set, or none at all (the connection stays open and silent until the server stops).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class LocalHttpServer {
public:
    struct Answer {
        // The defaults make a bare status enough: an Answer made from 404 has an empty body and no
        // extra headers.
        Answer(int status = 200, std::string body = {}, std::string extraHeaders = {},
               bool silent = false)
            : status(status),
              body(std::move(body)),
              extraHeaders(std::move(extraHeaders)),
              silent(silent) {}
        int status;
        std::string body;
        std::string extraHeaders;  // whole lines, each ending in "\r\n"
        bool silent;               // read the request, answer nothing
    };

    explicit LocalHttpServer(Answer answer) : _answer(std::move(answer)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one; getsockname below reads back which it was.
        a.sin_port = 0;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(_fd, 8);
        socklen_t len = sizeof a;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
        // Started last, when the socket is listening and the members are set. A client may connect
        // as soon as the constructor returns, as the system queues it until the thread accepts.
        _thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        _stop = true;
        // Waits for Serve to leave its loop. Only then may _open and the sockets be touched here,
        // because the thread uses them without a lock.
        _thread.join();
        for (int c : _open) ::close(c);
        ::close(_fd);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int requests() const { return _requests; }
    std::string lastRequest() const {
        std::lock_guard lock(_mutex);
        return _last;
    }

private:
    void Serve() {
        while (!_stop) {
            pollfd p{_fd, POLLIN, 0};
            // The 20 ms timeout brings the loop back to check _stop even when no client comes.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(_fd, nullptr, nullptr);
            if (c < 0) continue;
            std::string request;
            char buf[4096];
            // Reads up to the blank line that ends the headers. Content-Length is not looked at,
            // so lastRequest() holds just as much of a body as arrived in the same reads.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                // A client silent for a second, or one that closes early, ends the reading; what
                // came so far is still recorded, counted and answered.
                if (::poll(&q, 1, 1000) <= 0) break;
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(_mutex);
                _last = request;
            }
            // Counted after the text is stored, so a test that sees the new count can already read
            // that request.
            ++_requests;
            if (_answer.silent) {
                // Kept open so that the client waits instead of seeing a closed connection; the
                // destructor closes it.
                _open.push_back(c);
                continue;
            }
            // Content-Length comes from the body, so extraHeaders must not add one. The extra
            // lines are pasted in as they are, and without their final line break the Connection
            // header would run into them.
            std::string reply = "HTTP/1.1 " + std::to_string(_answer.status) + " X\r\n" +
                                "Content-Type: application/json\r\nContent-Length: " +
                                std::to_string(_answer.body.size()) + "\r\n" +
                                _answer.extraHeaders + "Connection: close\r\n\r\n" + _answer.body;
            (void)!::write(c, reply.data(), reply.size());
            ::close(c);
        }
    }

    Answer _answer;
    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    std::string _last;
    std::vector<int> _open;
    std::thread _thread;
};

}  // namespace testing_support
