/*
 * Plays the store's review flow from a script. Ticket requests and launches put their answers on a
 * timed queue, and Pump, called from the world's input phase after Attach, fires those that are
 * due.
 */
#include "engine/sdk/ReviewFlow.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine::sdk {

void SimulatedReviewFlow::QueueAnswers(std::vector<std::string> errors) {
    for (std::string& e : errors) _queued.push_back(std::move(e));
}

void SimulatedReviewFlow::RequestTicket(TicketDone done) {
    ++_requests;
    std::string error = _defaultError;
    if (!_queued.empty()) {
        error = std::move(_queued.front());
        _queued.pop_front();
    }
    // Only successes use up a ticket number: queued answers "", "X", "" give ticket 1, an error,
    // then ticket 2.
    const int id = error.empty() ? _nextTicket++ : 0;
    _answers.Add(_now + _latency, [done = std::move(done), error, id] {
        if (!done) return;
        if (error.empty())
            done(ReviewTicket{id}, "");
        else
            done(std::nullopt, error);
    });
}

void SimulatedReviewFlow::Launch(const ReviewTicket& ticket, std::function<void()> done) {
    _launches.push_back(ticket.id);
    _answers.Add(_now + _latency, [done = std::move(done)] {
        if (done) done();
    });
}

void SimulatedReviewFlow::Attach(World& world) {
    std::weak_ptr<SimulatedReviewFlow> weak = weak_from_this();
    // Sets the clock at once, so a request made before the first Pump counts its latency from now.
    _now = Time::unscaledTimeAsDouble();
    world.AddSystem(Phase::Input, [weak] {
        if (auto self = weak.lock()) self->Pump(Time::unscaledTimeAsDouble());
    });
}

void SimulatedReviewFlow::Pump(double now) {
    _now = now;
    _answers.Pump(now);
}

}  // namespace engine::sdk
