// What the tests of the map, the update cycle, the mouse and the beacon step
// watch in the main window: a clock they move, the redraws that ran, the tab
// selection and a few looks at the map picture.
#pragma once

#include "main_fixture.h"

#include "platform/canvas.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QEvent>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <utility>

// A UTC clock that the test moves (the zone is UTC, so local time is UTC).
class TSettableClock {
public:
    explicit TSettableClock(double Utc)
        : FNow(Utc)
    {
        FPrevious = platform::SetClock([this] { return FNow; });
    }
    ~TSettableClock() { platform::SetClock(FPrevious); }
    TSettableClock(const TSettableClock&) = delete;
    TSettableClock& operator=(const TSettableClock&) = delete;

    void Set(double Utc) { FNow = Utc; }

private:
    TFixedClock FZone{0.0, "UTC0"};
    double FNow;
    platform::TClock FPrevious;
};

// Counts the map redraws that put up the wait cursor: every band and layer
// redraw does, the Info page does not.
class TRedrawCounter : public QObject {
public:
    explicit TRedrawCounter(QWidget* Window)
        : FWindow(Window)
    {
        Window->installEventFilter(this);
    }
    int Count() const { return FCount; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // Counted as the cursor turns to the wait cursor: the platform may
        // report a cursor change more than once.
        if (Watched == FWindow && Event->type() == QEvent::CursorChange) {
            const bool Wait = FWindow->testAttribute(Qt::WA_SetCursor)
                && FWindow->cursor().shape() == Qt::WaitCursor;
            if (Wait && !FWait)
                ++FCount;
            FWait = Wait;
        }
        return false;
    }

private:
    QWidget* FWindow;
    int FCount = 0;
    bool FWait = false;
};

inline int TabOf(const TPropMain& W, const QString& Caption)
{
    for (int i = 0; i < W.Bands->TabCount(); ++i)
        if (W.Bands->TabCaption(i) == Caption)
            return i;
    ADD_FAILURE() << "no tab " << Caption.toStdString();
    return 0;
}

// The user's change of tab: the strip selects it and runs its change handler.
inline void ClickTab(TPropMain& W, const QString& Caption)
{
    W.Bands->TabBar()->setCurrentIndex(TabOf(W, Caption));
}

// The tab selected in code, then the change handler run, also when the tab
// was selected already.
inline void ShowTab(TPropMain& W, const QString& Caption)
{
    W.Bands->SetTabIndex(TabOf(W, Caption));
    W.BandsChange();
}

// Runs Step when the event loop next lets messages through: inside the map
// redraw when the redraw is started right after.
inline void Later(TPropMain& W, std::function<void()> Step)
{
    QMetaObject::invokeMethod(&W, std::move(Step), Qt::QueuedConnection);
}

inline QImage MapImage(const TPropMain& W)
{
    return W.Map->Picture().Image.copy();
}

inline platform::TColor PixelAt(const QImage& Image, int X, int Y)
{
    return platform::FromQRgb(Image.pixel(X, Y));
}

// The pixels in which After differs from Before, and how many of them are
// not of colour Color.
struct TImageDiff {
    int Changed = 0;
    int OtherColour = 0;
};

inline TImageDiff DiffImages(const QImage& Before, const QImage& After, platform::TColor Color)
{
    TImageDiff Diff;
    for (int Y = 0; Y < After.height(); ++Y)
        for (int X = 0; X < After.width(); ++X)
            if (Before.pixel(X, Y) != After.pixel(X, Y)) {
                ++Diff.Changed;
                if (PixelAt(After, X, Y) != Color)
                    ++Diff.OtherColour;
            }
    return Diff;
}

// Form inputs unlike the start's and unlike one another, so that an input
// read into the wrong place shows in a result.
struct TFormInputs {
    int Day = 20;
    int Month = 6;
    int Year = 2001;
    int SSN = 90;
    int K = 3;
    int Rating = 4;
    bool LongPath = false;
    double Time = 18.5 / 24;  // 18:30 UTC
};

inline void SetFormInputs(TPropMain& W, const TFormInputs& In = {})
{
    W.cbMonth->SetItemIndex(In.Month - 1);
    W.seYear->SetValue(In.Year);
    W.seDay->SetValue(In.Day);
    W.dtTime->SetDateTime(platform::EncodeDate(In.Year, In.Month, In.Day) + In.Time);
    W.seSSN->SetValue(In.SSN);
    W.seKIndex->SetValue(In.K);
    W.tbStn->SetPosition(In.Rating);
    W.cbLongPath->SetChecked(In.LongPath);
}
