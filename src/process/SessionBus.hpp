#pragma once
// The session bus (D-Bus) before Qt uses it. Qt's accessibility bridge asks the bus and waits for
// the answer without a limit of its own: a bus that accepts connections and never answers would
// hold the program before its first question.

#include <string>

namespace process {

enum class BusAnswer {
    Answers, // a bus of the address answered the greeting of a new connection
    Silent,  // a bus accepted the connection but said nothing within the time
    Unknown, // no bus there (Qt finds that out at once), or a kind of address not probed
};

// Connects to the bus of a D-Bus address (DBUS_SESSION_BUS_ADDRESS: "unix:path=…",
// "unix:abstract=…", several separated by ";") and sends the greeting that begins every
// connection, the authentication; waits at most `timeoutMs` milliseconds in all for a reply.
BusAnswer ProbeBus(const std::string& address, int timeoutMs);

// Where the session bus is silent, the program goes on without it: its address is replaced by
// one that fails at once, and a German line on standard error says what is missing (the desktop's
// accessibility and notifications). A bus that answers is left alone.
void AvoidSilentSessionBus(int timeoutMs);

} // namespace process
