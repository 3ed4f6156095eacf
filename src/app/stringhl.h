// A non-visual component that carries a list of text lines (the About text
// of the main window's Info page).
#pragma once

#include <QObject>
#include <QStringList>

class TStringHolder : public QObject {
    Q_OBJECT

public:
    explicit TStringHolder(QObject* Owner = nullptr);

    // The holder's own list.
    const QStringList& Strings() const { return FStrings; }
    QStringList& Strings() { return FStrings; }
    // Copies the given lines into the holder's list; the caller keeps its own.
    void SetStrings(const QStringList& Lines);

    // The lines joined into one text, each ended by CR LF (as the Info page's
    // label receives them).
    QString JoinedText() const;

private:
    QStringList FStrings;
};
