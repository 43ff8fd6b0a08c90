#include "material/Unit_Cos_Circuit.h"

#include "common/Unit_Cos_Function.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "material/Unit_Cos_CircuitData.h"
#include "material/Unit_Cos_Material.h"
#include "report/Unit_TablePrint.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QStandardItem *fCircuitCell(const Money &value, bool quantity)
{
    auto *item = new QStandardItem(quantity ? fFormatNumber(value) : fFormatThousands(value));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The export of a table as shown, right 30 asked first.
void pExportModel(QWidget *form, QAbstractItemModel *model)
{
    const QString title = QStringLiteral("لیست ") + form->windowTitle();
    if (!fExcelExportAllowed(form, title)) return;
    TForm_Main_ExportTo exportTo(form);
    exportTo.ADOExportGridPivot(model, title, form->windowTitle());
    exportTo.exec();
}

QTableView *fTable(QStandardItemModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setDefaultSectionSize(90);
    return view;
}
} // namespace

TForm_Cos_Circuit::TForm_Cos_Circuit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Cos_Circuit"));
    setWindowTitle(QStringLiteral("گزارش گردش مواد"));
    setLayoutDirection(Qt::RightToLeft);
    auto *header = new QGridLayout;
    auto *periodButton = new QToolButton(this);
    periodButton->setText(QStringLiteral("..."));
    connect(periodButton, &QToolButton::clicked, this, [this] {
        CosPeriod chosen;
        if (fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    auto *stationButton = new QToolButton(this);
    stationButton->setText(QStringLiteral("..."));
    connect(stationButton, &QToolButton::clicked, this, [this] {
        const QList<CosStation> chosen = fSelectStations(this);
        if (!chosen.isEmpty()) pSetStation(chosen.first().RecNo, chosen.first().Code, chosen.first().Name);
    });
    Label_Period = new QLabel(this);
    Label_Station = new QLabel(this);
    header->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this), 0, 0);
    header->addWidget(periodButton, 0, 1);
    header->addWidget(Label_Period, 0, 2);
    header->addWidget(new QLabel(QStringLiteral("ايستگاه:"), this), 1, 0);
    header->addWidget(stationButton, 1, 1);
    header->addWidget(Label_Station, 1, 2);
    header->setColumnStretch(2, 1);
    // The filter "کالا": the station's products of the period with their methods.
    auto *filter = new QPushButton(QStringLiteral("فیلتر"), this);
    filter->setObjectName(QStringLiteral("Button_Filter"));
    connect(filter, &QPushButton::clicked, this, [this] {
        const QList<QVariantMap> rows = fCosPick(
            this,
            QStringLiteral(
                "(SELECT DISTINCT o.RecNo, o.Company, o.CodeObject, o.NameObject, s.MethodCode, "
                "o.CodeObject || ' - ' || s.MethodCode AS CodeMethod FROM Tbl_Cos_DefineObjectStation s "
                "JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNProduct "
                "WHERE s.RNPeriod = ? AND s.RNStation = ?) AS Obj"),
            QStringLiteral("کالا"), QStringLiteral("CodeMethod"), QStringLiteral("کد,روش ساخت"),
            QStringLiteral("NameObject"), QStringLiteral("عنوان"), QString(), {vPeriod, vStation}, true);
        QList<QPair<int, int>> products;
        for (const QVariantMap &row : rows)
            products << qMakePair(row.value(QStringLiteral("recno")).toInt(),
                                  row.value(QStringLiteral("methodcode")).toInt());
        pSetFilter(products);
    });
    auto *apply = new QPushButton(QStringLiteral("اعمال فیلتر"), this);
    apply->setObjectName(QStringLiteral("Button_Apply"));
    connect(apply, &QPushButton::clicked, this, [this] { fApply(); });
    auto *cardex = new QPushButton(QStringLiteral("کاردکس کالا"), this);
    connect(cardex, &QPushButton::clicked, this, [this] {
        const QModelIndex current = MyDBGrid_Circuit->currentIndex();
        const int item =
            current.isValid() ? Model_Circuit->index(current.row(), 1).data(Qt::UserRole).toInt() : 0;
        if (item <= 0) return;
        TForm_Clr_CardexPrice cardexPrice(this);
        cardexPrice.pSetMoneyView(false);
        cardexPrice.pSetObject(item);
        fShowFormModal(cardexPrice);
    });
    auto *exportButton = new QPushButton(QStringLiteral("خروجي به  اکسل"), this);
    connect(exportButton, &QPushButton::clicked, this, [this] { pExportModel(this, Model_Circuit); });
    // The table printed as shown: its columns follow the products, so no template holds them.
    auto *preview = new QPushButton(QStringLiteral("نمايش"), this);
    preview->setObjectName(QStringLiteral("Button_Preview"));
    preview->setShortcut(Qt::CTRL | Qt::Key_P);
    connect(preview, &QPushButton::clicked, this,
            [this] { pPreviewTable(this, *Model_Circuit, QStringLiteral("گزارش تحلیلی حساب")); });
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {filter, apply, cardex, preview, exportButton})
        buttons->addWidget(button);
    buttons->addStretch();
    Model_Circuit = new QStandardItemModel(this);
    MyDBGrid_Circuit = fTable(Model_Circuit, this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(buttons);
    layout->addWidget(MyDBGrid_Circuit, 1);
    resize(1200, 640);
}

void TForm_Cos_Circuit::pSetPeriod(int recNo, const QString &name)
{
    vPeriod = recNo;
    Label_Period->setText(name);
}

void TForm_Cos_Circuit::pSetStation(int recNo, const QString &code, const QString &name)
{
    vStation = recNo;
    Label_Station->setText(code + QStringLiteral(" - ") + name);
}

void TForm_Cos_Circuit::pSetFilter(const QList<QPair<int, int>> &products)
{
    vFilter = products;
}

bool TForm_Cos_Circuit::fApply()
{
    if (fAllocationHeaderError(vPeriod, vStation)) return false;
    QList<CosCircuitRow> rows;
    try {
        rows = fCosCircuitRows(vPeriod, vStation, vFilter);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    // The products as column groups in the order first met, the materials as rows.
    struct Pair
    {
        Money Values[6];
    };
    QList<QPair<int, int>> columns;
    QMap<QPair<int, int>, QString> titles;
    QList<int> materials;
    QMap<int, QStringList> names;
    QMap<int, Money> consumption;
    QMap<QPair<int, QPair<int, int>>, Pair> cells;
    for (const CosCircuitRow &r : std::as_const(rows)) {
        const int material = r.material;
        const QPair<int, int> product{r.product, r.method};
        if (!titles.contains(product)) {
            columns << product;
            titles.insert(product, r.productName + QStringLiteral("_ روش") + QString::number(r.method));
        }
        if (!names.contains(material)) {
            materials << material;
            names.insert(material, {r.materialCode, r.materialName});
        }
        consumption.insert(material, r.consumption);
        Pair &pair = cells[{material, product}];
        for (int i = 0; i < 6; ++i)
            pair.Values[i] = r.values[i];
    }
    std::sort(materials.begin(), materials.end(),
              [&names](int a, int b) { return names.value(a).first() < names.value(b).first(); });
    static const QStringList parts{QStringLiteral("|پیش بینی تولید"),  QStringLiteral("|تعداد تولید واقعی"),
                                   QStringLiteral("|استاندارد|مقدار"), QStringLiteral("|استاندارد|مبلغ"),
                                   QStringLiteral("|واقعی|مقدار"),     QStringLiteral("|واقعی|مبلغ")};
    static const bool quantityPart[6] = {true, true, true, false, true, false};
    QStringList headers{QStringLiteral("ردیف"), QStringLiteral("کد مواد اولیه"),
                        QStringLiteral("نام مواد اولیه")};
    for (const auto &product : columns)
        for (const QString &part : parts)
            headers << titles.value(product) + part;
    headers << QStringLiteral("جمع کل استاندارد|مقدار") << QStringLiteral("جمع کل استاندارد|مبلغ")
            << QStringLiteral("جمع کل واقعی|مقدار(فرمول ساخت)")
            << QStringLiteral("جمع کل واقعی|مقدار(مصرف واقعی)") << QStringLiteral("جمع کل واقعی|مبلغ")
            << QStringLiteral("جمع کل انحراف|مقدار") << QStringLiteral("جمع کل انحراف|مبلغ");
    static const bool quantityTotal[7] = {true, false, true, true, false, true, false};
    const int productColumns = int(columns.size()) * 6;
    const auto fIsQuantity = [productColumns](int i) {
        return i < productColumns ? quantityPart[i % 6] : quantityTotal[i - productColumns];
    };
    Model_Circuit->clear();
    Model_Circuit->setHorizontalHeaderLabels(headers);
    QList<Money> footer(headers.size() - 3);
    int row = 0;
    for (int material : materials) {
        QList<QStandardItem *> items{new QStandardItem(QString::number(++row)),
                                     new QStandardItem(names.value(material).at(0)),
                                     new QStandardItem(names.value(material).at(1))};
        items.at(1)->setData(material, Qt::UserRole);
        QList<Money> values;
        Money totals[7];
        for (const auto &product : columns) {
            const Pair pair = cells.value({material, product});
            for (int i = 0; i < 6; ++i)
                values << pair.Values[i];
            totals[0] += pair.Values[2];
            totals[1] += pair.Values[3];
            totals[2] += pair.Values[4];
            totals[4] += pair.Values[5];
        }
        totals[3] = consumption.value(material);
        totals[5] = totals[3] - totals[2];
        // The deviation priced at the actual cost of a unit consumed against the products.
        totals[6] = totals[2].isZero() ? Money()
                                       : (Exact(totals[5]) * Exact(totals[4]) / Exact(totals[2])).convert(0);
        for (const Money &total : totals)
            values << total;
        for (int i = 0; i < values.size(); ++i) {
            footer[i] += values.at(i);
            items << fCircuitCell(values.at(i), fIsQuantity(i));
        }
        Model_Circuit->appendRow(items);
    }
    // The footer: the count of materials, and every figure's sum.
    QList<QStandardItem *> sums{new QStandardItem(QString::number(row)),
                                new QStandardItem(QStringLiteral("جمع")), new QStandardItem()};
    for (int i = 0; i < footer.size(); ++i)
        sums << fCircuitCell(footer.at(i), fIsQuantity(i));
    Model_Circuit->appendRow(sums);
    return true;
}

TForm_Cos_CircuitCostBeginning::TForm_Cos_CircuitCostBeginning(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Cos_CircuitCostBeginning"));
    setWindowTitle(QStringLiteral("مصرف نیمه ساخته ابتدای دوره"));
    setLayoutDirection(Qt::RightToLeft);
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    connect(apply, &QPushButton::clicked, this, [this] { pRefresh(); });
    auto *exportButton = new QPushButton(QStringLiteral("خروجي به  اکسل"), this);
    connect(exportButton, &QPushButton::clicked, this, [this] { pExportModel(this, Model_Cost); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(apply);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    Model_Cost = new QStandardItemModel(this);
    MyDBGrid_Cost = fTable(Model_Cost, this);
    MyDBGrid_Cost->setObjectName(QStringLiteral("MyDBGrid_Cost"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(MyDBGrid_Cost, 1);
    resize(900, 500);
}

void TForm_Cos_CircuitCostBeginning::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    pRefresh();
}

void TForm_Cos_CircuitCostBeginning::pRefresh()
{
    Model_Cost->clear();
    Model_Cost->setHorizontalHeaderLabels(
        {QStringLiteral("کد کالا"), QStringLiteral("نام کالا"), QStringLiteral("موجودی اول دوره"),
         QStringLiteral("مصرف طی دوره"), QStringLiteral("مصرف از ابتدای دوره"),
         QStringLiteral("نرخ ابتدای دوره"), QStringLiteral("مبلغ ابتدای دوره")});
    try {
        for (const CosCircuitOpening &r : fCosCircuitOpening(vRNPeriod)) {
            QList<QStandardItem *> items{new QStandardItem(r.code), new QStandardItem(r.name)};
            for (const Money &value : r.values)
                items << fCircuitCell(value, false);
            Model_Cost->appendRow(items);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
