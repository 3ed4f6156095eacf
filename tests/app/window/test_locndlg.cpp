#include "app/locndlg.h"

#include <QSize>
#include <gtest/gtest.h>

TEST(LocnDialog, ShellHasItsNameAndSize)
{
    TLocnDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("LocnDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Home Location"));
    EXPECT_EQ(dialog.size(), QSize(242, 166));
}
