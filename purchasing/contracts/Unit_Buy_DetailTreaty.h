#pragma once

// The details of one purchase contract: its base contract and amendments, ordered by the server, each
// with its item rows (goods or services, quantity, rate) and legal deductions. A detail is saved whole by
// dbo.SP_Buy_SaveTreaty (3191 new, 3192 edit) and deleted whole by dbo.SP_Buy_DeleteTreatyDetail (3193);
// the server lets only the latest detail change and keeps what purchases made under the contract need.

#include "forms/FormBase.h"

class DataSet;
class TMyDBGrid;
class QComboBox;
class QLineEdit;
class QCheckBox;
class QTableWidget;
class QLabel;

class TForm_Buy_DetailTreaty : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_DetailTreaty(QWidget *parent = nullptr);
    ~TForm_Buy_DetailTreaty() override;

    // The contract whose details are shown, with its number proposed for a new detail.
    void pSetTreaty(int recNo, const QString &treatyNo, const QString &caption);

    DataSet *ADO_DetailTreaty;
    TMyDBGrid *MyDBGrid_Treaty;
    QLabel *MyEdit_ViewTreatyNo;
    QLineEdit *MyEdit_TreatyNo;
    QLineEdit *MyEdit_DocumentDate;
    QLineEdit *MyEdit_StartDate;
    QLineEdit *MyEdit_EndDate;
    QLineEdit *MyEdit_TotAmount;
    QCheckBox *CheckBox_IsActive;
    QComboBox *MyCombo_IndexKind;
    QLineEdit *MyEdit_RecoupmentNo;
    QLineEdit *MyEdit_RecoupmentDate;
    QLineEdit *MyEdit_RecoupmentFile;
    QLineEdit *MyEdit_RecoupmentPeyman;
    QLineEdit *MyEdit_RecoupmentSerial;
    // Item rows: kind, code, name, quantity, rate (key in the first cell's data); deductions: title,
    // percentage, account code.
    QTableWidget *MyDBGrid_Object;
    QTableWidget *MyDBGrid_Deductions;
    QAction *AclOInsert;
    QAction *AclODel;
    QAction *AclDInsert;
    QAction *AclDDel;

    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pLoadRows(int detail);

protected:
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pAddObjectRow();
    void pAddDeductionRow();
    void pSumTotal();
    int vRefTreaty = 0;
    QString vTreatyNo;
    int vSavedRecNo = 0;
};
