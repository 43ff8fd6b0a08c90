#pragma once

// Note books: the series, first serial, number of leaves, date each book came and the highest amount a note
// of it may carry. The server makes the leaves and holds the rules (Exr.SP_SaveDraftBook,
// Exr.SP_DeleteDraftBook): rights 350 to 352, no overlapping serials in a series, a book with issued leaves
// stays as it is.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Exr_DefineDraft : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_DefineDraft(QWidget *parent = nullptr);
    ~TForm_Exr_DefineDraft() override;

    DataSet *ADO_DefineDraft;
    TMyEdit *MyEdit_DateCash;
    TMyEdit *MyEdit_PageNum;
    TMyEdit *MyEdit_Amount;
    TMyEdit *MyEdit_Series;
    TMyEdit *MyEdit_StartSerial;
    TMyEdit *MyEdit_EndSerial;
    TMyDBGrid *MyDBGrid_Draft;

    // The book list with "Rep_Exr_DefineDraft": 1 print, 2 preview, 3 design.
    void pPrint(int mode);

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
};
