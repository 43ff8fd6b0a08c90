#pragma once

// The value-added-tax report: the sale and return rows behind a sales review row (or of a period, opened
// from the menu) with the buyer's economic code and address, the item, the gross and net amounts, the
// duties and the tax their own factor rows carry, and the total (Sal.SP_ValueAdded).

#include "forms/FormBase.h"
#include "reports/Unit_Sal_ReportTools.h"

class QLabel;
class TFiscalPeriod;
class TMyDBGrid;

// What a review hands the report: its level, the document kinds it reads, its drill-down path, the period,
// the drill description and whether only rows not yet issued from the warehouse count.
struct ValueAddedRun
{
    QString Level = QStringLiteral("Customer");
    QList<int> Kinds; // empty: the invoice and return forms' kinds
    SaleReviewPath Path;
    QString Start;
    QString End;
    QString Description;
    int IndexSell = 0;
};

class TForm_Sal_ValueAdded : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ValueAdded(QWidget *parent = nullptr);
    ~TForm_Sal_ValueAdded() override;

    // The review's button: the report of its row in a window of its own, shown modally.
    static void pShowReport(QWidget *owner, const ValueAddedRun &run);
    // Runs the report for a review's row; the period controls then show its period.
    void pRun(const ValueAddedRun &run);
    // The menu's run: the period's rows of every customer.
    void AclApplicatorFilterExecute();
    void AclShowDocumentExecute();
    // The call and its bound values.
    QString fSql(QVariantList &values) const;

    QLabel *Label_Des;
    QLabel *Label_Sum;
    TFiscalPeriod *Period;
    TMyDBGrid *MyDBGrid_Circuit;
    DataSet *ADO_Circuit;

private:
    void pSumBottom();

    ValueAddedRun vRun;
};

class QAction;
class TForm_Sal_SalePerusal;
// The sales review's button "گزارش ارزش افزوده": the report of the chosen rows under the review's path, its
// period, drill description and issue option.
QAction *fValueAddedAction(TForm_Sal_SalePerusal *review);

void pRegisterSalValueAddedForms();
