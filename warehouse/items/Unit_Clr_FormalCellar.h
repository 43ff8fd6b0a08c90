#pragma once

// The detail codes of the warehouses: the warehouses that hold a kind, each with its detail code, which an
// accountant changes (right 417) while no voucher carries it. The server's Clr.SP_SetCellarFormal writes
// the code under the detail accounts' rules; the warehouses themselves come from the warehouse window.

#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Clr_FormalCellar : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_FormalCellar(QWidget *parent = nullptr);

    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    TMyEdit *MyEdit_CodeFormal;
    TMyDBGrid *MyDBGrid_List;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclNewCellar;
    // The key of the warehouse shown; 0 when the list is empty.
    int vRecNo = 0;

    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    void AclExportToExecute();
    void AclNewCellarExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fInUse() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pReadList() override;
};
