#include "reports/Unit_Buy_ReportCostCarryOrderBuy.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QStringList OrderCostCaptions = {
    "شماره سفارش", "شماره فاکتور خرید", "تاریخ خرید", "کد فعالیت", "عنوان فعالیت",
    "مبلغ",        "سایر هزینه ها",     "جمع کل",     "مبلغ ارزی", "هزینه های ارزی",
    "جمع کل ارزی"};
constexpr int OrderCostFirstAmount = 5;
constexpr int OrderCostFirstValuta = 8;

QString fOrderCostNumber(double d, int decimals)
{
    if (d == 0) return {};
    return QLocale(QLocale::English).toString(d, 'f', decimals);
}
} // namespace

const QStringList &TForm_Buy_ReportCostCarryOrderBuy::fColumns()
{
    static const QStringList columns = {"OrderDocumentNo", "DocumentNo",  "DocumentDate", "CodeProject",
                                        "NameProject",     "TotFactor",   "Other",        "SumTot",
                                        "TotValuta",       "OtherValuta", "SumTotValuta"};
    return columns;
}

TForm_Buy_ReportCostCarryOrderBuy::TForm_Buy_ReportCostCarryOrderBuy(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("TForm_Buy_ReportCostCarryOrderBuy"));
    setWindowTitle(QStringLiteral("گزارش هزینه های سفارش"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1200, 640);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    AclCircuit =
        tools->addAction(QStringLiteral("ریز هزینه ها"), this, &TForm_Buy_ReportCostCarryOrderBuy::pCircuit);
    AclCircuit->setObjectName(QStringLiteral("AclCircuit"));
    layout->addWidget(tools);

    auto *filter = new QGridLayout;
    MyEdit_StartDate = new QLineEdit(Session.FiscalYearStart, this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_EndDate = new QLineEdit(Session.FiscalYearEnd, this);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    apply->setObjectName(QStringLiteral("AclApplicatorFilter"));
    connect(apply, &QPushButton::clicked, this, &TForm_Buy_ReportCostCarryOrderBuy::pRefresh);
    filter->addWidget(new QLabel(QStringLiteral("تاريخ: از"), this), 0, 0);
    filter->addWidget(MyEdit_StartDate, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("تا"), this), 0, 2);
    filter->addWidget(MyEdit_EndDate, 0, 3);
    filter->addWidget(apply, 0, 4);
    filter->setColumnStretch(5, 1);
    layout->addLayout(filter);

    MyDBGrid_DefineObject = new QTableWidget(this);
    MyDBGrid_DefineObject->setObjectName(QStringLiteral("MyDBGrid_DefineObject"));
    MyDBGrid_DefineObject->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_DefineObject->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_DefineObject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_DefineObject->verticalHeader()->hide();
    MyDBGrid_DefineObject->setColumnCount(OrderCostCaptions.size());
    MyDBGrid_DefineObject->setHorizontalHeaderLabels(OrderCostCaptions);
    connect(MyDBGrid_DefineObject, &QTableWidget::currentCellChanged, this,
            &TForm_Buy_ReportCostCarryOrderBuy::pCount);
    layout->addWidget(MyDBGrid_DefineObject, 1);
    auto *footer = new QHBoxLayout;
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    Label_Counter = new QLabel(this);
    Label_Counter->setObjectName(QStringLiteral("Label_Counter"));
    footer->addWidget(Label_Sum, 1);
    footer->addWidget(Label_Counter);
    layout->addLayout(footer);
}

void TForm_Buy_ReportCostCarryOrderBuy::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    // The costing's working rows of this user start afresh (a no-op until the costing offers it). The grid
    // stays empty until the filter is applied.
    Registry::fCallHook(QStringLiteral("Cos.fCosTempOperation"), {QStringLiteral("{DelTemp}")});
    pCount();
}

void TForm_Buy_ReportCostCarryOrderBuy::pRefresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MyDBGrid_DefineObject->setRowCount(0);
    vOrders.clear();
    double amount = 0, other = 0;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.SP_Buy_ReportCostCarryOrderBuy(?, ?)"),
                                 {MyEdit_StartDate->text(), MyEdit_EndDate->text()});
        while (q.next()) {
            const int row = MyDBGrid_DefineObject->rowCount();
            MyDBGrid_DefineObject->insertRow(row);
            vOrders << q.value(QStringLiteral("OdreRecNo")).toInt();
            for (int c = 0; c < fColumns().size(); ++c) {
                const QVariant v = q.value(fColumns()[c]);
                const QString text = c >= OrderCostFirstAmount
                                         ? fOrderCostNumber(v.toDouble(), c >= OrderCostFirstValuta ? 2 : 0)
                                         : v.toString();
                MyDBGrid_DefineObject->setItem(row, c, new QTableWidgetItem(text));
            }
            amount += q.value(QStringLiteral("TotFactor")).toDouble();
            other += q.value(QStringLiteral("Other")).toDouble();
        }
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e.text);
        pCount();
        return;
    }
    QApplication::restoreOverrideCursor();
    Label_Sum->setText(QStringLiteral("مبلغ: %1    سایر هزینه ها: %2")
                           .arg(fOrderCostNumber(amount, 0), fOrderCostNumber(other, 0)));
    if (MyDBGrid_DefineObject->rowCount() > 0) MyDBGrid_DefineObject->setCurrentCell(0, 0);
    pCount();
}

void TForm_Buy_ReportCostCarryOrderBuy::pCount()
{
    const int rows = MyDBGrid_DefineObject->rowCount();
    Label_Counter->setText(
        QStringLiteral("%1 از %2").arg(rows ? MyDBGrid_DefineObject->currentRow() + 1 : 0).arg(rows));
    AclCircuit->setEnabled(rows > 0 &&
                           Registry::fHasForm(QStringLiteral("TForm_Buy_CircuitCostCarryOrderBuy")));
}

QList<int> TForm_Buy_ReportCostCarryOrderBuy::fChosenOrders() const
{
    QList<int> rows;
    for (const QModelIndex &index : MyDBGrid_DefineObject->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.size() < 2) rows = {MyDBGrid_DefineObject->currentRow()};
    QList<int> orders;
    for (int row : rows)
        if (row >= 0 && row < vOrders.size() && !orders.contains(vOrders[row])) orders << vOrders[row];
    std::sort(orders.begin(), orders.end());
    return orders;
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
        dialog->exec();
    delete circuit.form;
}

TForm_Buy_CircuitCostCarryOrderBuy::TForm_Buy_CircuitCostCarryOrderBuy(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("TForm_Buy_CircuitCostCarryOrderBuy"));
    setWindowTitle(QStringLiteral("گردش هزینه خای سفارش"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1200, 640);
    auto *layout = new QVBoxLayout(this);
    MyDBGrid_Circuit = new QTableWidget(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_Circuit->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_Circuit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Circuit->verticalHeader()->hide();
    layout->addWidget(MyDBGrid_Circuit, 1);
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    layout->addWidget(Label_Sum);
    auto *tools = new QToolBar(this);
    AclServices = tools->addAction(QStringLiteral("ریز هزینه خدمات"), this,
                                   &TForm_Buy_CircuitCostCarryOrderBuy::pServices);
    AclServices->setObjectName(QStringLiteral("AclServices"));
    layout->insertWidget(0, tools);
}

QList<int> TForm_Buy_CircuitCostCarryOrderBuy::fChosenRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : MyDBGrid_Circuit->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.size() < 2) rows = {MyDBGrid_Circuit->currentRow()};
    QList<int> keys;
    for (int row : rows)
        if (row >= 0 && row < vRows.size() && !keys.contains(vRows[row])) keys << vRows[row];
    std::sort(keys.begin(), keys.end());
    return keys;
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
    if (!property("vNoModal").toBool()) services.exec();
}

TForm_Buy_CircuitCostServiceOrderBuy::TForm_Buy_CircuitCostServiceOrderBuy(QWidget *parent)
    : TFormBase(parent)
{
    setObjectName(QStringLiteral("TForm_Buy_CircuitCostServiceOrderBuy"));
    setWindowTitle(QStringLiteral("گردش هزینه خدمات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1200, 640);
    auto *layout = new QVBoxLayout(this);
    MyDBGrid_Circuit = new QTableWidget(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_Circuit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Circuit->verticalHeader()->hide();
    layout->addWidget(MyDBGrid_Circuit, 1);
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    layout->addWidget(Label_Sum);
}

void TForm_Buy_CircuitCostServiceOrderBuy::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pFetch();
}

void TForm_Buy_CircuitCostServiceOrderBuy::pFetch()
{
    static const QStringList columns = {"DocumentNo",  "CodeObject", "NameObject", "ServiceCode",
                                        "ServiceName", "Value",      "CostCarry",  "CostCarryValuta"};
    static const QStringList captions = {
        "شماره فاکتور خرید", "کد کالا", "نام کالا",         "کد خدمت",
        "نام خدمت",          "مقدار",   "سهم کالا از خدمت", "سهم ارزی کالا از خدمت"};
    MyDBGrid_Circuit->setColumnCount(columns.size());
    MyDBGrid_Circuit->setHorizontalHeaderLabels(captions);
    MyDBGrid_Circuit->setRowCount(0);
    QStringList keys;
    for (const QVariant &row : property("vRows").toList())
        keys << QString::number(row.toInt());
    double share = 0;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.Fun_Buy_OrderCostServices(?::int[])"),
                                 {QStringLiteral("{%1}").arg(keys.join(u','))});
        while (q.next()) {
            const int row = MyDBGrid_Circuit->rowCount();
            MyDBGrid_Circuit->insertRow(row);
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant v = q.value(columns[c]);
                MyDBGrid_Circuit->setItem(
                    row, c, new QTableWidgetItem(c >= 5 ? fOrderCostNumber(v.toDouble(), 3) : v.toString()));
            }
            share += q.value(QStringLiteral("CostCarry")).toDouble();
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e.text);
    }
    Label_Sum->setText(QStringLiteral("سهم کالا از خدمت: %1").arg(fOrderCostNumber(share, 3)));
}

void TForm_Buy_CircuitCostCarryOrderBuy::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pFetch();
}

void TForm_Buy_CircuitCostCarryOrderBuy::pFetch()
{
    static const QStringList columns = {"OrderDocumentNo", "DocumentNo",  "CodeObject", "NameObject",
                                        "TotFactor",       "Other",       "SumTot",     "TotValuta",
                                        "OtherValuta",     "SumTotValuta"};
    static const QStringList captions = {"شماره سفارش",     "شماره فاکتور خرید", "کد کالا", "نام کالا",
                                         "مبلغ کالا",       "سایر هزینه ها",     "جمع کل",  "مبلغ ارزی کالا",
                                         "سایر هزینه ارزی", "جمع کل ارزی"};
    MyDBGrid_Circuit->setColumnCount(columns.size());
    MyDBGrid_Circuit->setHorizontalHeaderLabels(captions);
    MyDBGrid_Circuit->setRowCount(0);
    vRows.clear();
    QStringList keys;
    for (const QVariant &order : property("vOrders").toList())
        keys << QString::number(order.toInt());
    double amount = 0, other = 0;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.Fun_Buy_OrderCostCircuit(?::int[])"),
                                 {QStringLiteral("{%1}").arg(keys.join(u','))});
        while (q.next()) {
            const int row = MyDBGrid_Circuit->rowCount();
            MyDBGrid_Circuit->insertRow(row);
            vRows << q.value(QStringLiteral("DRecNo")).toInt();
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant v = q.value(columns[c]);
                MyDBGrid_Circuit->setItem(
                    row, c,
                    new QTableWidgetItem(c >= 4 ? fOrderCostNumber(v.toDouble(), c >= 7 ? 3 : 0)
                                                : v.toString()));
            }
            amount += q.value(QStringLiteral("TotFactor")).toDouble();
            other += q.value(QStringLiteral("Other")).toDouble();
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e.text);
    }
    Label_Sum->setText(QStringLiteral("مبلغ کالا: %1    سایر هزینه ها: %2")
                           .arg(fOrderCostNumber(amount, 0), fOrderCostNumber(other, 0)));
}

void pRegisterBuyOrderCostForms()
{
    Registry::pRegisterFormClass<TForm_Buy_CircuitCostCarryOrderBuy>("TForm_Buy_CircuitCostCarryOrderBuy");
    Registry::pRegisterFormClass<TForm_Buy_ReportCostCarryOrderBuy>("TForm_Buy_ReportCostCarryOrderBuy");
}
