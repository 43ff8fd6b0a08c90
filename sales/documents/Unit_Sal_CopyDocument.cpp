#include "documents/Unit_Sal_CopyDocument.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Sal_CopyDocument::TForm_Sal_CopyDocument(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_CopyDocument"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("کپی از سند انتخابی"));
    auto *layout = new QVBoxLayout(this);
    AclOk = new QAction(QStringLiteral("تاييد"), this);
    AclOk->setObjectName(QStringLiteral("AclOk"));
    AclOk->setShortcut(QKeySequence(Qt::Key_F2));
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(QKeySequence(Qt::Key_Escape));
    addActions({AclOk, AclExit});
    connect(AclOk, &QAction::triggered, this, [this] { AclOkExecute(); });
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({AclOk, AclExit});
    layout->addWidget(bar);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("تاريخ سند :"), this));
    MyEdit_DocumentDate = TradeWidgets::fEdit("MyEdit_DocumentDate", this, edShamsiDate);
    dateRow->addWidget(MyEdit_DocumentDate);
    dateRow->addStretch();
    layout->addLayout(dateRow);
    // The customer of the copy: the source's, or one picked with one of its groups.
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(new QLabel(QStringLiteral("مشتري :"), this));
    MyEdit_CustomerCode = TradeWidgets::fNameBox("MyEdit_CustomerCode", this);
    MyEdit_CustomerName = TradeWidgets::fNameBox("MyEdit_CustomerName", this);
    AclSelectCustomer = new QAction(QStringLiteral("..."), this);
    AclSelectCustomer->setObjectName(QStringLiteral("AclSelectCustomer"));
    AclSelectCustomer->setToolTip(QStringLiteral("لیست مشتریان"));
    connect(AclSelectCustomer, &QAction::triggered, this, [this] { pSelectCustomer(); });
    auto *pick = new QToolButton(this);
    pick->setDefaultAction(AclSelectCustomer);
    customerRow->addWidget(MyEdit_CustomerCode);
    customerRow->addWidget(MyEdit_CustomerName, 1);
    customerRow->addWidget(pick);
    layout->addLayout(customerRow);
    Memo_Errors = new QPlainTextEdit(this);
    Memo_Errors->setObjectName(QStringLiteral("Memo_Errors"));
    Memo_Errors->setReadOnly(true);
    layout->addWidget(Memo_Errors, 1);
    resize(520, 300);
}

void TForm_Sal_CopyDocument::pManagerForm(int recNo, int refCustomer, int refGroupCustomer)
{
    vRecno = recNo;
    vRefCustomer = refCustomer;
    vRefGroupCustomer = refGroupCustomer;
    vNewRecNo = 0;
    Memo_Errors->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    const auto [code, name] = SaleDocumentsData::fCustomerCodeName(refCustomer);
    MyEdit_CustomerCode->setText(code);
    MyEdit_CustomerName->setText(name);
}

void TForm_Sal_CopyDocument::pSelectCustomer()
{
    // A customer in several groups is listed once a group.
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("220"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("GroupName"), QStringLiteral("گروه مشتری"), QStringLiteral("160"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(SaleDocumentsData::fCopyCustomerCandidates(), QStringLiteral("لیست مشتریان"), QString(), false,
                  0, 0, false);
    list.ConfigForm(520);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    vRefCustomer = list.ADO_MultiList->value(QStringLiteral("RefCustomer")).toInt();
    vRefGroupCustomer = list.ADO_MultiList->value(QStringLiteral("RefGroup")).toInt();
    MyEdit_CustomerCode->setText(list.ADO_MultiList->asString(QStringLiteral("CodeFormal")));
    MyEdit_CustomerName->setText(list.ADO_MultiList->asString(QStringLiteral("NameFormal")));
}

bool TForm_Sal_CopyDocument::AclOkExecute()
{
    Memo_Errors->clear();
    SaleCopyResult result;
    try {
        TransactionScope transaction;
        result =
            SaleDocumentsData::fCopy(vRecno, MyEdit_DocumentDate->text(), vRefCustomer, vRefGroupCustomer);
        if (result.Saved.RecNo > 0) transaction.commit();
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return false;
    }
    if (result.Saved.RecNo <= 0) {
        QStringList lines;
        for (const SaleCopyError &error : result.Errors)
            lines << error.DesError;
        Memo_Errors->setPlainText(lines.join(u'\n'));
        return false;
    }
    vNewRecNo = result.Saved.RecNo;
    pMsgInfo(QStringLiteral(" فاکتور با شماره %1 صادر شد").arg(result.Saved.DocumentNo));
    accept();
    return true;
}

void pCopySaleDocument(TForm_Sal_SaleDocuments *window)
{
    if (window->fEditing() || window->ADO_HeadDocument.isEmpty()) return;
    if (!window->vPlace.activeProcess) {
        pMsgError(QStringLiteral("فرآيند انتخابي غير فعال مي باشد."));
        return;
    }
    if (fAccessDenied(QStringLiteral("ايجاد"), fSaleRight(3186), 0, true,
                      QStringLiteral("[Sal].[Tbl_HeadDocument]"), false))
        return;
    TForm_Sal_CopyDocument form(window);
    form.pManagerForm(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(),
                      window->ADO_HeadDocument.value(QStringLiteral("RefCustomer")).toInt(),
                      window->ADO_HeadDocument.value(QStringLiteral("RefGroupCustomer")).toInt());
    fShowFormModal(form);
    pReOpenDataSet(window->ADO_HeadDocument, QStringLiteral("RecNo"));
}
