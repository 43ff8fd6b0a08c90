#pragma once

// The data layer of the items' specials report (TForm_Clr_ReportInformationObject): the server gathers the
// items' special values into the user's scratch rows (Clr.SP_GetObjectSpecials); the report reads them.
// Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QStringList>

// The leaf groups (code and path) and the inventory kinds (code and title), as the filter boxes list them.
KeyNames fClrReportLeafGroups();
KeyNames fClrReportKinds();
// Gathers the items of a kind and a group (0: any) with their specials' values; the specials' titles in
// column order.
QStringList fClrGatherItemSpecials(int kind, int group);
// The user's gathered rows with a column per special (S1 ... Sn).
SqlStatement fClrGatheredRows(int columns);
// The print's rows: each item, then one row per value it has, titled by its column; those whose search
// text holds the folded text (empty: all).
SqlStatement fClrGatheredPrintRows(const QStringList &titles, const QString &folded);
