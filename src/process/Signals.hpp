#pragma once
// The signals that end the program, and the moments they must wait for: while a file is being
// given its name, the program ends only once the file is either the old one or the complete new
// one.

#include <csignal>

namespace process {

// SIGPIPE and SIGXFSZ ignored: a closed output or a file size limit (ulimit -f) turns into a
// failed write (EPIPE, EFBIG) that the program reports and survives, instead of ending it
// without a word.
void IgnoreWriteSignals();

// The signals whose default action ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGALRM, the real-time signals, …) are taken by a thread of their own, which ends the program by
// the signal as its default action would, but only while no SignalsHeld exists. Must be called
// before any other thread starts: every later thread inherits the block, so no thread of a library
// can take such a signal meanwhile. A signal that was ignored at the start (nohup) stays ignored.
void EndBySignalsOutsideHolds();

// While an object exists, no signal that can be caught ends the program: one that comes waits
// until the last hold has ended. Without EndBySignalsOutsideHolds the hold covers the calling
// thread alone (enough for a program with one thread).
class SignalsHeld {
public:
    SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld();

private:
    sigset_t previous_{}; // the calling thread's mask before the hold
};

} // namespace process
