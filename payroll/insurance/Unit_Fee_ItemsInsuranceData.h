#pragma once

// The data layer of the insurance file's items window (TForm_Fee_ItemsInsurance): the items of a kind's
// coding list, a kind's items of one list type with their priority and formula, and their save. Every call
// throws SqlError. The server checks a formula's tokens against the company's salary items and refuses the
// save with the place of the first that does not read.
//
// What the server holds (dbo.Trg_Fee_ItemsInsurance_Rules): rights 14051-14053, the item a coding of the
// kind's list, the expression's tokens checked (dbo.Fun_Fee_InsuranceTokens: @P + a salary item of the
// company, numbers, + - * / between them). dbo.Fun_Fee_InsuranceItemValues checks them again and compiles
// them, left to right with "/" by 0 giving 0, over the month's payslip items: operands become columns only by
// format('%I'), item names values by %L.

#include "data/Unit_Sql.h"
#include "month/Unit_Fee_MonthChoicesData.h"

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// The codes of the coding list (ID and title).
KeyNames fInsuranceListCodes(int list);
// The kind's items of the list type, by priority (opened by the caller).
void pSetInsuranceItems(DataSet &items, int insurance, int itemType);
// Whether another item (not item; 0 for none) of the kind and type is the code, or has the priority.
bool fInsuranceItemTaken(int insurance, int itemType, const QVariant &code, int item);
bool fInsurancePriorityTaken(int insurance, int itemType, int priority, int item);
struct InsuranceItemFields
{
    QVariant code;
    int priority = 0;
    QString tokens, formula; // empty for none
};
// Saves an item (a new one when old is 0, else the item old with its code changed).
void pSaveInsuranceItem(int insurance, int itemType, int old, const InsuranceItemFields &fields);
void pDeleteInsuranceItem(int insurance, int itemType, int item);
