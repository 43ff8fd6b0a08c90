#pragma once

// The received cheques the company held when it began keeping its treasury here, one row per cheque, each
// row its own opening receipt (and, for a cheque with a bank or a lawyer, its opening hand-over). The list
// holds every opening cheque (Exr.Fun_OpeningCheques); the fields below it edit the current one, saved and
// deleted one row at a time by the server (Exr.SP_SaveOpeningCheque, Exr.SP_DeleteOpeningCheque), which holds
// every rule of the row. The documents carry no articles.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_PitchReceiptCheque : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_PitchReceiptCheque(QWidget *parent = nullptr);
    ~TForm_Exr_PitchReceiptCheque() override;

    DataSet *ADO_Exportation;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QComboBox *ComboBox_Now;
    TMyEdit *MyEdit_CodeCash;
    QLabel *Label_NameCash;
    QComboBox *ComboBox_Valuta;
    TMyEdit *MyEdit_CodeFormal;
    QLabel *Label_NameFormal;
    TMyEdit *MyEdit_CodeAccount;
    QLabel *Label_NameAccount;
    TMyEdit *MyEdit_TransferDate;
    QComboBox *ComboBox_Operation;
    QComboBox *ComboBox_Bank;
    TMyEdit *MyEdit_NameArm;
    TMyEdit *MyEdit_Serial;
    TMyEdit *MyEdit_Series;
    TMyEdit *MyEdit_Date;
    TMyEdit *MyEdit_Num;
    TMyEdit *MyEdit_RateValuta;
    QLabel *Label_Rial;
    QLabel *Label_SumRial;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclImportFromExcel;
    QAction *AclPrintSetup;

    // The place the fields give: 1 in the box, 3 with a bank, 4 with a lawyer.
    int fIndexNow() const;
    // The row the fields give, as the server's save takes it.
    QVariantMap fRowValues() const;
    // The cheques of an import sheet (titles on row 3, a cheque a row from row 4 to the first without a
    // receipt number), each saved on its own; a refused one asks whether to go on. How many were saved.
    int fImportFile(const QString &path);
    // The empty import sheet with its titles.
    bool fWriteImportTemplate(const QString &path);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The detail account of a code among the kinds (StateFormal) given, with its kind; 0 when none.
    QPair<int, int> fFormal(const QString &code, const QList<int> &kinds) const;
    // The save's row from typed values: codes (cashcode, payercode, receivercode), the operation as
    // "operation:account", keys of the currency and bank, the rest as the save takes them.
    QVariantMap fResolvedRow(const QVariantMap &typed) const;
    // Saves a row in the caller's transaction; its receipt document.
    int fSaveRow(const QVariantMap &row);
    void AclImportFromExcelExecute();
    void pShowNames();
    void pShowRial();
    void pSumRial();
    void pReleaseLock();

    int vSavedRecNo = 0;
    int vLockedRecNo = 0;
    QVariant vBaseValuta;
};
