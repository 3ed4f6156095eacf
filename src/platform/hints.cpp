#include "platform/hints.h"

#include <QWidget>

namespace platform {

QString HintToToolTip(const QString& hint)
{
    QString s = hint;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

void SetHint(QWidget* widget, const QString& hint)
{
    widget->setToolTip(HintToToolTip(hint));
}

}  // namespace platform
