// How the widgets of this layer call the program's event handlers.
//
// Every handler runs inside the error guard (errorbox.h): an exception that
// leaves it is caught there and its message shown (or captured by a test),
// and the code that triggered the event -- a value set in code, a click --
// goes on.
#pragma once

#include "platform/errorbox.h"

#include <functional>

namespace platform {

// An event handler with no arguments (the sending widget is known to the
// handler's owner, so it is not passed).
using TNotifyEvent = std::function<void()>;

}  // namespace platform
