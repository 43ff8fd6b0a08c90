#pragma once

// The loan fund's organisation chart ("چارت سازماني"): payroll's chart window over the fund's table and
// rights, with the members whose active employment record names a post in the chosen branch, the chart's
// workbook import (dbo.SP_Loan_SaveOrganizationFromExcell, right 14030) and its export in the same columns.

#include "personnel/Unit_Fee_Organization.h"

class TForm_Loan_Organization : public TForm_Fee_Organization
{
    Q_OBJECT

public:
    explicit TForm_Loan_Organization(QWidget *parent = nullptr);

    QAction *AclImportFromExcel;
    QAction *AclExportTo;

    void AclImportFromExcelExecute();
    // The chart to a workbook in the import's columns (right 30).
    void AclExportToExecute();
    // The members under the current node: those whose active employment record names a post in its branch.
    void pOpenMembers();

protected:
    void AclSearchExecute() override;
};
