#include "platform/errorbox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <stdexcept>

namespace platform {

namespace {

ErrorSink& Sink()
{
    static ErrorSink sink;
    return sink;
}

}  // namespace

ErrorSink SetErrorSink(ErrorSink NewSink)
{
    ErrorSink previous = std::move(Sink());
    Sink() = std::move(NewSink);
    return previous;
}

void ShowErrorMessage(const QString& Message)
{
    if (Sink()) {
        // A copy, so a sink that replaces itself stays alive while it runs.
        const ErrorSink sink = Sink();
        sink(Message);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), Message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString CurrentExceptionMessage()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected error occurred");
    }
}

CaptureErrors::CaptureErrors()
    : Previous_(SetErrorSink([this](const QString& m) { Messages_.append(m); }))
{
}

CaptureErrors::~CaptureErrors() { SetErrorSink(std::move(Previous_)); }

}  // namespace platform
