#pragma once

// The further information of an exit or return that is not an accounting exit (3505, 3506, 3520, 3525):
// the person who took or brought the assets and how to reach them, one row per document, stored by
// dbo.SP_Ass_SaveExportInfo under the right of the exit window's button that opens it.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class DataSet;
class QPlainTextEdit;
class TMyEdit;

class TForm_Ass_InfoExport : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_InfoExport(QWidget *parent = nullptr);
    ~TForm_Ass_InfoExport() override;

    // Shows the information of the document (its header's RecNo), locked.
    void pManagerForm(int recNo);

    DataSet *CADO_Info;
    TMyEdit *MyEdit_Name, *MyEdit_Email, *MyEdit_Tel, *MyEdit_Mobile;
    QPlainTextEdit *Memo_Des, *Memo_Address;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pSave() override;

private:
    int vRecNo = 0;
};
