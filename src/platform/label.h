// Label whose caption is plain text, so '&'
// and '<' show as they stand (no mnemonic, no rich text). OnClick runs on a
// left-button click (the link labels).
#pragma once

#include "platform/widgetevents.h"

#include <QLabel>

namespace platform {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString& caption = QString(), QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    // Blue, underlined, hand cursor: the look of a web link.
    void SetLinkStyle();

    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FPressed = false;
};

}  // namespace platform
