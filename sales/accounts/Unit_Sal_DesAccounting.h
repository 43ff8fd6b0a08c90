#pragma once

// The description templates of sales voucher lines, one set per sale form (ordinary, invoice and return
// forms): the shared template editor with the fields the sales line builder gives the templates, a third
// template for the lines of sale factors beside the debit and credit ones, and its edit right (3136). The
// templates are token lists saved through the server's save, which checks them and the right.

#include "posting/Unit_Acc_DesAccountingThird.h"

#include <QList>
#include <QVariant>

class TForm_Sal_DesAccounting : public TForm_Acc_DesAccountingThird
{
    Q_OBJECT

public:
    explicit TForm_Sal_DesAccounting(QWidget *parent = nullptr);

    // The sale form shown (RecNo), 0 for none.
    int vRefForm() const;

protected:
    QStringList fOperations() const override;
    QList<DesField> fFields(int indexItems) const override;
    void pReadTemplates() override;
    void pSave() override;

private:
    QList<int> vForms;
    QStringList vFormNames;
    QList<bool> vExternal; // the forms' ExternalSale
    QString vPersianCaption;
    // The version of the form's templates read with them (0 for none stored): the save sends it back.
    QVariant vVersion;
};

// The sales voucher forms by class name: the templates, the voucher list and the voucher issue.
void pRegisterSalVoucherForms();
