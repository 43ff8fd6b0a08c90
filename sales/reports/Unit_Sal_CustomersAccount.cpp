#include "reports/Unit_Sal_CustomersAccount.h"

#include "reports/Unit_Sal_CustomerAccount.h"
#include "reports/Unit_Sal_CustomersStatement.h"
#include "reports/Unit_Sal_PartyAccountData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>

namespace {
const QString AccountSummaryTemplate = QStringLiteral("Rep_Sal_CustomersAccount");

struct AccountColumn
{
    const char *field;
    const char *caption;
    bool amount;
};

TMyDBGrid *fAccountGrid(QWidget *parent, const QString &name, DataSet *rows,
                        std::initializer_list<AccountColumn> columns)
{
    auto *grid = new TMyDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(rows);
    grid->SetReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const AccountColumn &c : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.amount) column->SetUseSaparator(true);
    }
    return grid;
}

// The split's sums, as the label shows them.
QString fSplitSums(const SqlStatement &split)
{
    const std::optional<QList<double>> sums = fSalPartyAccountSplitSums(split);
    if (!sums) return {};
    const QLocale english(QLocale::English);
    auto figure = [&english, &sums](int i) { return english.toString(sums->at(i), 'f', 0); };
    return QStringLiteral("جمع: %1 | %2 | %3 | %4 | %5")
        .arg(figure(0), figure(1), figure(2), figure(3), figure(4));
}
} // namespace

TForm_Sal_CustomersAccount::TForm_Sal_CustomersAccount(QWidget *parent) : TFormBase(parent)
{
    ADO_Circuit = fReportWindow(this, QStringLiteral("Form_Sal_CustomersAccount"),
                                QStringLiteral("گزارش حساب طرف تجاری"), QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    ADO_Detail = new DataSet(this);
    ADO_Detail->setKeyFields({QStringLiteral("Seq")});
    ADO_Valuta = new DataSet(this);
    ADO_Valuta->setKeyFields({QStringLiteral("Seq")});

    const SalPartyFilter filter = fPartyFilter(this, false);
    Period = filter.Period;
    CheckBox_Seller = filter.CheckBox_Seller;
    CheckBox_Group = filter.CheckBox_Group;
    Combo_Seller = filter.Combo_Seller;
    Combo_Group = filter.Combo_Group;

    MyDBGrid_Summary = fAccountGrid(this, QStringLiteral("MyDBGrid_Summary"), ADO_Circuit,
                                    {{"Seq", "رديف", false},
                                     {"CustomerCode", "کد طرف", false},
                                     {"NameFormal", "نام طرف", false},
                                     {"Debtor_First", "بدهکار ابتدای دوره", true},
                                     {"Creditor_First", "بستانکار ابتدای دوره", true},
                                     {"Debtor", "بدهکار", true},
                                     {"Creditor", "بستانکار", true},
                                     {"SumRemain", "جمع مانده حساب", true},
                                     {"Amount", "مبلغ اعتيار مشتري", true}});
    MyDBGrid_Summary->SetShowFilterBar(true);
    connect(MyDBGrid_Summary, &QAbstractItemView::doubleClicked, this, [this] { AclCircuitExecute(); });
    MyDBGrid_Detail = fAccountGrid(this, QStringLiteral("MyDBGrid_Detail"), ADO_Detail,
                                   {{"Seq", "ردیف", false},
                                    {"CodeMoein", "کد معین", false},
                                    {"NameMoein", "معین", false},
                                    {"Debtor_First", "بدهکار ابتدای دوره", true},
                                    {"Creditor_First", "بستانکار ابتدای دوره", true},
                                    {"Debtor", "بدهکار", true},
                                    {"Creditor", "بستانکار", true},
                                    {"SumRemain", "جمع مانده حساب", true},
                                    {"Amount", "مبلغ اعتبار", false},
                                    {"GroupCostCenter", "گروه مرکز مسئولیت", false},
                                    {"CodeCostCenter", "کد مرکز مسئولیت", false},
                                    {"NameCostCenter", "نام مرکز مسئولیت", false},
                                    {"GroupProject", "گروه پروژه", false},
                                    {"CodeProject", "کد پروژه", false},
                                    {"NameProject", "عنوان پرروژه", false}});
    MyDBGrid_Valuta = fAccountGrid(this, QStringLiteral("MyDBGrid_Valuta"), ADO_Valuta,
                                   {{"NameValuta", "ارز", false},
                                    {"Debtor_First", "بدهکار ابتدای دوره", true},
                                    {"Creditor_First", "بستانکار ابتدای دوره", true},
                                    {"Debtor", "بدهکار ارزی", true},
                                    {"Creditor", "بستانکار ارزی", true},
                                    {"SumRemain", "مانده حساب ارزی", true}});
    Label_DetailSums = new QLabel(this);
    Label_DetailSums->setObjectName(QStringLiteral("Label_DetailSums"));
    Label_ValutaSums = new QLabel(this);
    Label_ValutaSums->setObjectName(QStringLiteral("Label_ValutaSums"));
    // Each move to another party reads its splits.
    connect(ADO_Circuit, &DataSet::currentChanged, this, [this] { pOpenSplits(); });

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    QAction *circuit = fAddAction("AclCircuit", QStringLiteral("گردش حساب"), [this] { AclCircuitExecute(); });
    auto print = [this](int mode) {
        if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) {
            pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
            return;
        }
        const SqlStatement summary = fSummary();
        pReportRows(this, mode, AccountSummaryTemplate, QStringLiteral("گزارش چاپ حساب مشتری"), summary.sql,
                    summary.values);
    };
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        pExportList(this, ADO_Circuit, MyDBGrid_Summary, QStringLiteral("گزارش حساب مشتری"),
                    QStringLiteral("حساب مشتری"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({apply, circuit, AclFirst, AclBack, AclNext, AclLast, AclPrinting, preview, design,
                         exportTo, AclExit});

    auto *moeinCircuit = new QPushButton(QStringLiteral("گردش حساب"), this);
    moeinCircuit->setObjectName(QStringLiteral("Button_MoeinCircuit"));
    connect(moeinCircuit, &QPushButton::clicked, this, [this] { AclCircuitExecute(true); });
    auto *detail = new QGroupBox(QStringLiteral("ریز گروه حساب طرف تجاری"), this);
    auto *detailLayout = new QVBoxLayout(detail);
    auto *splits = new QGridLayout;
    splits->addWidget(MyDBGrid_Detail, 0, 0);
    splits->addWidget(MyDBGrid_Valuta, 0, 1);
    splits->addWidget(Label_DetailSums, 1, 0);
    splits->addWidget(Label_ValutaSums, 1, 1);
    splits->setColumnStretch(0, 3);
    splits->setColumnStretch(1, 2);
    detailLayout->addLayout(splits);
    detailLayout->addWidget(moeinCircuit, 0, Qt::AlignLeft);

    auto *source = new QLabel(QStringLiteral("از سیستم حسابداری"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(filter.Box);
    top->addWidget(source);
    top->addStretch(1);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(MyDBGrid_Summary);
    splitter->addWidget(detail);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    setDataSet(ADO_Circuit);
    resize(1280, 680);
}

TForm_Sal_CustomersAccount::~TForm_Sal_CustomersAccount()
{
    setDataSet(nullptr);
}

void TForm_Sal_CustomersAccount::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    // Without a fiscal year there is no period yet to run for.
    if (fValidSolarDate(Period->fStart()) && fValidSolarDate(Period->fEnd())) AclApplicatorFilterExecute();
}

SqlStatement TForm_Sal_CustomersAccount::fSummary() const
{
    const SalPartyFilter filter{Period, CheckBox_Seller, CheckBox_Group, Combo_Seller, Combo_Group};
    return fSalPartyAccounts(Period->fStart(), Period->fEnd(), filter.fSeller(), filter.fGroup(),
                             vCustomersOnly.toInt());
}

void TForm_Sal_CustomersAccount::AclApplicatorFilterExecute()
{
    pScreenCursor(Qt::WaitCursor);
    const SqlStatement summary = fSummary();
    {
        const QSignalBlocker quiet(ADO_Circuit);
        fOpenReport(ADO_Circuit, summary.sql, summary.values);
    }
    pOpenSplits();
    pScreenCursor(Qt::ArrowCursor);
}

void TForm_Sal_CustomersAccount::pOpenSplits()
{
    ADO_Detail->close();
    ADO_Valuta->close();
    Label_DetailSums->clear();
    Label_ValutaSums->clear();
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    const int party = ADO_Circuit->value(QStringLiteral("RecNo")).toInt();
    const SqlStatement byMoein = fSalPartyAccountSplit(party, Period->fStart(), Period->fEnd(), 1);
    const SqlStatement byValuta = fSalPartyAccountSplit(party, Period->fStart(), Period->fEnd(), 2);
    if (!fOpenReport(ADO_Detail, byMoein.sql, byMoein.values) ||
        !fOpenReport(ADO_Valuta, byValuta.sql, byValuta.values))
        return;
    try {
        Label_DetailSums->setText(fSplitSums(byMoein));
        Label_ValutaSums->setText(fSplitSums(byValuta));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_CustomersAccount::AclCircuitExecute(bool currentMoein)
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    const int party = ADO_Circuit->value(QStringLiteral("RecNo")).toInt();
    const QString name = ADO_Circuit->value(QStringLiteral("NameFormal")).toString();
    const QString moein = currentMoein && ADO_Detail->isOpen() && !ADO_Detail->isEmpty()
                              ? ADO_Detail->value(QStringLiteral("CodeMoein")).toString()
                              : QString();
    TForm_Sal_CustomerAccount window(this);
    window.setWindowTitle(QStringLiteral("گردش حساب مشتری") + QStringLiteral(" - ") + name);
    window.vTagPrintFile = QStringLiteral("CustomersAccount");
    window.vNameCustomer = name;
    if (!window.fOpenLines(fSalPartyAccountLines(party, Period->fStart(), Period->fEnd(), moein)))
        return;
    fShowFormModal(window);
}
