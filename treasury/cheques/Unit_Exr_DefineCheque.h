#pragma once

// Cheque books: per bank account the user may use, the series, first serial and number of leaves of each
// book, the date it came and the layout its leaves print on (a name in the template store). The server makes
// the leaves and holds the rules (Exr.SP_SaveChequeBook, Exr.SP_DeleteChequeBook): rights 232 to 234, the
// account, no overlapping serials in a series, a book with issued leaves keeps all but its layout.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_DefineCheque : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_DefineCheque(QWidget *parent = nullptr);
    ~TForm_Exr_DefineCheque() override;

    DataSet *ADO_DefineCheque;
    TMyEdit *MyEdit_Series;
    TMyEdit *MyEdit_DateCash;
    TMyEdit *MyEdit_PageNum;
    TMyEdit *MyEdit_StartSerial;
    TMyEdit *MyEdit_EndSerial;
    TMyEdit *MyEdit_PathFile;
    TMyEdit *MyEdit_CodeAccount;
    TMyEdit *MyEdit_NameAccount;
    QToolButton *BitBtn_SelectAccount;
    QToolButton *BitBtn_PathFile;
    TMyDBGrid *MyDBGrid_ListSerialCheque;

    // The bank account chosen by its detail account (0 clears it).
    void pSetAccount(int recNo);
    void AclSelectAccountExecute();
    // A layout of the template store: only its name is kept.
    void AclPathFileExecute();
    // The book list with "Rep_Exr_DefineCheque": 1 print, 2 preview, 3 design.
    void pPrint(int mode);
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

protected:
    void AclPrintingExecute() override { pPrint(1); }
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pEndSerial();
    int vRecNo = 0;
    int vSavedRecNo = 0;
    int vRNAccountBank = 0;
};
