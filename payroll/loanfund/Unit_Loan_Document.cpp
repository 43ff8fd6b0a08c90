#include "loanfund/Unit_Loan_Document.h"

#include "loanfund/Unit_Loan_DocumentData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace {
const QStringList AccountCaptions{QStringLiteral("معین اصل وام :"),
                                  QStringLiteral("معین بهره وام :"),
                                  QStringLiteral("طرف حساب کلی وام :"),
                                  QStringLiteral("معین اصل هر قسط :"),
                                  QStringLiteral("معین بهره هر قسط :"),
                                  QStringLiteral("معین جریمه تاخیر اقساط :"),
                                  QStringLiteral("معین طرف حساب کلی هر قسط :")};

QRadioButton *fRadio(QButtonGroup *group, int id, const QString &caption, QWidget *parent, QLayout *layout)
{
    auto *button = new QRadioButton(caption, parent);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}
} // namespace

const PostingModule &fLoanPostingModule()
{
    static const PostingModule module{.StagingTable = QStringLiteral("Tbl_Loan_TempAccounting"),
                                      .SendFunction = QStringLiteral("dbo.SP_Loan_SendPosting"),
                                      .TakeBackFunction = QStringLiteral("dbo.SP_Loan_TakeBackPosting"),
                                      .ReleaseFunction = QStringLiteral("dbo.SP_Loan_ReleasePosting"),
                                      .Rights =
                                          fPostingRights(RightLoanPostingIssue, RightLoanPostingTakeBack),
                                      .DesSystemCode = 37,
                                      .Columns = fStandardPostingColumns()};
    return module;
}

TForm_Loan_Posting::TForm_Loan_Posting(int kind, const QString &from, const QString &to,
                                       const QList<int> &ids, QWidget *parent)
    : TForm_Acc_Posting(fLoanPostingModule(), parent), vKind(kind), vFrom(from), vTo(to), vIds(ids)
{
    setObjectName(QStringLiteral("Form_Loan_Posting"));
}

PostingTotals TForm_Loan_Posting::fBuildLines()
{
    QSqlQuery q = fLoanBuildPosting(LoanPostingKind(vKind), vFrom, vTo, vIds);
    return fPostingTotals(q);
}

TForm_Loan_Document::TForm_Loan_Document(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Loan_Document"));
    setWindowTitle(QStringLiteral("صدور سند حسابداری"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *kinds = new QHBoxLayout;
    RadioGroup_IndexState = new QButtonGroup(this);
    fRadio(RadioGroup_IndexState, 0, QStringLiteral("درخواست های پرداخت شده"), this, kinds)->setChecked(true);
    fRadio(RadioGroup_IndexState, 1, QStringLiteral("اقساط پرداخت شده منابع انسانی"), this, kinds);
    fRadio(RadioGroup_IndexState, 2, QStringLiteral("اقساط پرداخت شده بانک"), this, kinds);
    kinds->addSpacing(30);
    RadioGroup_1 = new QButtonGroup(this);
    fRadio(RadioGroup_1, 0, QStringLiteral("صادر نشده"), this, kinds)->setChecked(true);
    fRadio(RadioGroup_1, 1, QStringLiteral("صادر شده"), this, kinds);
    kinds->addStretch();
    layout->addLayout(kinds);
    auto *dates = new QHBoxLayout;
    MyEdit_FromDate = fLoanDateBox(this, "MyEdit_FromDate", Session.FiscalYearStart);
    MyEdit_ToDate = fLoanDateBox(this, "MyEdit_ToDate", Session.FiscalYearEnd);
    dates->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    dates->addWidget(MyEdit_FromDate);
    dates->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    dates->addWidget(MyEdit_ToDate);
    const auto button = [this, dates](const char *name, const QString &caption,
                                      const std::function<void()> &run) {
        QPushButton *b = fNamedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, run);
        dates->addWidget(b);
    };
    button("BitBtn_Refresh", QStringLiteral("بازخوانی"), [this] { pReadList(); });
    button("BitBtn_Accounting", QStringLiteral("صدور سند حسابداری"), [this] { AclAccountingExecute(); });
    button("BitBtn_ShowDocument", QStringLiteral("مشاهده سند حسابداری"),
           [this] { AclShowDocumentExecute(); });
    button("BitBtn_DeleteDocument", QStringLiteral("حذف سند حسابداری"),
           [this] { AclDeleteDocumentExecute(); });
    button("BitBtn_FixMoein", QStringLiteral("معین گذاری"), [this] { AclFixMoeinExecute(); });
    dates->addStretch();
    layout->addLayout(dates);
    ADO_List = new DataSet(this);
    MyDBGrid_List = fListGrid(ADO_List,
                              {{QStringLiteral("Id"), QStringLiteral("شماره درخواست")},
                               {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                               {QStringLiteral("PersonName"), QStringLiteral("نام پرسنل")},
                               {QStringLiteral("NationalCode"), QStringLiteral("شماره ملی")},
                               {QStringLiteral("RPersonName"), QStringLiteral("نام وظیفه بگیر")},
                               {QStringLiteral("RNationalCode"), QStringLiteral("شماره ملی وظیفه بگیر")},
                               {QStringLiteral("CodeLoan"), QStringLiteral("کد تسهیلات")},
                               {QStringLiteral("NameLoan"), QStringLiteral("نام تسهیلات")},
                               {QStringLiteral("Usance_Date"), QStringLiteral("تاریخ سررسید")},
                               {QStringLiteral("Amount"), QStringLiteral("اصل قسط")},
                               {QStringLiteral("Pay_Date"), QStringLiteral("تاریخ پرداخت")},
                               {QStringLiteral("ProfitAmount"), QStringLiteral("بهره")},
                               {QStringLiteral("Tax"), QStringLiteral("مالیات")},
                               {QStringLiteral("Toll"), QStringLiteral("عوارض")},
                               {QStringLiteral("PayDelaySurchargeAmount"), QStringLiteral("جریمه")},
                               {QStringLiteral("ConfirmedAmount"), QStringLiteral("مبلغ تایید شده")},
                               {QStringLiteral("ConfirmDate"), QStringLiteral("تاریخ تایید")},
                               {QStringLiteral("Status"), QStringLiteral("وضعیت")},
                               {QStringLiteral("Issuant"), QStringLiteral("صادرکننده")},
                               {QStringLiteral("Seconder"), QStringLiteral("تایید کننده")},
                               {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف حسابداری")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(MyDBGrid_List);
    connect(RadioGroup_IndexState, &QButtonGroup::idClicked, this, [this] { pReadList(); });
    connect(RadioGroup_1, &QButtonGroup::idClicked, this, [this] { pReadList(); });
    pReadList();
    resize(1200, 680);
}

int TForm_Loan_Document::fKind() const
{
    return RadioGroup_IndexState->checkedId();
}

void TForm_Loan_Document::pReadList()
{
    const SqlStatement rows =
        fLoanPostingRows(LoanPostingKind(fKind()), RadioGroup_1->checkedId() == 1,
                         fTypedText(MyEdit_FromDate).trimmed(), fTypedText(MyEdit_ToDate).trimmed());
    ADO_List->setSql(rows.sql, rows.values);
    pReOpenDataSet(*ADO_List, QString());
}

void TForm_Loan_Document::AclAccountingExecute()
{
    if (ADO_List->isEmpty() || RadioGroup_1->checkedId() != 0) {
        pMsgInfo(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد."));
        return;
    }
    QList<int> ids;
    const QModelIndexList rows = MyDBGrid_List->selectionModel()->selectedRows();
    for (const QModelIndex &row : rows)
        ids << ADO_List
                   ->valueAt(row.row(), fKind() == int(LoanPostingKind::PaidRequests) ? QStringLiteral("Id")
                                                                                      : QStringLiteral("DId"))
                   .toInt();
    TForm_Loan_Posting form(fKind(), fTypedText(MyEdit_FromDate).trimmed(),
                            fTypedText(MyEdit_ToDate).trimmed(), rows.size() > 1 ? ids : QList<int>(), this);
    if (!form.pBuild()) return;
    form.exec();
    pReadList();
}

void TForm_Loan_Document::AclShowDocumentExecute()
{
    if (ADO_List->isEmpty()) return;
    pShowPostedVoucher(ADO_List->value(QStringLiteral("AdvertNo")).toInt(), this);
}

void TForm_Loan_Document::AclDeleteDocumentExecute()
{
    if (ADO_List->isEmpty()) return;
    const int advert = ADO_List->value(QStringLiteral("AdvertNo")).toInt();
    if (advert <= 0) return;
    fTakeBackPostedVouchers(
        fLoanPostingModule().Rights.TakeBack, {ADO_List->value(QStringLiteral("Id")).toInt()}, {advert},
        [](int) { return 0; },
        [](int advertNo, QString *message) {
            return fTakeBackStagedVoucher(fLoanPostingModule(), advertNo, message);
        });
    pReadList();
}

void TForm_Loan_Document::AclFixMoeinExecute()
{
    TForm_Loan_FixMoein form(this);
    form.exec();
}

TForm_Loan_FixMoein::TForm_Loan_FixMoein(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_FixMoein"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_FixMoein"));
    setWindowTitle(QStringLiteral("معین گذاری"));
    pSetRight(Verb::New, RightLoanFixMoein);
    pSetRight(Verb::Edit, RightLoanFixMoein);
    pSetRight(Verb::Delete, RightLoanFixMoein);
    fLookupField(QStringLiteral("Id_GroupLoan"), QStringLiteral("گروه تسهیلات :"), fLoanGroupKeys());
    const QStringList &accounts = fLoanFixMoeinAccounts();
    for (int i = 0; i < accounts.size(); ++i)
        fLookupField(accounts[i], AccountCaptions[i], fLoanMoeinKeys());
    pSetList(fLoanFixMoeins(),
             {{QStringLiteral("GroupName"), QStringLiteral("گروه تسهیلات")},
              {QStringLiteral("Name_RNMoein_Amount"), QStringLiteral("معین اصل وام")},
              {QStringLiteral("Name_RNMoein_TotalAmount"), QStringLiteral("طرف حساب کلی وام")},
              {QStringLiteral("Name_RNMoein_PayAmount"), QStringLiteral("معین اصل هر قسط")},
              {QStringLiteral("Name_RNMoein_PayProfitAmount"), QStringLiteral("معین بهره هر قسط")},
              {QStringLiteral("Name_RNMoein_PayTotalAmount"), QStringLiteral("معین طرف حساب کلی هر قسط")}});
    resize(1000, 620);
}

TForm_Fee_ArmCostCentersLoan::TForm_Fee_ArmCostCentersLoan(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ArmCostCentersLoan"));
    setWindowTitle(QStringLiteral("تنظیم دسترسی کاربران به مراکز مسئولیت"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Users = new DataSet(this);
    // The session's company's users only.
    const SqlStatement userList = fLoanUsers();
    ADO_Users->setSql(userList.sql, userList.values);
    ADO_Users->open();
    ADO_Grants = new DataSet(this);
    auto *users = fListGrid(ADO_Users,
                            {{QStringLiteral("UserID"), QStringLiteral("کد کاربر")},
                             {QStringLiteral("UserName"), QStringLiteral("نام کاربر")}},
                            this);
    users->setObjectName(QStringLiteral("MyDBGrid_Users"));
    auto *grants = fListGrid(ADO_Grants,
                             {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد")},
                              {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان")},
                              {QStringLiteral("NameCostCenterEN"), QStringLiteral("عنوان لاتین")}},
                             this);
    grants->setObjectName(QStringLiteral("MyDBGrid_Grants"));
    ComboBox_CostCenter = new QComboBox(this);
    ComboBox_CostCenter->setObjectName(QStringLiteral("ComboBox_CostCenter"));
    QPushButton *add = fNamedButton("BitBtn_New", QStringLiteral("جدید"), this);
    QPushButton *remove = fNamedButton("BitBtn_Delete", QStringLiteral("حذف"), this);
    connect(add, &QPushButton::clicked, this, [this] { AclNewExecute(); });
    connect(remove, &QPushButton::clicked, this, [this] { AclDeleteExecute(); });
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("مرکز مسئولیت :"), this));
    bar->addWidget(ComboBox_CostCenter, 1);
    bar->addWidget(add);
    bar->addWidget(remove);
    auto *right = new QVBoxLayout;
    right->addLayout(bar);
    right->addWidget(grants);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(users, 1);
    layout->addLayout(right, 2);
    connect(ADO_Users, &DataSet::currentChanged, this, [this] { pReadGrants(); });
    pReadGrants();
    resize(900, 540);
}

void TForm_Fee_ArmCostCentersLoan::pReadGrants()
{
    const QVariant user = ADO_Users->isEmpty() ? QVariant(0) : ADO_Users->value(QStringLiteral("UserID"));
    const SqlStatement granted = fLoanUserGrants(user);
    ADO_Grants->setSql(granted.sql, granted.values);
    ADO_Grants->open();
    // Active cost centres not granted yet.
    TLoanRecordForm::pFillKeys(ComboBox_CostCenter, fLoanUngrantedCostCenterKeys(user));
}

void TForm_Fee_ArmCostCentersLoan::AclNewExecute()
{
    if (ADO_Users->isEmpty() || ComboBox_CostCenter->currentIndex() < 0) return;
    try {
        pGrantLoanCostCenter(ADO_Users->value(QStringLiteral("UserID")), ComboBox_CostCenter->currentData());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pReadGrants();
}

void TForm_Fee_ArmCostCentersLoan::AclDeleteExecute()
{
    if (ADO_Grants->isEmpty() || fMsgDelete() != mrYes) return;
    try {
        pRevokeLoanCostCenter(ADO_Users->value(QStringLiteral("UserID")),
                              ADO_Grants->value(QStringLiteral("RNCostCenter")));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pBalloonStatus(8);
    pReadGrants();
}
