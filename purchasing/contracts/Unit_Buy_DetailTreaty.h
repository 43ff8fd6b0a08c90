#pragma once

// The details of one purchase contract: its base contract and amendments, ordered by the server, each
// with its item rows (goods or services, quantity, rate) and legal deductions. A detail is saved whole by
// dbo.SP_Buy_SaveTreaty (3191 new, 3192 edit) and deleted whole by dbo.SP_Buy_DeleteTreatyDetail (3193);
// the server lets only the latest detail change and keeps what purchases made under the contract need.

#include "forms/FormBase.h"

struct SqlStatement;
class DataSet;
class TMyDBGrid;
class QComboBox;
class QLineEdit;
class QCheckBox;
class QTableWidget;
class QLabel;
class QTableWidgetItem;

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
    // Item rows: number, kind, barcode, code, title, unit, quantity, rate (the keys of the stored row, the
    // kind, barcode, item and unit in their cells' data); deductions: number, title, percentage, account
    // code and title. A typed barcode, code or title completes the row; F7 or a double click opens the
    // cell's picker.
    QTableWidget *MyDBGrid_Object;
    QTableWidget *MyDBGrid_Deductions;
    QAction *AclShowList;
    QAction *AclAttach;
    QAction *AclExportTo;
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
    int fNewObjectRow(int kind, int drecNo = 0);
    int fNewDeductionRow(int drecNo = 0);
    static void pSetCell(QTableWidget *grid, int row, int column, const QString &text,
                         const QVariant &key = {});
    static void pNumberRows(QTableWidget *grid, int column);
    void pEditableCells(int row);
    int fObjectKey(int row, int column) const;
    void pSetObject(int row, const QVariantList &found);
    QVariantList fFindObject(int kind, const QString &field, const QString &text) const;
    void pObjectChanged(QTableWidgetItem *item);
    void pDeductionChanged(QTableWidgetItem *item);
    void pFillFromBarCode(int row, const QString &barCode);
    QList<QVariantList> fPick(const QString &title, const SqlStatement &rows,
                              const QList<QPair<QString, QString>> &columns, bool several);
    void pShowObjectList(int column);
    void pPickObjects(int row);
    void pPickUnit(int row);
    void pSelectMoein();
    // The kind new item rows take: the last one chosen.
    int vKind = 1;
    int vRefTreaty = 0;
    QString vTreatyNo;
    QString vHeading;
    int vSavedRecNo = 0;
};
