#include "process/Signals.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace process {

namespace {

// The signals whose default action ends the program and that come from outside (a key in the
// terminal, kill, a timer), not from a fault of the program itself. SIGPIPE and SIGXFSZ are
// ignored instead.
sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                             SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR}) {
        sigaddset(&signals, signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        sigaddset(&signals, signal);
    }
    return signals;
}

// What the holds and the thread that ends the program share. Never destroyed: the thread may
// still take a signal while the program's static objects are destroyed at its end.
struct Holds {
    std::mutex mutex;
    std::condition_variable released;
    int count = 0;
    int waiting = 0; // a signal that waits for the holds to end
};

Holds& SharedHolds() {
    static Holds* const holds = new Holds;
    return *holds;
}

// Ends the program by `signal` as its default action does: the thread unblocks it for itself
// and raises it.
[[noreturn]] void EndBy(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    for (;;) {
        raise(signal);
    }
}

void TakeSignals(sigset_t signals) {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) {
            continue;
        }
        Holds& holds = SharedHolds();
        std::unique_lock lock(holds.mutex);
        holds.waiting = signal;
        holds.released.wait(lock, [&holds] { return holds.count == 0; });
        EndBy(signal); // with the lock held: no new hold begins meanwhile
    }
}

// The mask of signals before the program blocked the ending ones.
sigset_t& MaskAtStart() {
    static sigset_t mask;
    return mask;
}

} // namespace

void IgnoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void EndBySignalsOutsideHolds() {
    const sigset_t ending = EndingSignals();
    sigset_t taken;
    sigemptyset(&taken);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (sigismember(&ending, signal) == 1 && sigaction(signal, nullptr, &action) == 0 &&
            action.sa_handler == SIG_DFL) {
            sigaddset(&taken, signal);
        }
    }
    pthread_sigmask(SIG_BLOCK, &taken, &MaskAtStart());
    // A program that a library starts (libdbus may start a bus) gets the mask it would have had.
    pthread_atfork(nullptr, nullptr, [] { pthread_sigmask(SIG_SETMASK, &MaskAtStart(), nullptr); });
    std::thread(TakeSignals, taken).detach();
}

SignalsHeld::SignalsHeld() {
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    Holds& holds = SharedHolds();
    const std::lock_guard lock(holds.mutex);
    ++holds.count;
}

SignalsHeld::~SignalsHeld() {
    Holds& holds = SharedHolds();
    {
        const std::lock_guard lock(holds.mutex);
        if (--holds.count == 0 && holds.waiting != 0) {
            // The file is in place: the signal that waited ends the program now, before the
            // program goes on (or returns from main as if nothing had come).
            EndBy(holds.waiting);
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace process
