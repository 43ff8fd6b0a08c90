#pragma once

// The data layer of the employment types (TForm_Fee_DefineEmployeeType, Tbl_Fee_DefineEmployeeType): the
// title check and the row's save and delete. The server's triggers ask the rights below and refuse to delete
// a type a decree, setting or work calendar uses (dbo.Fun_Fee_EmployeeTypeUses). Every call throws SqlError.

#include <QString>

// New, change and delete of a type; the tax windows (617 the tax table, 621 the percentage) and the work
// calendar (613) the type's window opens.
static constexpr int RightEmployeeTypeNew = 610, RightEmployeeTypeEdit = 611, RightEmployeeTypeDelete = 612;
static constexpr int RightWorkCalendarWindow = 613, RightTaxTableWindow = 617, RightCentTaxWindow = 621;

// Tax of Tbl_Fee_DefineEmployeeType: how the type's tax is worked out.
enum class EmployeeTax
{
    Percent = 0,
    Table = 1
};
// FiatIssueType of Tbl_Fee_DefineEmployeeType: how the type's decrees are issued.
enum class FiatIssueType
{
    Manual = 0,
    Automatic = 1
};

struct FeeEmployeeType
{
    int code = 0;          // EmployeeCode; a new one takes a key from the table's counter
    int indexEmployee = 0; // the contract's kind, by the window's list
    int typeEmployee = 0;  // the employment's kind, by the window's list
    QString name;
    EmployeeTax tax = EmployeeTax::Percent;
    FiatIssueType fiatIssue = FiatIssueType::Manual;
    QString pathFile, groupFiatPath; // the decree and group decree templates
};

// True when another type of the company than the one of that code (0 for none) has the title.
bool fFeeEmployeeTypeTitleTaken(const QString &title, int exceptCode);
// Saves the type (a new one when isNew) and gives back its code.
int fFeeSaveEmployeeType(const FeeEmployeeType &type, bool isNew);
void pFeeDeleteEmployeeType(int code);
