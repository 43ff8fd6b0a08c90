#include "ledger/Unit_Acc_CashReport.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "ledger/Unit_Acc_CashCircuit.h"
#include "ledger/Unit_Acc_CashReportData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

namespace {
// The totals panel: caption and what it sums.
const QList<QPair<const char *, const char *>> Totals{{"ابتداي دوره بدهکار :", "StartDebtor"},
                                                      {"ابتداي دوره بستانکار :", "StartCreditor"},
                                                      {"طي دوره بدهکار :", "Debtor"},
                                                      {"طي دوره بستانکار :", "Creditor"},
                                                      {"پايان دوره بدهکار :", "DebrisDebtor"},
                                                      {"پايان دوره بستانکار :", "DebrisCreditor"},
                                                      {"مبادلات غير نقدي بدهکار :", "NonCashDebtor"},
                                                      {"مبادلات غير نقدي بستانکار :", "NonCashCreditor"},
                                                      {"افزايش وجه نقد :", "Increase"},
                                                      {"کاهش  وجه نقد :", "Decrease"},
                                                      {"خالص افزايش (کاهش) در وجه نقد :", "Cash"},
                                                      {"مانده وجه نقد در ابتداي سال :", "StartCash"},
                                                      {"مانده وجه نقد در پايان سال :", "EndCash"}};

// Runs a report function on a worker connection under the waiting window; the server's refusal is shown
// and the rows of the last run stay.
bool fRun(const SqlStatement &run)
{
    return fRunWithProgress(QApplication::activeWindow(), run.sql, run.values);
}

// A signed amount as the panel shows it: a negative one as its absolute value in parentheses.
QString fSigned(const Money &amount)
{
    return amount < Money() ? u'(' + fFormatThousands(Money() - amount) + u')' : fFormatThousands(amount);
}
} // namespace

TForm_Acc_CashReport::TForm_Acc_CashReport(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_CashReport"));
    setWindowTitle(QStringLiteral("مديريت وجه نقدي"));
    setLayoutDirection(Qt::RightToLeft);

    ADO_TempCashReport = new DataSet(this);
    MyDBGrid_CashReport =
        fListGrid(ADO_TempCashReport,
                  {{QStringLiteral("Tag"), QStringLiteral("نقد")},
                   {QStringLiteral("Code"), QStringLiteral("کد کل")},
                   {QStringLiteral("Name"), QStringLiteral("عنوان کل")},
                   {QStringLiteral("StartDebtor"), QStringLiteral("ابتدای دوره بدهکار")},
                   {QStringLiteral("StartCreditor"), QStringLiteral("ابتدای دوره بستانکار")},
                   {QStringLiteral("Debtor"), QStringLiteral("گردش بدهکار")},
                   {QStringLiteral("Creditor"), QStringLiteral("گردش بستانکار")},
                   {QStringLiteral("NetDebtor"), QStringLiteral("خالص گردش بدهکار")},
                   {QStringLiteral("NetCreditor"), QStringLiteral("خالص گردش بستانکار")},
                   {QStringLiteral("CashDebtor"), QStringLiteral("افزایش وجه نقد")},
                   {QStringLiteral("CashCreditor"), QStringLiteral("کاهش وجه نقد")},
                   {QStringLiteral("NonCashDebtor"), QStringLiteral("غیر نقدی بدهکار")},
                   {QStringLiteral("NonCashCreditor"), QStringLiteral("غیر نقدی بستانکار")},
                   {QStringLiteral("DebrisDebtor"), QStringLiteral("نتیجه افزایش")},
                   {QStringLiteral("DebrisCreditor"), QStringLiteral("نتیجه کاهش")}},
                  this);
    MyDBGrid_CashReport->setObjectName(QStringLiteral("MyDBGrid_CashReport"));
    MyDBGrid_CashReport->SetOptions(MyDBGrid_CashReport->Options() | dgMultiSelect);
    // The order is the report's: the cash account, the separator row, then the others.
    MyDBGrid_CashReport->SetUseSort(false);

    AclApplicatorFilter =
        fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pSPPerusal(); });
    AclTotalPerusal = fAddAction("AclTotalPerusal", QStringLiteral("         تراز کل         "),
                                 [this] { pSwitchLevel(QStringLiteral("Total")); });
    AclMoeinPerusal = fAddAction("AclMoeinPerusal", QStringLiteral("تراز معين"),
                                 [this] { pSwitchLevel(QStringLiteral("Moein")); });
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] { AclCircuitExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclExportToChar = fAddAction("AclExportToChar", QStringLiteral("ارسال به نمودار"),
                                 [this] { AclExportToCharExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(QStringLiteral("Ctrl+P")));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحی چاپ"), [this] { pPrint(3); });
    AclBackDetail = fAddAction("AclBackDetail", QStringLiteral("بازگشت"), [this] { AclBackDetailExecute(); });
    AclBackDetail->setEnabled(false);
    fAddAction(
        "AclDBClick", QStringLiteral("جزئیات"), [this] { AclDBClick(); }, QKeySequence(Qt::Key_Return));

    auto *range = new QGroupBox(QStringLiteral("محدوده اسناد"), this);
    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), range);
    RadioButton_DocumentNo = new QRadioButton(QStringLiteral("شماره:"), range);
    RadioButton_Date->setChecked(true);
    MyEdit_StartDate = new TMyEdit(range);
    MyEdit_EndDate = new TMyEdit(range);
    MyEdit_StartDocumentNo = new TMyEdit(range);
    MyEdit_EndDocumentNo = new TMyEdit(range);
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate})
        edit->SetEditMode(edShamsiDate);
    for (TMyEdit *edit : {MyEdit_StartDocumentNo, MyEdit_EndDocumentNo}) {
        edit->SetEditMode(edDigit);
        edit->setMaxLength(9);
        edit->setEnabled(false);
    }
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(fReportEndDate());
    connect(RadioButton_Date, &QRadioButton::toggled, this, [this](bool dates) {
        MyEdit_StartDate->setEnabled(dates);
        MyEdit_EndDate->setEnabled(dates);
        MyEdit_StartDocumentNo->setEnabled(!dates);
        MyEdit_EndDocumentNo->setEnabled(!dates);
        Label_Warning->pStart();
    });
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate, MyEdit_StartDocumentNo, MyEdit_EndDocumentNo})
        connect(edit, &QLineEdit::textEdited, this, [this] { Label_Warning->pStart(); });
    Label_Warning = new TPeriodWarning(range, TPeriodWarning::blSteady);
    auto *rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(RadioButton_Date, 0, 0);
    rangeLayout->addWidget(MyEdit_StartDate, 0, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("تا"), range), 0, 2);
    rangeLayout->addWidget(MyEdit_EndDate, 0, 3);
    rangeLayout->addWidget(RadioButton_DocumentNo, 1, 0);
    rangeLayout->addWidget(MyEdit_StartDocumentNo, 1, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("تا"), range), 1, 2);
    rangeLayout->addWidget(MyEdit_EndDocumentNo, 1, 3);
    rangeLayout->addWidget(Label_Warning, 0, 4, 2, 1);
    rangeLayout->setColumnStretch(4, 1);

    Label_Des = new QLabel(this);
    auto *totals = new QGridLayout;
    for (int i = 0; i < Totals.size(); ++i) {
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("Label_") + QLatin1String(Totals[i].second));
        value->setMinimumWidth(110);
        Label_Totals << value;
        totals->addWidget(new QLabel(QString::fromUtf8(Totals[i].first), this), i / 4, (i % 4) * 2);
        totals->addWidget(value, i / 4, (i % 4) * 2 + 1);
    }

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclApplicatorFilter, AclTotalPerusal, AclMoeinPerusal, AclBackDetail, AclCircuit});
    toolBar->addSeparator();
    toolBar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExportToChar});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(range);
    layout->addWidget(Label_Des);
    Label_Unclassified = new QLabel(this);
    Label_Unclassified->setObjectName(QStringLiteral("Label_Unclassified"));
    Label_Unclassified->setStyleSheet(QStringLiteral("color: red"));
    Label_Unclassified->setWordWrap(true);
    Label_Unclassified->hide();
    layout->addWidget(Label_Unclassified);
    layout->addWidget(MyDBGrid_CashReport, 1);
    layout->addLayout(totals);
    setDataSet(ADO_TempCashReport);
    connect(MyDBGrid_CashReport, &QAbstractItemView::doubleClicked, this, [this] { AclDBClick(); });
    resize(1200, 700);
}

void TForm_Acc_CashReport::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    pSwitchLevel(QStringLiteral("Total"));
    if (fAccCashUnsetMoeins())
        pMsgError(
            QStringLiteral("در میان حسابهای معین حسابهایی وجود دارند که نوع مبادلات آنها مشخص نشده است . "
                           "لطفاً اطلاعات ناقص را کامل کنید"));
}

AccCashRequest TForm_Acc_CashReport::fRequest(const QList<int> &accounts) const
{
    AccCashRequest r;
    r.byDate = RadioButton_Date->isChecked();
    r.startDate = MyEdit_StartDate->text();
    r.endDate = MyEdit_EndDate->text();
    r.startNo = MyEdit_StartDocumentNo->text().toInt();
    r.endNo = MyEdit_EndDocumentNo->text().toInt();
    // The turnover of a Kol or Moein row restricts its own level; a drill-down restricts the Kol.
    r.totals = !accounts.isEmpty() && vEStatus == QLatin1String("Total") ? accounts : vTotals;
    if (!accounts.isEmpty() && vEStatus == QLatin1String("Moein")) r.moeins = accounts;
    return r;
}

bool TForm_Acc_CashReport::pSetDate()
{
    // The other form of the range, within the session's fiscal year.
    try {
        if (RadioButton_Date->isChecked()) {
            if (const auto nos = fAccCashNosOfDates(MyEdit_StartDate->text(), MyEdit_EndDate->text())) {
                MyEdit_StartDocumentNo->setText(nos->first);
                MyEdit_EndDocumentNo->setText(nos->last);
            }
        } else if (const auto dates = fAccCashDatesOfNos(MyEdit_StartDocumentNo->text().toInt(),
                                                         MyEdit_EndDocumentNo->text().toInt())) {
            MyEdit_StartDate->setText(dates->first);
            MyEdit_EndDate->setText(dates->last);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    return true;
}

bool TForm_Acc_CashReport::pSPPerusal()
{
    Label_Warning->pStop();
    if (!pSetDate()) return false;
    if (!fRun(fAccCashReportRun(vEStatus, fRequest({})))) return false;
    MyDBGrid_CashReport->ClearFilter();
    ADO_TempCashReport->close();
    const SqlStatement rows = fAccCashReportRows();
    ADO_TempCashReport->setSql(rows.sql, rows.values);
    try {
        ADO_TempCashReport->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pSumColumn();
    Label_Des->setText(ListBox_Des.join(QString()));
    pUnclassifiedNote();
    return true;
}

void TForm_Acc_CashReport::pUnclassifiedNote()
{
    const int count = fAccCashUnclassifiedLines(fRequest({}));
    Label_Unclassified->setText(
        count > 0 ? QStringLiteral("%1 ردیف حساب کل موجودی نقد در این بازه طبقه بندی نشده است و در افزایش و "
                                   "کاهش وجه نقد شمرده نمی شود: ردیف حساب موجودی نقد را انتخاب کنید، «گردش» "
                                   "را بزنید و هر ردیف را در «مدیریت وجوه نقد» طبقه بندی کنید.")
                        .arg(count)
                  : QString());
    Label_Unclassified->setVisible(count > 0);
}

void TForm_Acc_CashReport::pSumColumn()
{
    vSums.clear();
    const DataSet &rows = *ADO_TempCashReport;
    const auto amount = [&rows](int row, const char *field) {
        return Money::fromText(rows.valueAt(row, QLatin1String(field)).toString()).value_or(Money());
    };
    for (int row = 0; rows.isOpen() && row < rows.recordCount(); ++row) {
        for (const char *field : {"StartDebtor", "StartCreditor", "Debtor", "Creditor", "DebrisDebtor",
                                  "DebrisCreditor", "NonCashDebtor", "NonCashCreditor"})
            vSums[QLatin1String(field)] += amount(row, field);
        if (rows.valueAt(row, QStringLiteral("Tag")).toString() == QLatin1String("*")) {
            vSums[QStringLiteral("Increase")] += amount(row, "NonCashDebtor");
            vSums[QStringLiteral("Decrease")] += amount(row, "NonCashCreditor");
            vSums[QStringLiteral("StartCash")] += amount(row, "StartDebtor") - amount(row, "StartCreditor");
        }
    }
    vSums[QStringLiteral("Cash")] =
        vSums.value(QStringLiteral("Increase")) - vSums.value(QStringLiteral("Decrease"));
    vSums[QStringLiteral("EndCash")] =
        vSums.value(QStringLiteral("Cash")) + vSums.value(QStringLiteral("StartCash"));
    vSums[QStringLiteral("NonCash")] =
        vSums.value(QStringLiteral("NonCashDebtor")) - vSums.value(QStringLiteral("NonCashCreditor"));
    for (int i = 0; i < Totals.size(); ++i)
        Label_Totals[i]->setText(fSigned(vSums.value(QLatin1String(Totals[i].second))));
}

Money TForm_Acc_CashReport::fTotal(const QString &name) const
{
    return vSums.value(name);
}

void TForm_Acc_CashReport::pCaptionGrid()
{
    const QString caption =
        vEStatus == QLatin1String("Total") ? QStringLiteral("کل") : QStringLiteral("معين");
    MyDBGrid_CashReport->Columns().Items(1)->Title().SetCaption(QStringLiteral("کد ") + caption);
    MyDBGrid_CashReport->Columns().Items(2)->Title().SetCaption(QStringLiteral("عنوان ") + caption);
}

void TForm_Acc_CashReport::pSwitchLevel(const QString &level)
{
    vEStatus = level;
    vTotals.clear();
    ListBox_Des.clear();
    ListBox_Code.clear();
    AclBackDetail->setEnabled(false);
    pCaptionGrid();
    pSPPerusal();
}

QList<int> TForm_Acc_CashReport::fChosenRows() const
{
    QList<int> rows = MyDBGrid_CashReport->SelectedRows();
    if (rows.size() < 2 && ADO_TempCashReport->isOpen() && !ADO_TempCashReport->isEmpty())
        rows = {ADO_TempCashReport->recNo() - 1};
    QList<int> accounts;
    for (int row : rows)
        if (!ADO_TempCashReport->valueAt(row, QStringLiteral("Code")).isNull()) accounts << row;
    return accounts;
}

QList<int> TForm_Acc_CashReport::fChosenKeys() const
{
    QList<int> keys;
    if (MyDBGrid_CashReport->SelectedRows().size() > 1)
        for (int row : fChosenRows())
            keys << ADO_TempCashReport->valueAt(row, QStringLiteral("RecNo")).toInt();
    return keys;
}

void TForm_Acc_CashReport::pDrillDown()
{
    const QList<int> rows = fChosenRows();
    if (rows.isEmpty()) return;
    QList<int> totals;
    QStringList codes;
    for (int row : rows) {
        totals << ADO_TempCashReport->valueAt(row, QStringLiteral("RecNo")).toInt();
        codes << ADO_TempCashReport->valueAt(row, QStringLiteral("Code")).toString();
    }
    const QString des = rows.size() == 1
                            ? codes.first() + QStringLiteral(" - ") +
                                  ADO_TempCashReport->valueAt(rows.first(), QStringLiteral("Name")).toString()
                            : codes.join(u',');
    ListBox_Des << QStringLiteral("گروه:") + des + u'/';
    ListBox_Code << totals;
    vTotals = totals;
    vEStatus = QStringLiteral("Moein");
    AclBackDetail->setEnabled(true);
    pCaptionGrid();
    pSPPerusal();
}

void TForm_Acc_CashReport::AclBackDetailExecute()
{
    if (ListBox_Code.isEmpty()) return;
    const QList<int> drilled = ListBox_Code.takeLast();
    ListBox_Des.removeLast();
    vTotals.clear();
    vEStatus = QStringLiteral("Total");
    AclBackDetail->setEnabled(!ListBox_Code.isEmpty());
    pCaptionGrid();
    if (!pSPPerusal()) return;
    MyDBGrid_CashReport->clearSelection();
    for (int row = 0; row < ADO_TempCashReport->recordCount(); ++row)
        if (drilled.contains(ADO_TempCashReport->valueAt(row, QStringLiteral("RecNo")).toInt()))
            MyDBGrid_CashReport->selectionModel()->select(
                ADO_TempCashReport->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TForm_Acc_CashReport::AclDBClick()
{
    if (vEStatus == QLatin1String("Total") && vTotals.isEmpty())
        pDrillDown();
    else
        AclCircuitExecute();
}

void TForm_Acc_CashReport::AclCircuitExecute()
{
    const QList<int> rows = fChosenRows();
    if (rows.isEmpty()) return;
    QList<QPair<QString, QString>> accounts;
    QList<int> keys;
    for (int row : rows) {
        accounts << qMakePair(ADO_TempCashReport->valueAt(row, QStringLiteral("Code")).toString(),
                              ADO_TempCashReport->valueAt(row, QStringLiteral("Name")).toString());
        keys << ADO_TempCashReport->valueAt(row, QStringLiteral("RecNo")).toInt();
    }
    TForm_Acc_CashCircuit form(this);
    const auto fill = [this, keys, accounts](int index, QLabel *des) {
        if (!fRun(fAccCashCircuitRun(fRequest({keys.value(index)})))) return false;
        des->setText(ListBox_Des.join(QString()) +
                     (vEStatus == QLatin1String("Total") ? QStringLiteral("کل:") : QStringLiteral("معين:")) +
                     accounts.value(index).first + QStringLiteral(" - ") + accounts.value(index).second);
        return true;
    };
    form.pManagerForm(accounts, fill, [this] { pSPPerusal(); });
    fShowFormModal(form);
    pSPPerusal();
}

void TForm_Acc_CashReport::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    const QList<int> keys = fChosenKeys();
    DataSet rows(nullptr);
    const SqlStatement printed = fAccCashReportPrintRows(
        MyEdit_StartDate->text(), MyEdit_EndDate->text(),
        {fTotal(QStringLiteral("Cash")).toString(), fTotal(QStringLiteral("StartCash")).toString(),
         fTotal(QStringLiteral("EndCash")).toString(), fTotal(QStringLiteral("NonCash")).toString()},
        keys);
    rows.setSql(printed.sql, printed.values);
    try {
        rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                  QStringLiteral("گزارش چاپ ") + windowTitle());
    const QString form = QStringLiteral("Rep_Acc_CashReport");
    if (mode == 1)
        pReportPrintQuery(form, rows);
    else if (mode == 3)
        pReportDesignQuery(form, windowTitle(), rows);
    else
        pReportPreviewQuery(form, rows);
}

void TForm_Acc_CashReport::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل ") + windowTitle());
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_TempCashReport, MyDBGrid_CashReport, QStringLiteral("مرور حسابها"),
                           QStringLiteral("مرور حسابها"));
    form->show();
}

void TForm_Acc_CashReport::AclExportToCharExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    const QList<int> keys = fChosenKeys();
    TForm_Main_ExportToChart chart(this);
    try {
        const SqlStatement coded = fAccCashReportChartRows(keys);
        chart.AddFieldToLisBox(coded.sql, coded.values, ADO_TempCashReport, MyDBGrid_CashReport,
                               QStringLiteral("مرور حسابها"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    fShowFormModal(chart);
}

void pRegisterCashReport()
{
    Registry::pRegisterFormClass<TForm_Acc_CashReport>("TForm_Acc_CashReport");
}
