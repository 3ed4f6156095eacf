// Hints are shown as tool tips. A hint's carriage return (character 13, also
// as CR LF) becomes a line break; the text is otherwise shown as it stands,
// markup included.
#pragma once

#include <QString>

class QWidget;

namespace platform {

QString HintToToolTip(const QString& hint);
void SetHint(QWidget* widget, const QString& hint);

}  // namespace platform
