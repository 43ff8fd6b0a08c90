#pragma once

// Declarations of adjusted purchase prices: the year's declarations listed above the shown one, its number
// (typed where the year's numbering of declarations is not automatic), start date, description, currency and
// status, and its rows of items or services with their unit, barcode, detail-account group, seller and
// declared price. The server numbers and saves them, and takes each step of the status, the deletion and the
// copy under its own right.

#include "Unit_Clr_ListForm.h"
#include "forms/Unit_Main_Filter.h"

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
    QLabel *Label_DayNo = nullptr;
    QLabel *Label_Valuta = nullptr;
    QLabel *Label_Status = nullptr;
    DataSet *ADO_Detail = nullptr;
    TMyDBGrid *MyDBGrid_Detail;
    // Under the rows: the current row's last sale declaration price and the item's technical specifications.
    QLabel *Label_LastSalePrice = nullptr;
    QLabel *Label_TechnicalSpecs = nullptr;
    // The row being entered: kind (item or service), barcode, code, unit, group number, seller's code, price
    // and kind of price.
    // The inventory kind the item picker lists ("همه کالاها": every kind).
    QComboBox *ComboBox_Filter;
    QComboBox *ComboBox_KindOfService;
    TMyEdit *MyEdit_BarCode;
    TMyEdit *MyEdit_CodeObject;
    TMyEdit *MyEdit_Scruple;
    TMyEdit *MyEdit_Group;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_Rate;
    QComboBox *ComboBox_TypePrice;
    QAction *AclAddRow;        // after the last row
    QAction *AclRelocation;    // at the current row
    QAction *AclDeleteRow;     // the current row
    QAction *AclShowList;      // F7: the picker of the entry box in focus
    QAction *AclCopyTypePrice; // the kind of price chosen onto every row
    QAction *AclImportFromExcel = nullptr;
    QAction *AclExportTo = nullptr;
    QAction *AclPrintSetup = nullptr;
    QAction *AclFilter = nullptr;
    QAction *AclCopy = nullptr;
    QAction *AclConf = nullptr;
    QAction *AclReConf = nullptr;
    QAction *AclDisproof = nullptr;
    QAction *AclResume = nullptr;

    // The row entered, resolved by the server, after the last row or at the current one; false (the user
    // told, the box at fault focused) when it is refused.
    bool fAddRow(bool atCurrent = false);
    void AclAddRowExecute() { fAddRow(false); }
    void AclShowListExecute();
    // The codes of the active items of the chosen inventory kind the user chose.
    QStringList fPickItems();
    void AclCopyTypePriceExecute();
    // The rows of a declaration being issued from a workbook: barcode in B, item code in C, group in F, the
    // seller's code in G, price in H, kind of price in I, from the fourth row to the first without an item
    // code; they replace the rows entered so far. The guide is offered first.
    void AclImportFromExcelExecute();
    // The selected declarations (the shown one when fewer than two are) with their rows: printed (1),
    // previewed (2) or the template designed (3).
    void pPrint(int mode);
    // The list kept to the declarations with a row of the items or barcodes, number or date range chosen.
    void AclFilterExecute();
    // The filter dialog of the list, made once.
    TForm_Main_Filter *fFilter();
    void pStep(const QString &action, const QString &message);
    // The guide of the workbook's layout, written and opened.
    void pShowGuide();

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pLoadRows(int recNo);
    void pFollowStatus();
    void pRenumber();
    // The panel under the rows for the current row; a failing read leaves it as it was.
    void pObjectProperties();
    // The year's numbering of declarations (kind 3499), read as an edit begins.
    void pNumberingSetup();
    // The number typed where numbering is not automatic: given, free in the year, inside the range.
    bool fErrorNumber();
    void pReadFiltered();
    int vSavedRecNo = 0;
    bool vAutomatic = true;
    int vPickedScruple = 0; // the unit chosen for the row being entered (0: the item's own)
    TForm_Main_Filter *vFilter = nullptr;

public:
    // The filter's term over the declaration (T20), its rows (T21), their items (T22) and barcodes (T23);
    // empty: every declaration of the year.
    FilterClause vFilterClause;
};
