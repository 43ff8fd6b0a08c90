#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// What the user typed into a box: empty for a masked box with nothing typed, which shows only its
// separators.
QString fTypedText(const QLineEdit *edit);

// Controls bound to the columns of a row, each once: filling them from the row, emptying them to their
// reset values, reading them back and telling whether they differ from the row follow from the binding.
class FieldBinder
{
public:
    enum class Kind
    {
        Text,   // a line edit's text
        Number, // a line edit holding an integer; 0 when empty
        Switch, // a check box: 1 or 0
        List,   // a list's entry position plus an offset
        Lookup  // the key (item data) of a list's entry; see fLookupKey
    };

    // reset: the value a clear puts in (for a list its position); null leaves the control as it shows.
    QLineEdit *bindText(QLineEdit *edit, const QString &column, const QVariant &reset = QString());
    QLineEdit *bindNumber(QLineEdit *edit, const QString &column, const QVariant &reset = QString());
    QCheckBox *bindSwitch(QCheckBox *box, const QString &column, const QVariant &reset = false);
    QComboBox *bindList(QComboBox *box, const QString &column, int offset = 0, const QVariant &reset = -1);
    // A lookup's reset is always "none chosen" (the key -1) when reset is true.
    QComboBox *bindLookup(QComboBox *box, const QString &column, bool reset = true);

    bool isEmpty() const { return vBindings.isEmpty(); }
    QList<QWidget *> fControls() const;
    // The control bound to the column (any letter case), null when none.
    QWidget *fControl(const QString &column) const;

    // The row's values into the controls (a null text or number shows empty).
    void pFill(const DataSet &row) const;
    void pClear() const;
    // The value a control holds, as it is stored.
    QVariant fValue(const QString &column) const;
    // A stored value into the control bound to the column (none bound: nothing happens).
    void pSet(const QString &column, const QVariant &value) const;
    // Writes the values that differ from the row's into it (the data set goes to edit or insert mode).
    void pPost(DataSet &row) const;
    // True when a control holds a value other than the row's.
    bool fDirty(const DataSet &row) const;

    // A lookup keeps the key it was given while no entry shows it: the stored one, -1 after a reset, 0
    // when it never had one; a choice of the user replaces it.
    static QVariant fLookupKey(const QComboBox *box);
    static void pSetLookupKey(QComboBox *box, const QVariant &key);

private:
    struct Binding
    {
        Kind kind;
        QString column;
        QWidget *control;
        QVariant reset;
        int offset = 0;
    };
    QVariant fRead(const Binding &b) const;
    static void pShow(const Binding &b, const QVariant &value, const QString &text);
    static QString fShownText(const Binding &b, const DataSet &row);
    bool fDiffers(const Binding &b, const DataSet &row) const;

    QList<Binding> vBindings;
};
