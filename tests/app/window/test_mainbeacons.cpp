// The beacon step of the main window's tick: the icon of the slot's beacon,
// its status line, the links and the meter.
#include "cycle_probes.h"

#include "app/beaconicons.h"
#include "app/core/beacons.h"
#include "app/core/beaconsched.h"
#include "app/core/status.h"
#include "platform/label.h"
#include "platform/ledmeter.h"

namespace {

using platform::EncodeDate;
using platform::EncodeTime;

class BeaconTick : public ::testing::Test {
protected:
    void Start()
    {
        W = StartWindow(Folder);
        ASSERT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
        W->HomeLat = 40.0;
        W->HomeLong = 100.0;
        // The form on another date than the clock's: the beacons follow the
        // clock.
        SetFormInputs(*W.Window);
        W->cbBeacons->SetChecked(true);
    }
    void TickAt(int Minute, int Second)
    {
        Clock.Set(EncodeDate(2005, 3, 10) + EncodeTime(12, Minute, Second, 0));
        W->TimerTimer();
    }
    static int VisibleIcon()
    {
        int Visible = -1;
        for (int i = 0; i < BeaconCount; ++i)
            if (!BeaconImages[i]->isHidden()) {
                EXPECT_EQ(Visible, -1) << "two icons visible";
                Visible = i;
            }
        return Visible;
    }

    TSettableClock Clock{EncodeDate(2005, 3, 10) + EncodeTime(12, 0, 0, 0)};
    TProgramFolder Folder;
    TStartedWindow W;
};

TEST_F(BeaconTick, SlotsBeaconShowsItsIconLineAndMeter)
{
    Start();
    ShowTab(*W.Window, QStringLiteral("14.0"));
    TickAt(3, 25);  // second 25 of a cycle: beacon 2 on 14 MHz

    // The form's SSN, K index, long path, rating and home; the clock's day,
    // month and time of day.
    const TFormInputs Form;
    TBeaconInputs In;
    In.Clock = TBeaconClock{10, 3, EncodeTime(12, 3, 25, 0), 3, 25};
    In.Band = 0;
    In.SSN = Form.SSN;
    In.K = Form.K;
    In.LongPath = Form.LongPath;
    In.Rating = Form.Rating;
    In.HomeLat = 40.0;
    In.HomeLong = 100.0;
    const std::optional<TBeaconShow> Expected = BeaconStep(In);
    ASSERT_TRUE(Expected);
    ASSERT_TRUE(Expected->OnAir);
    EXPECT_EQ(CurBeacon, 2);
    EXPECT_EQ(VisibleIcon(), 2);
    EXPECT_EQ(W->Status->Caption(), Expected->Status);
    EXPECT_TRUE(
        W->Status->Caption().startsWith(QStringLiteral("Beacon: 14.100MHz, ") + BeaconHints[2]));
    EXPECT_EQ(W->SMeter->Position(), MeterPosition(Expected->Signal));
    EXPECT_GT(W->SMeter->Position(), 0);
    EXPECT_FALSE(W->lbURL2->isHidden());
    EXPECT_TRUE(W->lbURL->isHidden());

    // Later in the same slot: nothing is written again.
    W->Status->SetCaption(QStringLiteral("kept"));
    W->SMeter->SetPosition(0);
    TickAt(3, 27);
    EXPECT_EQ(W->Status->Caption(), "kept");
    EXPECT_EQ(W->SMeter->Position(), 0);

    // The last second of the slot brings the next beacon.
    TickAt(3, 29);
    EXPECT_EQ(CurBeacon, 3);
    EXPECT_EQ(VisibleIcon(), 3);
    EXPECT_TRUE(
        W->Status->Caption().startsWith(QStringLiteral("Beacon: 14.100MHz, ") + BeaconHints[3]));

    // Another beacon band: the band's own beacon at the next tick.
    ShowTab(*W.Window, QStringLiteral("21.0"));
    TickAt(3, 30);
    EXPECT_EQ(CurBeacon, 1);  // slot 3 less band 2
    EXPECT_EQ(VisibleIcon(), 1);
    EXPECT_TRUE(
        W->Status->Caption().startsWith(QStringLiteral("Beacon: 21.150MHz, ") + BeaconHints[1]));
}

TEST_F(BeaconTick, BeaconOffTheBandShowsNoIcon)
{
    // Beacon 0 of the file sends on 14, 18 and 21 MHz only.
    Folder.CopyFixture(QStringLiteral("mainwin-beacons.ini"), QStringLiteral("BEACONS.INI"));
    Start();
    ShowTab(*W.Window, QStringLiteral("28.0"));
    W->SMeter->SetPosition(9);
    TickAt(0, 39);  // slot 4 less band 4: beacon 0
    EXPECT_EQ(CurBeacon, 0);
    EXPECT_EQ(VisibleIcon(), -1);
    EXPECT_EQ(W->Status->Caption(), "Beacon: 28.200MHz, DL0ABC (Berlin, JO62qm), Off the air");
    EXPECT_EQ(W->SMeter->Position(), 0);
    EXPECT_FALSE(W->lbURL2->isHidden());
    EXPECT_TRUE(W->lbURL->isHidden());

    // On a band it sends on, the same beacon's icon shows.
    ShowTab(*W.Window, QStringLiteral("21.0"));
    ASSERT_EQ(CurBeacon, 0) << "a move between beacon bands keeps the beacon";
    TickAt(0, 29);  // slot 3 less band 2: beacon 1
    TickAt(0, 19);  // slot 2 less band 2: beacon 0
    EXPECT_EQ(VisibleIcon(), 0);
    EXPECT_TRUE(W->Status->Caption().startsWith(
        QStringLiteral("Beacon: 21.150MHz, DL0ABC (Berlin, JO62qm), Distance")))
        << W->Status->Caption().toStdString();
}

}  // namespace
