#pragma once

// The ledger allocation's cost drivers: a name and a driver type each. A driver an issued allocation line
// names is neither changed nor deleted (the server's rule; the window says so first). The rights (555 new,
// 556 edit, 557 delete) are the table's, held by the server.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_Portion : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_Portion(QWidget *parent = nullptr);
    ~TForm_Acc_Portion() override;

    TMyEdit *MyEdit_NamePortion;
    QComboBox *ComboBox_TypePortion;
    TMyDBGrid *MyDBGrid_ListPortion;
    DataSet ADO_DefinePortion;

protected:
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pDone(Verb verb) override;

private:
    QString vRefusedVerb;
};
