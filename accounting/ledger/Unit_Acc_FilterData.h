#pragma once

// The data layer of the comparative reports' filter (TForm_Acc_Filter): the lists rows are chosen from, the
// chosen rows under the window's key in Tbl_Main_TempFilter, and the report's rows once run. Every call
// throws SqlError.

#include "data/Unit_Sql.h"

// The company's users as RecNo, Code, Name and Kind (the user's person).
SqlStatement fAccFilterUsers();
// A level's accounts (0 group, 1 Kol, 2 Moein, 3 detail account, 4 cost centre, 5 activity) as RecNo, Code,
// Name and Kind (the detail account's kind, else empty).
SqlStatement fAccFilterLevelList(int level);
// The rows chosen for a kind of the filter, by code.
SqlStatement fAccFilterChosen(qint64 filterId, int kind);
// A row chosen for a kind (once: chosen again, it stays as it was) and one taken back.
void pAccFilterChoose(qint64 filterId, int kind, const QString &recNo, const QVariant &code,
                      const QVariant &name, const QVariant &kindText);
void pAccFilterUnchoose(qint64 filterId, int kind, const QVariant &recNo);
// The run report's rows; for the chart, only those with a description.
SqlStatement fAccFilterCollationRows(bool described);
