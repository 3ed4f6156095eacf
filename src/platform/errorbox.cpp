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
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    ErrorBoxText(Message), QMessageBox::Ok, QApplication::activeWindow());
    // The message can carry the user's text ("'<b>' is not a valid time"):
    // shown as it stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString ErrorBoxText(const QString& Message)
{
    static const QString kEllipsis = QStringLiteral("...");
    // Where the kErrorBoxMaxLines-th line ends, if more text follows it.
    qsizetype lineCut = -1;
    for (qsizetype i = 0, breaks = 0; i < Message.size(); ++i) {
        if (Message[i] == QLatin1Char('\n') && ++breaks == kErrorBoxMaxLines) {
            if (i + 1 < Message.size())
                lineCut = i;
            break;
        }
    }
    if (Message.size() <= kErrorBoxMaxChars && lineCut < 0)
        return Message;
    qsizetype keep = kErrorBoxMaxChars - kEllipsis.size();
    if (lineCut >= 0 && lineCut < keep)
        keep = lineCut;
    // Never half of a character outside the Basic Multilingual Plane.
    if (keep > 0 && Message[keep - 1].isHighSurrogate())
        --keep;
    return Message.left(keep) + kEllipsis;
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

CaptureErrors::~CaptureErrors()
{
    SetErrorSink(std::move(Previous_));
}

}  // namespace platform
