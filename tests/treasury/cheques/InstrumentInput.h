#pragma once

// Typing into a row cell of the instrument window as a user would: the value set, then the window completes
// the row from the column just left; picking a row's payment request; a workbook of sheet rows to import.

#include "cheques/Unit_Exr_Instrument.h"
#include "forms/ScriptedResponder.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QTimer>

inline void pTypeCell(TForm_Exr_Instrument &form, const QString &field, const QVariant &value)
{
    form.ADO_Exportation.edit();
    form.ADO_Exportation.setValue(field, value);
    form.ADO_Exportation.post();
    for (int i = 0; i < form.vKind.columns.size(); ++i)
        if (form.vKind.columns[i].field == field) form.pManageData(i);
}

// The payment request line picked in the current row's reference column as a user would: the window's list
// answered with the line (closed without a choice when it is not offered). What the list offered of it,
// empty when it was not offered.
inline QString fPickRequestCell(TForm_Exr_Instrument &form, int line)
{
    QString offered;
    // A timer of this call alone: gone when the window shows no list.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&offered, line] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        if (!list) return;
        DataSet &rows = *list->ADO_MultiList;
        for (int row = 1; row <= rows.recordCount(); ++row) {
            rows.setRecNo(row);
            if (rows.value(QStringLiteral("DId")).toInt() != line) continue;
            offered = rows.asString(QStringLiteral("RemainAmount"));
            return list->AclOk->trigger();
        }
        list->reject();
    });
    answer.start(0);
    // The list is the one modal window shown for real, answered by the timer.
    ScriptedResponder::stop();
    form.pPickRequest();
    ScriptedResponder::start();
    return offered;
}

// A workbook in folder whose first sheet holds rows from the fourth on (empty values left blank); its path.
inline QString fImportWorkbook(const QString &folder, const QList<QVariantList> &rows)
{
    XlsxWorkbook workbook;
    workbook.sheets << XlsxSheet();
    XlsxSheet &sheet = workbook.sheets.first();
    sheet.setValue(0, 0, QStringLiteral("ورود از اکسل"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].toString().isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
    const QString file = QDir(folder).filePath(QStringLiteral("import.xlsx"));
    QString error;
    return fWriteXlsx(file, workbook, error) ? file : QString();
}
