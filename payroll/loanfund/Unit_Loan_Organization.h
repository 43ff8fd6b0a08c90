#pragma once

// The loan fund's organisation chart ("چارت سازماني"): payroll's chart window over the fund's table and
// rights, with the members whose active employment record names a post in the chosen branch, the chart's
// workbook import (dbo.SP_Loan_SaveOrganizationFromExcell, right 14030) and its export in the same columns.
// The import's columns: A kind, C the item's code, D its title, E the code of the item above, 0 for the
// top node; an item is placed under its E however the rows are ordered. "چاپ چارت سازماني" prints,
// previews and designs with payroll's Rep_Fee_Organization (print code 600); there is no template of the
// window's own name.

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
