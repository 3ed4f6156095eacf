// How the widgets of this layer call the program's event handlers.
//
// Every handler runs inside the error guard: an exception that leaves it is
// caught there and its message shown (or captured by a test), and the code
// that triggered the event -- a value set in code, a click -- goes on.
#pragma once

#include <functional>

// An event handler with no arguments (the sending widget is known to the
// handler's owner, so it is not passed).
using TNotifyEvent = std::function<void()>;

// Runs `handler` when it is set, inside the error guard. Returns false when
// the handler ended with an exception (already reported), true otherwise.
bool RunHandler(const TNotifyEvent& handler);
