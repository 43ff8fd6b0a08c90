#include "documents/Unit_Sal_SaleGoodsRequest.h"

#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_HeaderPickers.h"
#include "documents/Unit_Sal_SaleGoodsRequestData.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString Caption = QStringLiteral("درخواست کالا از انبار");
} // namespace

TForm_Sal_RqstNumber::TForm_Sal_RqstNumber(int proposal, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_RqstNumber"));
    setWindowTitle(QStringLiteral("شماره سند"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->setObjectName(QStringLiteral("MyEdit_DocumentNo"));
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentNo->setText(QString::number(proposal));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("لطفا شماره درخواست کالا را وارد نماييد: "), this));
    row->addWidget(MyEdit_DocumentNo);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void TForm_Sal_RqstNumber::accept()
{
    const int number = MyEdit_DocumentNo->text().trimmed().toInt();
    if (number <= 0) {
        MyEdit_DocumentNo->setFocus();
        return;
    }
    vDocumentNo = number;
    QDialog::accept();
}

TSal_SaleGoodsRequest::TSal_SaleGoodsRequest(TForm_Sal_SaleDocuments *form) : QObject(form), vForm(form)
{
    tblRqstObject = new QAction(QStringLiteral("درخواست کالا"), form);
    tblRqstObject->setObjectName(QStringLiteral("tblRqstObject"));
    tblRqstObject->setToolTip(Caption);
    connect(tblRqstObject, &QAction::triggered, this, [this] { tblRqstObjectClick(); });
    if (auto *toolBar = form->findChild<QToolBar *>()) {
        toolBar->insertAction(form->AclExit, tblRqstObject);
        vButton = tblRqstObject;
    }
    connect(form->AclNew, &QAction::changed, this, &TSal_SaleGoodsRequest::pManageState);
    connect(&form->ADO_HeadDocument, &DataSet::currentChanged, this, &TSal_SaleGoodsRequest::pManageState);
    pManageState();
}

void TSal_SaleGoodsRequest::pManageState()
{
    ISaleGoodsRequest *service = Registry::fService<ISaleGoodsRequest>();
    const bool shown = service && vForm->vForm.on(QStringLiteral("RqstObject"));
    tblRqstObject->setVisible(shown);
    if (!shown) return;
    const DataSet &head = vForm->ADO_HeadDocument;
    const int recNo = head.isOpen() && !head.isEmpty() ? head.value(QStringLiteral("RecNo")).toInt() : 0;
    if (recNo <= 0) {
        tblRqstObject->setEnabled(false);
        tblRqstObject->setToolTip(Caption);
        return;
    }
    QString number;
    QString progress;
    try {
        number = fSalGoodsRequestNumber(recNo);
        if (!number.isEmpty()) progress = service->fRequestProgress(recNo);
    } catch (const SqlError &) {
        number.clear();
    }
    const bool confirmed = head.value(QStringLiteral("IndexStatus")).toInt() == 2;
    tblRqstObject->setEnabled(!vForm->fEditing() && confirmed && number.isEmpty());
    if (!number.isEmpty())
        tblRqstObject->setToolTip(QStringLiteral("درخواست کالا با شماره ") + number +
                                  QStringLiteral(" به انبار ارسال شده است، وضعيت درخواست: ") + progress);
    else if (!confirmed)
        tblRqstObject->setToolTip(QStringLiteral("جهت ثبت درخواست کالا بايستي سند در وضعيت تاييد باشد."));
    else
        tblRqstObject->setToolTip(Caption);
}

int TSal_SaleGoodsRequest::fRequestNumber()
{
    const QString automatic = fSalGoodsRequestAutomatic();
    if (automatic.isEmpty() || automatic.toInt() == 1) return 0;
    const int proposal = fSalGoodsRequestProposal();
    TForm_Sal_RqstNumber question(std::max(proposal, 1), vForm);
    return question.exec() == QDialog::Accepted ? question.vDocumentNo : -1;
}

int TSal_SaleGoodsRequest::fRequestProject(int recNo)
{
    const bool uses = fSalGoodsRequestUsesProject();
    if (!uses) return 0;
    const int project = fSalDocumentProject(recNo);
    if (project > 0) return project;
    pMsgInfo(QStringLiteral("سند ") + vForm->windowTitle() + QStringLiteral(" جاري فاقد قرارداد مي باشد!") +
             u'\r' + QStringLiteral(" لطفا جهت ثبت درخواست کالا يک فعالیت از ليست انتخاب نماييد."));
    const auto pick = SaleHeaderPicks::fPick(vForm, SaleHeaderPicks::Kind::Project, vForm->vRefProcess,
                                             vForm->vRefForm, 0, QStringLiteral("لیست فعالیت ها"));
    return pick ? pick->recNo : -1;
}

void TSal_SaleGoodsRequest::tblRqstObjectClick()
{
    ISaleGoodsRequest *service = Registry::fService<ISaleGoodsRequest>();
    DataSet &head = vForm->ADO_HeadDocument;
    if (!service || vForm->fEditing() || head.isEmpty()) return;
    const int recNo = head.value(QStringLiteral("RecNo")).toInt();
    if (recNo <= 0) return;
    int number = 0;
    try {
        const int typed = fRequestNumber();
        if (typed < 0) return;
        const int project = fRequestProject(recNo);
        if (project < 0) return;
        TransactionScope transaction;
        number = service->fRequestForSale(recNo, typed, Session.TodaySolar, project);
        transaction.commit();
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pMsgInfo(QStringLiteral("درخواست کالا با شماره ") + QString::number(number) +
             QStringLiteral(" به انبار ارسال شد."));
    pReOpenDataSet(head, QStringLiteral("RecNo"));
    vForm->AclSearchExecute();
    pManageState();
}
