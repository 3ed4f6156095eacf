// Editable combo box with a sorted list (the location dialog's place list).
// Items are kept in order without regard to case; an item added later goes
// after the items that compare equal to it. OnClick runs whenever an item
// becomes selected by the user: picked from the list, stepped to with the
// arrow keys, or reached by completion of typed text. Typing that adds
// characters with the cursor at the end, also over a selection such as the
// whole text the field selects when it takes the focus, and so leaves the
// start of an item, fills in the rest of that item, selected, so that further
// typing replaces it; Backspace and Delete add nothing and never complete.
// Setting the text or the index in code runs nothing. Enter in the field is
// left to the dialog (default button).
#pragma once

#include "platform/widgetevents.h"

#include <QComboBox>

namespace platform {

class TSortedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TSortedComboBox(QWidget* parent = nullptr);

    // Inserts at the sorted place; returns the new item's index.
    int AddItem(const QString& item);
    void Clear();
    int ItemCount() const { return count(); }
    QString Item(int index) const { return itemText(index); }

    int ItemIndex() const { return currentIndex(); }
    // Selects the item and shows its text; outside 0..ItemCount()-1 selects nothing.
    void SetItemIndex(int index);

    // The text in the field, typed or selected.
    QString Text() const { return currentText(); }
    // Writes the field's text; selects nothing.
    void SetText(const QString& text);

    TNotifyEvent OnClick;

private:
    void TextEdited(const QString& text);
    // The length of the field's text without its selected part: what typing
    // keeps of it.
    int KeptLength() const;

    int FSettingInCode = 0;
    int FKeptLength = 0;
};

}  // namespace platform
