#pragma once

// One trading party's lines with their running balances: a statement's (Sal.SP_CustomerStatement) or an
// account report's (Sal.SP_CustomerAccount), the party's credit limit and the balance totals, printed
// (a statement also down to document rows), exported, and a sale line opened in its document.

#include "data/Unit_Sql.h"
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
    bool fOpenLines(const SqlStatement &lines);
    // A statement's lines, values those of Sal.SP_CustomerStatement (party, start, end, level, opening,
    // kinds, forms): the first screen at once and more as the user moves on, each read from the period's
    // start so that every balance is the whole statement's; the totals follow once the screen is shown.
    bool fOpenStatement(const QVariantList &values);
    // Reads the lines after the screen held (all of them when all is true).
    void pMoreLines(bool all = false);
    void pShowDocument();
    // Print (1), preview (2) or design (3); a statement's detailed print ("پرینت ریز") down to its rows.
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
    QAction *PopupMenu_Print_All;
    QAction *PopupMenu_Print_Details;

private:
    bool fReadTotals(bool statement);
    bool fReadScreen(int rows);

    QString vSql;
    QVariantList vValues;
    // A statement read a screen at a time: the lines asked for so far, and whether later ones may exist.
    int vRows = 0;
    bool vLater = false;
    bool vReading = false;
};

class TForm_Sal_SaleDocuments;

namespace SaleCustomerTurnover {
// The sale window's customer turnover ("گردش حساب مشتری" by the form's CustomerAccountKind 0, its
// statement "صورت وضعیت" by 1), shown on forms that keep a customer account: the document's customer
// from the fiscal year's start to the document's date.
QAction *fAddAction(TForm_Sal_SaleDocuments *window);
// A customer's statement (every form and all ten kinds) from start to end, with the opening line when
// opening, in the turnover window over owner; false when it cannot be read.
bool fShowStatement(QWidget *owner, int customer, const QString &name, const QString &start,
                    const QString &end, bool opening);
} // namespace SaleCustomerTurnover
