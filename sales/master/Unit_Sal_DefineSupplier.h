#pragma once

// The company's suppliers: persons and companies among its detail accounts, each once, that a sale
// document may name as its supplier. Adding needs right 3091 and deleting 3092, on the server too
// (Sal.Tbl_DefineSupplier's table rights); a supplier that a sale document names stays.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class DataSet;
class TMyDBGrid;

class TForm_Sal_DefineSupplier : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineSupplier(QWidget *parent = nullptr);
    ~TForm_Sal_DefineSupplier() override;

    DataSet *ADO_DefineSupplier;
    TMyDBGrid *MyDBGrid_DefineSupplier;

    // Adds the chosen detail accounts, all or none: every row the server refuses is named with its reason.
    // Returns the number added.
    int pAddSuppliers(const QList<QPair<int, int>> &accounts);

    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    // Print (1), preview (2) or design (3) of the list with "Rep_Sal_DefineSupplier", with right 31.
    void pPrint(int mode);

protected:
    void AclPrintingExecute() override { pPrint(1); }
    void AclNewExecute() override;
    void pDelete() override;
};
