#include "specials/Unit_Serial_ReportPivot.h"

#include "Unit_Clr_Functions.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Serial_ReportPivotData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
const AttributeReportKind SerialKind{
    "FrmSerial_ReportPivot",   " گزارش تحليلي سریال ",       "سریال",
    "کالا و سریال انتخاب شده", "کالای انتخاب شده",           "سریال انتخاب شده",
    "Rep_Serial_Report",       "Rep_Serial_ReportDocuments", "گردش کالا سریال"};

QList<QPair<QString, QString>> fQuantities(const QString &left)
{
    return {{QStringLiteral("ValueIn"), QStringLiteral("مقدار وارده")},
            {QStringLiteral("ValueOut"), QStringLiteral("مقدار صادره")},
            {left, QStringLiteral("مقدار مانده")}};
}
} // namespace

TFrmSerial_ReportPivot::TFrmSerial_ReportPivot(QWidget *parent) : TFrmSerial_ReportPivot(SerialKind, parent)
{
}

TFrmSerial_ReportPivot::TFrmSerial_ReportPivot(const AttributeReportKind &kind, QWidget *parent)
    : TFormBase(parent), vKind(kind)
{
    setObjectName(QString::fromUtf8(kind.objectName));
    setWindowTitle(QString::fromUtf8(kind.caption));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Summary = new DataSet(this);
    ADO_Circuit = new DataSet(this);
    for (DataSet *rows : {ADO_Summary, ADO_Circuit}) {
        rows->setFetchMode(DataSet::FetchMode::OnDemand);
        rows->setKeyFields({QStringLiteral("Seq")});
    }
    MyDBGrid_Summary = fListGrid(
        ADO_Summary,
        QList<QPair<QString, QString>>{{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                       {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی")},
                                       {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                       {QStringLiteral("AllSpecials"), QString::fromUtf8(kind.keyCaption)}} +
            fQuantities(QStringLiteral("EffectValue")),
        this);
    MyDBGrid_Summary->setObjectName(QStringLiteral("MyDBGrid_Summary"));
    MyDBGrid_Circuit = fListGrid(
        ADO_Circuit,
        QList<QPair<QString, QString>>{{QStringLiteral("NameDocument"), QStringLiteral("نام سند")},
                                       {QStringLiteral("Effect"), QStringLiteral("نوع سند")},
                                       {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
                                       {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                       {QStringLiteral("NameCellar"), QStringLiteral("نام انبار")},
                                       {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                       {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                       {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی")},
                                       {QStringLiteral("AllSpecials"), QString::fromUtf8(kind.keyCaption)}} +
            fQuantities(QStringLiteral("EffectSpecialValue")),
        this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    // Rows read on demand come in the server's order.
    for (TMyDBGrid *grid : {MyDBGrid_Summary, MyDBGrid_Circuit})
        grid->SetUseSort(false);
    Label_SummarySums = new QLabel(this);
    Label_CircuitSums = new QLabel(this);

    // The period: the fiscal year's first day to today, or to the year's last day when today is later.
    const QString end = fReportEndDate();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, end);
    MyEdit_CodeCellar = new TMyEdit(this);
    MyEdit_CodeCellar->setReadOnly(true);
    Label_NameCellar = new QLabel(this);

    AclApplicatorFilter = fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"),
                                     [this] { AclApplicatorFilterExecute(); });
    AclSelectCellar =
        fAddAction("AclSelectCellar", QStringLiteral("..."), [this] { AclSelectCellarExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(int(ListPrint::Print)); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(int(ListPrint::Preview)); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design =
        fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(int(ListPrint::Design)); });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclExit, AclPrinting, preview, design, AclExportTo});

    auto *filter = new QGroupBox(this);
    auto *filterLayout = Layout_Filter = new QHBoxLayout(filter);
    filterLayout->addLayout(Period->fLayout(filter), 2);
    auto *cellar = new QHBoxLayout;
    cellar->addWidget(new QLabel(QStringLiteral("انبار :"), filter));
    cellar->addWidget(MyEdit_CodeCellar);
    auto *pick = new QToolButton(filter);
    pick->setDefaultAction(AclSelectCellar);
    pick->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An action's button text drops a trailing "...", which is all this one's text is.
    AclSelectCellar->setIconText(AclSelectCellar->text());
    cellar->addWidget(pick);
    cellar->addWidget(Label_NameCellar, 1);
    filterLayout->addLayout(cellar, 1);
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), filter);
    connect(apply, &QPushButton::clicked, AclApplicatorFilter, &QAction::trigger);
    filterLayout->addWidget(apply);

    Button_Circuit = new QPushButton(QStringLiteral("گردش اسناد"), this);
    Button_Circuit->setObjectName(QStringLiteral("Button_Circuit"));
    auto *circuits = new QMenu(Button_Circuit);
    circuits->addAction(QString::fromUtf8(kind.itemAndKey), this,
                        [this] { pCircuit(Circuit::ItemAndSerial); });
    circuits->addAction(QString::fromUtf8(kind.item), this, [this] { pCircuit(Circuit::Item); });
    circuits->addAction(QString::fromUtf8(kind.key), this, [this] { pCircuit(Circuit::Serial); });
    Button_Circuit->setMenu(circuits);
    Button_Circuit->setEnabled(false);
    auto *balance = new QGroupBox(QStringLiteral("مانده"), this);
    auto *balanceLayout = new QHBoxLayout(balance);
    const char *const balances[] = {"همه", "دارد", "ندارد"};
    for (int i = 0; i < 3; ++i) {
        RadioButton_Balance[i] = new QRadioButton(QString::fromUtf8(balances[i]), balance);
        balanceLayout->addWidget(RadioButton_Balance[i]);
        connect(RadioButton_Balance[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) pBalanceFilter(i);
        });
    }
    RadioButton_Balance[0]->setChecked(true);

    auto *summaryPage = new QWidget(this);
    auto *summaryLayout = new QVBoxLayout(summaryPage);
    auto *summaryTools = new QHBoxLayout;
    summaryTools->addWidget(balance);
    summaryTools->addWidget(Button_Circuit);
    summaryTools->addStretch(1);
    summaryLayout->addLayout(summaryTools);
    summaryLayout->addWidget(MyDBGrid_Summary, 1);
    summaryLayout->addWidget(Label_SummarySums);
    auto *circuitPage = new QWidget(this);
    auto *circuitLayout = new QVBoxLayout(circuitPage);
    circuitLayout->addWidget(MyDBGrid_Circuit, 1);
    circuitLayout->addWidget(Label_CircuitSums);
    PageControl = new QTabWidget(this);
    PageControl->addTab(summaryPage, QStringLiteral("گزارش ویژگی"));
    PageControl->addTab(circuitPage, QStringLiteral("گردش اسناد"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(filter);
    layout->addWidget(PageControl, 1);
    resize(1100, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFrmSerial_ReportPivot::AclSelectCellarExecute()
{
    QVariantList values;
    const QString term = fUserCellarsCondition(QStringLiteral("ViewDocument"), values);
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineCellar"));
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                  QStringLiteral("CodeCellar"), QStringLiteral("کد انبار"), QStringLiteral("NameCellar"),
                  QStringLiteral("عنوان انبار"), term, values, false);
    // Closing without a choice means every warehouse.
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) {
        pSetCellar(0);
        return;
    }
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    pSetCellar(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TFrmSerial_ReportPivot::pSetCellar(int recNo)
{
    vRNCellar = 0;
    MyEdit_CodeCellar->clear();
    Label_NameCellar->clear();
    if (recNo <= 0) return;
    const std::optional<QPair<QString, QString>> cellar = fPivotCellar(recNo);
    if (!cellar) return;
    vRNCellar = recNo;
    MyEdit_CodeCellar->setText(cellar->first);
    Label_NameCellar->setText(cellar->second);
}

void TFrmSerial_ReportPivot::AclApplicatorFilterExecute()
{
    PageControl->setCurrentIndex(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ADO_Circuit->close();
    Label_CircuitSums->clear();
    // A failed gathering leaves no rows from an earlier run on show.
    if (!fGather()) {
        vApplied = false;
        ADO_Summary->close();
        Label_SummarySums->clear();
        Button_Circuit->setEnabled(false);
        QApplication::restoreOverrideCursor();
        return;
    }
    vApplied = true;
    pBalanceFilter(vBalance);
    QApplication::restoreOverrideCursor();
}

bool TFrmSerial_ReportPivot::fGather()
{
    return fInTransaction([this] { pSerialPivotGather(vRNCellar, Period->fStart(), Period->fEnd()); });
}

QString TFrmSerial_ReportPivot::fRowsSql() const
{
    return fSerialPivotRowsSql();
}

QVariantList TFrmSerial_ReportPivot::fRowsValues(bool circuit, bool item, bool key) const
{
    if (!circuit) return {false, QVariant(), QVariant(), QVariant()};
    return {true, item ? ADO_Summary->value(QStringLiteral("CodeObject")) : QVariant(),
            key ? ADO_Summary->value(QStringLiteral("SerialFix")) : QVariant(),
            key ? ADO_Summary->value(QStringLiteral("SerialCounter")) : QVariant()};
}

void TFrmSerial_ReportPivot::pOpen(DataSet *rows, QLabel *sums, const QString &where,
                                   const QVariantList &values)
{
    rows->close();
    sums->clear();
    rows->setSql(fRowsSql() + where, values);
    try {
        rows->open();
        const QVariantList q = fPivotSums(fRowsSql(), where, values);
        if (!q.isEmpty())
            sums->setText(QStringLiteral("جمع مقدار وارده: %1   جمع مقدار صادره: %2   جمع مقدار مانده: %3")
                              .arg(fFormatNumber(Money::fromText(q.at(0).toString()).value_or(Money())),
                                   fFormatNumber(Money::fromText(q.at(1).toString()).value_or(Money())),
                                   fFormatNumber(Money::fromText(q.at(2).toString()).value_or(Money()))));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TFrmSerial_ReportPivot::pBalanceFilter(int which)
{
    vBalance = which;
    if (!vApplied) return;
    MyDBGrid_Summary->ClearFilter();
    pOpen(ADO_Summary, Label_SummarySums, fSerialPivotBalanceTerm(which), fRowsValues(false, false, false));
    Button_Circuit->setEnabled(ADO_Summary->isOpen() && !ADO_Summary->isEmpty());
}

void TFrmSerial_ReportPivot::pCircuit(Circuit circuit)
{
    if (!ADO_Summary->isOpen() || ADO_Summary->isEmpty()) return;
    const bool item = circuit != Circuit::Serial, serial = circuit != Circuit::Item;
    MyDBGrid_Circuit->ClearFilter();
    pOpen(ADO_Circuit, Label_CircuitSums, QString(), fRowsValues(true, item, serial));
    PageControl->setCurrentIndex(1);
}

bool TFrmSerial_ReportPivot::fSummaryPage() const
{
    return PageControl->currentIndex() == 0;
}

void TFrmSerial_ReportPivot::pPrint(int kind)
{
    DataSet *rows = fSummaryPage() ? ADO_Summary : ADO_Circuit;
    if (!rows->isOpen()) return;
    rows->fetchAll();
    pPrintList(this, ListPrint(kind),
               QString::fromUtf8(fSummaryPage() ? vKind.summaryTemplate : vKind.documentsTemplate), *rows);
}

void TFrmSerial_ReportPivot::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    DataSet *rows = fSummaryPage() ? ADO_Summary : ADO_Circuit;
    if (!rows->isOpen()) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QString::fromUtf8(vKind.exportLog));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(rows, fSummaryPage() ? MyDBGrid_Summary : MyDBGrid_Circuit, windowTitle(),
                          windowTitle().trimmed());
    QApplication::restoreOverrideCursor();
    fShowFormModal(form);
}
