#pragma once

#include <QDialog>
#include <QList>

class TMyEdit;
class TForm_Buy_BuyDailyDocuments;

// An item's movements in the fiscal year ("گردش کالا"), in the invoice's warehouse and the company, in
// both units; a figure clicked opens the item's stock card on its quantities.
class TForm_Buy_InfoObject : public QDialog
{
    Q_OBJECT

public:
    TForm_Buy_InfoObject(QWidget *parent, int object, const QString &code, const QString &name,
                         int priScruple, int forScruple, int cellar);

    // Reads the figures; false (told) on a refusal of the server.
    bool pShowFigures();
    // The stock card of the figure tagged tag (1-24), unless the figure is empty or 0 (a closing one
    // always opens it).
    void pFigureClicked(int tag);

    int vRNObject;
    int vRNCellar;
    QString vCodeObject;
    QString vCodeCellar;
    // MyEdit_Start1 ... MyEdit_Debris4, by tag - 1.
    QList<TMyEdit *> vFigures;
    TMyEdit *MyEdit_CodeObject;
    TMyEdit *MyEdit_CodeCellar;

    // Opens the popup over the invoice window's current row (nothing without an item).
    static void pShowFor(TForm_Buy_BuyDailyDocuments *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The invoice window's «گردش کالا» on its rows bar, enabled on a row with an item.
void pAttachInfoObject(TForm_Buy_BuyDailyDocuments *window);
