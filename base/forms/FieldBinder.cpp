#include "forms/FieldBinder.h"

#include "data/DataSet.h"
#include "text/Unit_Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

QLineEdit *FieldBinder::bindText(QLineEdit *edit, const QString &column, const QVariant &reset)
{
    vBindings.append({Kind::Text, column, edit, reset});
    return edit;
}

QLineEdit *FieldBinder::bindNumber(QLineEdit *edit, const QString &column, const QVariant &reset)
{
    vBindings.append({Kind::Number, column, edit, reset});
    return edit;
}

QCheckBox *FieldBinder::bindSwitch(QCheckBox *box, const QString &column, const QVariant &reset)
{
    vBindings.append({Kind::Switch, column, box, reset});
    return box;
}

QComboBox *FieldBinder::bindList(QComboBox *box, const QString &column, int offset, const QVariant &reset)
{
    vBindings.append({Kind::List, column, box, reset, offset});
    return box;
}

QComboBox *FieldBinder::bindLookup(QComboBox *box, const QString &column, bool reset)
{
    vBindings.append({Kind::Lookup, column, box, reset ? QVariant(-1) : QVariant()});
    QObject::connect(box, &QComboBox::activated, box, [box] { box->setProperty("key", box->currentData()); });
    return box;
}

QList<QWidget *> FieldBinder::fControls() const
{
    QList<QWidget *> controls;
    for (const Binding &b : vBindings)
        controls << b.control;
    return controls;
}

QWidget *FieldBinder::fControl(const QString &column) const
{
    for (const Binding &b : vBindings)
        if (b.column.compare(column, Qt::CaseInsensitive) == 0) return b.control;
    return nullptr;
}

// A value into one control: a text shows as given, a null number empty, a list its entry.
void FieldBinder::pShow(const Binding &b, const QVariant &value, const QString &text)
{
    switch (b.kind) {
    case Kind::Text:
        static_cast<QLineEdit *>(b.control)->setText(text);
        break;
    case Kind::Number:
        static_cast<QLineEdit *>(b.control)->setText(value.isNull() ? QString()
                                                                    : QString::number(value.toInt()));
        break;
    case Kind::Switch:
        static_cast<QCheckBox *>(b.control)->setChecked(value.toInt() == 1);
        break;
    case Kind::List: {
        auto *box = static_cast<QComboBox *>(b.control);
        const int index = value.isNull() ? -1 : value.toInt() - b.offset;
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        break;
    }
    case Kind::Lookup:
        pSetLookupKey(static_cast<QComboBox *>(b.control), value.isNull() ? QVariant(0) : value);
        break;
    }
}

void FieldBinder::pFill(const DataSet &row) const
{
    for (const Binding &b : vBindings)
        pShow(b, row.value(b.column), b.kind == Kind::Text ? fShownText(b, row) : QString());
}

void FieldBinder::pSet(const QString &column, const QVariant &value) const
{
    for (const Binding &b : vBindings)
        if (b.column.compare(column, Qt::CaseInsensitive) == 0) pShow(b, value, value.toString());
}

void FieldBinder::pClear() const
{
    for (const Binding &b : vBindings) {
        if (b.reset.isNull()) continue;
        switch (b.kind) {
        case Kind::Text:
        case Kind::Number:
            static_cast<QLineEdit *>(b.control)->setText(b.reset.toString());
            break;
        case Kind::Switch:
            static_cast<QCheckBox *>(b.control)->setChecked(b.reset.toBool());
            break;
        case Kind::List:
            static_cast<QComboBox *>(b.control)->setCurrentIndex(b.reset.toInt());
            break;
        case Kind::Lookup:
            pSetLookupKey(static_cast<QComboBox *>(b.control), -1);
            break;
        }
    }
}

QString fTypedText(const QLineEdit *edit)
{
    const QString text = edit->text();
    if (!edit->inputMask().isEmpty() &&
        std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return QString();
    return text;
}

QVariant FieldBinder::fRead(const Binding &b) const
{
    switch (b.kind) {
    case Kind::Text:
        return fTypedText(static_cast<QLineEdit *>(b.control));
    case Kind::Number:
        return static_cast<QLineEdit *>(b.control)->text().trimmed().toInt();
    case Kind::Switch:
        return static_cast<QCheckBox *>(b.control)->isChecked() ? 1 : 0;
    case Kind::List:
        return static_cast<QComboBox *>(b.control)->currentIndex() + b.offset;
    case Kind::Lookup:
        return fLookupKey(static_cast<QComboBox *>(b.control));
    }
    return {};
}

QVariant FieldBinder::fValue(const QString &column) const
{
    for (const Binding &b : vBindings)
        if (b.column.compare(column, Qt::CaseInsensitive) == 0) return fRead(b);
    return {};
}

// An amount shows as a number, without the zeros its column's scale pads the fraction with.
QString FieldBinder::fShownText(const Binding &b, const DataSet &row)
{
    const QVariant value = row.value(b.column);
    const int field = row.fieldIndex(b.column);
    const bool amount = field >= 0 && row.fieldKind(field) == DataSet::FieldKind::Number;
    return amount && !value.isNull() ? fPlainNumber(value) : value.toString();
}

// A new row differs everywhere; a stored null equals an empty text and nothing else.
bool FieldBinder::fDiffers(const Binding &b, const DataSet &row) const
{
    if (row.state() == DataSet::State::Insert || row.isEmpty()) return true;
    const QVariant stored = row.value(b.column);
    const QVariant shown = fRead(b);
    if (stored.isNull()) return b.kind != Kind::Text || !shown.toString().isEmpty();
    if (b.kind == Kind::Text) return fShownText(b, row) != shown.toString();
    return stored.toLongLong() != shown.toLongLong();
}

void FieldBinder::pPost(DataSet &row) const
{
    for (const Binding &b : vBindings)
        if (fDiffers(b, row)) row.setValue(b.column, fRead(b));
}

bool FieldBinder::fDirty(const DataSet &row) const
{
    return std::any_of(vBindings.begin(), vBindings.end(),
                       [&](const Binding &b) { return fDiffers(b, row); });
}

QVariant FieldBinder::fLookupKey(const QComboBox *box)
{
    if (box->currentIndex() >= 0) return box->currentData();
    const QVariant key = box->property("key");
    return key.isValid() ? key : QVariant(0);
}

void FieldBinder::pSetLookupKey(QComboBox *box, const QVariant &key)
{
    box->setProperty("key", key);
    int index = -1;
    for (int i = 0; i < box->count() && index < 0; ++i)
        if (box->itemData(i).toInt() == key.toInt()) index = i;
    box->setCurrentIndex(index);
}
