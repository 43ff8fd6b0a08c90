#pragma once

// The order-cost report: per purchase order and document of a period, the document's prices and the order
// costs spread over them (dbo.SP_Buy_ReportCostCarryOrderBuy, read as the session's user), and the
// circulation of the chosen lines' orders.

#include "forms/FormBase.h"

#include <QList>

class QLabel;
class QLineEdit;
class QTableWidget;

class TForm_Buy_ReportCostCarryOrderBuy : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_ReportCostCarryOrderBuy(QWidget *parent = nullptr);

    static const QStringList &fColumns();
    void pRefresh();
    // The orders of the chosen lines (the current one when fewer than two are selected).
    QList<int> fChosenOrders() const;
    void pCircuit();

    QLineEdit *MyEdit_StartDate;
    QLineEdit *MyEdit_EndDate;
    QTableWidget *MyDBGrid_DefineObject;
    QLabel *Label_Sum;
    QLabel *Label_Counter;
    QAction *AclCircuit;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pCount();
    QList<int> vOrders; // the order of each line
    bool vShown = false;
};

// The circulation of orders: every priced document row of the orders in vOrders, whatever its date, with
// its item, prices and order-cost share (dbo.Fun_Buy_OrderCostCircuit).
class TForm_Buy_CircuitCostCarryOrderBuy : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_CircuitCostCarryOrderBuy(QWidget *parent = nullptr);
    void pFetch();
    // The document rows chosen (the current one when fewer than two are selected).
    QList<int> fChosenRows() const;
    // The service purchases behind the chosen rows' order costs, in their own window.
    void pServices();

    QTableWidget *MyDBGrid_Circuit;
    QLabel *Label_Sum;
    QAction *AclServices;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<int> vRows; // the document row of each line
};

// The service purchases behind the order costs of document rows (vRows), each row's part of each.
class TForm_Buy_CircuitCostServiceOrderBuy : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_CircuitCostServiceOrderBuy(QWidget *parent = nullptr);
    void pFetch();

    QTableWidget *MyDBGrid_Circuit;
    QLabel *Label_Sum;

protected:
    void showEvent(QShowEvent *event) override;
};

void pRegisterBuyOrderCostForms();
