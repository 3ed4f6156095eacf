// The error box around event handlers: an exception that leaves a handler is
// caught there, its message shown, and the program goes on. Only the rest of
// that one handler is skipped; a handler run inside another (a change handler
// run by a value set in code) is guarded on its own, so the outer step goes on.
#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <utility>

namespace platform {

// Shows Message in a modal error box titled with the application's display
// name, or hands it to the installed sink instead. The box shows
// ErrorBoxText(Message), as plain text (markup in it shows as it stands); a
// sink (and so CaptureErrors) gets the whole message.
void ShowErrorMessage(const QString& Message);

// What the box shows of a message: a long one (a 100 KB command-line
// argument in "'%s' is not a valid time") would make a box larger than the
// screen, so the text is cut to at most kErrorBoxMaxChars characters and
// kErrorBoxMaxLines lines, the cut text ending in "...". A message within
// both limits is shown whole.
inline constexpr qsizetype kErrorBoxMaxChars = 300;
inline constexpr qsizetype kErrorBoxMaxLines = 15;
QString ErrorBoxText(const QString& Message);

// Where error messages go instead of a box (tests). An empty sink restores the
// box. Returns the sink that was installed before.
using ErrorSink = std::function<void(const QString& Message)>;
ErrorSink SetErrorSink(ErrorSink Sink);

// The message of the exception being handled: what() of a std::exception
// (UTF-8), a fixed text for anything else. Call only inside a catch block.
QString CurrentExceptionMessage();

// Runs Handler; an exception leaving it is shown by ShowErrorMessage.
// Returns true when the handler ran to its end.
template <class F>
bool Guarded(F&& Handler) noexcept
{
    try {
        std::forward<F>(Handler)();
        return true;
    } catch (...) {
        try {
            ShowErrorMessage(CurrentExceptionMessage());
        } catch (...) {
            // A failing sink or box must not take the program down.
        }
        return false;
    }
}

inline bool RunHandler(const std::function<void()>& Handler) noexcept
{
    return Handler ? Guarded(Handler) : true;
}

// Collects the messages shown while it lives, in order, instead of boxes;
// puts the earlier sink back when it goes.
class CaptureErrors {
public:
    CaptureErrors();
    ~CaptureErrors();
    CaptureErrors(const CaptureErrors&) = delete;
    CaptureErrors& operator=(const CaptureErrors&) = delete;

    const QStringList& Messages() const { return Messages_; }
    void Clear() { Messages_.clear(); }

private:
    QStringList Messages_;
    ErrorSink Previous_;
};

}  // namespace platform
