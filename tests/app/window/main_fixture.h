// The main window built over a temporary program folder, for the window
// tests.
#pragma once

#include "app/main.h"
#include "platform/errorbox.h"
#include "program_folder.h"
#include "test_print.h"

#include <QStringList>

#include <memory>

// The window with the errors its creation showed.
struct TStartedWindow {
    std::unique_ptr<TPropMain> Window;
    QStringList Errors;
    TPropMain* operator->() const { return Window.get(); }
};

inline TStartedWindow StartWindow(const TProgramFolder& Folder, const QStringList& Arguments = {})
{
    platform::CaptureErrors Capture;
    TStartedWindow Started;
    Started.Window = std::make_unique<TPropMain>(Folder.Path(), TCommandLine(Arguments));
    Started.Errors = Capture.Messages();
    return Started;
}
