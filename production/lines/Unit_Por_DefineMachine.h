#pragma once

// The company's production machines: a name each, its code given by the database. The rights are the
// machine list's own, held by the table's rights on the server.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Por_DefineMachine : public TFormBase
{
    Q_OBJECT

public:
    static constexpr int RightNew = 7253;
    static constexpr int RightEdit = 7254;
    static constexpr int RightDelete = 7255;

    explicit TForm_Por_DefineMachine(QWidget *parent = nullptr);
    ~TForm_Por_DefineMachine() override;

    TMyEdit *MyEdit_NamePortion;
    TMyDBGrid *MyDBGrid_ListPortion;
    DataSet ADO_DefineMachine;

protected:
    bool fErrorInsert() override;
    void pDone(Verb verb) override;
};
