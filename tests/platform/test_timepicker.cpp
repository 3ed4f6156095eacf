// Time picker: holds the whole day count, shows it through its format, and
// the user's edit of the time keeps the date.
#include "test_print.h"

#include "platform/datetime.h"
#include "platform/errorbox.h"
#include "platform/timepicker.h"

#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::EncodeDate;
using platform::EncodeTime;
using platform::TDateTimePicker;

TEST(TimePicker, HoldsTheValueExactlyAndShowsHoursAndMinutes)
{
    TDateTimePicker picker;
    struct Case {
        double value;
        const char* shown;
    };
    // The fraction of a day gives the time, and seconds are cut off, not rounded: 07:05:59.999
    // shows 07:05, and 0.1234567891234 of a day is about 2 h 57.8 min, shown as 02:57. In a
    // negative count the fraction still runs forward from midnight, so -1.25 is a quarter of a
    // day, 06:00, and not 18:00.
    const Case cases[] = {
        {EncodeDate(1999, 12, 14) + 0.5, "12:00"},
        {EncodeDate(2003, 6, 1) + EncodeTime(7, 5, 59, 999), "07:05"},
        {EncodeDate(2003, 6, 1) + 0.1234567891234, "02:57"},
        {-1.25, "06:00"},  // before 30 December 1899
        {EncodeDate(1, 1, 1), "00:00"},
        {EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 0, 0), "23:59"},
    };
    for (const Case& c : cases) {
        picker.SetDateTime(c.value);
        // Compared without tolerance: the picker must give back the very double it was set to,
        // including the part its text does not show.
        EXPECT_EQ(picker.DateTime(), c.value);
        EXPECT_EQ(picker.Text(), QString::fromLatin1(c.shown)) << c.value;
    }
}

TEST(TimePicker, DisplayFormatCanShowTheDate)
{
    TDateTimePicker picker;
    picker.SetDateTime(EncodeDate(1999, 12, 14) + 0.75);
    picker.SetFormat("dd.MM.yyyy HH:mm");
    EXPECT_EQ(picker.Text(), "14.12.1999 18:00");
    picker.SetFormat("h:mm tt");
    EXPECT_EQ(picker.Text(), "6:00 PM");
    // Quoted text passes through unchanged, so the t in 'at' is left alone, while the bare t
    // becomes Qt's AP mark.
    EXPECT_EQ(platform::PickerFormatToQt("HH:mm 'at' t"), "HH:mm 'at' AP");
}

TEST(TimePicker, ShowsTheSameTextWhateverTheLocale)
{
    // Catches the system locale's digits (Arabic-Indic under ar_EG and fa_IR)
    // and day-half marks leaking into the time field.
    const QLocale before;
    for (const char* name : {"ar_EG", "fa_IR", "de_DE"}) {
        // The default is set before the picker is built, so the picker starts out under the
        // foreign locale.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        TDateTimePicker picker;
        picker.SetDateTime(EncodeDate(1999, 12, 14) + 0.75);
        EXPECT_EQ(picker.Text(), "18:00") << name;
        picker.SetFormat("h:mm tt");
        EXPECT_EQ(picker.Text(), "6:00 PM") << name;
    }
    // The default locale belongs to the whole process; later tests would run under de_DE without
    // this.
    QLocale::setDefault(before);
}

TEST(TimePicker, ValueOutsideTheYearsOneTo9999IsRefused)
{
    TDateTimePicker picker;
    const double kept = EncodeDate(2000, 1, 1) + 0.5;
    picker.SetDateTime(kept);
    // One day before the first valid day, one day after the last, and a number far too large for
    // any day count.
    for (double bad : {EncodeDate(1, 1, 1) - 1.0, EncodeDate(9999, 12, 31) + 1.0, 1e300}) {
        platform::CaptureErrors errors;
        // SetDateTime throws on a bad value; RunHandler turns that into a recorded message and
        // returns false. The old value and text must both survive the refusal.
        EXPECT_FALSE(platform::RunHandler([&] { picker.SetDateTime(bad); }));
        EXPECT_EQ(errors.Messages(), QStringList{"Failed to set calendar date or time"});
        EXPECT_EQ(picker.DateTime(), kept);
        EXPECT_EQ(picker.Text(), "12:00");
    }
}

TEST(TimePicker, UserEditKeepsTheDateAndRunsEnterFirst)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QWidget;
    other->setFocusPolicy(Qt::StrongFocus);
    auto* picker = new TDateTimePicker;
    layout->addWidget(other);
    layout->addWidget(picker);
    const double date = EncodeDate(1999, 12, 14);
    // The 30.25 seconds are not visible in the field, so they show whether an edit rebuilds the
    // time from its text alone.
    picker->SetDateTime(date + EncodeTime(12, 0, 30, 250));
    std::vector<std::string> log;
    picker->OnEnter = [&] { log.push_back("enter"); };
    picker->OnChange = [&] { log.push_back("change"); };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus starts on the other widget, so that moving it to the picker is a real entry and
    // logs "enter" before any change.
    other->setFocus(Qt::TabFocusReason);
    picker->setFocus(Qt::TabFocusReason);
    picker->setCurrentSection(QDateTimeEdit::HourSection);
    // Up adds one to the hour section only: 12:00:30.250 becomes 13:00:30.250.
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->Text(), "13:00");
    EXPECT_EQ(picker->DateTime(), date + EncodeTime(13, 0, 30, 250)) << "seconds and date kept";
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "change"}));

    // Minutes roll over within their field.
    picker->SetDateTime(date + EncodeTime(13, 59, 0, 0));
    picker->setCurrentSection(QDateTimeEdit::MinuteSection);
    // 59 wraps to 00 with no carry into the hour, so the time goes back to 13:00 rather than on to
    // 14:00.
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->Text(), "13:00");
    EXPECT_EQ(picker->DateTime(), date + EncodeTime(13, 0, 0, 0));

    // Typed digits replace a field.
    picker->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(picker, "09");
    EXPECT_EQ(picker->Text(), "09:00");
    EXPECT_EQ(picker->DateTime(), date + EncodeTime(9, 0, 0, 0));

    // Tab goes on to the next control, not to the minutes.
    int exits = 0;
    picker->OnExit = [&] { ++exits; };
    // Starting from the hours leaves a section to the right, so the test can tell leaving the
    // picker from stepping to the minutes.
    picker->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_FALSE(picker->hasFocus());
    EXPECT_EQ(exits, 1);
}
