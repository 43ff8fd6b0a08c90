#pragma once

// The payroll data module: the lists the payroll windows share (salary items, employment types,
// insurances, the items' settings of a pair, the lookups of the item window), each for the session's
// company, and the report catalogue's numbers of the payroll's header tables. Created at start with the
// other data modules (the hooks "TDM_SalaryFee.Create" and ".Free") and lives for the whole run; a list
// stays closed until its CADO_ routine reads it. A refresh removes any filter of the list, sets its
// follow flag (the property "Tag") to 0, so reading rows never reaches the window that follows it, shows
// the standard SQL-error message on failure and returns false, the list then closed. A window that
// edits a list sets the flag to 1 once it is ready and back to 0 when it closes.

#include "data/DataSet.h"

#include <QString>

class TDM_SalaryFee
{
public:
    // The newest data module becomes the one DM_SalaryFee() answers. Reads the catalogue numbers.
    TDM_SalaryFee();
    ~TDM_SalaryFee();
    TDM_SalaryFee(const TDM_SalaryFee &) = delete;
    TDM_SalaryFee &operator=(const TDM_SalaryFee &) = delete;

    // RecNo in Rpt.Tbl_CatalogTables of dbo.Tbl_Fee_DefineInsurance, dbo.Tbl_Fee_DefineEmployeeType,
    // dbo.Tbl_Acc_DefineCompany and dbo.Tbl_Fee_InsuranceTable; "0" when the catalogue has none.
    QString InsuranceTable = QStringLiteral("0");
    QString EmployeeTable = QStringLiteral("0");
    QString CompanyTable = QStringLiteral("0");
    QString InsuranceDetailYear = QStringLiteral("0");

    // Which salary items the item list holds.
    enum class BehoofKinds
    {
        All,
        SalaryItems, // every kind but the personnel-file items
        FileItems    // the personnel-file items only
    };

    // The company's salary items in code order with the captions AgentType, BehoofType and INType.
    DataSet ADO_DefineBehoof;
    // The company's employment types with the captions Employee (contract kind) and KindTax.
    DataSet ADO_DefineEmployeeType;
    // The company's insurances with the caption NameKind of their kind.
    DataSet ADO_DefineInsurance;
    // The settings row in force at a date of each item attached to a pair, with the item's columns and
    // captions, the formula description without line breaks (EFormulDesList) and the last change
    // (ChangeDetail).
    DataSet ADO_BehoofDetail;
    // What a coding item links to: the report catalogue's tables of the payroll, accounting and main
    // owners, and the company's coding types (RecNo, TableNameFA, TableNameEN, OwnerNameEN).
    DataSet ADO_CodingTypesANDTables;
    // The company's user-defined score tables (ID, TblName); empty while the installation has none.
    DataSet ADO_Forms;
    // The company's leave types with their employment type's title (EmployeeName).
    DataSet ADO_DefineVacation;
    // The work calendars of one employment type: of the years the fiscal year runs over, or of all years.
    DataSet ADO_DefineWorkCalendar;

    bool CADO_DefineBehoof(BehoofKinds kinds = BehoofKinds::All);
    bool CADO_DefineEmployeeType();
    bool CADO_DefineInsurance();
    // The pair's settings in force on fromDate (the greatest FromDate not after it).
    bool CADO_BehoofDetail(int employeeCode, int codeInsurance, const QString &fromDate);
    bool CADO_CodingTypesANDTables();
    bool CADO_Forms();
    bool CADO_DefineVacation();
    bool CADO_DefineWorkCalendar(int employeeCode, bool allYears);
};

// The newest data module; one is made at the first use when none exists.
TDM_SalaryFee &DM_SalaryFee();
void pRegisterSalaryFeeHooks();
