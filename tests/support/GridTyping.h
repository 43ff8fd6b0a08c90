#pragma once

// Typing into a row grid's cell as a user does.

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The first key opens the cell's editor, Enter ends it.
inline void pTypeCell(TMyDBGrid *grid, DataSet &rows, int row, const QString &field, const QString &text)
{
    grid->setFocus();
    grid->setCurrentIndex(rows.index(row, rows.fieldIndex(field)));
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, qPrintable(field));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
}

// The same in the current row.
inline void pTypeCell(TMyDBGrid *grid, DataSet &rows, const QString &field, const QString &text)
{
    pTypeCell(grid, rows, rows.recNo() - 1, field, text);
}
