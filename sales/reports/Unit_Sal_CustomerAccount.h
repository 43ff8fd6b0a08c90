#pragma once

// One trading party's lines with their running balances: a statement's (Sal.SP_CustomerStatement) or an
// account report's (Sal.SP_CustomerAccount), the party's credit limit and the balance totals, printed,
// exported, and a sale line opened in its document.

#include "forms/FormBase.h"

class TMyDBGrid;
class QLineEdit;

class TForm_Sal_CustomerAccount : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_CustomerAccount(QWidget *parent = nullptr);
    ~TForm_Sal_CustomerAccount() override;

    // The lines read by sql (a call of one of the two line functions, its values bound); false, the
    // server's refusal shown, when they cannot be read. The panel's totals are the server's sums of them.
    bool fOpenLines(const QString &sql, const QVariantList &values);
    void pShowDocument();
    void pConfPrint(int mode);

    // "CustomersStatement" or "CustomersAccount": the print template.
    QString vTagPrintFile = QStringLiteral("CustomersAccount");
    // The title of the Excel export.
    QString vNameCustomer;
    DataSet *ADO_Circuit;
    TMyDBGrid *MyDBGrid_Circuit;
    QLineEdit *MyEdit_Credit;
    QLineEdit *MyEdit_Remain;
    QLineEdit *MyEdit_vRemain;

private:
    QString vSql;
    QVariantList vValues;
};
