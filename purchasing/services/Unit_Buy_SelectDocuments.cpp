#include "services/Unit_Buy_SelectDocuments.h"

#include "controls/MyDBGrid.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "services/Unit_Buy_SelectDocumentsData.h"

#include <QAction>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Buy_SelectDocuments::TForm_Buy_SelectDocuments(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Buy_SelectDocuments"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("انتخاب سفارش"));
    pNoQuestionOnLeaving();
    MyDBGrid_ExchequerPurpose = new TMyDBGrid(this);
    MyDBGrid_ExchequerPurpose->setObjectName(QStringLiteral("MyDBGrid_ExchequerPurpose"));
    MyDBGrid_ExchequerPurpose->SetReadOnly(true);
    for (const auto &[field, title] : std::initializer_list<std::pair<const char *, const char *>>{
             {"DocumentNo", "شماره سفارش"}, {"DocumentDate", "تاریخ سفارش"}, {"Title", "عنوان سفارش"}}) {
        TColumn *column = MyDBGrid_ExchequerPurpose->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
    }
    // The user's chosen orders (the policy of the table gives each user the user's own rows only).
    const SqlStatement chosen = fBuyChosenOrderRows();
    ADO_ExchequerPurpose.setSql(chosen.sql, chosen.values);
    MyDBGrid_ExchequerPurpose->SetDataSource(&ADO_ExchequerPurpose);
    AclOk->setText(QStringLiteral("تاييد"));
    ToolBar_Actions = new QToolBar(this);
    ToolBar_Actions->addActions({AclNew, AclDelete, AclOk, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar_Actions);
    layout->addWidget(MyDBGrid_ExchequerPurpose);
    resize(700, 400);
}

void TForm_Buy_SelectDocuments::pSetReadOnly(bool readOnly)
{
    vReadOnly = readOnly;
    ToolBar_Actions->setVisible(!readOnly);
    pManageLock();
}

void TForm_Buy_SelectDocuments::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!vLoaded) {
        vLoaded = true;
        AclFetchExecute();
    }
}

void TForm_Buy_SelectDocuments::AclFetchExecute()
{
    try {
        // A stored document's orders replace what the user left; a new document keeps what was chosen.
        if (vRefRecNo > 0) pBuyChooseDocumentOrders(vRefRecNo);
        CADO_ExchequerPurpose();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageLock();
}

void TForm_Buy_SelectDocuments::CADO_ExchequerPurpose()
{
    ADO_ExchequerPurpose.close();
    ADO_ExchequerPurpose.open();
}

void TForm_Buy_SelectDocuments::pManageLock()
{
    const bool chosen = ADO_ExchequerPurpose.isOpen() && !ADO_ExchequerPurpose.isEmpty();
    AclNew->setEnabled(!vReadOnly);
    AclDelete->setEnabled(!vReadOnly && chosen);
    AclOk->setEnabled(true);
}

QList<BuyChosenOrder> TForm_Buy_SelectDocuments::fChosen() const
{
    QList<BuyChosenOrder> orders;
    if (!ADO_ExchequerPurpose.isOpen()) return orders;
    for (int r = 0; r < ADO_ExchequerPurpose.recordCount(); ++r)
        orders.append({ADO_ExchequerPurpose.valueAt(r, QStringLiteral("AdvertRecNo")).toInt(),
                       ADO_ExchequerPurpose.valueAt(r, QStringLiteral("DocumentNo")).toInt(),
                       ADO_ExchequerPurpose.valueAt(r, QStringLiteral("DocumentDate")).toString(),
                       ADO_ExchequerPurpose.valueAt(r, QStringLiteral("Title")).toString()});
    return orders;
}

std::optional<BuyChosenOrder> TForm_Buy_SelectDocuments::fFirstChosen() const
{
    const QList<BuyChosenOrder> orders = fChosen();
    if (orders.isEmpty()) return std::nullopt;
    return orders.first();
}

int TForm_Buy_SelectDocuments::pAddOrders(const QList<QVariantMap> &orders)
{
    if (vReadOnly) return 0;
    int added = 0;
    try {
        for (const QVariantMap &order : orders) {
            // An order chosen already is not chosen again.
            const int recNo = order.value(QStringLiteral("recno")).toInt();
            bool again = false;
            for (const BuyChosenOrder &chosen : fChosen())
                again = again || chosen.RecNo == recNo;
            if (again || recNo == 0) continue;
            pBuyChooseOrder({vIndexDocument, vRefRecNo, recNo, order.value(QStringLiteral("indexdocument")),
                             order.value(QStringLiteral("documentno")).toString(),
                             order.value(QStringLiteral("documentdate")),
                             order.value(QStringLiteral("title"))});
            CADO_ExchequerPurpose();
            ++added;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    CADO_ExchequerPurpose();
    pManageLock();
    return added;
}

void TForm_Buy_SelectDocuments::pAdvertRequest()
{
    if (vReadOnly) return;
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("DocumentNo"), QStringLiteral("شماره سفارش")},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سفارش")},
        {QStringLiteral("Title"), QStringLiteral("عنوان سفارش ")},
        {QStringLiteral("NameFormal"), QStringLiteral("درخواست کننده")}};
    // The session company's confirmed goods purchase orders.
    const SqlStatement offered = fBuyConfirmedOrderPick();
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, offered.sql, offered.values, QStringLiteral("لیست هزینه ها"), columns, 700);
    pAddOrders(chosen);
}

void TForm_Buy_SelectDocuments::AclNewExecute()
{
    pAdvertRequest();
}

void TForm_Buy_SelectDocuments::AclDeleteExecute()
{
    if (vReadOnly || !ADO_ExchequerPurpose.isOpen() || ADO_ExchequerPurpose.isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pBuyUnchooseOrder(ADO_ExchequerPurpose.value(QStringLiteral("AutoNumber")));
        pBalloonStatus(8);
        CADO_ExchequerPurpose();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageLock();
}

void TForm_Buy_SelectDocuments::AclOkExecute()
{
    accept();
}
