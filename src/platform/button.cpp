/*
 * Routes Qt's click signal to OnClick.
 */
#include "platform/button.h"

namespace platform {

TButton::TButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // OnClick is read at each click, so it can be assigned later.
    connect(this, &QPushButton::clicked, this, [this] { RunHandler(OnClick); });
}

}  // namespace platform
