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

protected:
    void AclNewExecute() override;
    void pDelete() override;
};
