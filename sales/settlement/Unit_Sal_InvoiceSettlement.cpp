#include "settlement/Unit_Sal_InvoiceSettlement.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintManagement.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAction>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Sal_InvoiceSettlement::TForm_Sal_InvoiceSettlement(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_InvoiceSettlement"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("نحوه تسویه فاکتور"));
    auto *layout = new QVBoxLayout(this);
    const auto action = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        addAction(a);
        return a;
    };
    AclOk = action("AclOk", QStringLiteral("نقدی"), QKeySequence(Qt::Key_F2));
    AclEdit = action("AclEdit", QStringLiteral("نسیه"), QKeySequence(Qt::Key_F3));
    AclExit = action("AclExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    connect(AclOk, &QAction::triggered, this, [this] { AclOkExecute(); });
    connect(AclEdit, &QAction::triggered, this, &QDialog::reject);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);

    auto *form = new QFormLayout;
    MyEdit_NetPrice = TradeWidgets::fEdit("MyEdit_NetPrice", this, edDigit);
    MyEdit_NetPrice->SetUseSaparator(true);
    MyEdit_NetPrice->SetSaparator(u',');
    MyEdit_RDocumentNo = TradeWidgets::fEdit("MyEdit_RDocumentNo", this, edDigit);
    MyEdit_RDocumentNo->setMaxLength(20);
    form->addRow(QStringLiteral("مبلغ قابل پرداخت :"), MyEdit_NetPrice);
    form->addRow(QStringLiteral("شماره سند پرداخت :"), MyEdit_RDocumentNo);
    layout->addLayout(form);

    ADO_ExchequerPurpose = new DataSet(this);
    MyDBGrid_ExchequerPurpose = fListGrid(ADO_ExchequerPurpose,
                                          {{QStringLiteral("CodeAccount"), QStringLiteral("کد حساب")},
                                           {QStringLiteral("NameFormal"), QStringLiteral("عنوان حساب")}},
                                          this);
    MyDBGrid_ExchequerPurpose->setObjectName(QStringLiteral("MyDBGrid_ExchequerPurpose"));
    MyDBGrid_ExchequerPurpose->SetReadOnly(true);
    connect(MyDBGrid_ExchequerPurpose, &QAbstractItemView::doubleClicked, this,
            [this] { fSettleByAccount(); });
    layout->addWidget(MyDBGrid_ExchequerPurpose, 1);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({AclOk, AclEdit, AclExit});
    layout->addWidget(bar);
    resize(560, 380);
}

void TForm_Sal_InvoiceSettlement::pManageForm(int refRecNo, int documentType)
{
    vRefRecNo = refRecNo;
    vDocumentType = documentType;
}

void TForm_Sal_InvoiceSettlement::CADO_ExchequerPurpose()
{
    ADO_ExchequerPurpose->clearFilter();
    ADO_ExchequerPurpose->close();
    ADO_ExchequerPurpose->setSql(InvoiceSettlementData::fAccountsSql(), {Session.CompanyCode});
    ADO_ExchequerPurpose->open();
}

void TForm_Sal_InvoiceSettlement::showEvent(QShowEvent *event)
{
    CADO_ExchequerPurpose();
    QDialog::showEvent(event);
}

bool TForm_Sal_InvoiceSettlement::fSettle(InvoiceSettlementData::ExportType kind, int account)
{
    // Only a sale document settles here; a shop invoice has its own settlement.
    if (vDocumentType != 1 || vRefRecNo <= 0) return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TransactionScope transaction;
        InvoiceSettlementData::fSettle(vRefRecNo, MyEdit_NetPrice->text(), kind, account,
                                       MyEdit_RDocumentNo->text().trimmed());
        transaction.commit();
    } catch (const SqlError &error) {
        QGuiApplication::restoreOverrideCursor();
        pMsgServerRefusal(error);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    accept();
    return true;
}

bool TForm_Sal_InvoiceSettlement::AclOkExecute()
{
    return fSettle(InvoiceSettlementData::Cash, 0);
}

bool TForm_Sal_InvoiceSettlement::fSettleByAccount()
{
    if (!ADO_ExchequerPurpose->isOpen() || ADO_ExchequerPurpose->isEmpty()) return false;
    return fSettle(InvoiceSettlementData::Bank, ADO_ExchequerPurpose->value(QStringLiteral("RecNo")).toInt());
}

void pRegisterSalSettlementForms()
{
    Registry::pRegisterFormClass<TForm_Sal_InvoiceSettlement>("TForm_Sal_InvoiceSettlement");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3003, QStringLiteral("Rep_Sal_ReceiptAndRefined"),
                           QStringLiteral("چاپ وصول و تسويه"));
        return QVariant();
    });
}
