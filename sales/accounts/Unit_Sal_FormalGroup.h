#pragma once

// The detail codes of sale goods groups (detail-account kind 12) and customer groups (kind 13): the groups
// that have members, each with its detail code, which an accountant changes (right 417) while no voucher
// carries it. Sal.SP_SetGroupFormal writes the code, under the rules Sal.Trg_GroupFormal_Rules holds for
// every writer; an empty code clears it. One window serves both kinds.

#include "chart/Unit_Acc_FormalCodeForm.h"
#include "data/DataSet.h"

class TForm_Sal_FormalGroup : public TForm_Acc_FormalCodeForm
{
    Q_OBJECT

public:
    // kind 12: goods groups, 13: customer groups.
    TForm_Sal_FormalGroup(int kind, QWidget *parent);

    DataSet ADO_GroupObject;
    const int vKind;

protected:
    bool fErrorInsert() override;
    void pSave() override;

private:
    int fCodeLength() const;
};

class TForm_Sal_FormalGroupObject : public TForm_Sal_FormalGroup
{
    Q_OBJECT

public:
    explicit TForm_Sal_FormalGroupObject(QWidget *parent = nullptr) : TForm_Sal_FormalGroup(12, parent) {}
};

class TForm_Sal_FormalCustomer : public TForm_Sal_FormalGroup
{
    Q_OBJECT

public:
    explicit TForm_Sal_FormalCustomer(QWidget *parent = nullptr) : TForm_Sal_FormalGroup(13, parent) {}
};
