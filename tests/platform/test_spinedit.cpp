// The spin edit's rules that the input handlers rely on.
#include "test_print.h"

#include "platform/datetime.h"
#include "platform/errorbox.h"
#include "platform/spinedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using platform::TSpinEdit;

namespace {

// A spin edit that records Value() every time its handler runs.
struct Recorded {
    TSpinEdit Spin;
    std::vector<int> Seen;
    // The handler is attached after SetRange, so Seen holds only what a test itself causes. It
    // captures this, so a Recorded must stay where it was built.
    Recorded(int minValue, int maxValue)
    {
        Spin.SetRange(minValue, maxValue);
        Spin.OnChange = [this] { Seen.push_back(Spin.Value()); };
    }
};

// A shown window with two fields, so the focus can move between them.
struct FocusWindow {
    QWidget Window;
    TSpinEdit* Spin;
    TSpinEdit* Other;
    std::vector<int> Seen;
    // The layout hands both fields to Window, which deletes them; the raw pointers are good only
    // as long as the struct lives. The handler is set after SetValue(165), so Seen starts empty.
    FocusWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        Spin = new TSpinEdit;
        Other = new TSpinEdit;
        layout->addWidget(Spin);
        layout->addWidget(Other);
        Spin->SetRange(60, 400);
        Spin->SetValue(165);
        Spin->OnChange = [this] { Seen.push_back(Spin->Value()); };
        Window.show();
        Window.activateWindow();
        // Focus changes reach the fields only in an active window, so the wait has to come before
        // setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Spin->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(Spin->hasFocus());
    }
};

}  // namespace

TEST(SpinEdit, SetValueClampsAndRunsHandlerOnlyWhenTextChanges)
{
    Recorded r(60, 400);
    struct Case {
        int set;
        const char* text;
        bool fires;
    };
    // The rows run in order on one field, and each depends on the text the row before left. 30
    // changes "165" to "60" and fires; 59 clamps to 60 as well, finds "60" already there and stays
    // silent. The last value is the smallest int, written as a difference because 2147483648 does
    // not fit an int literal.
    const Case cases[] = {
        {165, "165", true}, {165, "165", false},  // same text: nothing runs
        {30, "60", true},                         // below the range: the minimum
        {59, "60", false},                        // clamps to the text already shown
        {500, "400", true}, {401, "400", false}, {-2147483647 - 1, "60", true},
    };
    for (const Case& c : cases) {
        const std::size_t before = r.Seen.size();
        r.Spin.SetValue(c.set);
        EXPECT_EQ(r.Spin.Text(), QString::fromLatin1(c.text)) << c.set;
        EXPECT_EQ(r.Seen.size(), before + (c.fires ? 1 : 0)) << c.set;
        if (c.fires) {
            EXPECT_EQ(r.Seen.back(), r.Spin.Value()) << "handler runs after the text is written";
        }
    }
}

TEST(SpinEdit, EqualMinAndMaxMeansNoClamping)
{
    // With both bounds 0 a clamp would turn every value into 0; here 12345 and -7 both come
    // through unchanged.
    Recorded r(0, 0);
    r.Spin.SetValue(12345);
    EXPECT_EQ(r.Spin.Text(), "12345");
    r.Spin.SetValue(-7);
    EXPECT_EQ(r.Spin.Value(), -7);
}

TEST(SpinEdit, ReadingParsesTextWithoutClamping)
{
    TSpinEdit spin;
    spin.SetRange(1995, 2009);
    struct Case {
        const char* text;
        int value;
    };
    // A leading blank is accepted, a trailing one is not. "$10" and "0x1F" are read as
    // hexadecimal, 16 and 31. 99999999999 does not fit an int and so counts as no integer, giving
    // the minimum 1995. "-5" is a valid integer and comes back below the range.
    const Case cases[] = {
        {"2003", 2003}, {"2", 2},      {"2012", 2012},  // typed beyond the range reads as typed
        {"", 1995},     {"-", 1995},   {"20x", 1995},   // not an integer: the minimum
        {" 42", 42},    {"42 ", 1995}, {"$10", 16},    {"0x1F", 31}, {"99999999999", 1995},
        {"-5", -5},
    };
    for (const Case& c : cases) {
        spin.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(spin.Value(), c.value) << '"' << c.text << '"';
    }
}

TEST(SpinEdit, EveryKeystrokeRunsTheHandler)
{
    FocusWindow w;
    // With the old text selected the first digit replaces "165", so the handler sees 2, 20, 200,
    // 2003. None of these is pulled into 60 to 400 while typing goes on.
    w.Spin->selectAll();
    QTest::keyClicks(w.Spin, "2003");
    EXPECT_EQ(w.Seen, (std::vector<int>{2, 20, 200, 2003}));

    // Clearing the field reads the minimum first.
    w.Seen.clear();
    w.Spin->selectAll();
    // Backspace on the selection empties the field, and an empty text reads as the minimum, hence
    // 60. The 7 that follows is below the range but stays until the field is left.
    QTest::keyClick(w.Spin, Qt::Key_Backspace);
    QTest::keyClicks(w.Spin, "7");
    EXPECT_EQ(w.Seen, (std::vector<int>{60, 7}));

    // Letters are no keys of an integer field.
    w.Seen.clear();
    QTest::keyClicks(w.Spin, "q");
    EXPECT_TRUE(w.Seen.empty());
    EXPECT_EQ(w.Spin->Text(), "7");
}

TEST(SpinEdit, LeavingClampsAndWritesBack)
{
    FocusWindow w;
    w.Spin->selectAll();
    QTest::keyClicks(w.Spin, "500");
    EXPECT_EQ(w.Spin->Value(), 500);
    // Drops the entries for 5, 50 and 500, so that only the write made on leaving is counted.
    w.Seen.clear();
    w.Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.Spin->Text(), "400");
    EXPECT_EQ(w.Seen, (std::vector<int>{400}));

    // In range, or not a number at all: leaving writes nothing.
    for (const char* typed : {"123", ""}) {
        w.Spin->setFocus(Qt::TabFocusReason);
        w.Spin->selectAll();
        // keyClicks with an empty string would send no key at all, so the empty case deletes the
        // selected text instead.
        if (*typed)
            QTest::keyClicks(w.Spin, typed);
        else
            QTest::keyClick(w.Spin, Qt::Key_Delete);
        w.Seen.clear();
        w.Other->setFocus(Qt::TabFocusReason);
        // The empty field stays empty although Value() reads 60 from it: the minimum is a reading,
        // not a text to write back.
        EXPECT_EQ(w.Spin->Text(), QString::fromLatin1(typed));
        EXPECT_TRUE(w.Seen.empty()) << typed;
    }
}

TEST(SpinEdit, StepsByOneWithinTheRange)
{
    FocusWindow w;
    w.Spin->SetValue(399);
    QTest::keyClick(w.Spin, Qt::Key_Up);
    EXPECT_EQ(w.Spin->Text(), "400");
    QTest::keyClick(w.Spin, Qt::Key_Up);
    EXPECT_EQ(w.Spin->Text(), "400");
    QTest::keyClick(w.Spin, Qt::Key_Down);
    EXPECT_EQ(w.Spin->Text(), "399");
    QTest::keyClick(w.Spin, Qt::Key_PageUp);  // one step, not ten
    EXPECT_EQ(w.Spin->Text(), "400");

    // From a typed value beyond the range a step lands inside it.
    w.Spin->SetText("900");
    // 900 is above the maximum, so even a step up ends at 400.
    w.Spin->stepBy(1);
    EXPECT_EQ(w.Spin->Text(), "400");
    w.Spin->SetText("abc");
    // "abc" reads as the minimum 60; one step down would be 59, which the range holds at 60.
    w.Spin->stepBy(-1);
    EXPECT_EQ(w.Spin->Text(), "60");
}

TEST(SpinEdit, ExceptionInHandlerIsShownAndTheSetterGoesOn)
{
    platform::CaptureErrors errors;
    TSpinEdit day, year;
    day.SetRange(1, 31);
    year.SetRange(1995, 2009);
    bool dayHandlerFinished = false;
    // Only 31 makes this handler throw, so the same handler can fail first and finish later, when
    // the day is set to 5.
    day.OnChange = [&] {
        if (day.Value() == 31)
            throw platform::EConvertError(QString::fromLatin1(platform::kDateEncodeError));
        dayHandlerFinished = true;
    };
    // The outer handler sets the day; the day's failure cuts only the day's
    // handler short.
    bool yearHandlerFinished = false;
    year.OnChange = [&] {
        day.SetValue(31);
        yearHandlerFinished = true;
    };
    // The year's handler runs inside this call and sets the day, whose handler throws. The
    // exception is caught and its message recorded before day.SetValue returns, so the year's
    // handler reaches its last line.
    year.SetValue(2000);
    EXPECT_EQ(errors.Messages(), QStringList{"Invalid argument to date encode"});
    EXPECT_TRUE(yearHandlerFinished);
    EXPECT_FALSE(dayHandlerFinished);
    // The text is written before the handler runs, and a failing handler does not undo it.
    EXPECT_EQ(day.Text(), "31");
    EXPECT_EQ(year.Text(), "2000");

    day.SetValue(5);
    EXPECT_TRUE(dayHandlerFinished);
    // Still the one message from before: the second run of the day's handler added none.
    EXPECT_EQ(errors.Messages().size(), 1);
}

TEST(SpinEdit, WheelStepsOnlyTheFocusedField)
{
    FocusWindow w;
    w.Other->SetRange(0, 9);
    w.Other->SetValue(5);
    // The event goes straight to the target, whether or not it has the focus. An angle delta of
    // 120 is one notch of an ordinary wheel, turned away from the user.
    auto wheel = [](QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent ev(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &ev);
    };
    // Spin has the focus here. 5 lies inside 0 to 9, so a step by mistake would show as 6 or 4 and
    // not be hidden by the clamp.
    wheel(w.Other);
    EXPECT_EQ(w.Other->Text(), "5");
    wheel(w.Spin);
    EXPECT_EQ(w.Spin->Text(), "166");
    // The field must ask for at least the width of its largest value, or "400" would be cut off.
    EXPECT_GE(w.Spin->sizeHint().width(), w.Spin->fontMetrics().horizontalAdvance("400"));
}
