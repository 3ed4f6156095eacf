// The main window's input handlers: the solar and geomagnetic pairs, the
// date fields, the time field's entry, the two switches and the links.
#include "main_fixture.h"

#include "app/core/indices.h"
#include "app/core/places.h"
#include "model/prop.h"
#include "model/sfmodel.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/label.h"
#include "platform/oshelp.h"
#include "platform/spinedit.h"
#include "platform/timepicker.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QMetaObject>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {

using platform::EncodeDate;
using platform::EncodeTime;

class Handlers : public ::testing::Test {
protected:
    void SetUp() override { W = StartWindow(Folder); }
    TProgramFolder Folder;
    TStartedWindow W;
};

TEST_F(Handlers, SpinEditAndCheckBoxRulesTheStartRelies)
{
    // A value set in code is kept in range and runs the handler only when
    // the text changes; a text beyond the range reads as typed.
    int Runs = 0;
    W->seFlux->OnChange = [&] { ++Runs; };
    W->seFlux->SetValue(30);
    EXPECT_EQ(W->seFlux->Text(), "60");
    W->seFlux->SetValue(60);
    W->seFlux->SetValue(59);
    EXPECT_EQ(Runs, 1);
    W->seFlux->SetText(QStringLiteral("999"));
    EXPECT_EQ(W->seFlux->Value(), 999);
    W->seFlux->SetText(QStringLiteral("x"));
    EXPECT_EQ(W->seFlux->Value(), 60);

    int Clicks = 0;
    W->cbLongPath->OnClick = [&] { ++Clicks; };
    W->cbLongPath->SetChecked(false);
    W->cbLongPath->SetChecked(true);
    W->cbLongPath->SetChecked(true);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(Handlers, SunspotNumberAndFluxFollowEachOther)
{
    struct TCase {
        platform::TSpinEdit* TPropMain::*Field;
        int Value;
        int Flux;
        int SSN;
    };
    const TCase Cases[] = {
        {&TPropMain::seFlux, 165, 165, 121}, {&TPropMain::seSSN, 121, 165, 121},
        {&TPropMain::seSSN, 0, 64, 0},       {&TPropMain::seSSN, 250, 301, 250},
        {&TPropMain::seFlux, 298, 298, 250}, {&TPropMain::seFlux, 400, 400, 250},
        {&TPropMain::seFlux, 65, 65, 0},     {&TPropMain::seFlux, 60, 60, 0},
    };
    for (const TCase& Case : Cases) {
        (W.Window.get()->*Case.Field)->SetValue(Case.Value);
        EXPECT_EQ(W->seFlux->Value(), Case.Flux) << Case.Value;
        EXPECT_EQ(W->seSSN->Value(), Case.SSN) << Case.Value;
        EXPECT_FALSE(W->Updating);
    }

    // Typing a new flux: the cleared field reads 60, then each keystroke.
    W->seFlux->SetValue(200);
    W->seFlux->SetText(QString());
    EXPECT_EQ(W->seSSN->Value(), 0);
    W->seFlux->SetText(QStringLiteral("1"));
    W->seFlux->SetText(QStringLiteral("16"));
    W->seFlux->SetText(QStringLiteral("165"));
    EXPECT_EQ(W->seSSN->Value(), 121);
}

TEST_F(Handlers, KIndexAndAIndexFollowEachOtherByTheirTables)
{
    const std::pair<int, int> AToK[]
        = {{3, 0}, {4, 1}, {29, 3}, {30, 4}, {99, 5}, {100, 6}, {200, 6}};
    for (auto [A, K] : AToK) {
        W->seAIndex->SetValue(A);
        EXPECT_EQ(W->seKIndex->Value(), K) << A;
        EXPECT_EQ(W->seAIndex->Value(), A) << "no echo";
    }
    for (int K : {6, 7, 8, 9}) {
        W->seKIndex->SetValue(0);
        W->seKIndex->SetValue(K);
        EXPECT_EQ(W->seAIndex->Value(), 100) << K;
    }
    W->seAIndex->SetValue(20);
    EXPECT_EQ(W->seKIndex->Value(), 3);
    W->seKIndex->SetValue(2);
    W->seKIndex->SetValue(3);
    EXPECT_EQ(W->seAIndex->Value(), 16);
    W->seAIndex->SetText(QStringLiteral("-5"));  // typed, below the range
    EXPECT_EQ(W->seKIndex->Value(), 0);
    EXPECT_EQ(KIndexFromA(-100), 0);
    EXPECT_EQ(AIndexFromK(-1), 100);
}

TEST_F(Handlers, ChangesArrivingDuringTheFluxHandlersMessagesEndInStep)
{
    // Each change below is queued before the flux is typed, so it arrives
    // inside the flux handler's message processing.
    auto Later = [&](std::function<void()> Change) {
        QMetaObject::invokeMethod(W.Window.get(), std::move(Change), Qt::QueuedConnection);
    };

    // The flux typed again: the sunspot number follows the last flux.
    Later([&] { W->seFlux->SetText(QStringLiteral("200")); });
    W->seFlux->SetText(QStringLiteral("150"));
    EXPECT_EQ(W->seFlux->Value(), 200);
    EXPECT_EQ(W->seSSN->Value(), FluxToSSN(200));

    // The sunspot number typed: the flux follows it.
    Later([&] { W->seSSN->SetText(QStringLiteral("10")); });
    W->seFlux->SetText(QStringLiteral("300"));
    EXPECT_EQ(W->seSSN->Value(), 10);
    EXPECT_EQ(W->seFlux->Value(), SSNToFlux(10));

    // The A index typed meanwhile: the K index follows it too.
    Later([&] { W->seAIndex->SetText(QStringLiteral("55")); });
    W->seSSN->SetText(QStringLiteral("100"));
    EXPECT_EQ(W->seFlux->Value(), SSNToFlux(100));
    EXPECT_EQ(W->seKIndex->Value(), 5);
    EXPECT_FALSE(W->Updating);
}

TEST_F(Handlers, DateChangePutsTheDateIntoThePickerAndTheMonthsFlux)
{
    W->dtTime->SetDateTime(EncodeDate(2000, 1, 1) + EncodeTime(6, 15, 0, 0));
    W->seDay->SetValue(1);
    W->cbMonth->SetItemIndex(1);
    W->seYear->SetValue(1995);  // February 1995: 80.5, halves to even
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(1995, 2, 1) + EncodeTime(6, 15, 0, 0));
    EXPECT_EQ(W->seFlux->Value(), 80);
    EXPECT_EQ(W->seSSN->Value(), FluxToSSN(80));
    W->cbMonth->SetItemIndex(5);
    W->seYear->SetValue(1996);  // June 1996: 71.5
    EXPECT_EQ(W->seFlux->Value(), 72);
    EXPECT_EQ(W->lbMousePos->Caption(), "Using historical solar data");
}

TEST_F(Handlers, ImpossibleDateReportsAndChangesNothing)
{
    W->cbMonth->SetItemIndex(0);
    W->seYear->SetValue(2001);
    W->seDay->SetValue(31);
    const double Picker = W->dtTime->DateTime();
    W->seFlux->SetValue(222);
    W->lbMousePos->SetCaption(QStringLiteral("note"));
    platform::CaptureErrors Capture;
    W->cbMonth->SetItemIndex(1);  // February with day 31, as the user picks it
    platform::Guarded([&] { W->DateChange(); });
    EXPECT_EQ(Capture.Messages(), QStringList{"Invalid argument to date encode"});
    EXPECT_EQ(W->dtTime->DateTime(), Picker);
    EXPECT_EQ(W->seFlux->Value(), 222);
    EXPECT_EQ(W->lbMousePos->Caption(), "note");
    W->seDay->SetValue(28);  // the user mends the day
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(2001, 2, 28) + 0.5);
}

TEST_F(Handlers, TypingAYearDigitByDigitKeepsTheTimeOfDay)
{
    W->cbMonth->SetItemIndex(3);
    W->seDay->SetValue(10);
    W->seYear->SetValue(2001);
    W->dtTime->SetDateTime(EncodeDate(2001, 4, 10) + EncodeTime(6, 0, 0, 0));
    const int Flux = W->seFlux->Value();
    platform::CaptureErrors Capture;
    for (const char* Typed : {"2", "20", "200"}) {
        W->seYear->SetText(QString::fromLatin1(Typed));
        EXPECT_EQ(W->seFlux->Value(), Flux) << Typed;  // outside the table's years
    }
    W->seYear->SetText(QStringLiteral("2003"));
    EXPECT_TRUE(Capture.Messages().isEmpty()) << Capture.Messages().join('\n').toStdString();
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(2003, 4, 10) + EncodeTime(6, 0, 0, 0));
    int Expected;
    ASSERT_TRUE(MonthlyFlux(2003, 4, Expected));
    EXPECT_EQ(W->seFlux->Value(), Expected);
}

TEST_F(Handlers, NoteComparesThePickersUtcWithTheClocksUtc)
{
    // Ten hours east of UTC; the clock reads 2005-03-10 22:00 local, which
    // is 12:00 UTC. A moment of 15:00 UTC lies after UTC now but before the
    // local time, so comparing with local time would call it historical.
    TFixedClock Clock(EncodeDate(2005, 3, 10) + EncodeTime(22, 0, 0, 0), "XYZ-10");
    W->cbMonth->SetItemIndex(2);
    W->seYear->SetValue(2005);
    struct TCase {
        int Hour, Day;
        const char* Note;
    };
    for (const TCase& Case : {TCase{15, 10, "Using predicted solar data"},
                              TCase{12, 10, "Using predicted solar data"},  // the same moment
                              TCase{11, 10, "Using historical solar data"},
                              TCase{0, 11, "Using predicted solar data"}}) {
        W->seDay->SetValue(Case.Day == 10 ? 11 : 10);
        W->dtTime->SetDateTime(EncodeDate(2005, 3, 1) + EncodeTime(Case.Hour, 0, 0, 0));
        W->seDay->SetValue(Case.Day);
        EXPECT_EQ(W->lbMousePos->Caption(), Case.Note) << Case.Hour;
    }
}

TEST_F(Handlers, EnteringTheTimeFieldSwitchesTheClockModesOff)
{
    W->cbAuto->SetChecked(true);
    W->cbBeacons->SetChecked(true);
    W->LastSec = 5;
    W->ForceUpdate = false;
    W->dtTimeEnter();
    EXPECT_FALSE(W->cbAuto->Checked());
    EXPECT_FALSE(W->cbBeacons->Checked());
    EXPECT_EQ(W->LastSec, 99);
    EXPECT_TRUE(W->ForceUpdate);

    // Only the beacons on: they go off and ask for an update; LastSec stays.
    W->cbBeacons->SetChecked(true);
    W->LastSec = 5;
    W->ForceUpdate = false;
    W->dtTimeEnter();
    EXPECT_FALSE(W->cbBeacons->Checked());
    EXPECT_EQ(W->LastSec, 5);
    EXPECT_TRUE(W->ForceUpdate);

    // Both off already: nothing changes.
    W->ForceUpdate = false;
    W->dtTimeEnter();
    EXPECT_EQ(W->LastSec, 5);
    EXPECT_FALSE(W->ForceUpdate);

    // The focus entering the picker runs the same handler.
    W->cbAuto->SetChecked(true);
    QFocusEvent FocusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(W->dtTime, &FocusIn);
    EXPECT_FALSE(W->cbAuto->Checked());
}

TEST_F(Handlers, SwitchClicksPrepareTheNextTick)
{
    for (bool On : {true, false}) {
        W->ForceUpdate = false;
        W->cbBeacons->SetChecked(On);
        EXPECT_TRUE(W->ForceUpdate) << On;
        W->LastSec = 30;
        W->cbAuto->SetChecked(On);
        EXPECT_EQ(W->LastSec, 99) << On;
    }
}

class Links : public ::testing::Test {
protected:
    Links()
    {
        FPrevious = platform::SetUrlOpener([this](const QUrl& Url) {
            Opened << Url.toString();
            return true;
        });
    }
    ~Links() override { platform::SetUrlOpener(FPrevious); }
    QStringList Opened;

private:
    platform::UrlOpener FPrevious;
};

TEST_F(Links, HomePageAndBeaconStatusOpenOnlyWebAddresses)
{
    TProgramFolder Folder;
    Folder.CopyFixture(QStringLiteral("mainwin-beacons.ini"), QStringLiteral("BEACONS.INI"));
    const TStartedWindow W = StartWindow(Folder);
    W->lbURLClick();
    W->lbURL2Click();
    EXPECT_EQ(Opened,
              (QStringList{"https://korvel.example.org/",
                           "https://beacons.example.net/Beacon/BeaconSchedule.html"}));

    // A click on the label runs the same handler.
    Opened.clear();
    W->show();
    QTest::mouseClick(W->lbURL, Qt::LeftButton);
    EXPECT_EQ(Opened, QStringList{"https://korvel.example.org/"});
    W->Timer->stop();

    for (const char* Address : {"file:///etc/passwd", "calc.exe", "javascript:alert(1)"}) {
        Opened.clear();
        Folder.Write(QStringLiteral("BEACONS.INI"),
                     QByteArray("[Beacons]\nStatusURL=") + Address + "\n");
        const TStartedWindow Other = StartWindow(Folder);
        Other->lbURL2Click();
        EXPECT_TRUE(Opened.isEmpty()) << Address;
    }
}

}  // namespace
