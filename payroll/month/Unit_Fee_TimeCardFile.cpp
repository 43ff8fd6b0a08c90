#include "month/Unit_Fee_TimeCardFile.h"

#include "data/Unit_XlsxReader.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// One field's text into the row: a time value's last two characters are its minutes, the rest its hours.
void pPut(TTimeCardRow &row, const TTimeCardField &field, const QString &raw)
{
    const QString value = raw.trimmed();
    if (field.type != 2) {
        row.insert(field.fieldName, value);
        return;
    }
    row.insert(QStringLiteral("H") + field.fieldName, value.left(qMax(0, value.size() - 2)));
    row.insert(QStringLiteral("S") + field.fieldName, value.right(2));
}

// The next value of a separated line: a leading comma goes, the value ends at the next comma and the line
// keeps that comma on; without one the line stays, so the last value fills the fields left.
QString fNextValue(QString &line)
{
    if (line.startsWith(u',')) line.remove(0, 1);
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0) return line;
    const QString value = line.left(comma);
    line = line.mid(comma);
    return value;
}
} // namespace

QStringList fTimeCardColumns(const TTimeCardField &field)
{
    if (field.type == 2)
        return {QStringLiteral("H") + field.fieldName, QStringLiteral("S") + field.fieldName};
    return {field.fieldName};
}

QList<TTimeCardRow> fReadTimeCardText(const TTimeCardTemplate &tpl, const QString &text)
{
    QList<TTimeCardRow> rows;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (line.trimmed().isEmpty()) continue;
        TTimeCardRow row;
        for (const TTimeCardField &field : tpl.fields) {
            if (tpl.separated)
                pPut(row, field, fNextValue(line));
            else if (field.start > 0 && field.length > 0)
                pPut(row, field, line.mid(field.start - 1, field.length));
        }
        rows << row;
    }
    return rows;
}

bool fReadTimeCardWorkbook(const TTimeCardTemplate &tpl, const QString &path, QList<TTimeCardRow> &rows,
                           QString &error)
{
    rows.clear();
    XlsxWorkbook book;
    if (!fReadXlsx(path, book, error)) return false;
    if (book.sheets.isEmpty()) return true;
    const XlsxSheet &sheet = book.sheets.first();
    for (int r = 1; r < sheet.rowCount(); ++r) {
        TTimeCardRow row;
        bool any = false;
        for (const TTimeCardField &field : tpl.fields) {
            if (field.excelColumn <= 0) continue;
            QString cell = fCellText(sheet, r, field.excelColumn - 1);
            any = any || !cell.isEmpty();
            pPut(row, field, tpl.separated ? fNextValue(cell) : cell);
        }
        if (!any) break;
        rows << row;
    }
    return true;
}

QJsonObject fTimeCardItems(const TTimeCardRow &row)
{
    static const QRegularExpression leave(QStringLiteral("^[DHS](V[0-9]+)$"));
    QJsonObject items;
    QMap<QString, QStringList> leaves; // name: days, hours, minutes
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key() == u"MachineNo") continue;
        const QRegularExpressionMatch m = leave.match(it.key());
        if (m.hasMatch()) {
            QStringList &parts = leaves[m.captured(1)];
            parts.resize(3);
            parts[QStringLiteral("DHS").indexOf(it.key().front())] = it.value();
            continue;
        }
        items.insert(it.key(), it.value());
    }
    for (auto it = leaves.cbegin(); it != leaves.cend(); ++it) {
        QStringList parts;
        for (const QString &part : it.value()) {
            bool ok = false;
            const int n = part.trimmed().toInt(&ok);
            parts << (ok || part.trimmed().isEmpty() ? QString::number(ok ? n : 0).rightJustified(2, u'0')
                                                     : part.trimmed());
        }
        items.insert(it.key(), parts.join(QStringLiteral(" : ")));
    }
    return items;
}
