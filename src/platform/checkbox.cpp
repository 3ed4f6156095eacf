#include "platform/checkbox.h"

namespace platform {

TCheckBox::TCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    // toggled comes for user clicks and for setChecked alike, and only when
    // the state really changes: exactly when OnClick must run.
    connect(this, &QCheckBox::toggled, this, [this] { RunHandler(OnClick); });
}

}  // namespace platform
