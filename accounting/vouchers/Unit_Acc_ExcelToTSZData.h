#pragma once

// The data layer of vouchers received from a workbook (TForm_Acc_ExcelToTSZ and the readers beside it): the
// branch checks of the rows, the chart check of the lines (dbo.Fun_Acc_CheckMFCP) and their staging as
// received vouchers (dbo.SP_Acc_ImportAuxiliaryExcel: the whole workbook or nothing), the detail kinds
// column G may name and the sample workbook's empty row. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A branch's key by its code; empty when none has it, "0" when it could not be read.
QString fAccBranchKeyOfCode(const QString &code);
// True when the session user may edit the branch's vouchers; false also when the check could not be made.
bool fAccUserEditsBranch(int branch);
// The chart status of each line (its 1-based ordinal in lines, the status).
QList<QPair<int, int>> fAccCheckImportLines(const QJsonArray &lines);
// Stages the lines (each naming its voucher) of the session's fiscal year; the number of vouchers.
int fAccStageImportVouchers(const QJsonArray &lines, bool asNotes, int species, int ledger);
// The detail kinds (TypeFormal, Number) a workbook's column G may name.
SqlStatement fAccImportFormalKinds();
// One row of null texts named by fields, and no row: a sample workbook's captions.
SqlStatement fAccEmptyTextRow(const QStringList &fields);
