#pragma once

// The order-cost report: per purchase order and document of a period, the document's prices and the order
// costs spread over them (dbo.SP_Buy_ReportCostCarryOrderBuy, read as the session's user), and the
// circulation of the chosen lines' orders. Each window prints its rows over its template and exports them.

#include "forms/FormBase.h"

#include <QList>

class QLabel;
class QVBoxLayout;
class TFiscalPeriod;
class TForm_Main_ExportTo;
class TMyDBGrid;
class TMyEdit;

// What the purchase reports' lists share (the order-cost windows, the purchase circulation): a read-only
// list of the server's rows, its footer sums, its print and export.
class TBuy_ReportList : public TFormBase
{
    Q_OBJECT

public:
    TBuy_ReportList(QWidget *parent, const char *name, const QString &caption, const char *gridName,
                    const char *templateName);
    ~TBuy_ReportList() override;

    // Print (1), preview (2) or design (3) of the rows.
    void pPrint(int mode);
    // The export window over the rows as the grid shows them, titled and named "لیست " and the caption;
    // pExport checks the right first and shows it.
    void pConfExport(TForm_Main_ExportTo &exporter);
    void pExport();
    // The keys of the chosen rows (the current one when fewer than two are chosen), each once, in order.
    QList<int> fChosen(const QString &field) const;

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_Circuit;
    QLabel *Label_Sum;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

protected:
    // The export's title and sheet: "لیست " and the caption.
    virtual QString fExportTitle() const;
    virtual QString fExportSheet() const;
    // The rows printed: the list's own statement.
    virtual QString fPrintSql(QVariantList &values) const;
    struct Column
    {
        const char *field;
        const char *caption;
        int decimals; // -1 for a text
        bool sum;     // in the footer
    };
    void pColumns(const QList<Column> &columns);
    // Reads the rows; an error is shown and leaves the list empty.
    void pOpen(const QString &sql, const QVariantList &values);
    void pSums();
    QVBoxLayout *vLayout;
    QString vSql;
    QVariantList vValues;

private:
    QList<Column> vColumns;
    QString vTemplate;
};

class TForm_Buy_ReportCostCarryOrderBuy : public TBuy_ReportList
{
    Q_OBJECT

public:
    explicit TForm_Buy_ReportCostCarryOrderBuy(QWidget *parent = nullptr);

    void pRefresh();
    // The orders of the chosen lines (the current one when fewer than two are selected).
    QList<int> fChosenOrders() const { return fChosen(QStringLiteral("OdreRecNo")); }
    void pCircuit();

    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyDBGrid *MyDBGrid_DefineObject;
    QLabel *Label_Counter;
    QAction *AclApplicatorFilter;
    QAction *AclCircuit;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pCount();
    bool vShown = false;
};

// The circulation of orders: every priced document row of the orders in vOrders, whatever its date, with
// its item, prices and order-cost share (dbo.Fun_Buy_OrderCostCircuit).
class TForm_Buy_CircuitCostCarryOrderBuy : public TBuy_ReportList
{
    Q_OBJECT

public:
    explicit TForm_Buy_CircuitCostCarryOrderBuy(QWidget *parent = nullptr);
    void pFetch();
    // The document rows chosen (the current one when fewer than two are selected).
    QList<int> fChosenRows() const { return fChosen(QStringLiteral("DRecNo")); }
    // The service purchases behind the chosen rows' order costs, in their own window.
    void pServices();

    QAction *AclServices;

protected:
    void showEvent(QShowEvent *event) override;
};

// The service purchases behind the order costs of document rows (vRows), each row's part of each.
class TForm_Buy_CircuitCostServiceOrderBuy : public TBuy_ReportList
{
    Q_OBJECT

public:
    explicit TForm_Buy_CircuitCostServiceOrderBuy(QWidget *parent = nullptr);
    void pFetch();

protected:
    void showEvent(QShowEvent *event) override;
};

void pRegisterBuyOrderCostForms();
