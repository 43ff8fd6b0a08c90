#pragma once

// The lines of one sale contract: the contract as signed, then its amendments, each with its dates, kind
// (increasing or decreasing), insurance clearance, attached files and goods and services. The items of the
// line in hand are the session's working rows in the sale row buffer (AdvertNo '1'); the line is saved with
// them by the server in one call (Sal.SP_SaveTreatyLine, rights 3191 new, 3192 edit) and deleted with them
// (Sal.SP_DeleteTreatyLine, 3193). Only the last line changes; an item sold under the contract keeps its
// item and its quantity does not go below what was sold; no line goes once a counted sale document names
// the contract: the server holds all of it, the window tells it first.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_DetailTreaty : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DetailTreaty(QWidget *parent = nullptr);
    ~TForm_Sal_DetailTreaty() override;

    // The contract whose lines the window shows; its last line is shown.
    void pManagerForm(int treaty);

    DataSet *ADO_DetailTreaty;
    DataSet *ADO_Object;
    TMyDBGrid *MyDBGrid_DetailTreaty;
    TMyDBGrid *MyDBGrid_Object;
    QTabWidget *PageControl;
    QLabel *Label_Contract;
    TMyEdit *MyEdit_DTreatyNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_TotAmount;
    QRadioButton *RadioButton_Increase;
    QRadioButton *RadioButton_Decrease;
    QCheckBox *CheckBox_Active;
    TMyEdit *MyEdit_RecoupmentNo;
    TMyEdit *MyEdit_RecoupmentDate;
    TMyEdit *MyEdit_RecoupmentFile;
    TMyEdit *MyEdit_RecoupmentPeyman;
    TMyEdit *MyEdit_RecoupmentSerial;
    QComboBox *ComboBox_Kind;
    QComboBox *ComboBox_Scruple;
    TMyEdit *MyEdit_Qty;
    TMyEdit *MyEdit_Rate;
    TMyEdit *MyEdit_CurRate;
    QAction *AclOInsert;
    QAction *AclODel;
    QAction *AclOPost;
    QAction *AclAttach;
    QAction *AclExportTo;

    // Appends the goods (kind 1) or services (2) chosen as working rows of one unit at no rate.
    void pAddItems(int kind, const QList<int> &items);
    // The current working row takes the unit, quantity and rates typed below the grid.
    bool fPostItem();
    // Deletes the current working row unless the contract's documents sold its item.
    bool fDeleteItem();
    // The working rows' total: quantity times the rial rate, or the currency rate without one.
    QString fTotal() const;
    int fTreaty() const { return vTreaty; }

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override { return {vSavedRecNo}; }
    void pReadList() override;
    void reject() override;

private:
    // The line's stored items into the working rows (the session's earlier ones gone).
    void pLoadItems(int line);
    void pReadItems();
    void pShowItem();
    // The item of the current working row was sold under the contract.
    QString fItemUse() const; // why the current item stays, empty when it may go
    bool fLastLine() const;
    void pItemActions();

    int vTreaty = 0;
    int vRecNo = 0;
    int vSavedRecNo = 0;
    QString vTreatyNo;
};

// Exports a contract's details (detailTable, the sale's or the purchase's) with their item rows (objectTable)
// under right 30, on the sheet "جزئیات قراردادها" under the heading; with detailsWithoutItems a detail
// without item rows is a line of its own.
void pExportTreatyDetails(QWidget *form, const QString &detailTable, const QString &objectTable, int treaty,
                          const QString &heading, bool detailsWithoutItems);
