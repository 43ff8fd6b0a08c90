#pragma once

// Answers the next modal list (TForm_MultiList) a window opens, as a user would: reads what it offers, then
// closes it with «تایید» on the row the answer left chosen, or with «خروج».

#include "data/DataSet.h"
#include "forms/Unit_MultiList.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <functional>

// Call just before the action that opens the list; the answer returns whether to take the chosen row.
inline void pAnswerNextList(const std::function<bool(TForm_MultiList &)> &answer)
{
    QTimer::singleShot(0, qApp, [answer] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        if (!list) return;
        (answer(*list) ? list->AclOk : list->AclExit)->trigger();
    });
}

// The values of a column of the list, row by row; the list is left on its first row.
inline QStringList fListColumn(TForm_MultiList &list, const QString &field)
{
    QStringList values;
    for (int row = 1; row <= list.ADO_MultiList->recordCount(); ++row) {
        list.ADO_MultiList->setRecNo(row);
        values << list.ADO_MultiList->value(field).toString();
    }
    list.ADO_MultiList->setRecNo(1);
    return values;
}

// What the list shows: its title, then each given column's values joined by commas ("title:a,b c,d").
inline QString fListShown(TForm_MultiList &list, const QStringList &fields)
{
    QStringList columns;
    for (const QString &field : fields)
        columns << fListColumn(list, field).join(u',');
    return list.StaticText_Title->text() + u':' + columns.join(u' ');
}

// Opens a list with open() and takes the row whose field holds chosen (closing the list with «خروج» when
// none does); the values that column offered, sorted.
inline QStringList fPickFromList(const std::function<void()> &open, const QString &field,
                                 const QString &chosen)
{
    QStringList offered;
    pAnswerNextList([&](TForm_MultiList &list) {
        offered = fListColumn(list, field);
        return list.ADO_MultiList->locate({field}, {chosen});
    });
    open();
    offered.sort();
    return offered;
}
