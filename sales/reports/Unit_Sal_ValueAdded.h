#pragma once

// The value-added-tax report: the sale and return rows behind a sales review row (or of a period, opened
// from the menu) with the buyer's economic code and address, the item, the gross and net amounts, the
// duties and the tax their own factor rows carry, and the total (Sal.SP_ValueAdded).

#include "forms/FormBase.h"

#include <QMap>
#include <QStringList>

class QLabel;
class TFiscalPeriod;
class TMyDBGrid;

// What a review hands the report: its level, the document kinds it reads, the chosen keys per level
// ("<RecNo>" or "<RecNo>_<kind>"), the period, the drill description and its two options.
struct ValueAddedRun
{
    QString Level = QStringLiteral("Customer");
    QList<int> Kinds; // empty: the invoice and return forms' kinds
    QMap<QString, QStringList> Path;
    QString Start;
    QString End;
    QString Description;
    int IndexSell = 0;
    bool Separate = false;
};

class TForm_Sal_ValueAdded : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ValueAdded(QWidget *parent = nullptr);
    ~TForm_Sal_ValueAdded() override;

    // Runs the report for a review's row; the period controls then show its period.
    void pRun(const ValueAddedRun &run);
    // The menu's run: the period's rows of every customer.
    void AclApplicatorFilterExecute();
    void AclShowDocumentExecute();
    // The call and its bound values; the levels of the path the server does not know are left out.
    QString fSql(QVariantList &values) const;

    // The path's levels in the order of the filter type's fields.
    static const QStringList FilterLevels;

    QLabel *Label_Des;
    QLabel *Label_Sum;
    TFiscalPeriod *Period;
    TMyDBGrid *MyDBGrid_Circuit;
    DataSet *ADO_Circuit;

private:
    void pSumBottom();

    ValueAddedRun vRun;
};

void pRegisterSalValueAddedForms();
