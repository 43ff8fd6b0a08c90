#pragma once

// The subsidiaries of the holding (" شرکتهای فرعی"), under the main company chosen: name and the month
// its fiscal year starts; a subsidiary with statements keeps its name and is not deleted. From here the
// shareholdings of the current subsidiary.

#include "data/DataSet.h"
#include "holding/Unit_Fin_HoldingCommon.h"

class TMyEdit;

// The shareholders of a subsidiary.
static constexpr int RightShareHolders = 5015;

class TForm_Fin_MainCompany : public TForm_Fin_Record
{
    Q_OBJECT

public:
    explicit TForm_Fin_MainCompany(QWidget *parent = nullptr);
    static void ShowForm();

    QComboBox *ComboBox_MainCompany;
    TMyEdit *MyEdit_CompanyName;
    QComboBox *ComboBox_Month;
    QAction *AclShareHolders;

    void pOpenCompanies();
    void AclShareHoldersExecute();
    // Print and design: the full shareholder report of the main company chosen.
    DataSet ADO_Print;
    void pReadPrintRows() override;

protected:
    void pReadList() override;
    void AclNewExecute() override;
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    bool fUsed() const override;
    void pNewRow(DataSet &row) override;
};
