#pragma once
// The store's in-app review flow: ask for a review ticket, then launch the review sheet with it.
// Each step answers later, on the main thread at the start of a frame, through the callback.
//
// The stand-in is scripted: the next ticket requests fail with a named error or succeed, after
// a latency of game time; it keeps every launch. On the desktop (no store) it answers every
// ticket request with an error, so the game falls back to the store page.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SimulatedAds.h"

namespace engine {
class World;
}

namespace engine::sdk {

struct ReviewTicket {
    int id = 0;
};

class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;
    // `done` gets the ticket, or none with the error's name.
    using TicketDone =
        std::function<void(std::optional<ReviewTicket> ticket, const std::string& error)>;
    virtual void RequestTicket(TicketDone done) = 0;
    // The review sheet, as the store decides; `done` once the flow has ended (no result).
    virtual void Launch(const ReviewTicket& ticket, std::function<void()> done) = 0;
};

class SimulatedReviewFlow final : public ReviewFlow,
                                  public std::enable_shared_from_this<SimulatedReviewFlow> {
public:
    // An error name answers a request with that error; an empty one with a ticket.
    explicit SimulatedReviewFlow(std::string defaultError = "", double latency = 0.2)
        : _defaultError(std::move(defaultError)), _latency(latency) {}

    // The next requests answer these, in order (an empty name is a ticket); then the default.
    void QueueAnswers(std::vector<std::string> errors);
    void SetLatency(double seconds) { _latency = seconds; }

    void RequestTicket(TicketDone done) override;
    void Launch(const ReviewTicket& ticket, std::function<void()> done) override;

    int requests() const { return _requests; }
    const std::vector<int>& launches() const { return _launches; }

    // Answers come when the world's frame starts.
    void Attach(World& world);
    void Pump(double now);

private:
    std::string _defaultError;
    double _latency;
    std::deque<std::string> _queued;
    AnswerQueue _answers;
    double _now = 0;
    int _requests = 0;
    int _nextTicket = 1;
    std::vector<int> _launches;
};

}  // namespace engine::sdk
