#include "core/Unit_Exr_Documents.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolBar>
#include <algorithm>

namespace {
constexpr int IssueRight = 323;
constexpr int TakeBackRight = 325;
} // namespace

TForm_Exr_Documents::TForm_Exr_Documents(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_Documents"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();

    ADO_Ready = new DataSet(this);
    ADO_Ready->setSql(
        QStringLiteral(
            "SELECT H.RecNo, H.IndexDocument, H.DocumentNo, H.DocumentDate, H.SumRial, H.CodeFormal"
            " FROM Tbl_Exr_HeadDocument H"
            " WHERE H.Company = ? AND H.FiscalYear = ? AND H.IndexState = 3 AND H.Accounting = 1"
            " AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocuments L"
            "  WHERE L.Company = H.Company AND L.AdvertRecNo = H.RecNo)"
            " ORDER BY H.DocumentDate, H.DayNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    ADO_Vouchers = new DataSet(this);
    ADO_Vouchers->setSql(
        QStringLiteral("SELECT B.RecNo, B.AdvertNo, B.DocumentDate, V.DocumentNo, V.DocumentState, V.Issuant,"
                       " F.MyAdverts, F.MyDocuments"
                       " FROM Tbl_Exr_HeadDocuments B"
                       " LEFT JOIN VIEW_Acc_HeadDocumentAccounting V ON V.Company = B.Company"
                       "  AND V.AdvertNo = B.AdvertNo AND V.FiscalYear = B.FiscalYear"
                       " LEFT JOIN LATERAL dbo.Fun_Exr_FindAdvertNo(B.Company, B.RecNo) F ON true"
                       " WHERE B.Company = ? AND B.FiscalYear = ? ORDER BY B.AdvertNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    ADO_Details = new DataSet(this);
    ADO_Details->setSql(
        QStringLiteral("SELECT Row, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Debtor,"
                       " Creditor, Des, CodeValuta, VDebtor, VCreditor, NameArm"
                       " FROM Tbl_Exr_TempDetailAccounting"
                       " WHERE Company = ? AND UserID = Main.Fun_SessionUserID(?) ORDER BY Row"),
        {Session.CompanyCode, Session.CompanyCode});
    MyDBGrid_Ready = fListGrid(ADO_Ready,
                               {{QStringLiteral("IndexDocument"), QStringLiteral("نوع سند")},
                                {QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ")},
                                {QStringLiteral("CodeFormal"), QStringLiteral("طرف مقابل")},
                                {QStringLiteral("SumRial"), QStringLiteral("مبلغ")}},
                               this);
    MyDBGrid_Ready->SetOptions(MyDBGrid_Ready->Options() | dgMultiSelect);
    MyDBGrid_Vouchers = fListGrid(ADO_Vouchers,
                                  {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند حسابداري")},
                                   {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                   {QStringLiteral("AdvertNo"), QStringLiteral("عطف حسابداري")},
                                   {QStringLiteral("DocumentState"), QStringLiteral("وضعيت سند حسابداري")},
                                   {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                                   {QStringLiteral("MyAdverts"), QStringLiteral("عطف خزانه")},
                                   {QStringLiteral("MyDocuments"), QStringLiteral("سند خزانه")}},
                                  this);
    MyDBGrid_Details = fListGrid(ADO_Details,
                                 {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                                  {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
                                  {QStringLiteral("CodeFormal"), QStringLiteral("کد تفصیلی")},
                                  {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئولیت")},
                                  {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                  {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                  {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                                  {QStringLiteral("Des"), QStringLiteral("شرح")},
                                  {QStringLiteral("CodeValuta"), QStringLiteral("کد ارز")},
                                  {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ارزی")},
                                  {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ارزی")},
                                  {QStringLiteral("NameArm"), QStringLiteral("شعبه")}},
                                 this);

    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_Attach = new TMyEdit(this);
    MyEdit_Attach->setMaxLength(4);
    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setMaxLength(500);
    CheckBox_Sort = new QCheckBox(QStringLiteral("مرتب سازي آرتيکل ها(بدهکار/بستانکار)"), this);
    CheckBox_Sort->setChecked(true);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), this);
    CheckBox_Selected->setToolTip(QStringLiteral("نمایش یا عدم نمایش در گزارشات"));
    CheckBox_Selected->setChecked(true);

    AclIssue = fAddAction("AclIssue", QStringLiteral("صدور سند حسابداری"), [this] { AclIssueExecute(); });
    AclTakeBack =
        fAddAction("AclTakeBack", QStringLiteral("حذف سند حسابداری"), [this] { AclTakeBackExecute(); });
    AclSelectAll =
        fAddAction("AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); });
    AclLView = fAddAction("AclLView", QStringLiteral("نمایش جزییات سند"), [this] { AclLViewExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclIssue, AclSelectAll, AclLView, AclTakeBack, AclExit});

    auto *options = new QFormLayout;
    options->addRow(QStringLiteral("تاریخ سند :"), MyEdit_DocumentDate);
    options->addRow(QStringLiteral("تعداد پیوست :"), MyEdit_Attach);
    options->addRow(QStringLiteral("شرح سند :"), MyEdit_Des);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CheckBox_Sort);
    boxes->addWidget(CheckBox_Selected);
    boxes->addStretch();
    options->addRow(boxes);
    auto *ready = new QGroupBox(QStringLiteral("اسناد موقت بدون سند حسابداری"), this);
    auto *readyLayout = new QVBoxLayout(ready);
    readyLayout->addLayout(options);
    readyLayout->addWidget(MyDBGrid_Ready);
    auto *issued = new QGroupBox(QStringLiteral("اسناد حسابداری صادر شده"), this);
    (new QVBoxLayout(issued))->addWidget(MyDBGrid_Vouchers);
    auto *lists = new QHBoxLayout;
    lists->addWidget(ready, 3);
    lists->addWidget(issued, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(lists, 3);
    layout->addWidget(MyDBGrid_Details, 2);
    setDataSet(ADO_Vouchers);
    pRefresh();
    resize(900, 560);
}

TForm_Exr_Documents::~TForm_Exr_Documents()
{
    setDataSet(nullptr);
}

void TForm_Exr_Documents::pRefresh()
{
    try {
        ADO_Ready->close();
        ADO_Ready->open();
        ADO_Vouchers->close();
        ADO_Vouchers->open();
        if (ADO_Details->isOpen()) ADO_Details->close();
        ADO_Details->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Exr_Documents::AclSelectAllExecute()
{
    MyDBGrid_Ready->selectAll();
}

void TForm_Exr_Documents::AclLViewExecute()
{
    QList<int> documents;
    if (MyDBGrid_Vouchers->hasFocus()) {
        if (ADO_Vouchers->isEmpty()) return;
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT l.AdvertRecNo FROM Tbl_Exr_DetailDocuments l"
                                      " JOIN Tbl_Exr_HeadDocument h ON h.Company = l.Company"
                                      "  AND h.RecNo = l.AdvertRecNo"
                                      " WHERE l.Company = ? AND l.RefRecNo = ? ORDER BY h.DocumentDate,"
                                      " h.DayNo"),
                       {Session.CompanyCode, ADO_Vouchers->value(QStringLiteral("RecNo"))});
        while (q.next())
            documents << q.value(0).toInt();
    } else {
        if (ADO_Ready->isEmpty()) return;
        QList<int> rows = MyDBGrid_Ready->SelectedRows();
        if (rows.size() < 2) rows = {ADO_Ready->recNo() - 1};
        for (int row : rows)
            documents << ADO_Ready->valueAt(row, QStringLiteral("RecNo")).toInt();
    }
    try {
        TransactionScope transaction;
        pExrManageTempDetailAccounting(QStringLiteral("{DelTemp}"), 0);
        for (int recNo : documents)
            pExrManageTempDetailAccounting(QStringLiteral("{Fetch}"), recNo);
        transaction.commit();
        ADO_Details->close();
        ADO_Details->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Exr_Documents::AclIssueExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), IssueRight)) return;
    if (ADO_Ready->isEmpty()) {
        pMsgError(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد."));
        return;
    }
    QList<int> rows = MyDBGrid_Ready->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Ready->recNo() - 1};
    QList<int> documents;
    for (int row : rows)
        documents << ADO_Ready->valueAt(row, QStringLiteral("RecNo")).toInt();
    QString latest;
    for (int row : rows)
        latest = std::max(latest, ADO_Ready->valueAt(row, QStringLiteral("DocumentDate")).toString());
    ExrPostOptions options;
    const QString date = MyEdit_DocumentDate->text();
    options.DocumentDate = date.contains(QRegularExpression(QStringLiteral("\\d"))) ? date : QString();
    // The voucher's date: a valid date of the fiscal year, no earlier than its latest document.
    QString refusal;
    if (!options.DocumentDate.isEmpty() && !fValidSolarDate(options.DocumentDate))
        refusal = QStringLiteral("تاریخ سند نامعتبر می باشد.");
    else if (!options.DocumentDate.isEmpty() &&
             (options.DocumentDate < Session.FiscalYearStart || options.DocumentDate > Session.FiscalYearEnd))
        refusal = QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.");
    else if (!options.DocumentDate.isEmpty() && options.DocumentDate < latest)
        refusal = QStringLiteral("تاریخ سند نمی تواند کوچکتر از ") + latest + QStringLiteral(" باشد.");
    if (!refusal.isEmpty()) {
        pMsgError(refusal);
        MyEdit_DocumentDate->setFocus();
        return;
    }
    options.Attach = MyEdit_Attach->text().trimmed().toInt();
    options.Des = MyEdit_Des->text().trimmed();
    options.Sort = CheckBox_Sort->isChecked();
    options.Selected = CheckBox_Selected->isChecked();
    int advertNo = 0;
    try {
        TransactionScope transaction;
        advertNo = fExrPostDocuments(documents, options);
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        pRefresh();
        return;
    }
    pRefresh();
    pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف: ") + QString::number(advertNo) +
             QStringLiteral(" صادر شد"));
}

void TForm_Exr_Documents::AclTakeBackExecute()
{
    if (ADO_Vouchers->isEmpty() || fAccessDenied(QStringLiteral("حذف"), TakeBackRight)) return;
    if (fMsgDelete() != mrYes) return;
    if (!fExrTakeBackVoucherShown(ADO_Vouchers->value(QStringLiteral("AdvertNo")).toInt())) return;
    pRefresh();
    pMsgInfo(QStringLiteral("اطلاعات حذف شد."));
}
