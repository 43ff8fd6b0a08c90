#include "documents/Unit_Sal_SaleDocumentTotals.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyEdit.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Notifier.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeFigures.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QHBoxLayout>
#include <QLabel>

TSal_SaleDocumentFigures::TSal_SaleDocumentFigures(TSal_TradeRows *rows, QWidget *parent)
    : QWidget(parent), vRows(rows)
{
    setObjectName(QStringLiteral("Panel_Figures"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Figures = new TSal_TradeFigures(this);
    layout->addWidget(Figures, 1);
    Label_CustomerAccount = new QLabel(QStringLiteral("مانده حساب مشتری :"), this);
    Label_CustomerAccount->setObjectName(QStringLiteral("Label_CustomerAccount"));
    layout->addWidget(Label_CustomerAccount);
    MyEdit_CustomerAccount = new TMyEdit(this);
    MyEdit_CustomerAccount->setObjectName(QStringLiteral("MyEdit_CustomerAccount"));
    MyEdit_CustomerAccount->setReadOnly(true);
    MyEdit_CustomerAccount->setFocusPolicy(Qt::NoFocus);
    MyEdit_CustomerAccount->setMaximumWidth(150);
    layout->addWidget(MyEdit_CustomerAccount);
    Label_HiddenAmounts = fHiddenAmountsLine(this);
    layout->addWidget(Label_HiddenAmounts);
    connect(rows, &TSal_TradeRows::rowChanged, this, [this] { pShowRow(false); });
    connect(rows, &TSal_TradeRows::itemEntered, this, [this] { pShowRow(false); });
    connect(Figures, &TSal_TradeFigures::refreshAsked, this, [this] { pShowRow(true); });
    connect(Figures, &TSal_TradeFigures::otherStock, this, [](const QString &title, const QString &lines) {
        pShowBalloon(title, lines, BalloonFlags::bfInfo);
    });
}

void TSal_SaleDocumentFigures::pShowRow(bool manual)
{
    try {
        Figures->pShowRow(vRows->ADO_Exportation, headerCellar ? headerCellar() : 0, manual);
    } catch (const SqlError &error) {
        Figures->pClear();
        if (manual) pMsgSqlError(error);
    }
}

void TSal_SaleDocumentFigures::pShowAmounts(bool shown)
{
    vShowAmounts = shown;
    Label_CustomerAccount->setVisible(shown);
    MyEdit_CustomerAccount->setVisible(shown);
    Label_HiddenAmounts->setVisible(!shown);
    if (!shown) MyEdit_CustomerAccount->clear();
}

void TSal_SaleDocumentFigures::pShowCustomerAccount()
{
    MyEdit_CustomerAccount->clear();
    const int key = customer ? customer() : 0;
    if (key == 0 || !vShowAmounts) return;
    try {
        MyEdit_CustomerAccount->setText(
            fFormatNumber(fCustomerBalanceAt(key, documentDate ? documentDate() : QString())));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
