/*
 * Checks what happens to an exception that leaves an event handler: it is caught, turned into a
 * message and passed to a sink, or shown in a message box when no sink is set. CaptureErrors
 * replaces the sink for its lifetime, so the tests can read the messages without a box that waits
 * for a user. The tests of the box itself run without a capture and use a timer to read and close
 * it. The limits on the text apply to the box alone; a sink receives the message whole.
 */
#include "platform/datetime.h"
#include "platform/errorbox.h"

#include "test_print.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

TEST(ErrorBox, AnExceptionLeavingAHandlerIsShownAndSwallowed)
{
    CaptureErrors errors;
    int after = 0;
    EXPECT_FALSE(Guarded([&] {
        EncodeDate(2003, 2, 31);
        ++after;  // skipped
    }));
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(Guarded([&] { ++after; }));
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(RunHandler([] { throw std::runtime_error("disk on fire"); }));
    // An int carries no text of its own, so the last check asks just for some message that is not
    // empty.
    EXPECT_FALSE(RunHandler([] { throw 42; }));
    // A missing handler counts as success and reports nothing, which is why three messages are
    // expected after it.
    EXPECT_TRUE(RunHandler(nullptr));
    ASSERT_EQ(errors.Messages().size(), 3);
    EXPECT_EQ(errors.Messages()[0], QStringLiteral("Invalid argument to date encode"));
    EXPECT_EQ(errors.Messages()[1], QStringLiteral("disk on fire"));
    EXPECT_FALSE(errors.Messages()[2].isEmpty());
}

TEST(ErrorBox, AGuardedInnerHandlerStopsAloneAndTheOuterStepGoesOn)
{
    CaptureErrors errors;
    QStringList steps;
    // The inner Guarded catches the bad time, so "handler end" is skipped but the outer function
    // runs on to "set value end". The outer call sees no exception and returns true, and the error
    // is reported once.
    const bool outer = Guarded([&] {
        steps << "set value";
        Guarded([&] {  // the change handler run by the setting
            steps << "handler";
            StrToTime(QStringLiteral("25:00"));
            steps << "handler end";
        });
        steps << "set value end";
    });
    EXPECT_TRUE(outer);
    EXPECT_EQ(steps, (QStringList{"set value", "handler", "set value end"}));
    EXPECT_EQ(errors.Messages(), QStringList{QStringLiteral("'25:00' is not a valid time")});
}

TEST(ErrorBox, CapturesNestAndRestore)
{
    CaptureErrors outer;
    {
        CaptureErrors inner;
        ShowErrorMessage(QStringLiteral("one"));
        EXPECT_EQ(inner.Messages(), QStringList{QStringLiteral("one")});
    }
    // The inner capture has ended with its block, so this message must reach the outer one again,
    // which has not seen "one".
    ShowErrorMessage(QStringLiteral("two"));
    EXPECT_EQ(outer.Messages(), QStringList{QStringLiteral("two")});
}

TEST(ErrorBox, AFailingSinkDoesNotEscapeTheGuard)
{
    // SetErrorSink hands back the sink it replaces. It is put back at the end, or later tests
    // would report into a sink that throws.
    const ErrorSink old
        = SetErrorSink([](const QString&) { throw std::runtime_error("sink broke"); });
    // Two exceptions occur here: the one from the guarded function and then the one from the sink
    // while reporting it. Neither may leave Guarded, which still returns false.
    EXPECT_FALSE(Guarded([] { throw std::runtime_error("x"); }));
    SetErrorSink(old);
}

namespace {

// Shows Message in a real box (no sink) and reads what the box shows, then
// closes it. A timer looks for the box until it is there, so the test cannot
// block on it.
struct ShownBox {
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    QSize Size;
    QRect Screen;
};

// The box runs its own event loop inside ShowErrorMessage, and the timer fires in that loop. The
// values are read before accept() closes the box and lets the call return, so they are complete
// when shown is returned.
ShownBox ShowInABox(const QString& Message)
{
    ShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible())
                continue;
            shown.Text = box->text();
            shown.Format = box->textFormat();
            shown.Size = box->size();
            shown.Screen = box->screen()->availableGeometry();
            box->accept();
        }
    });
    poll.start(10);
    ShowErrorMessage(Message);
    return shown;
}

}  // namespace

TEST(ErrorBox, AHugeMessageIsCutInTheBoxAndCapturedWhole)
{
    // A 100 KB argument of words, which the box wraps into lines.
    const QString huge
        = QStringLiteral("'%1' is not a valid time").arg(QStringLiteral("12:00 ").repeated(17000));
    // The argument alone has 17000 times 6, or 102000 characters. No capture may be active at this
    // point, or the message would go to it and no box would open.
    const ShownBox shown = ShowInABox(huge);
    // Three characters are given up for the dots, so the cut text is exactly kErrorBoxMaxChars
    // long.
    EXPECT_EQ(shown.Text, huge.left(kErrorBoxMaxChars - 3) + QStringLiteral("..."));
    EXPECT_LE(shown.Size.width(), shown.Screen.width());
    EXPECT_LE(shown.Size.height(), shown.Screen.height());
    CaptureErrors errors;
    ShowErrorMessage(huge);
    EXPECT_EQ(errors.Messages(), QStringList{huge});
}

TEST(ErrorBox, BoxTextLimits)
{
    const QString fits(kErrorBoxMaxChars, QLatin1Char('x'));
    EXPECT_EQ(ErrorBoxText(fits), fits);
    EXPECT_EQ(ErrorBoxText(fits + QLatin1Char('y')),
              fits.left(kErrorBoxMaxChars - 3) + QStringLiteral("..."));
    EXPECT_EQ(ErrorBoxText(QString()), QString());
    // Many short lines are as tall as a long text: cut after the last allowed one.
    const QString lines = QStringLiteral("a\n").repeated(40);
    // The last allowed line keeps its "a" and takes the dots in place of its line break, so the
    // line count stays at kErrorBoxMaxLines.
    EXPECT_EQ(ErrorBoxText(lines),
              QStringLiteral("a\n").repeated(kErrorBoxMaxLines - 1) + QStringLiteral("a..."));
    // The break that ends the last allowed line does not start another one, so this text is not
    // cut.
    EXPECT_EQ(ErrorBoxText(QStringLiteral("a\n").repeated(kErrorBoxMaxLines)),
              QStringLiteral("a\n").repeated(kErrorBoxMaxLines));
    // A character of two UTF-16 units is kept whole or dropped whole.
    const QString clef = QString::fromUtf8("\U0001D11E");
    const QString text
        = QString(kErrorBoxMaxChars - 4, QLatin1Char('x')) + clef + QString(10, QLatin1Char('x'));
    // The clef's two units stand at positions kErrorBoxMaxChars - 4 and - 3, and the normal cut
    // would fall between them. The whole clef is dropped instead, which leaves the result one unit
    // shorter than the limit.
    EXPECT_EQ(ErrorBoxText(text),
              QString(kErrorBoxMaxChars - 4, QLatin1Char('x')) + QStringLiteral("..."));
}

TEST(ErrorBox, MarkupInTheMessageShowsAsItStands)
{
    const QString message = QStringLiteral("'<b>12</b><img src=\"x.png\">' is not a valid time");
    const ShownBox shown = ShowInABox(message);
    EXPECT_EQ(shown.Text, message);
    EXPECT_EQ(shown.Format, Qt::PlainText);
}
