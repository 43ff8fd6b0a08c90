#pragma once

// The voucher of the sale document shown: "نمایش سند حسابداری" opens it in the voucher viewer, "حذف سند
// حسابداری" takes it back (right 3139, asked again by the server: Sal.SP_TakeBackPosting, which also clears
// the documents' reference in the same transaction). Both are visible while a posted document is browsed on
// a form that posts (IndexSpecial other than 1). Any answer but "taken back" is shown as the refusal it is,
// never as a deletion. "فراخوانی شماره مالیاتی" copies the taxpayers' system's tax numbers into the form's
// documents of the year that have none (Sal.SP_SetTaxNumbers, under the right to change them).

#include <QObject>

class QAction;
class TForm_Sal_SaleDocuments;

class TSal_SaleVoucherLinks : public QObject
{
    Q_OBJECT

public:
    explicit TSal_SaleVoucherLinks(TForm_Sal_SaleDocuments *window);

    QList<QAction *> fActions() const;
    void pManageState();
    void AclShowaccountingExecute();
    void AclDelAccountingExecute();
    void AclSetNoTaxExecute();

    QAction *AclShowaccounting;
    QAction *AclDelAccounting;
    QAction *AclSetNoTax;

private:
    int fAdvertNo() const;
    TForm_Sal_SaleDocuments *vWindow;
};
