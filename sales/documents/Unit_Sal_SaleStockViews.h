#pragma once

// The stock views and the export tool of the sale document window: the goods flow of the current row's
// item ("گردش کالا فروش") in the row's warehouse and in the company, with the sale rows that hold it in
// reserve ("گزارش رزرو موجودي کالا در فروش"), and the document's export information. The figures come from
// Sal.Fun_GoodsFlow and Sal.Fun_SaleReservedRows, which read the kept stock and reservation over the
// warehouses the user may view and show amounts only under the amounts right.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QObject>

class QAction;
class QLabel;
class QTableWidget;
class TForm_Sal_SaleDocuments;
class TMyDBGrid;

class TForm_Sal_SaleInfoCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SaleInfoCircuit(QWidget *parent = nullptr);
    // The reserving rows of an item, of one warehouse when rnCellar is not 0.
    void ShowForm(int rnObject, int rnCellar, const QString &nameObject, const QString &codeObject,
                  const QString &nameCellar);

    DataSet CADO_Circuit;
    QLabel *Label_Des;
    TMyDBGrid *MyDBGrid_Circuit;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

private:
    void pPrint(int mode);
};

class TForm_Sal_InfoObject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_InfoObject(QWidget *parent = nullptr);
    // The item and the warehouse (0: none) with their codes and names; reads the figures.
    void pTitleValue(int rnObject, const QString &codeObject, const QString &nameObject, int rnCellar,
                     const QString &codeCellar, const QString &nameCellar);
    void pFetchValue();

    QLabel *Label_Title;
    QTableWidget *Table_Figures;
    int vRNObject = 0;
    int vRNCellar = 0;
    QString vCodeObject, vNameObject, vNameCellar;

    // Opens the stock card of the item in quantities: of the warehouse or the company, in the main or second
    // unit.
    void pShowCardex(bool company, bool secondUnit);

private:
    void pCellClicked(int row, int column);
};

// The window's buttons for these tools; made by the sale window once.
class TSal_SaleStockViews : public QObject
{
    Q_OBJECT

public:
    explicit TSal_SaleStockViews(TForm_Sal_SaleDocuments *form);

    QAction *tlbGoodsFlow;
    QAction *tlbMojoodie_Kala;
    QAction *ToolButton_ExportSale;
    // The document's attached files ("الصاق ضمائم"), under the right to edit sale documents (3183).
    QAction *ToolButton_Attach;

private:
    void pGoodsFlow();
    void tlbMojoodie_KalaClick();
    void ToolButton_ExportSaleClick();
    void ToolButton_AttachClick();
    TForm_Sal_SaleDocuments *vForm;
};
