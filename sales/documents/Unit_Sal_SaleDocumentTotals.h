#pragma once

// The figures under the sale document's rows: the current row's stock (the trade rows' figures) and the
// customer's balance as it stood on the document's date (not today's): the kept balance less what
// documents dated after it put in (Sal.Fun_CustomerBalanceAt).

#include "documents/Unit_Sal_SaleDocumentTotalsData.h"

#include <QWidget>
#include <functional>

class QLabel;
class TMyEdit;
class TSal_TradeFigures;
class TSal_TradeRows;

class TSal_SaleDocumentFigures : public QWidget
{
    Q_OBJECT

public:
    // Follows the rows: their current row's stock when another row becomes current (by hand on a label's
    // click).
    TSal_SaleDocumentFigures(TSal_TradeRows *rows, QWidget *parent);

    // What the header holds now (the window's own fields).
    std::function<int()> headerCellar;
    std::function<int()> customer; // 0: none, or a cost-centre document
    std::function<QString()> documentDate;

    void pShowRow(bool manual);
    // Whether the user may see amounts: without it the customer's balance is neither read nor shown, and a
    // line says why.
    void pShowAmounts(bool shown);
    // The header's customer's balance at the document's date (called when the customer or the date
    // changes and when a document is shown).
    void pShowCustomerAccount();

    TSal_TradeFigures *Figures;
    QLabel *Label_CustomerAccount;
    TMyEdit *MyEdit_CustomerAccount;
    QLabel *Label_HiddenAmounts; // says why the rates and amounts are not shown

private:
    TSal_TradeRows *vRows;
    bool vShowAmounts = true;
};
