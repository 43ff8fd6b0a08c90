#pragma once

// The data layer of the export of the session company's accounting voucher lines to a workbook
// (Unit_Arm_ExportDocuments): the lists of species and branches, the voucher numbers of a period and the
// lines themselves. Each function throws SqlError. What the user's role may not read of the ledger stays
// out through the ledger's own row policies.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class DataSet;

// The session company's document species by key (its branches: fArmBranches).
IdNames fArmExportSpecies();

// The first and last voucher numbers of the session company's vouchers dated within the period.
struct ArmNumbers
{
    QString first, last;
};
std::optional<ArmNumbers> fArmVoucherNumbersOf(const QString &start, const QString &end);

// What the export reads: the period, the numbers within it when byNumber, a species and a branch (0: any).
struct ArmExportChoice
{
    QString start, end;
    bool byNumber = false;
    int firstNo = 0, lastNo = 0;
    int species = 0, branch = 0;
};
// One row per line of the chosen vouchers with the names behind its codes; a voucher without lines still
// gives one row, and a chart row that is gone leaves its fields empty. The branch is the line's, else the
// voucher's; the state is named (DocumentStateName).
void pOpenArmExportLines(DataSet &lines, const ArmExportChoice &choice);
