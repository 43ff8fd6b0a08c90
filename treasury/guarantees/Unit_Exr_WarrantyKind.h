#pragma once

// The company's guarantee kinds: a title each, its code given by the database. A kind a letter names is not
// deleted (the database keeps it too); the rights are held by the table's own rights on the server.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Exr_WarrantyKind : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_WarrantyKind(QWidget *parent = nullptr);
    ~TForm_Exr_WarrantyKind() override;

    TMyEdit *MyEdit_NamePortion;
    TMyDBGrid *MyDBGrid_ListPortion;
    DataSet ADO_Warrantykind;

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
    void pDone(Verb verb) override;
};
