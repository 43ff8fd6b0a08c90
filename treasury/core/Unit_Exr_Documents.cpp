#include "core/Unit_Exr_Documents.h"
#include "core/Unit_Exr_DocumentsData.h"

#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_ExchequerCircuit.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Acc_ShowDocument.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <algorithm>

namespace {
constexpr int IssueRight = 323;
constexpr int EditRight = 324;
constexpr int TakeBackRight = 325;

// The loaded lines, each with its rial amount in words.
class TBatchLines : public DataSet
{
public:
    using DataSet::DataSet;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && (role == Qt::DisplayRole || role == Qt::EditRole) &&
            index.column() == fieldIndex(QStringLiteral("RialWords")))
            return fNumToWords(valueAt(index.row(), QStringLiteral("Rial")).toString(),
                               QStringLiteral("Rial"))
                .simplified();
        return DataSet::data(index, role);
    }
};
} // namespace

TForm_Exr_Documents::TForm_Exr_Documents(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_Documents"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();

    ADO_Ready = new DataSet(this);
    ADO_Vouchers = new DataSet(this);
    const SqlStatement vouchers = fExrBatchVoucherRows();
    ADO_Vouchers->setSql(vouchers.sql, vouchers.values);
    ADO_Details = new DataSet(this);
    const SqlStatement staged = fExrBatchTempLines();
    ADO_Details->setSql(staged.sql, staged.values);
    ADO_Lines = new TBatchLines(this);
    MyDBGrid_Ready = fListGrid(ADO_Ready,
                               {{QStringLiteral("NameDocument"), QStringLiteral("نوع رسيد")},
                                {QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                                {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                {QStringLiteral("UserName"), QStringLiteral("صادرکننده")},
                                {QStringLiteral("AdvertNo"), QStringLiteral("عطف حسابداری")},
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
                                   {QStringLiteral("MyDocuments"), QStringLiteral("سند خزانه")},
                                   {QStringLiteral("Seconder"), QStringLiteral("تاييد کننده")}},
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
    MyDBGrid_Lines = fListGrid(ADO_Lines,
                               {{QStringLiteral("LineNo"), QStringLiteral("ردیف")},
                                {QStringLiteral("DocumentAdvertNo"), QStringLiteral("شماره عطف")},
                                {QStringLiteral("NameOperation"), QStringLiteral("نوع عملیات")},
                                {QStringLiteral("Date"), QStringLiteral("تاریخ")},
                                {QStringLiteral("Num"), QStringLiteral("مبلغ/تعداد ارز")},
                                {QStringLiteral("NameValuta"), QStringLiteral("ارز")},
                                {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز")},
                                {QStringLiteral("Rial"), QStringLiteral("مبلغ ریالی")},
                                {QStringLiteral("RialWords"), QStringLiteral("مبلغ ریالی به حروف")},
                                {QStringLiteral("Series"), QStringLiteral("سری")},
                                {QStringLiteral("Serial"), QStringLiteral("سریال")},
                                {QStringLiteral("BeforeNum"), QStringLiteral("سقف مبلغ(سفته)")},
                                {QStringLiteral("Des"), QStringLiteral("شرح")},
                                {QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعی(چک)")},
                                {QStringLiteral("BankNumber"), QStringLiteral("شماره ضمانت نامه")},
                                {QStringLiteral("CodeAccount"), QStringLiteral("تفصیلی حساب بانکی")},
                                {QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
                                {QStringLiteral("NameFormal"), QStringLiteral("تفصیلی")},
                                {QStringLiteral("NameArm"), QStringLiteral("نام شعبه و شماره حساب")}},
                               this);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));
    Label_State = new QLabel(this);
    Label_Issuant = new QLabel(this);
    Label_DocumentNo = new QLabel(this);
    Label_Seconder = new QLabel(this);
    Label_DaysNo = new QLabel(this);
    Label_AdvertNo = new QLabel(this);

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
    DBLookup_Arm = new QComboBox(this);
    DM_Main().CADO_DefineArm(true);
    for (int row = 0; row < DM_Main().ADO_DefineArm.recordCount(); ++row)
        DBLookup_Arm->addItem(DM_Main().ADO_DefineArm.valueAt(row, QStringLiteral("NameArm")).toString(),
                              DM_Main().ADO_DefineArm.valueAt(row, QStringLiteral("RecNo")));

    AclIssue = fAddAction("AclIssue", QStringLiteral("صدور سند حسابداری"), [this] { AclIssueExecute(); });
    AclTakeBack =
        fAddAction("AclTakeBack", QStringLiteral("حذف سند حسابداری"), [this] { AclTakeBackExecute(); });
    AclSelectAll =
        fAddAction("AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); });
    AclSelectAll->setToolTip(QStringLiteral("جزییات اسناد"));
    // The issue and the take-back answer the keys of the standard save and delete, which this window has not.
    AclOk->setShortcut({});
    AclDelete->setShortcut({});
    AclIssue->setShortcut(Qt::Key_F2);
    AclTakeBack->setShortcut(Qt::CTRL | Qt::Key_Delete);
    AclSelectAll->setShortcut(Qt::CTRL | Qt::Key_A);
    AclLView = fAddAction("AclLView", QStringLiteral("نمایش جزییات سند"), [this] { AclLViewExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclRView = fAddAction("AclRView", QStringLiteral("نمايش رسيد"), [this] { AclRViewExecute(); });
    AclRView->setToolTip(QStringLiteral("نمايش سند خزانه داری"));
    AclAccouting = fAddAction("AclAccouting", QStringLiteral("نمايش سند"), [this] { AclAccoutingExecute(); });
    AclAccouting->setToolTip(QStringLiteral("مشاهده سند حسابداری"));
    // Reached by their keys: a new voucher header (Ctrl+Ins) and the current voucher's documents (F3).
    AclNew->setVisible(true);
    AclEdit->setVisible(true);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclIssue, AclTakeBack, AclAccouting, AclRView, AclLView, AclSelectAll, AclFilter, AclExit});
    Radio_NotIssued = new QRadioButton(QStringLiteral("اسناد صادر نشده"), this);
    Radio_Issued = new QRadioButton(QStringLiteral("اسناد صادر شده"), this);
    Radio_NotIssued->setChecked(true);
    for (QRadioButton *radio : {Radio_NotIssued, Radio_Issued})
        connect(radio, &QRadioButton::clicked, this, [this] {
            vVoucher = 0;
            pModeChanged();
        });

    auto *header = new QGridLayout;
    const std::pair<QString, QLabel *> shown[] = {
        {QStringLiteral("وضــعـيـت :"), Label_State},
        {QStringLiteral("صادر کننده :"), Label_Issuant},
        {QStringLiteral("شـمـاره سند حسابداري :"), Label_DocumentNo},
        {QStringLiteral("تاييد کننده :"), Label_Seconder},
        {QStringLiteral("شماره روزانه :"), Label_DaysNo},
        {QStringLiteral("شماره عطف حسابداري :"), Label_AdvertNo}};
    for (int i = 0; i < 6; ++i) {
        header->addWidget(new QLabel(shown[i].first, this), i / 3, (i % 3) * 2);
        header->addWidget(shown[i].second, i / 3, (i % 3) * 2 + 1);
    }
    auto *options = new QFormLayout;
    options->addRow(header);
    options->addRow(QStringLiteral("تـاريـــخ سند حسابداري :"), MyEdit_DocumentDate);
    options->addRow(QStringLiteral("تـعـداد ضــمائـم :"), MyEdit_Attach);
    options->addRow(QStringLiteral("شرح سند:"), MyEdit_Des);
    options->addRow(QStringLiteral("شــعـــبــــــه:"), DBLookup_Arm);
    options->setRowVisible(DBLookup_Arm, DBLookup_Arm->count() > 0);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CheckBox_Sort);
    boxes->addWidget(CheckBox_Selected);
    boxes->addStretch();
    options->addRow(boxes);
    auto *modes = new QHBoxLayout;
    modes->addWidget(Radio_NotIssued);
    modes->addWidget(Radio_Issued);
    modes->addStretch();
    auto *ready = new QGroupBox(QStringLiteral("اسناد خزانه"), this);
    auto *readyLayout = new QVBoxLayout(ready);
    readyLayout->addLayout(options);
    readyLayout->addLayout(modes);
    readyLayout->addWidget(MyDBGrid_Ready);
    auto *issued = new QGroupBox(QStringLiteral("اسناد حسابداری صادر شده"), this);
    (new QVBoxLayout(issued))->addWidget(MyDBGrid_Vouchers);
    auto *lists = new QHBoxLayout;
    lists->addWidget(ready, 3);
    lists->addWidget(issued, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(lists, 3);
    auto *details = new QHBoxLayout;
    details->addWidget(MyDBGrid_Details, 1);
    details->addWidget(MyDBGrid_Lines, 1);
    layout->addLayout(details, 2);
    setDataSet(ADO_Vouchers);
    ADO_Lines->setSql(fExrNoLinesSql());
    ADO_Lines->open();
    pRefresh();
    pManageButtons();
    resize(900, 560);
}

TForm_Exr_Documents::~TForm_Exr_Documents()
{
    setDataSet(nullptr);
}

void TForm_Exr_Documents::pRefresh()
{
    // One row per document with a line, of the users whose treasury documents the user may see; the
    // filter's condition names the document t1, its lines dd and its voucher t3.
    const SqlStatement ready =
        fExrReadyDocuments(vVoucher, Radio_Issued->isChecked(), vFilterSql, vFilterValues);
    try {
        ADO_Ready->close();
        ADO_Ready->setSql(ready.sql, ready.values);
        ADO_Ready->open();
        ADO_Vouchers->close();
        ADO_Vouchers->open();
        if (ADO_Details->isOpen()) ADO_Details->close();
        ADO_Details->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Exr_Documents::pModeChanged()
{
    try {
        TransactionScope transaction;
        pExrManageTempDetailAccounting(QStringLiteral("{DelTemp}"), 0);
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    // The lines loaded go with the articles.
    ADO_Lines->close();
    ADO_Lines->setSql(fExrNoLinesSql());
    ADO_Lines->open();
    pRefresh();
    pManageButtons();
}

void TForm_Exr_Documents::pManageButtons()
{
    AclIssue->setEnabled(vVoucher == 0 && Radio_NotIssued->isChecked());
    AclAccouting->setEnabled(vVoucher > 0);
    pShowVoucherHeader();
}

void TForm_Exr_Documents::pShowVoucherHeader()
{
    const bool shown = vVoucher > 0 && !ADO_Vouchers->isEmpty() &&
                       ADO_Vouchers->value(QStringLiteral("RecNo")).toInt() == vVoucher;
    const auto text = [&](const char *field) {
        return shown ? ADO_Vouchers->value(QLatin1String(field)).toString() : QString();
    };
    Label_State->setText(text("DocumentState"));
    Label_Issuant->setText(shown ? text("Issuant") : Session.UserLoginName);
    Label_DocumentNo->setText(text("DocumentNo"));
    Label_Seconder->setText(text("Seconder"));
    Label_DaysNo->setText(text("DaysNo"));
    Label_AdvertNo->setText(text("AdvertNo"));
}

void TForm_Exr_Documents::AclRViewExecute()
{
    if (!ADO_Ready->isOpen() || ADO_Ready->isEmpty()) return;
    fExrShowDocument(this, ADO_Ready->value(QStringLiteral("RecNo")).toInt(),
                     ADO_Ready->value(QStringLiteral("IndexDocument")).toInt(), true);
}

void TForm_Exr_Documents::AclAccoutingExecute()
{
    if (vVoucher <= 0 || ADO_Vouchers->isEmpty()) return;
    const int advertNo = fExrBatchAdvertNo(vVoucher);
    if (advertNo == 0) return;
    TForm_Acc_ShowDocument viewer(this);
    viewer.pManagerForm(advertNo, Session.FiscalYearStart, 1);
    fShowFormModal(viewer);
}

void TForm_Exr_Documents::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), IssueRight)) return;
    vVoucher = 0;
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_Attach->clear();
    MyEdit_Des->clear();
    CheckBox_Sort->setChecked(false);
    CheckBox_Selected->setChecked(true);
    Radio_NotIssued->setChecked(true);
    pModeChanged();
    MyEdit_DocumentDate->setFocus();
}

void TForm_Exr_Documents::AclEditExecute()
{
    if (ADO_Vouchers->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), EditRight)) return;
    pShowVoucher();
}

void TForm_Exr_Documents::pShowVoucher()
{
    if (ADO_Vouchers->isEmpty()) return;
    vVoucher = ADO_Vouchers->value(QStringLiteral("RecNo")).toInt();
    // Neither mode while one voucher's documents are shown.
    for (QRadioButton *radio : {Radio_NotIssued, Radio_Issued})
        radio->setAutoExclusive(false);
    Radio_NotIssued->setChecked(false);
    Radio_Issued->setChecked(false);
    for (QRadioButton *radio : {Radio_NotIssued, Radio_Issued})
        radio->setAutoExclusive(true);
    MyEdit_DocumentDate->setText(ADO_Vouchers->value(QStringLiteral("DocumentDate")).toString());
    pModeChanged();
    MyDBGrid_Ready->selectAll();
    AclLViewExecute();
}

void TForm_Exr_Documents::AclFilterExecute()
{
    try {
        TForm_Main_Filter filter(this);
        filter.pAddItemInt(QStringLiteral("t3.AdvertNo"), QStringLiteral("شماره عطف حسابداری"));
        filter.pAddItemInt(QStringLiteral("t1.DocumentNo"), QStringLiteral("شماره سند خزانه"));
        filter.pAddItemDBGrid(QStringLiteral("t1.IssuantID"), QStringLiteral("صادر کننده"),
                              QStringLiteral("Tbl_Main_DefineUser"), QString(),
                              QStringLiteral("UserID,UserName"), QStringLiteral("کد,عنوان"),
                              QStringLiteral("80,200"));
        filter.pAddItemDBGrid(QStringLiteral("dd.DRNAccountBank"), QStringLiteral("حساب بانکی"),
                              QStringLiteral("View_Acc_ListFormal"), fExrBankAccountsCondition(),
                              QStringLiteral("RecNo,CodeFormal,NameFormal"), QStringLiteral("ردیف,کد,عنوان"),
                              QStringLiteral("0,80,200"));
        filter.pAddItemDBGrid(QStringLiteral("t1.IndexDocument"), QStringLiteral("نوع رسید خزانه"),
                              QStringLiteral("Tbl_Main_TableDocument"), fExrTreasuryKindsCondition(),
                              QStringLiteral("IndexDocument,NameDocument"), QStringLiteral("کد,عنوان رسید"),
                              QStringLiteral("80,200"));
        filter.pAddItemInt(QStringLiteral("t1.AdvertNo"), QStringLiteral("شماره عطف و سند خزانه"));
        filter.pAddItemDate(QStringLiteral("t1.DocumentDate"), QStringLiteral("تاریخ رسید خزانه"));
        if (filter.exec() != QDialog::Accepted) return;
        const FilterClause clause = filter.fSQLTerm();
        vFilterSql = clause.isEmpty() ? QString() : clause.sql.trimmed();
        vFilterValues = clause.values;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pRefresh();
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
        documents = fExrBatchDocuments(ADO_Vouchers->value(QStringLiteral("RecNo")));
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
        // The lines of the same documents, numbered 1 to n over them by their own numbers.
        const SqlStatement lines = fExrDocumentLines(documents);
        ADO_Lines->close();
        ADO_Lines->setSql(lines.sql, lines.values);
        ADO_Lines->open();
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
    options.Arm = DBLookup_Arm->currentData().toInt();
    if (DM_Main().fErrorArm(options.Arm)) return;
    int advertNo = 0;
    try {
        TransactionScope transaction;
        advertNo = fExrPostDocuments(documents, options);
        transaction.commit();
    } catch (const SqlError &e) {
        // A refusal names why under the issue's own words; any other fault is the database's.
        const QString reason = fServerRefusalText(e);
        if (reason.isEmpty())
            pMsgSqlError(e);
        else
            Form_MyMsgDialog()->MyDialog({}, QStringLiteral("اسناد انتخابی قابلیت صدور را ندارند."), reason,
                                         QString::number(Session.UserCode),
                                         QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                         TypeBtn::BtnOk | TypeBtn::BtnMore, false);
        pRefresh();
        return;
    }
    pRefresh();
    // The new voucher shown, its documents chosen and their details loaded.
    if (ADO_Vouchers->locate({QStringLiteral("AdvertNo")}, {advertNo})) pShowVoucher();
    pMsgInfo(QStringLiteral(" سند حسابداری با شماره عطف حسابداری  \" ") + QString::number(advertNo) +
             QStringLiteral(" \"  صادر شد "));
}

void TForm_Exr_Documents::AclTakeBackExecute()
{
    if (ADO_Vouchers->isEmpty() || fAccessDenied(QStringLiteral("حذف"), TakeBackRight)) return;
    if (fMsgDelete() != mrYes) return;
    if (!fExrTakeBackVoucherShown(ADO_Vouchers->value(QStringLiteral("AdvertNo")).toInt())) return;
    if (vVoucher == ADO_Vouchers->value(QStringLiteral("RecNo")).toInt()) {
        vVoucher = 0;
        Radio_NotIssued->setChecked(true);
        pManageButtons();
    }
    pRefresh();
    pMsgInfo(QStringLiteral("اطلاعات حذف شد."));
}
