#pragma once

// The exits and returns of assets, one window per kind (3505, 3506, 3520-3525, set by pManagerForm): the
// kind's documents of the fiscal year and the current one's header and assets. Saves and deletes go
// through documents/Unit_Ass_DocumentSave, whose server functions end and give back threads and store
// periods and hold every check; the asset picker offers the assets that stand where the kind takes them.
// A deletion (3522) takes a cost and a sale amount per asset, summed below the rows; the kinds that are
// not accounting exits open their further information from the account button. The document shown prints
// over "Rep_Ass_ReportAssetExport".
// A sale (3521) takes its price on the sale document that sells the asset (the window says so under its
// rows): the invoice credits the price to the asset group's sale account, and the exit's voucher takes the
// asset out at its cost and kept accumulated depreciation with its book value against the result slot, so
// the two together book the sale's gain or loss. The accounting exits (3521-3524, "اطلاعات حسابها") open
// the account window on the header; the others ("اطلاعات پایه", under dbo.Fun_Ass_ExportAccountRight, none
// for the returns) their further information (TForm_Ass_InfoExport).

#include "data/DataSet.h"
#include "documents/Unit_Ass_DocumentForm.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QTableWidget;
class TForm_Ass_InfoExport;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_AssetExport : public TForm_Ass_DocumentForm
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetExport(QWidget *parent = nullptr);
    ~TForm_Ass_AssetExport() override;

    void pManagerForm(int kind);
    int fKind() const { return vIndexDocument; }
    // The document as the server's save takes it.
    QVariantMap fDocument() const;
    // Adds an asset to the document's rows (its DRecNo), as the picker does.
    void pAddAsset(int asset, const QString &total = {}, const QString &costSell = {},
                   const QString &des = {});
    // The sums of a deletion's cost and sale amounts into the bottom fields.
    void pSumPrice();
    // The effective date is typed only while the rows hold no asset: they were picked for it.
    void pLockOperativeDate();

    enum Column
    {
        ColPlaque,
        ColSecPlaque,
        ColAsset,
        ColCostCenter,
        ColProject,
        ColTotal,
        ColCostSell,
        ColDes
    };

    // Fills ADO_Report with the document shown, its header on each of its assets' rows, for the print;
    // the template's name.
    QString fReportTemplate();

    DataSet *ADO_Export;
    DataSet *ADO_Report;
    TMyDBGrid *MyDBGrid_Export;
    QLineEdit *Edit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate, *MyEdit_OperativeDate, *MyEdit_FullDes;
    QComboBox *ComboBox_Cellar;
    QTableWidget *TableWidget_Assets;
    QWidget *Panel_Bottom;
    QLabel *Label_SumTotal, *Label_SumCostSell;
    QLabel *Label_SalePrice; // where a sale's price is entered
    QLabel *Label_OperativeDate;
    QLineEdit *Edit_SumTotal, *Edit_SumCostSell;
    QAction *AclAddAsset, *AclRemoveAsset, *AclAccount;
    TForm_Ass_InfoExport *Form_InfoExport;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    // The account window of an accounting exit, the further information of the other kinds.
    void pShowAccount();

    int vIndexDocument = 3521;
    int vAccountRight = 0;
};

void pRegisterAssExportForms();
