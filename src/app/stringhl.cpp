/*
 * Holds replaceable text lines and joins them afresh on each request.
 */
#include "app/stringhl.h"

TStringHolder::TStringHolder(QObject* Owner)
    : QObject(Owner)
{
}

void TStringHolder::SetStrings(const QStringList& Lines)
{
    FStrings = Lines;
}

QString TStringHolder::JoinedText() const
{
    QString Text;
    // No lines give an empty text, without CR LF.
    for (const QString& Line : FStrings)
        Text += Line + QStringLiteral("\r\n");
    return Text;
}
