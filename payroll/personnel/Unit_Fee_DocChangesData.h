#pragma once

// The data layer of the two views of a person's file at a base date (TForm_Fee_DocChanges, the file values
// that differ from the latest decree, and TForm_Fee_ViewDocScores, the items' table scores). Both only read.
// Every call throws SqlError.

#include <QList>
#include <QPair>
#include <QString>

class DataSet;

// The person's file values at the date that differ from its latest draft (dbo.Fun_Fee_FiatModification; with
// all, every value): BehoofCode, BaseDate, FarsiBehoof, Val. Set only: the window opens it once the date is
// whole.
void pSetFeeFileChanges(DataSet &list, const QString &person, const QString &date, bool all = true);

// Whether the settings name the employment and insurance processes, and whether the person's file gives
// each a value: what the scores view needs before it opens.
struct FeeScoreReadiness
{
    bool read = false;
    bool employeeProcess = false, insuranceProcess = false;
    bool hasEmployee = false, hasInsurance = false;
};
FeeScoreReadiness fFeeScoreReadiness(const QString &person);

// The person's items with their table scores at the date (dbo.Fun_Fee_PersonelScores). Set only, as above.
void pSetFeePersonScores(DataSet &list, const QString &person, const QString &date);

// The person's operand values (name, number as text) at the date: the amounts of the decree in force as
// @<item name>, then the personnel file's numeric values as @P<code>.
QList<QPair<QString, QString>> fFeeScoreOperandValues(const QString &person, const QString &date);
