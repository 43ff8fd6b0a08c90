#include "reports/Unit_Sal_ReceiptReports.h"
#include "reports/Unit_Sal_ReceiptReportsData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

namespace {
QString fReceiptFigure(const QVariant &value, int decimals = 0)
{
    if (value.isNull()) return {};
    return QLocale(QLocale::English).toString(value.toDouble(), 'f', decimals);
}

struct ColumnSpec
{
    const char *field;
    const char *caption;
    bool amount;
};

void pAddColumns(TMyDBGrid *grid, std::initializer_list<ColumnSpec> columns)
{
    for (const ColumnSpec &c : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.amount) column->SetUseSaparator(true);
    }
}

QToolBar *fToolBar(QWidget *form, const QList<QAction *> &actions)
{
    auto *toolBar = new QToolBar(form);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions(actions);
    return toolBar;
}

using ActionMaker = std::function<QAction *(const char *, const QString &, const std::function<void()> &,
                                            const QKeySequence &)>;

// Print, preview and design of a report window's rows under right 31, and its Excel export under 30, logged
// as the print and the Excel export of logName (as the window's caption without one); with refuseEmpty
// nothing is printed without rows.
// add makes the form's own actions.
QList<QAction *> fPrintActions(TFormBase *form, const ActionMaker &add, const QString &templateName,
                               DataSet *rows, TMyDBGrid *grid,
                               const std::function<QString(QVariantList &)> &sql,
                               const std::function<QString()> &title, const QString &logName = {},
                               bool refuseEmpty = false)
{
    const auto logged = [form, logName](const QString &what) {
        return logName.isEmpty() ? form->windowTitle() : what + logName;
    };
    auto print = [form, templateName, sql, rows, logged, refuseEmpty](int mode) {
        if (refuseEmpty && (!rows->isOpen() || rows->isEmpty())) {
            pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
            return;
        }
        QVariantList values;
        const QString text = sql(values);
        pReportRows(form, mode, templateName, logged(QStringLiteral("گزارش چاپ ")), text, values);
    };
    form->AclPrinting->setText(QStringLiteral("چاپ"));
    QObject::connect(form->AclPrinting, &QAction::triggered, form, [print] { print(1); });
    QAction *preview = add(
        "AclPrintPreview", QStringLiteral("پیش نمایش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = add("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); }, {});
    QAction *exportTo = add("AcExportTo", QStringLiteral("ارسال به اکسل"),
                            [form, rows, grid, title, logged] {
                                pExportList(form, rows, grid, title(), form->windowTitle(),
                                            logged(QStringLiteral("گزارش اکسل ")));
                            },
                            {});
    return {form->AclPrinting, preview, design, exportTo};
}
} // namespace

// ---- Receipts and settlements -------------------------------------------------------------------------

TForm_Sal_RecieveAndRefindPerusal::TForm_Sal_RecieveAndRefindPerusal(QWidget *parent) : TFormBase(parent)
{
    ADO_TempAccountPerusal = fReportWindow(this, QStringLiteral("Form_Sal_RecieveAndRefindPerusal"),
                                           QStringLiteral("گزارش وصول و تسویه"), QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    CheckBox_Start = new QCheckBox(QStringLiteral("به ریز گروه کالا"), this);
    CheckBox_Start->setObjectName(QStringLiteral("CheckBox_Start"));

    // The company's active processes the user may view, every one unticked.
    ListProcess = new QTableWidget(0, 3, this);
    ListProcess->setObjectName(QStringLiteral("ListProcess"));
    ListProcess->setMaximumHeight(110);
    ListProcess->setHorizontalHeaderLabels(
        {QStringLiteral("انتخاب"), QStringLiteral("کد فرایند"), QStringLiteral("نام فرایند")});
    ListProcess->verticalHeader()->hide();
    ListProcess->horizontalHeader()->setStretchLastSection(true);
    ListProcess->setSelectionBehavior(QAbstractItemView::SelectRows);
    try {
        for (const SalReceiptProcess &process : fSalReceiptReportProcesses()) {
            const int row = ListProcess->rowCount();
            ListProcess->insertRow(row);
            auto *tick = new QTableWidgetItem;
            tick->setData(Qt::UserRole, process.recNo);
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            tick->setCheckState(Qt::Unchecked);
            ListProcess->setItem(row, 0, tick);
            for (int column : {1, 2}) {
                auto *text = new QTableWidgetItem(column == 1 ? process.code : process.name);
                text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                ListProcess->setItem(row, column, text);
            }
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }

    MyDBGrid_ListAccountPerusal = new TMyDBGrid(this);
    MyDBGrid_ListAccountPerusal->setObjectName(QStringLiteral("MyDBGrid_ListAccountPerusal"));
    MyDBGrid_ListAccountPerusal->SetDataSource(ADO_TempAccountPerusal);
    MyDBGrid_ListAccountPerusal->SetReadOnly(true);
    MyDBGrid_ListAccountPerusal->SetOptions(MyDBGrid_ListAccountPerusal->Options() | dgRowSelect |
                                            dgMultiSelect);
    MyDBGrid_ListAccountPerusal->SetShowFilterBar(true);
    pAddColumns(MyDBGrid_ListAccountPerusal, {{"CustomerCode", "کد مشتری", false},
                                              {"NameFormal", "نام مشتری", false},
                                              {"NameGroup", "گروه کالا", false},
                                              {"DocCount", "تعداد فاکتور", false},
                                              {"SumTot", "جمع کل فروش", true},
                                              {"SumRefind", "جمع مبلغ تسویه شده", true},
                                              {"SumRemind", "جمع مبلغ تسویه نشده", true},
                                              {"SumTotRecieve", "جمع مبلع دریافتی", true},
                                              {"RemainAccount", "مانده حساب", true},
                                              {"SumCurTot", "جمع فروش ارزی", true},
                                              {"SumCurReceipt", "جمع دریافتی ارزی", true},
                                              {"RemainCurAccount", "مانده حساب ارزی", true},
                                              {"SumCurRefind", "جمع تسویه شده ارزی", true},
                                              {"SumCurRemind", "جمع تسویه نشده ارزی", true},
                                              {"Sum0", "اسناد برگشتی فروش", true},
                                              {"Sum1", "چک", true},
                                              {"Sum2", "اعلامیه بانکی", true},
                                              {"Sum3", "صندوق", true},
                                              {"Sum4", "سفته", true},
                                              {"Sum5", "مطالبات", true},
                                              {"Sum6", "مطالبات ابتدای دوره", true},
                                              {"Sum7", "اعلامیه بدهکار/بستانکار", true},
                                              {"XSum", "جمع ارسالی به خزانه داری", true},
                                              {"XRemind", "مانده ارسالی به خزانه داری", true}});
    MyDBGrid_ListAccountPerusal->Columns().Items(2)->SetVisible(false);
    connect(MyDBGrid_ListAccountPerusal, &QAbstractItemView::doubleClicked, this,
            [this] { AclCircuitExecute(); });
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    Label_Sum->setWordWrap(true);

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    QAction *circuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] { AclCircuitExecute(); });
    const QList<QAction *> prints = fPrintActions(
        this, fMaker(), QStringLiteral("Rep_Acc_RecieveInfo"), ADO_TempAccountPerusal,
        MyDBGrid_ListAccountPerusal, [this](QVariantList &values) { return fPrintSql(values); },
        [this] { return windowTitle(); });
    AclExit->setText(QStringLiteral("خروج"));
    QToolBar *toolBar = fToolBar(this, QList<QAction *>{apply, circuit} + prints + QList<QAction *>{AclExit});

    auto *filter = new QGroupBox(QStringLiteral("محدوده گزارش"), this);
    auto *filterLayout = new QHBoxLayout(filter);
    auto *left = new QVBoxLayout;
    left->addLayout(Period->fLayout(filter));
    left->addWidget(CheckBox_Start);
    auto *applyButton = new QPushButton(QStringLiteral("اعمال فيلتر"), filter);
    applyButton->setObjectName(QStringLiteral("BitBtn_ApplicatorFilter"));
    connect(applyButton, &QPushButton::clicked, this, [this] { AclApplicatorFilterExecute(); });
    left->addWidget(applyButton, 0, Qt::AlignLeft);
    filterLayout->addLayout(left);
    filterLayout->addWidget(ListProcess, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(filter);
    layout->addWidget(MyDBGrid_ListAccountPerusal, 1);
    layout->addWidget(Label_Sum);
    setDataSet(ADO_TempAccountPerusal);
    vStart = Period->fStart();
    vEnd = Period->fEnd();
    resize(1300, 700);
}

ActionMaker TForm_Sal_RecieveAndRefindPerusal::fMaker()
{
    return [this](const char *name, const QString &caption, const std::function<void()> &execute,
                  const QKeySequence &key) { return fAddAction(name, caption, execute, key); };
}

TForm_Sal_RecieveAndRefindPerusal::~TForm_Sal_RecieveAndRefindPerusal()
{
    setDataSet(nullptr);
}

QList<int> TForm_Sal_RecieveAndRefindPerusal::fTickedProcesses() const
{
    QList<int> ticked;
    for (int i = 0; i < ListProcess->rowCount(); ++i)
        if (ListProcess->item(i, 0)->checkState() == Qt::Checked)
            ticked << ListProcess->item(i, 0)->data(Qt::UserRole).toInt();
    return ticked;
}

SqlStatement TForm_Sal_RecieveAndRefindPerusal::fPerusal() const
{
    return fSalReceiptPerusal(vStart, vEnd, vProcesses, vByGroup);
}

QString TForm_Sal_RecieveAndRefindPerusal::fSql(QVariantList &values) const
{
    const SqlStatement perusal = fPerusal();
    values = perusal.values;
    return perusal.sql;
}

QString TForm_Sal_RecieveAndRefindPerusal::fPrintSql(QVariantList &values) const
{
    QList<int> rows;
    for (const QString &seq : MyDBGrid_ListAccountPerusal->fChosenValues(QStringLiteral("Seq")))
        rows << seq.toInt();
    const SqlStatement chosen = fSalReceiptPerusalRows(fPerusal(), rows);
    values = chosen.values;
    return chosen.sql;
}

void TForm_Sal_RecieveAndRefindPerusal::AclApplicatorFilterExecute()
{
    vStart = Period->fStart();
    vEnd = Period->fEnd();
    vProcesses = fTickedProcesses();
    vByGroup = CheckBox_Start->isChecked();
    MyDBGrid_ListAccountPerusal->Columns().Items(2)->SetVisible(vByGroup);
    QVariantList values;
    const QString sql = fSql(values);
    fOpenReport(ADO_TempAccountPerusal, sql, values);
    pSumBottom();
}

void TForm_Sal_RecieveAndRefindPerusal::pSumBottom()
{
    QString text;
    if (ADO_TempAccountPerusal->isOpen() && !ADO_TempAccountPerusal->isEmpty()) {
        try {
            const QVariantList sums = fSalReceiptPerusalSums(fPerusal());
            if (!sums.isEmpty())
                text =
                    QStringLiteral("جمع کل فروش %1، تسویه شده %2، تسویه نشده %3، دریافتی %4، مانده حساب %5، "
                                   "ارسالی به خزانه داری %6، مانده ارسالی %7")
                        .arg(fReceiptFigure(sums[0]), fReceiptFigure(sums[1]), fReceiptFigure(sums[2]),
                             fReceiptFigure(sums[3]), fReceiptFigure(sums[4]), fReceiptFigure(sums[5]),
                             fReceiptFigure(sums[6]));
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    Label_Sum->setText(text);
}

void TForm_Sal_RecieveAndRefindPerusal::AclCircuitExecute()
{
    if (!ADO_TempAccountPerusal->isOpen() || ADO_TempAccountPerusal->isEmpty()) return;
    // The turnover follows the row as the report produced it, not a box ticked since.
    const int group = vByGroup ? ADO_TempAccountPerusal->value(QStringLiteral("RefGroup")).toInt() : 0;
    TForm_Sal_RecieveAndRefindCircuit form(this);
    form.setWindowTitle(QStringLiteral("گردش وصول تصویه"));
    form.vNameCustomer = ADO_TempAccountPerusal->value(QStringLiteral("NameFormal")).toString();
    form.pRun(ADO_TempAccountPerusal->value(QStringLiteral("RefCustomer")).toInt(), vStart, vEnd, vProcesses,
              group);
    fShowFormModal(form);
}

// ---- A customer's receipts turnover -------------------------------------------------------------------

TForm_Sal_RecieveAndRefindCircuit::TForm_Sal_RecieveAndRefindCircuit(QWidget *parent) : TFormBase(parent)
{
    ADO_Circuit = fReportWindow(this, QStringLiteral("Form_Sal_RecieveAndRefindCircuit"),
                                QStringLiteral("گردش حساب مشتري"), QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->SetDataSource(ADO_Circuit);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetShowFilterBar(true);
    pAddColumns(MyDBGrid_Circuit, {{"FormName", "نام فرم", false},
                                   {"DocumentNo", "شماره سند", false},
                                   {"DocumentDate", "تاریخ سند", false},
                                   {"Des", "شرح سند", false},
                                   {"Debtor", "بدهکار", true},
                                   {"Creditor", "بستانکار", true},
                                   {"DebrisDebtor", "مانده بدهکار", true},
                                   {"DebrisCreditor", "مانده بستانکار", true},
                                   {"NameValuta", "نوع ارز", false},
                                   {"CurEqualRate", "نرخ ارز", true},
                                   {"vDebtor", "بدهکار ارزی", true},
                                   {"vCreditor", "بستانکار ارزی", true},
                                   {"DebrisVDebtor", "مانده بدهکار ارزی", true},
                                   {"DebrisVCreditor", "مانده بستانکار ارزی", true}});
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] {
        if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
        if (ADO_Circuit->value(QStringLiteral("ItemTag")).toInt() != 1) return;
        if (fAccessDenied(QStringLiteral("مشاهده سند در گزارش صورت وضعیت"), 3766)) return;
        Registry::fCallHook(
            QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"),
            {ADO_Circuit->value(QStringLiteral("RefForm")), ADO_Circuit->value(QStringLiteral("RefProcess")),
             ADO_Circuit->value(QStringLiteral("RecNo")), ADO_Circuit->value(QStringLiteral("FiscalYear"))});
    });
    Label_Remain = new QLabel(this);
    Label_Remain->setObjectName(QStringLiteral("Label_Remain"));
    const QList<QAction *> prints = fPrintActions(
        this, fMaker(), QStringLiteral("Rep_Sal_RecieveAndRefindCircuit"), ADO_Circuit, MyDBGrid_Circuit,
        [this](QVariantList &values) { return fSql(values); }, [this] { return vNameCustomer; },
        QStringLiteral("گردش حساب مشتری"), true);
    AclExit->setText(QStringLiteral("خروج"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(this, prints + QList<QAction *>{AclExit}));
    layout->addWidget(MyDBGrid_Circuit, 1);
    auto *credit = new QGroupBox(QStringLiteral("وضعيت اعتبار مشتري"), this);
    auto *creditLayout = new QHBoxLayout(credit);
    creditLayout->addWidget(Label_Remain);
    layout->addWidget(credit);
    setDataSet(ADO_Circuit);
    resize(1250, 650);
}

ActionMaker TForm_Sal_RecieveAndRefindCircuit::fMaker()
{
    return [this](const char *name, const QString &caption, const std::function<void()> &execute,
                  const QKeySequence &key) { return fAddAction(name, caption, execute, key); };
}

TForm_Sal_RecieveAndRefindCircuit::~TForm_Sal_RecieveAndRefindCircuit()
{
    setDataSet(nullptr);
}

QString TForm_Sal_RecieveAndRefindCircuit::fSql(QVariantList &values) const
{
    const SqlStatement circuit = fSalReceiptCircuit(vCustomer, vStart, vEnd, vProcesses, vGroup);
    values = circuit.values;
    return circuit.sql;
}

void TForm_Sal_RecieveAndRefindCircuit::pRun(int customer, const QString &start, const QString &end,
                                             const QList<int> &processes, int group)
{
    vCustomer = customer;
    vStart = start;
    vEnd = end;
    vProcesses = processes;
    vGroup = group;
    const SqlStatement circuit = fSalReceiptCircuit(vCustomer, vStart, vEnd, vProcesses, vGroup);
    QString text;
    if (fOpenReport(ADO_Circuit, circuit.sql, circuit.values)) {
        try {
            const QVariantList balances = fSalReceiptCircuitBalances(circuit);
            if (!balances.isEmpty())
                text = QStringLiteral("جمع مانده حساب ریالی: %1     جمع مانده حساب ارزی: %2")
                           .arg(fReceiptFigure(balances[0]), fReceiptFigure(balances[1], 4));
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    Label_Remain->setText(text);
}

// ---- Cheques received for sales -----------------------------------------------------------------------

TForm_Sal_RecieveAndExchequer::TForm_Sal_RecieveAndExchequer(QWidget *parent) : TFormBase(parent)
{
    ADO_Report3 = fReportWindow(this, QStringLiteral("Form_Sal_RecieveAndExchequer"),
                                QStringLiteral("گزارشات وضعیت چکهای وصول تسویه"), QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    MyDBGrid_Report3 = new TMyDBGrid(this);
    MyDBGrid_Report3->setObjectName(QStringLiteral("MyDBGrid_Report3"));
    MyDBGrid_Report3->SetDataSource(ADO_Report3);
    MyDBGrid_Report3->SetReadOnly(true);
    MyDBGrid_Report3->SetShowFilterBar(true);
    pAddColumns(MyDBGrid_Report3, {{"NameFormal", "مشتری", false},
                                   {"DocumentNo", "شماره اعلامیه", false},
                                   {"DocumentDate", "تاریخ اعلامیه", false},
                                   {"SalDocumentNo", "شماره فاکتور", false},
                                   {"Serial", "سریال چک", false},
                                   {"Series", "سری چک", false},
                                   {"Date", "تاریخ چک", false},
                                   {"Rial", "مبلغ چک", true},
                                   {"RefinedAmount", "مبلغ تسویه فاکتور", true},
                                   {"ExrDocumentNo", "شماره دریافت چک", false},
                                   {"NameDocument", "آخرین وضعیت چک", false}});
    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    const QList<QAction *> prints = fPrintActions(
        this, fMaker(), QStringLiteral("Rep_Sal_RecieveAndExchequer"), ADO_Report3, MyDBGrid_Report3,
        [this](QVariantList &values) { return fSql(values); }, [this] { return windowTitle(); });
    AclExit->setText(QStringLiteral("خروج"));
    auto *filter = new QGroupBox(QStringLiteral("محدوده اسناد"), this);
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->addLayout(Period->fLayout(filter));
    auto *applyButton = new QPushButton(QStringLiteral("اعمال فيلتر"), filter);
    applyButton->setObjectName(QStringLiteral("BitBtn_ApplicatorFilter"));
    connect(applyButton, &QPushButton::clicked, this, [this] { AclApplicatorFilterExecute(); });
    filterLayout->addWidget(applyButton);
    filterLayout->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(this, QList<QAction *>{apply, AclFirst, AclBack, AclNext, AclLast} + prints +
                                         QList<QAction *>{AclExit}));
    layout->addWidget(filter);
    layout->addWidget(MyDBGrid_Report3, 1);
    setDataSet(ADO_Report3);
    resize(1250, 650);
}

ActionMaker TForm_Sal_RecieveAndExchequer::fMaker()
{
    return [this](const char *name, const QString &caption, const std::function<void()> &execute,
                  const QKeySequence &key) { return fAddAction(name, caption, execute, key); };
}

TForm_Sal_RecieveAndExchequer::~TForm_Sal_RecieveAndExchequer()
{
    setDataSet(nullptr);
}

QString TForm_Sal_RecieveAndExchequer::fSql(QVariantList &values) const
{
    const SqlStatement cheques = fSalReceiptCheques(vStart, vEnd);
    values = cheques.values;
    return cheques.sql;
}

void TForm_Sal_RecieveAndExchequer::AclApplicatorFilterExecute()
{
    vStart = Period->fStart();
    vEnd = Period->fEnd();
    QVariantList values;
    const QString sql = fSql(values);
    fOpenReport(ADO_Report3, sql, values);
}

void pRegisterSalReceiptReportForms()
{
    Registry::pRegisterFormClass<TForm_Sal_RecieveAndRefindPerusal>("TForm_Sal_RecieveAndRefindPerusal");
    Registry::pRegisterFormClass<TForm_Sal_RecieveAndRefindCircuit>("TForm_Sal_RecieveAndRefindCircuit");
    Registry::pRegisterFormClass<TForm_Sal_RecieveAndExchequer>("TForm_Sal_RecieveAndExchequer");
}
