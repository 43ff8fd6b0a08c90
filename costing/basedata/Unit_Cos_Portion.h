#pragma once

// The company's cost drivers: a name each, its code given by the database; a driver supplied with the
// system is renamed but never deleted. The rights (555 new, 556 edit, 557 delete) are the table's, held by
// the server.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Cos_Portion : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Cos_Portion(QWidget *parent = nullptr);
    ~TForm_Cos_Portion() override;

    TMyEdit *MyEdit_NamePortion;
    TMyDBGrid *MyDBGrid_ListPortion;
    DataSet ADO_DefinePortion;

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
    void pDone(Verb verb) override;
};
