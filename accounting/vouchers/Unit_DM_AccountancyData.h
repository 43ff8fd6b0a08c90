#pragma once

// The data layer of the accounting data module (TDM_Accountancy): the statements of its lists of the chart,
// the detail accounts, banks, cash boxes, currencies, voucher species and summary vouchers, each over the
// session's company. A filter's columns are checked against the table and its values bound, so nothing of
// it becomes SQL text; a column the table lacks throws SqlError before anything is read.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Conditions column = value, all of them holding; the columns are checked against the table and the
// values bound, so nothing of a filter becomes SQL text.
using ColumnFilter = QList<QPair<QString, QVariant>>;

SqlStatement fAccListGroups();
// groupCode: the Kols of that group; empty: every Kol of the company.
SqlStatement fAccListTotals(const QString &groupCode);
// totalCode: the Moeins of that Kol; empty: every Moein of the company.
SqlStatement fAccListMoeins(const QString &totalCode);
SqlStatement fAccListCostCenters();
SqlStatement fAccListProjects();
SqlStatement fAccListFormals();
SqlStatement fAccListBanks();
SqlStatement fAccListArms(const ColumnFilter &filter);
// refArm: only the accounts of that bank branch (0: all).
SqlStatement fAccListAccountBanks(int refArm);
// mode as the session's VoucherFormMode: "0" every species but 200, "1" only 200, "2" all.
SqlStatement fAccListDocumentSpecies(const QString &mode);
SqlStatement fAccListDocumentTotals();
SqlStatement fAccListArmDocumentTotals();
SqlStatement fAccListAssets();
SqlStatement fAccListValutas();
SqlStatement fAccListCashes();
SqlStatement fAccListPortions(const ColumnFilter &filter);
