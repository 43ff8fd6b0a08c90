#pragma once

// Declarations of adjusted purchase prices: the year's declarations listed above the shown one, its start
// date, description and status, and its rows of items with their declared prices. The server numbers and
// saves them, and takes each step of the status, the deletion and the copy under its own right.

#include "Unit_Clr_ListForm.h"

class QComboBox;
class QLabel;
class TMyEdit;

class TForm_Clr_ObjectBuyDeclaration : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_ObjectBuyDeclaration(QWidget *parent = nullptr);

    TMyEdit *MyEdit_DocumentNo = nullptr;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_FullDes;
    QLabel *Label_Status = nullptr;
    DataSet *ADO_Detail = nullptr;
    TMyDBGrid *MyDBGrid_Detail;
    TMyEdit *MyEdit_CodeObject;
    TMyEdit *MyEdit_Rate;
    QComboBox *ComboBox_TypePrice;
    QAction *AclAddRow;
    QAction *AclDeleteRow;
    QAction *AclImportFromExcel = nullptr;
    QAction *AclCopy = nullptr;
    QAction *AclConf = nullptr;
    QAction *AclReConf = nullptr;
    QAction *AclDisproof = nullptr;
    QAction *AclResume = nullptr;

    void AclAddRowExecute();
    // The rows of a declaration being issued from a workbook: item code in C, price in H, kind of price in I,
    // from the fourth row to the first without an item code; they replace the rows entered so far.
    void AclImportFromExcelExecute();
    void pStep(const QString &action, const QString &message);

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pLoadRows(int recNo);
    void pFollowStatus();
    int vSavedRecNo = 0;
};
