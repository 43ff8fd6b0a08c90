#pragma once

// The data layer of the salary items and the personnel forms' fields (TForm_Fee_DefineBehoof,
// Tbl_Fee_BehoofMaster): the code offered to a new item, the duplicate checks, the formula that uses an item,
// the save, the delete and the print's rows. The server's triggers ask the rights below and refuse to change
// or delete an item in use (dbo.Fun_Fee_BehoofUses). Every call throws SqlError.

#include "items/Unit_Fee_BehoofSettingsData.h"

#include <QString>
#include <QVariant>

class DataSet;

// New, change and delete of an item.
static constexpr int RightBehoofNew = 651, RightBehoofEdit = 652, RightBehoofDelete = 653;

// One more than the company's highest code below the system codes (100 and up), which a company is given
// with their meanings: its own items are offered codes that mean nothing to the calculation. Past 99 one more
// than the highest code.
QString fFeeNextOwnBehoofCode();
// True when another item of the company than the one of that code has the code.
bool fFeeBehoofCodeTaken(int code, int exceptCode);
// True when another item of the company than the one of that code has the Persian (or the English) title.
bool fFeeBehoofTitleTaken(bool english, const QString &title, int exceptCode);

// The first item (by code) whose formula names the item (@P<code>), with its formula as shown.
struct FeeFormulaUse
{
    bool found = false;
    QString itemName, formula;
};
FeeFormulaUse fFeeFormulaUsingBehoof(int behoofCode);

struct FeeBehoofMaster
{
    int code = 0;
    FeeBehoof::AgentTypeIndex group = FeeBehoof::AgentTypeIndex::Benefit;
    QString farsi, english;
    FeeBehoof::BehoofTypeIndex kind = FeeBehoof::BehoofTypeIndex::Decree;
    FeeBehoof::INTypeIndex inType = FeeBehoof::INTypeIndex::Rial;
    int listType = 0;           // 0 no list, 1 dated
    QVariant linkedCodingTable; // the coding list of a coding item; null for none
};
// Inserts the item, or changes the one of savedCode (its code may change with it).
void pFeeSaveBehoof(const FeeBehoofMaster &item, bool isNew, int savedCode);
void pFeeDeleteBehoof(int behoofCode);
// Every item of the company with its captions, in code order, for the print.
void pOpenFeeBehoofPrint(DataSet &print);
