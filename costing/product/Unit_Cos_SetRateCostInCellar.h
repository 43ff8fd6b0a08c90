#pragma once

// Carries cost accounting's unit costs into the warehouse's standard or actual rates of a period and an
// inventory kind (dbo.SP_Cos_SetCellarPrice): all rates or none, the rows that stopped it listed. For actual
// rates the accounts that receive each cost-factor type's share are named first and kept for the period.
// Asked under the transfer's own right 7463 before the window opens, and again by the function. The periods
// offered are the year's, the kinds the company's; the period's kept accounts show again. "محاسبه عوامل"
// (fCalcFactors, dbo.SP_Cos_CalcRateFactors): the rate window gives only the button and the type list, how a
// wage or overhead share reaches a product is costing's choice.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QStandardItemModel;
class QTableView;

class TForm_Cos_SetRateCostInCellar : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Cos_SetRateCostInCellar(QWidget *parent = nullptr);

    // Runs the transfer; true when the rates were written.
    bool fTransfer();
    // The receiving accounts kept for the chosen period, one row per cost-factor type of the company.
    void pReadAccounts();
    // The receiving account of a type's row (0 for none).
    void pSetAccount(int row, int account, const QString &code);
    // The rate window's "محاسبه عوامل": a period's rates broken down by the chosen cost types
    // (dbo.SP_Cos_CalcRateFactors); the number of rows written, -1 after the message of a failure.
    static int fCalcFactors(int period, const QVariantList &types);

    bool vStandardRate = true;
    QComboBox *ComboBox_Period;
    QComboBox *ComboBox_Kind;
    QGroupBox *View_Errors;
    QStandardItemModel *Model_Errors;
    QTableView *MyDBGrid_TypeMoein;
    QStandardItemModel *Model_TypeMoein;

protected:
    void showEvent(QShowEvent *event) override;
};
