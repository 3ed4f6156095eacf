/*
 * Puts a tab bar above one framed page and passes the user's tab changes to OnChange. The bar
 * signals currentChanged for changes from code as well, so the methods that alter the bar raise
 * FSettingInCode around their calls, and the connected lambda runs no handler while it is above
 * zero.
 */
#include "platform/tabstrip.h"

#include <QFrame>
#include <QTabBar>
#include <QVBoxLayout>

namespace platform {

TTabControl::TTabControl(QWidget* parent)
    : QWidget(parent)
    , FTabBar(new QTabBar(this))
    , FPage(new QFrame(this))
{
    FTabBar->setDrawBase(false);
    FTabBar->setExpanding(false);
    FTabBar->setUsesScrollButtons(true);
    FTabBar->setFocusPolicy(Qt::TabFocus);
    FPage->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTabBar);
    layout->addWidget(FPage, 1);
    connect(FTabBar, &QTabBar::currentChanged, this, [this] {
        if (FSettingInCode == 0)
            RunHandler(OnChange);
    });
}

void TTabControl::SetTabs(const QStringList& captions)
{
    ++FSettingInCode;
    // Removing a tab can move the current one, hence the raised counter.
    while (FTabBar->count() > 0)
        FTabBar->removeTab(FTabBar->count() - 1);
    for (const QString& c : captions)
        FTabBar->addTab(c);
    // Without captions there is no tab 0: the call does nothing and TabIndex() gives -1.
    FTabBar->setCurrentIndex(0);
    --FSettingInCode;
}

int TTabControl::TabCount() const
{
    return FTabBar->count();
}

QString TTabControl::TabCaption(int index) const
{
    return FTabBar->tabText(index);
}

int TTabControl::TabIndex() const
{
    return FTabBar->currentIndex();
}

void TTabControl::SetTabIndex(int index)
{
    if (index < 0 || index >= FTabBar->count())
        return;
    ++FSettingInCode;
    FTabBar->setCurrentIndex(index);
    --FSettingInCode;
}

QWidget* TTabControl::Page() const
{
    return FPage;
}

}  // namespace platform
