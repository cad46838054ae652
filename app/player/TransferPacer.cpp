#include "TransferPacer.h"

#include <chrono>
#include <thread>

TransferPacer::TransferPacer()
    : TransferPacer(
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

void TransferPacer::afterFrame(double virtualSeconds, std::size_t inFlight, double timeoutSeconds) {
    pacing_ = false;
    if (inFlight == 0) {
        inFlight_ = 0;
        return;
    }
    const double wall = wall_();
    if (inFlight != inFlight_) {
        // A transfer was sent or answered: the next one's own time-out starts about now,
        // and the clocks are compared from here.
        inFlight_ = inFlight;
        sinceWall_ = wall;
        sinceVirtual_ = virtualSeconds;
    }
    if (wall - sinceWall_ > timeoutSeconds) return;
    pacing_ = true;
    const double ahead = (virtualSeconds - sinceVirtual_) - (wall - sinceWall_);
    if (ahead > 0) sleep_(ahead);
}
