#include "platform/widgetevents.h"

#include <QDebug>

#include <exception>

// Until the error box lands, report and swallow the exception here.
bool RunHandler(const TNotifyEvent& handler)
{
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    } catch (...) {
        qWarning("unknown exception in an event handler");
    }
    return false;
}
