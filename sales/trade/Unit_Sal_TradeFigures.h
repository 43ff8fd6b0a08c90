#pragma once

// The figures under a trade document's rows for the current row: its item's stock on hand in the
// company and in the row's warehouse, what open sale documents reserve of it, what is left to sell, the
// stock in the user's other warehouses (a notification) and, on request, the last purchase price. Every
// figure is the server's kept one (Sal.Fun_RowStock over the kept stock and the open reservations,
// Sal.Fun_LastPurchaseRate), read as the session's user: a warehouse the user may not read adds nothing,
// and without the purchase-price right no price is shown.

#include "trade/Unit_Sal_TradeFiguresData.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class TMyEdit;
class DataSet;

// What the current row shows.
struct TradeStockFigures
{
    Money company;  // on hand in every warehouse the user reads
    Money cellar;   // on hand in the row's warehouse (the company's when the row has none)
    Money reserved; // reserved in that warehouse (in any when none)
    Money saleable; // cellar - reserved
    // "name: stock unit" of the other warehouses whose stock, rounded to whole units, is not 0.
    QStringList others;
};

// The row's figures from them, for the row's warehouse (0: none) and its unit's name.
TradeStockFigures fStockFigures(const QList<TradeCellarStock> &stock, int cellar, const QString &unitName);

class TSal_TradeFigures : public QWidget
{
    Q_OBJECT

public:
    explicit TSal_TradeFigures(QWidget *parent = nullptr);

    // Refreshes the figures of the rows' current row (its RNObject, RNCellar, SerialObject, RNScruple,
    // PriScruple, NameScruple), or of the header's warehouse when the row names none. Only when manual
    // or vAutoStock; else the figures are emptied.
    void pShowRow(const DataSet &rows, int headerCellar, bool manual);
    void pClear();
    // The last purchase price of the row shown (the label's click).
    void pShowRateBuy();
    // Which figures are shown: the company's, the warehouse's, the reserved and the saleable stock (a
    // purchase document reserves nothing; a sale form chooses each).
    void pShowFigures(bool company, bool cellar, bool reserved, bool saleable);
    // A document's own captions of the company's and the warehouse's stock labels.
    void pSetCaptions(const QString &company, const QString &cellar);

    bool vAutoStock = false;
    TMyEdit *MyEdit_CountCompanyP;
    TMyEdit *MyEdit_CountCellarP;
    TMyEdit *MyEdit_RsvInv;
    TMyEdit *MyEdit_SaleInv;
    TMyEdit *MyEdit_RateBuy;
    // The other warehouses' stock of the last refresh (the notification's lines).
    QStringList vOthers;

Q_SIGNALS:
    // A stock label was clicked: the window refreshes the current row by hand.
    void refreshAsked();
    // Other warehouses hold the item: the lines for the notification.
    void otherStock(const QString &title, const QString &lines);

private:
    // Each figure's label and box, in the order of pShowFigures.
    QList<std::pair<QWidget *, QWidget *>> vFigures;
    int vItem = 0;
    bool vMainUnit = true;
};
