#include "reports/Unit_Buy_ReportCostCarryOrderBuy.h"
#include "reports/Unit_Buy_ReportCostCarryOrderBuyData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int OrderCostPrintCode = 2216;
constexpr int OrderCostCircuitPrintCode = 2217;
constexpr int OrderCostServicesPrintCode = 2218;
const char *const OrderCostTemplate = "Rep_Buy_ReportCostCarryOrderBuy";
const char *const OrderCostCircuitTemplate = "Rep_Buy_CircuitCostCarryOrderBuy";
const char *const OrderCostServicesTemplate = "Rep_Buy_CircuitCostServiceOrderBuy";

QList<int> fOrderCostKeys(const QVariantList &keys)
{
    QList<int> values;
    for (const QVariant &key : keys)
        values << key.toInt();
    return values;
}
} // namespace

TBuy_ReportList::TBuy_ReportList(QWidget *parent, const char *name, const QString &caption,
                                 const char *gridName, const char *templateName)
    : TFormBase(parent), vTemplate(QString::fromLatin1(templateName))
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    ADO_List = new DataSet(this);
    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QString::fromLatin1(gridName));
    MyDBGrid_Circuit->SetDataSource(ADO_List);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetOptions(MyDBGrid_Circuit->Options() | dgRowSelect | dgMultiSelect);
    MyDBGrid_Circuit->SetShowFilterBar(true);
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    connect(ADO_List, &QAbstractItemModel::modelReset, this, [this] { pSums(); });
    connect(ADO_List, &QAbstractItemModel::layoutChanged, this, [this] { pSums(); });

    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { pExport(); });
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    AclExit->setText(QStringLiteral("خروج"));
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setVisible(false);
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar_Title"));
    tools->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});
    vLayout = new QVBoxLayout(this);
    vLayout->addWidget(tools);
    vLayout->addWidget(MyDBGrid_Circuit, 1);
    vLayout->addWidget(Label_Sum);
    setDataSet(ADO_List);
    resize(1200, 640);
}

TBuy_ReportList::~TBuy_ReportList()
{
    setDataSet(nullptr);
}

void TBuy_ReportList::pColumns(const QList<Column> &columns)
{
    vColumns = columns;
    for (const Column &c : columns) {
        TColumn *column = MyDBGrid_Circuit->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.decimals < 0) continue;
        column->SetUseSaparator(true);
        column->SetLenDeci(c.decimals);
        column->SetSumExport(true);
    }
}

void TBuy_ReportList::pOpen(const QString &sql, const QVariantList &values)
{
    vSql = sql;
    vValues = values;
    ADO_List->close();
    ADO_List->setSql(sql, values);
    try {
        ADO_List->open();
    } catch (const SqlError &e) {
        ADO_List->close();
        pMsgServerRefusal(e);
    }
    pSums();
}

void TBuy_ReportList::pSums()
{
    QStringList parts;
    if (ADO_List->isOpen())
        for (const Column &c : std::as_const(vColumns)) {
            if (!c.sum) continue;
            Money sum;
            for (int row = 0; row < ADO_List->recordCount(); ++row)
                sum += fStrToMoney(ADO_List->valueAt(row, QLatin1String(c.field)).toString());
            parts << QString::fromUtf8(c.caption) + QStringLiteral(": ") + fFormatNumber(sum);
        }
    Label_Sum->setText(parts.join(QStringLiteral("    ")));
}

QList<int> TBuy_ReportList::fChosen(const QString &field) const
{
    QList<int> keys;
    if (!ADO_List->isOpen()) return keys;
    for (const QString &key : MyDBGrid_Circuit->fChosenValues(field))
        if (!key.isEmpty() && !keys.contains(key.toInt())) keys << key.toInt();
    std::sort(keys.begin(), keys.end());
    return keys;
}

void TBuy_ReportList::pPrint(int mode)
{
    // Printing with nothing to print only says so; the rows are read again as they stand.
    if (!ADO_List->isOpen() || ADO_List->isEmpty()) {
        pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
        return;
    }
    QVariantList values;
    const QString sql = fPrintSql(values);
    pReportRows(this, mode, vTemplate, QStringLiteral("گزارش چاپ ") + windowTitle(), sql, values);
}

QString TBuy_ReportList::fPrintSql(QVariantList &values) const
{
    values = vValues;
    return vSql;
}

QString TBuy_ReportList::fExportTitle() const
{
    return QStringLiteral("لیست ") + windowTitle();
}

QString TBuy_ReportList::fExportSheet() const
{
    return QStringLiteral("لیست ") + windowTitle();
}

void TBuy_ReportList::pConfExport(TForm_Main_ExportTo &exporter)
{
    exporter.AddFieldToLisBox(ADO_List, MyDBGrid_Circuit, fExportTitle(), fExportSheet());
}

void TBuy_ReportList::pExport()
{
    if (!ADO_List->isOpen() || !fExcelExportAllowed(this, QStringLiteral("گزارش اکسل ") + windowTitle()))
        return;
    TForm_Main_ExportTo exporter(this);
    pConfExport(exporter);
    fShowFormModal(exporter);
}

TForm_Buy_ReportCostCarryOrderBuy::TForm_Buy_ReportCostCarryOrderBuy(QWidget *parent)
    : TBuy_ReportList(parent, "TForm_Buy_ReportCostCarryOrderBuy", QStringLiteral("گزارش هزینه های سفارش"),
                      "MyDBGrid_DefineObject", OrderCostTemplate)
{
    MyDBGrid_DefineObject = MyDBGrid_Circuit;
    pColumns({{"OrderDocumentNo", "شماره سفارش", -1, false},
              {"DocumentNo", "شماره فاکتور خرید", -1, false},
              {"DocumentDate", "تاریخ خرید", -1, false},
              {"CodeProject", "کد فعالیت", -1, false},
              {"NameProject", "عنوان فعالیت", -1, false},
              {"TotFactor", "مبلغ", 0, true},
              {"Other", "سایر هزینه ها", 0, true},
              {"SumTot", "جمع کل", 0, false},
              {"TotValuta", "مبلغ ارزی", 2, false},
              {"OtherValuta", "هزینه های ارزی", 2, false},
              {"SumTotValuta", "جمع کل ارزی", 2, false}});
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    AclApplicatorFilter = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pRefresh(); }, Qt::Key_F5);
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("ریز هزینه ها"), [this] { pCircuit(); });
    findChild<QToolBar *>(QStringLiteral("ToolBar_Title"))->insertAction(AclPrinting, AclCircuit);
    auto *filter = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    auto *row = new QHBoxLayout(filter);
    row->addLayout(Period->fLayout(filter));
    auto *apply = new QToolButton(filter);
    apply->setDefaultAction(AclApplicatorFilter);
    row->addWidget(apply);
    row->addStretch(1);
    vLayout->insertWidget(1, filter);
    Label_Counter = new QLabel(this);
    Label_Counter->setObjectName(QStringLiteral("Label_Counter"));
    vLayout->addWidget(Label_Counter);
    connect(ADO_List, &DataSet::currentChanged, this, [this] { pCount(); });
}

void TForm_Buy_ReportCostCarryOrderBuy::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    // The grid stays empty until the filter is applied. The report reads no working rows of the costing
    // (those are each costing window's own), so none are cleared here.
    pCount();
}

void TForm_Buy_ReportCostCarryOrderBuy::pRefresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SqlStatement rows = fBuyOrderCostRows(Period->fStart(), Period->fEnd());
    pOpen(rows.sql, rows.values);
    QApplication::restoreOverrideCursor();
    pCount();
}

void TForm_Buy_ReportCostCarryOrderBuy::pCount()
{
    const int rows = ADO_List->isOpen() ? ADO_List->recordCount() : 0;
    Label_Counter->setText(QStringLiteral("%1 از %2").arg(rows ? ADO_List->recNo() : 0).arg(rows));
    AclCircuit->setEnabled(rows > 0 &&
                           Registry::fHasForm(QStringLiteral("TForm_Buy_CircuitCostCarryOrderBuy")));
}

void TForm_Buy_ReportCostCarryOrderBuy::pCircuit()
{
    const QList<int> orders = fChosenOrders();
    if (orders.isEmpty()) return;
    // The circulation reads the orders chosen from its properties.
    const RegisteredForm circuit =
        Registry::fCreateForm(QStringLiteral("TForm_Buy_CircuitCostCarryOrderBuy"), this);
    if (!circuit.form) return;
    QVariantList keys;
    for (int order : orders)
        keys << order;
    circuit.form->setProperty("vOrders", keys);
    if (auto *dialog = qobject_cast<QDialog *>(circuit.form); dialog && !property("vNoModal").toBool())
        fShowFormModal(*dialog);
    delete circuit.form;
}

TForm_Buy_CircuitCostCarryOrderBuy::TForm_Buy_CircuitCostCarryOrderBuy(QWidget *parent)
    : TBuy_ReportList(parent, "TForm_Buy_CircuitCostCarryOrderBuy", QStringLiteral("گردش هزینه خای سفارش"),
                      "MyDBGrid_Circuit", OrderCostCircuitTemplate)
{
    pColumns({{"OrderDocumentNo", "شماره سفارش", -1, false},
              {"DocumentNo", "شماره فاکتور خرید", -1, false},
              {"CodeObject", "کد کالا", -1, false},
              {"NameObject", "نام کالا", -1, false},
              {"TotFactor", "مبلغ کالا", 0, true},
              {"Other", "سایر هزینه ها", 0, true},
              {"SumTot", "جمع کل", 0, true},
              {"TotValuta", "مبلغ ارزی کالا", 3, true},
              {"OtherValuta", "سایر هزینه ارزی", 3, true},
              {"SumTotValuta", "جمع کل ارزی", 3, true}});
    AclServices = fAddAction("AclServices", QStringLiteral("ریز هزینه خدمات"), [this] { pServices(); });
    findChild<QToolBar *>(QStringLiteral("ToolBar_Title"))->insertAction(AclPrinting, AclServices);
}

void TForm_Buy_CircuitCostCarryOrderBuy::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pFetch();
}

void TForm_Buy_CircuitCostCarryOrderBuy::pFetch()
{
    const SqlStatement rows = fBuyOrderCostCircuit(fOrderCostKeys(property("vOrders").toList()));
    pOpen(rows.sql, rows.values);
}

void TForm_Buy_CircuitCostCarryOrderBuy::pServices()
{
    const QList<int> rows = fChosenRows();
    if (rows.isEmpty()) return;
    TForm_Buy_CircuitCostServiceOrderBuy services(this);
    QVariantList keys;
    for (int row : rows)
        keys << row;
    services.setProperty("vRows", keys);
    if (!property("vNoModal").toBool()) fShowFormModal(services);
}

TForm_Buy_CircuitCostServiceOrderBuy::TForm_Buy_CircuitCostServiceOrderBuy(QWidget *parent)
    : TBuy_ReportList(parent, "TForm_Buy_CircuitCostServiceOrderBuy", QStringLiteral("گردش هزینه خدمات"),
                      "MyDBGrid_Circuit", OrderCostServicesTemplate)
{
    pColumns({{"DocumentNo", "شماره فاکتور خرید", -1, false},
              {"CodeObject", "کد کالا", -1, false},
              {"NameObject", "نام کالا", -1, false},
              {"ServiceCode", "کد خدمت", -1, false},
              {"ServiceName", "نام خدمت", -1, false},
              {"Value", "مقدار", 3, true},
              {"CostCarry", "سهم کالا از خدمت", 3, true},
              {"CostCarryValuta", "سهم ارزی کالا از خدمت", 3, true}});
}

void TForm_Buy_CircuitCostServiceOrderBuy::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pFetch();
}

void TForm_Buy_CircuitCostServiceOrderBuy::pFetch()
{
    const SqlStatement rows = fBuyOrderCostServices(fOrderCostKeys(property("vRows").toList()));
    pOpen(rows.sql, rows.values);
}

void pRegisterBuyOrderCostForms()
{
    Registry::pRegisterFormClass<TForm_Buy_CircuitCostCarryOrderBuy>("TForm_Buy_CircuitCostCarryOrderBuy");
    Registry::pRegisterFormClass<TForm_Buy_ReportCostCarryOrderBuy>("TForm_Buy_ReportCostCarryOrderBuy");
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(OrderCostPrintCode, QLatin1String(OrderCostTemplate),
                           QStringLiteral("گزارش هزینه های سفارش"));
        pRegisterPrintForm(OrderCostCircuitPrintCode, QLatin1String(OrderCostCircuitTemplate),
                           QStringLiteral("گردش هزینه های سفارش"));
        pRegisterPrintForm(OrderCostServicesPrintCode, QLatin1String(OrderCostServicesTemplate),
                           QStringLiteral("گردش هزینه خدمات"));
        return QVariant();
    });
}
