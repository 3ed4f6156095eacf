#include "platform/sortedcombo.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

TSortedComboBox::TSortedComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // our completion selects the item, Qt's does not
    setDuplicatesEnabled(true);
    connect(this, &QComboBox::activated, this, [this] {
        if (FSettingInCode == 0)
            RunHandler(OnClick);
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, &TSortedComboBox::TextEdited);
    // The field signals a change of its text before the change of its
    // selection that the same edit makes, so FKeptLength still describes the
    // field as it was before the edit when TextEdited reads it.
    connect(lineEdit(), &QLineEdit::selectionChanged, this, [this] { FKeptLength = KeptLength(); });
}

int TSortedComboBox::KeptLength() const
{
    return int(lineEdit()->text().size() - lineEdit()->selectedText().size());
}

int TSortedComboBox::AddItem(const QString& item)
{
    int at = count();
    for (int i = 0; i < count(); ++i) {
        // The strict comparison places equals last: adding "b" to "a", "B" gives index 2.
        if (QString::compare(item, itemText(i), Qt::CaseInsensitive) < 0) {
            at = i;
            break;
        }
    }
    ++FSettingInCode;
    const QString shown = lineEdit()->text();
    // An insertion at or before the selected item moves it down one; -1 stays -1.
    const int selected = currentIndex() >= at ? currentIndex() + 1 : currentIndex();
    insertItem(at, item);
    // Qt selects the first item added to an empty list; keep the field as it was.
    setCurrentIndex(selected);
    lineEdit()->setText(shown);
    --FSettingInCode;
    return at;
}

void TSortedComboBox::Clear()
{
    ++FSettingInCode;
    const QString shown = lineEdit()->text();
    clear();
    lineEdit()->setText(shown);
    --FSettingInCode;
}

void TSortedComboBox::SetItemIndex(int index)
{
    ++FSettingInCode;
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    FKeptLength = KeptLength();
    --FSettingInCode;
}

void TSortedComboBox::SetText(const QString& text)
{
    ++FSettingInCode;
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    FKeptLength = KeptLength();
    --FSettingInCode;
}

void TSortedComboBox::TextEdited(const QString& text)
{
    // Typing adds characters to what the field kept of its text: typing over
    // a selection (the whole text, as the field shows it when it takes the
    // focus) completes as well as typing at the end. Backspace and Delete
    // add nothing, so they never complete.
    const int typed = int(text.size());
    const bool added = typed > FKeptLength;
    FKeptLength = KeptLength();
    if (FSettingInCode != 0 || !added || typed == 0 || lineEdit()->cursorPosition() != typed)
        return;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!item.startsWith(text, Qt::CaseInsensitive))
            continue;
        ++FSettingInCode;
        setCurrentIndex(i);
        lineEdit()->setText(item);
        lineEdit()->setSelection(typed, int(item.size()) - typed);
        FKeptLength = KeptLength();
        --FSettingInCode;
        RunHandler(OnClick);
        return;
    }
    // No item starts so: the typed text stands, nothing is selected.
    ++FSettingInCode;
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    FKeptLength = KeptLength();
    --FSettingInCode;
}

}  // namespace platform
