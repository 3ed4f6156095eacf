#include "platform/datetime.h"
#include "platform/errorbox.h"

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
    EXPECT_FALSE(RunHandler([] { throw 42; }));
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
    ShowErrorMessage(QStringLiteral("two"));
    EXPECT_EQ(outer.Messages(), QStringList{QStringLiteral("two")});
}

TEST(ErrorBox, AFailingSinkDoesNotEscapeTheGuard)
{
    const ErrorSink old = SetErrorSink([](const QString&) { throw std::runtime_error("sink broke"); });
    EXPECT_FALSE(Guarded([] { throw std::runtime_error("x"); }));
    SetErrorSink(old);
}
