#include "vouchers/Unit_Acc_DocumentTotal.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "vouchers/Unit_Acc_DocumentTotalData.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int NewRight = 495;
constexpr int DeleteRight = 496;

} // namespace

const TSummaryLedger &fAccSummaryLedger()
{
    static const TSummaryLedger ledger{
        QStringLiteral("Tbl_Acc_HeadDocumentAccounting"),
        QStringLiteral("Company = ?"),
        QStringLiteral("dbo.SP_Acc_IssueDocumentTotal"),
        QStringLiteral("dbo.Fun_Acc_BookLegal"),
        QStringLiteral("[dbo].[Tbl_Acc_DocumentTotal]"),
        []() -> DataSet & { return DM_Accountancy().ADO_DocumentTotal; },
        [] { DM_Accountancy().CADO_DocumentTotal(); },
        [](const QList<int> &advertNos, int summaryNo, const QString &summaryDate, QWidget *parent) {
            pShowSummaryPrint(Session.FiscalYearStart, advertNos, summaryNo, summaryDate, parent);
        }};
    return ledger;
}

int fIssueDocumentTotal(int kind, int entry, int fromNo, int toNo, const QString &documentDate,
                        QString *error, const TSummaryLedger &ledger)
{
    return fAccIssueSummary(ledger.issue, kind, entry, fromNo, toNo, documentDate, error);
}

TForm_Acc_DocumentTotal::TForm_Acc_DocumentTotal(QWidget *parent)
    : TForm_Acc_DocumentTotal(parent, fAccSummaryLedger())
{
}

TForm_Acc_DocumentTotal::TForm_Acc_DocumentTotal(QWidget *parent, const TSummaryLedger &ledger)
    : TFormBase(parent), vLedger(ledger), vList(&ledger.list()), vReload(ledger.reload)
{
    setObjectName(QStringLiteral("Form_Acc_DocumentTotal"));
    setWindowTitle(QStringLiteral("اسناد کل"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    pSetRight(Verb::New, NewRight, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, DeleteRight, QStringLiteral("حذف"));
    vReload();
    MyDBGrid_DocumentTotal = fListGrid(vList,
                                       {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند")},
                                        {QStringLiteral("StartDate"), QStringLiteral("از تاريخ")},
                                        {QStringLiteral("EndDate"), QStringLiteral("تا تاريخ")},
                                        {QStringLiteral("StartNo"), QStringLiteral("از شماره")},
                                        {QStringLiteral("EndNo"), QStringLiteral("تا شماره")}},
                                       this);
    MyDBGrid_DocumentTotal->setObjectName(QStringLiteral("MyDBGrid_DocumentTotal"));
    MyDBGrid_DocumentTotal->SetOptions(MyDBGrid_DocumentTotal->Options() | dgMultiSelect);
    MyDBGrid_DocumentTotal->SetShowFilterBar(true);
    MyDBGrid_DocumentTotal->SetUseSort(true);

    AclView = fAddAction("AclView", QStringLiteral("نمايش"), [this] { AclViewExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"),
        [this] {
            if (!fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print) && !vList->isEmpty())
                pReportPreviewQuery(QStringLiteral("Rep_Acc_DocumentTotal"), *vList);
        },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] {
        if (!fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print) && !vList->isEmpty())
            pReportDesignQuery(QStringLiteral("Rep_Acc_DocumentTotal"), windowTitle(), *vList);
    });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { MyDBGrid_DocumentTotal->selectAll(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclDelete, AclView, AclPrintPreview, AclPrintSetup, AclSelectAll, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_DocumentTotal);
    addBrowseControls({MyDBGrid_DocumentTotal});
    setDataSet(vList);
    connect(MyDBGrid_DocumentTotal, &QAbstractItemView::doubleClicked, this, [this] { AclViewExecute(); });
    resize(640, 480);
}

TForm_Acc_DocumentTotal::~TForm_Acc_DocumentTotal()
{
    setDataSet(nullptr);
}

void TForm_Acc_DocumentTotal::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), NewRight)) return;
    if (!vIssue) {
        vIssue = new TForm_Acc_ExportationDocumentTotal(this, vLedger);
        vIssue->setAttribute(Qt::WA_DeleteOnClose);
    }
    vIssue->show();
    vIssue->raise();
}

// Exactly the selected rows (or the current one) go, in one statement; the vouchers stay as they are.
void TForm_Acc_DocumentTotal::AclDeleteExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), DeleteRight, 0, true,
                      QStringLiteral("[dbo].[Tbl_Acc_DocumentTotal]")))
        return;
    if (vList->isEmpty() || fMsgDelete() != mrYes) return;
    QList<int> rows = MyDBGrid_DocumentTotal->SelectedRows();
    if (rows.size() < 2) rows = {vList->recNo() - 1};
    QStringList keys;
    for (int row : rows)
        keys << vList->valueAt(row, QStringLiteral("RecNo")).toString();
    QString error;
    if (!fAccDeleteSummaries(keys, &error)) {
        pMsgSqlError(error);
        return;
    }
    vReload();
    pMsgInfo(QStringLiteral("اطلاعات حذف شد."));
}

void TForm_Acc_DocumentTotal::AclViewExecute()
{
    if (vList->isEmpty()) return;
    if (MyDBGrid_DocumentTotal->SelectedRows().size() > 1) {
        pMsgError(QStringLiteral("امکان نمایش سند بصورت چندتایی وجود ندارد"));
        return;
    }
    TForm_Acc_ViewDocumentTotal viewer(this, vLedger);
    viewer.AclFormShowExecute();
    viewer.exec();
}

// ---------------------------------------------------------------------------------------------------------

TForm_Acc_ExportationDocumentTotal::TForm_Acc_ExportationDocumentTotal(QWidget *parent,
                                                                       const TSummaryLedger &ledger)
    : TFormBase(parent), vLedger(ledger)
{
    setObjectName(QStringLiteral("Form_Acc_ExportationDocumentTotal"));
    setWindowTitle(QStringLiteral("صدور سند کل"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Save, NewRight, QStringLiteral("تغییر"));

    auto *kinds = new QGroupBox(QStringLiteral("نوع اسناد ارسالي"), this);
    RadioButton_Month = new QRadioButton(QStringLiteral("سند ماهانه"), kinds);
    RadioButton_Day = new QRadioButton(QStringLiteral("سند روزانه"), kinds);
    RadioButton_Single = new QRadioButton(QStringLiteral("سند تکي"), kinds);
    RadioButton_Month->setChecked(true);
    ComboBox_Month = new QComboBox(kinds);
    ComboBox_Month->setObjectName(QStringLiteral("ComboBox_Month"));
    const int startMonth = fDateParts(Session.FiscalYearStart).month;
    for (int i = 0; i < 12; ++i)
        ComboBox_Month->addItem(fSolarMonthName((startMonth - 1 + i) % 12 + 1));
    ComboBox_Month->addItem(QStringLiteral("سند بستن حسابها"));
    ComboBox_Month->addItem(QStringLiteral("سند اختتاميه"));
    auto *kindLayout = new QGridLayout(kinds);
    kindLayout->addWidget(RadioButton_Month, 0, 0);
    kindLayout->addWidget(ComboBox_Month, 0, 1);
    kindLayout->addWidget(RadioButton_Day, 1, 0);
    kindLayout->addWidget(RadioButton_Single, 2, 0);

    ToolButton_Date = new QToolButton(this);
    ToolButton_Date->setText(QStringLiteral("ورود تاريخ اسناد"));
    ToolButton_Number = new QToolButton(this);
    ToolButton_Number->setText(QStringLiteral("ورود شماره اسناد"));
    for (QToolButton *b : {ToolButton_Date, ToolButton_Number})
        b->setCheckable(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(ToolButton_Date);
    modes->addButton(ToolButton_Number);
    ToolButton_Date->setChecked(true);

    auto edit = [this](const char *name, TEditMode mode, int length) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetEditMode(mode);
        e->setMaxLength(length);
        return e;
    };
    MyEdit_StartDate = edit("MyEdit_StartDate", edShamsiDate, 10);
    MyEdit_EndDate = edit("MyEdit_EndDate", edShamsiDate, 10);
    MyEdit_StartNo = edit("MyEdit_StartNo", edDigit, 5);
    MyEdit_EndNo = edit("MyEdit_EndNo", edDigit, 5);
    auto *dates = new QGroupBox(QStringLiteral(" تاريخ اسناد "), this);
    auto *dateLayout = new QFormLayout(dates);
    dateLayout->addRow(QStringLiteral("از :"), MyEdit_StartDate);
    dateLayout->addRow(QStringLiteral("تا :"), MyEdit_EndDate);
    auto *numbers = new QGroupBox(QStringLiteral(" شماره اسناد "), this);
    auto *numberLayout = new QFormLayout(numbers);
    numberLayout->addRow(QStringLiteral("از :"), MyEdit_StartNo);
    numberLayout->addRow(QStringLiteral("تا :"), MyEdit_EndNo);
    Label_Count = new QLabel(this);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));

    AclOk->setText(QStringLiteral("صدور سند کل"));
    AclOk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AclInfo = fAddAction(
        "AclInfo", QStringLiteral("راهنما"),
        [] {
            pMsgInfo(
                QStringLiteral("در صورتیکه در اولین سال مالی قرار داریم سند افتتاحیه باید اولین سند باشد\n"
                               "در غیر این  صورت در سالهای مالی دیگر سند افتتاحیه باید بعنوان اولین سند "
                               "ماه ثبت شود"));
        },
        QKeySequence(Qt::Key_F1));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclInfo, AclExit});
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(ToolButton_Date);
    modeRow->addWidget(ToolButton_Number);
    auto *count = new QFormLayout;
    count->addRow(QStringLiteral("تعداد اسناد"), Label_Count);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(kinds);
    layout->addLayout(modeRow);
    layout->addWidget(dates);
    layout->addWidget(numbers);
    layout->addLayout(count);

    for (QRadioButton *b : {RadioButton_Month, RadioButton_Day, RadioButton_Single})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) AclConfigDocumentExecute();
        });
    connect(ToolButton_Date, &QToolButton::toggled, this, [this] { AclConfigDocumentExecute(); });
    connect(ComboBox_Month, &QComboBox::currentIndexChanged, this, [this] { AclConfigDocumentExecute(); });
    AclOk->setEnabled(true);
    pNoQuestionOnLeaving();
    AclConfigDocumentExecute();
}

int TForm_Acc_ExportationDocumentTotal::fKind() const
{
    return RadioButton_Month->isChecked() ? 1 : RadioButton_Day->isChecked() ? 2 : 3;
}

int TForm_Acc_ExportationDocumentTotal::fEntry() const
{
    return fKind() == 1 ? qMax(0, ComboBox_Month->currentIndex() - 11) : 0;
}

QString TForm_Acc_ExportationDocumentTotal::fMonthStart(int index) const
{
    return fMonthEdge(fDateAdd(Session.FiscalYearStart, QStringLiteral("Month"), QStringLiteral("+"), index),
                      QStringLiteral("Start"));
}

void TForm_Acc_ExportationDocumentTotal::AclConfigDocumentExecute()
{
    const bool single = fKind() == 3;
    if (!single) ToolButton_Date->setChecked(true);
    ToolButton_Number->setEnabled(single);
    ComboBox_Month->setEnabled(fKind() == 1);
    const bool byNumber = ToolButton_Number->isChecked();
    for (TMyEdit *e : {MyEdit_StartDate, MyEdit_EndDate})
        e->setReadOnly(byNumber);
    for (TMyEdit *e : {MyEdit_StartNo, MyEdit_EndNo})
        e->setReadOnly(!byNumber);
    if (!byNumber) {
        if (fKind() == 1 && fEntry() == 0) {
            const QString start = fMonthStart(ComboBox_Month->currentIndex());
            MyEdit_StartDate->setText(start);
            MyEdit_EndDate->setText(fMonthEdge(start, QStringLiteral("End")));
        } else {
            MyEdit_StartDate->setText(Session.FiscalYearStart);
            MyEdit_EndDate->setText(Session.FiscalYearEnd);
        }
    }
    SearchDocument();
}

// The first and last final voucher of the range (numbers and dates) and the counter.
int TForm_Acc_ExportationDocumentTotal::SearchDocument()
{
    const bool byNumber = ToolButton_Number->isChecked();
    const int entry = fEntry();
    const QVariant from =
        byNumber ? QVariant(MyEdit_StartNo->text().toInt()) : QVariant(MyEdit_StartDate->text());
    const QVariant to = byNumber ? QVariant(MyEdit_EndNo->text().toInt()) : QVariant(MyEdit_EndDate->text());
    AccSummaryRange range;
    QString error;
    if (!fAccSummaryRange(vLedger.heads, vLedger.scope, byNumber, from, to, fKind(), entry, &range, &error)) {
        pMsgSqlError(error);
        return 0;
    }
    const int found = range.count;
    Label_Count->setText(QString::number(fKind() == 1   ? (found > 0 ? 1 : 0)
                                         : fKind() == 2 ? range.days
                                                        : found));
    // An empty range keeps what the user chose or typed (clearing it would ask for dates already given);
    // only the other pair, which follows the vouchers found, is emptied.
    if (found == 0) {
        for (TMyEdit *e : byNumber ? QList<TMyEdit *>{MyEdit_StartDate, MyEdit_EndDate}
                                   : QList<TMyEdit *>{MyEdit_StartNo, MyEdit_EndNo})
            e->clear();
        return 0;
    }
    MyEdit_StartNo->setText(range.firstNo);
    MyEdit_EndNo->setText(range.lastNo);
    MyEdit_StartDate->setText(range.firstDate);
    MyEdit_EndDate->setText(range.lastDate);
    return found;
}

bool TForm_Acc_ExportationDocumentTotal::fErrorValue()
{
    if (ToolButton_Number->isChecked()) {
        if (MyEdit_StartNo->text().toInt() <= 0) {
            pMsgEnter(QStringLiteral("شماره سند شروع"));
            return true;
        }
        if (MyEdit_EndNo->text().toInt() <= 0) {
            pMsgEnter(QStringLiteral("شماره سند پايان"));
            return true;
        }
        if (MyEdit_EndNo->text().toInt() < MyEdit_StartNo->text().toInt()) {
            pMsgError(QStringLiteral("شماره سند شروع  بايد کوچکتر از شماره سند  پايان باشد."));
            return true;
        }
        return false;
    }
    const QString start = MyEdit_StartDate->text();
    const QString end = MyEdit_EndDate->text();
    if (!fValidSolarDate(start)) {
        pMsgEnter(QStringLiteral("تاريخ شروع"));
        return true;
    }
    if (!fValidSolarDate(end)) {
        pMsgEnter(QStringLiteral("تاريخ پايان"));
        return true;
    }
    if (start > end) {
        pMsgError(QStringLiteral("تاريخ شروع  بايد کوچکتر از تاريخ پايان باشد."));
        return true;
    }
    if (fKind() == 1 && fEntry() == 0) {
        const QString first = fMonthStart(ComboBox_Month->currentIndex());
        const QString last = fMonthEdge(first, QStringLiteral("End"));
        if (start < first || end > last) {
            pMsgError(QStringLiteral("تاریخ شروع/ پایان در محدوده ماه انتخاب شده نیست و باید بین ") + first +
                      QStringLiteral(" و ") + last + QStringLiteral(" باشد "));
            return true;
        }
    }
    return false;
}

// The range is searched again, then issued by the server in one statement; every refusal is shown.
void TForm_Acc_ExportationDocumentTotal::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("تغییر"), NewRight, 0, true, vLedger.table)) return;
    if (fErrorValue()) return;
    if (SearchDocument() == 0) {
        pMsgError(QStringLiteral("در محدوده انتخاب شده سند قطعی وجود ندارد."));
        return;
    }
    if (fErrorValue()) return;
    const QString monthEnd =
        fKind() == 1 ? fMonthEdge(MyEdit_EndDate->text(), QStringLiteral("End")) : QString();
    QString error;
    if (fIssueDocumentTotal(fKind(), fEntry(), MyEdit_StartNo->text().toInt(), MyEdit_EndNo->text().toInt(),
                            monthEnd, &error, vLedger) == 0) {
        pMsgError(error);
        return;
    }
    vLedger.reload();
    vLedger.list().last();
    pMsgInfo(QStringLiteral("سند صادر شد."));
}

// ---------------------------------------------------------------------------------------------------------

TForm_Acc_ViewDocumentTotal::TForm_Acc_ViewDocumentTotal(QWidget *parent, const TSummaryLedger &ledger)
    : TFormBase(parent), vLedger(ledger)
{
    setObjectName(QStringLiteral("Form_Acc_ViewDocumentTotal"));
    setWindowTitle(QStringLiteral("نمايش سند کل"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Lines = new DataSet(this);
    MyDBGrid_ListDocumentTotal = fListGrid(ADO_Lines,
                                           {{QStringLiteral("CodeTotal"), QStringLiteral("کد کل")},
                                            {QStringLiteral("NameTotal"), QStringLiteral("نام کل")},
                                            {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                            {QStringLiteral("Creditor"), QStringLiteral("بستانکار")}},
                                           this);
    MyDBGrid_ListDocumentTotal->setObjectName(QStringLiteral("MyDBGrid_ListDocumentTotal"));
    MyDBGrid_ListDocumentTotal->SetUseSort(true);
    auto *header = new QFormLayout;
    const QList<QPair<QString, const char *>> fields = {{QStringLiteral("شماره سند کل :"), "DocumentNo"},
                                                        {QStringLiteral("تاريخ صدور سند :"), "DocumentDate"},
                                                        {QStringLiteral("از تاريخ :"), "StartDate"},
                                                        {QStringLiteral("تا تاريخ :"), "EndDate"},
                                                        {QStringLiteral("از شماره :"), "StartNo"},
                                                        {QStringLiteral("تا شماره :"), "EndNo"}};
    for (const auto &[caption, field] : fields) {
        auto *label = new QLabel(fCurrent(field), this);
        label->setObjectName(QStringLiteral("Label_") + QLatin1String(field));
        header->addRow(caption, label);
    }
    Label_SumDebtor = new QLabel(this);
    Label_SumDebtor->setObjectName(QStringLiteral("Label_SumDebtor"));
    Label_SumCreditor = new QLabel(this);
    Label_SumCreditor->setObjectName(QStringLiteral("Label_SumCreditor"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        auto *form = new TForm_Main_ExportTo(this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->AddFieldToLisBox(ADO_Lines, MyDBGrid_ListDocumentTotal, windowTitle(), windowTitle());
        form->show();
    });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { AclPrintPreviewExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclPrintPreview, AclExportTo, AclExit});
    auto *totals = new QHBoxLayout;
    totals->addWidget(Label_SumDebtor);
    totals->addWidget(Label_SumCreditor);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(header);
    layout->addWidget(MyDBGrid_ListDocumentTotal);
    layout->addLayout(totals);
    resize(640, 520);
}

QString TForm_Acc_ViewDocumentTotal::fCurrent(const char *field) const
{
    DataSet &list = vLedger.list();
    return list.isEmpty() ? QString() : list.asString(QLatin1String(field));
}

void TForm_Acc_ViewDocumentTotal::AclPrintPreviewExecute()
{
    DataSet &summaries = vLedger.list();
    if (summaries.isEmpty() || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    QList<int> advertNos;
    try {
        advertNos =
            fAccSummaryAdvertNos(vLedger.heads, vLedger.scope, summaries.value(QStringLiteral("StartNo")),
                                 summaries.value(QStringLiteral("EndNo")));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    vLedger.print(advertNos, summaries.value(QStringLiteral("DocumentNo")).toInt(), fCurrent("DocumentDate"),
                  this);
}

void TForm_Acc_ViewDocumentTotal::AclFormShowExecute()
{
    const int documentNo = fCurrent("DocumentNo").toInt();
    const SqlStatement lines = fAccSummaryLines(vLedger.bookLegal, documentNo);
    ADO_Lines->setSql(lines.sql, lines.values);
    try {
        ADO_Lines->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    QString debtor, creditor, error;
    if (!fAccSummaryLineSums(vLedger.bookLegal, documentNo, &debtor, &creditor, &error)) {
        pMsgSqlError(error);
        return;
    }
    for (const auto &[label, sum] :
         {std::pair{Label_SumDebtor, debtor}, std::pair{Label_SumCreditor, creditor}}) {
        label->setText(fFormatNumber(Money::fromText(sum).value_or(Money())));
        label->setToolTip(label->text());
    }
}
