#include "master/Unit_Sal_CustomerAddress.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "master/Unit_Sal_BaseInfoData.h"
#include "master/Unit_Sal_GroupCustomer.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QToolBar>

TForm_Sal_CustomerAddress::TForm_Sal_CustomerAddress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_CustomerAddress"));
    setWindowTitle(QStringLiteral("آدرس مشتري"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_BaseInfo = new DataSet(this);
    MyDBGrid_BaseInfo = fListGrid(ADO_BaseInfo,
                                  {{QStringLiteral("City"), QStringLiteral("شهر")},
                                   {QStringLiteral("CodeTel"), QStringLiteral("تلفن")},
                                   {QStringLiteral("Address"), QStringLiteral("آدرس")}},
                                  this);
    Label_Customer = new QLabel(this);
    Label_Address = new QLabel(this);
    Label_Address->setWordWrap(true);
    AclOk = new QAction(QStringLiteral("تاييد"), this);
    AclOk->setShortcut(Qt::Key_F2);
    connect(AclOk, &QAction::triggered, this, [this] { AclOkExecute(); });
    AclUndo = new QAction(QStringLiteral("لغو"), this);
    AclUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(AclUndo, &QAction::triggered, this, &QDialog::reject);
    AclBaseInfo = new QAction(QStringLiteral("اطلاعات تکميلي"), this);
    connect(AclBaseInfo, &QAction::triggered, this, [this] { AclBaseInfoExecute(); });
    // The customer's main groups, the groups' window opened for this customer alone.
    AclGroup = new QAction(QStringLiteral("گروه اصلي مشتري"), this);
    connect(AclGroup, &QAction::triggered, this, [this] {
        if (vRefCustomre.toInt() != 0) TForm_Sal_GroupCustomer::pShowForCustomer(this, vRefCustomre.toInt());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclUndo, AclBaseInfo, AclGroup});
    connect(MyDBGrid_BaseInfo, &QAbstractItemView::doubleClicked, this, [this] {
        if (!vLock) pShowRow();
    });
    connect(ADO_BaseInfo, &DataSet::currentChanged, this, [this] { pShowRow(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Customer);
    layout->addWidget(Label_Address);
    layout->addWidget(MyDBGrid_BaseInfo, 1);
    resize(700, 420);
}

TForm_Sal_CustomerAddress::~TForm_Sal_CustomerAddress()
{
    MyDBGrid_BaseInfo->SetDataSource(nullptr);
}

void TForm_Sal_CustomerAddress::ManageForm(const QString &RefCustomrer, const QString &CustomerCode,
                                           const QString &CustomerName, bool Lock)
{
    vRefCustomre = RefCustomrer;
    vCustomerCode = CustomerCode;
    vCustomerName = CustomerName;
    vLock = Lock;
    AclOk->setEnabled(!Lock);
    AclUndo->setEnabled(!Lock);
    AclBaseInfo->setEnabled(!Lock);
    Label_Customer->setText(CustomerCode + QStringLiteral(" - ") + CustomerName);
}

bool TForm_Sal_CustomerAddress::CADO_BaseInfo()
{
    try {
        ADO_BaseInfo->close();
        const SqlStatement rows =
            fSalInfoRows(QStringLiteral("Sal.Tbl_InfoCustomer"), QStringLiteral("RefCustomer"), vRefCustomre.toInt());
        ADO_BaseInfo->setSql(rows.sql, rows.values);
        ADO_BaseInfo->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    AclClearExecute();
    return true;
}

void TForm_Sal_CustomerAddress::AclClearExecute()
{
    vRefAddress = 0;
    Label_Address->clear();
}

void TForm_Sal_CustomerAddress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (vRefAddress != 0 && ADO_BaseInfo->isOpen() &&
        ADO_BaseInfo->locate({QStringLiteral("RecNo")}, {vRefAddress}))
        pShowRow();
    else
        Label_Address->clear();
    MyDBGrid_BaseInfo->setFocus();
}

void TForm_Sal_CustomerAddress::pShowRow()
{
    if (!ADO_BaseInfo->isOpen() || ADO_BaseInfo->isEmpty()) {
        Label_Address->clear();
        return;
    }
    Label_Address->setText(ADO_BaseInfo->asString(QStringLiteral("Province")) + QStringLiteral(" ") +
                           ADO_BaseInfo->asString(QStringLiteral("City")) + QStringLiteral(" ") +
                           ADO_BaseInfo->asString(QStringLiteral("Address")) + QStringLiteral("  ") +
                           ADO_BaseInfo->asString(QStringLiteral("CodeTel")));
}

// Nothing to confirm keeps the caller's address.
void TForm_Sal_CustomerAddress::AclOkExecute()
{
    if (vLock || !ADO_BaseInfo->isOpen() || ADO_BaseInfo->isEmpty()) return;
    vRefAddress = ADO_BaseInfo->value(QStringLiteral("RecNo")).toInt();
    accept();
}

void TForm_Sal_CustomerAddress::AclBaseInfoExecute()
{
    if (vLock) return;
    SalCustomerHead customer;
    try {
        if (!fSalCustomerHead(vRefCustomre.toInt(), &customer)) return;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!Form_InfoCustomer) Form_InfoCustomer = new TForm_Sal_BaseInfo(this);
    Form_InfoCustomer->pManagerForm(customer.recNo, customer.state, customer.formal, customer.code, customer.name);
    fShowFormModal(*Form_InfoCustomer);
    CADO_BaseInfo();
}
