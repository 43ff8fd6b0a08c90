#pragma once

// The further information of an asset ("اطلاعات تکميلي"): its barcode and technical sheet, over
// the caller's own list (acquisitions, establishments): the moves move that list, the save stores the two
// on the asset (dbo.SP_Ass_SaveFurtherInfo, under the edit right of the asset's document kind) and tells
// the caller to read its list again.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class DataSet;
class QLineEdit;
class QPlainTextEdit;
class TMyEdit;

class TForm_Ass_FurtherInfo : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_FurtherInfo(QWidget *parent = nullptr);
    ~TForm_Ass_FurtherInfo() override;

    // The caller's list, whose current row (DRecNo) the window shows.
    void pManagerForm(DataSet *list);
    // Set by a save, for the caller to read its list again.
    bool vSaved = false;
    // The asset saved last.
    int vSavedAsset = 0;

    QLineEdit *Edit_NoPlaque;
    QLineEdit *Edit_NoSecPlaque;
    QLineEdit *Edit_NameAsset;
    TMyEdit *MyEdit_BarCode;
    QPlainTextEdit *Memo_Technical;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    QVariantList fSavedKey() const override;

private:
    DataSet *vList = nullptr;
};
