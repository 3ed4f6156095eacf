#include "platform/hints.h"

#include <QTextDocument>
#include <QWidget>

namespace platform {

QString HintToToolTip(const QString& hint)
{
    QString s = hint;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    // Qt takes a tip that looks like markup for rich text; a hint from a data
    // file must show its '<' and '&' as they stand, so such a tip is escaped.
    if (Qt::mightBeRichText(s))
        s = Qt::convertFromPlainText(s, Qt::WhiteSpaceNoWrap);
    return s;
}

void SetHint(QWidget* widget, const QString& hint)
{
    widget->setToolTip(HintToToolTip(hint));
}

}  // namespace platform
