#pragma once

// The no-action mark of received cheques: the cheques in a cash box that may carry it
// (Exr.Fun_NoActionCheques), one row each with its flag, set or cleared one cheque at a time. The mark is
// written by the server (Exr.SP_SetChequeNoAction) on the line the list gave, under the cheque's lock; a
// cheque another step moved on since the list was read is refused. No document, row or article is written.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class TMyDBGrid;

class TForm_Exr_StagnantCheque : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_StagnantCheque(QWidget *parent = nullptr);
    ~TForm_Exr_StagnantCheque() override;

    DataSet *ADO_DefineCheque;
    TMyDBGrid *MyDBGrid_ListCheque;
    QCheckBox *CheckBox_Stagnant;

protected:
    void AclEditExecute() override;
    void pSave() override;

private:
    // The cheque's line the edit began on: the mark goes there, whatever the list shows meanwhile.
    QVariant vDRecNo;
};
