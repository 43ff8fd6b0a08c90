#include "material/Unit_Cos_ReportCost.h"

#include "common/Unit_Cos_Function.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "material/Unit_Cos_Material.h"
#include "material/Unit_Cos_ReportCostData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor Grey(235, 235, 235);
const QColor Red(255, 204, 204);

QStandardItem *fFigure(const Money &value, const QColor &colour)
{
    auto *item = new QStandardItem(fFormatThousands(value));
    item->setBackground(colour);
    return item;
}
} // namespace

TForm_Cos_ReportCost::TForm_Cos_ReportCost(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Cos_ReportCost"));
    setWindowTitle(QStringLiteral("ريز گزارش بهاء تمام شده"));
    setLayoutDirection(Qt::RightToLeft);
    auto *periodButton = new QToolButton(this);
    periodButton->setText(QStringLiteral("..."));
    connect(periodButton, &QToolButton::clicked, this, [this] {
        vPeriod = 0;
        Label_Period->clear();
        CosPeriod chosen;
        if (fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    Label_Period = new QLabel(this);
    Label_Period->setObjectName(QStringLiteral("Label_Period"));
    CheckListBox_Types = new QListWidget(this);
    CheckListBox_Types->setObjectName(QStringLiteral("CheckListBox_Types"));
    CheckListBox_Types->setMaximumHeight(110);
    // The cost-factor types the stations' behaviour names.
    for (const auto &[key, name] : fCosBehaviourCostTypes()) {
        auto *item = new QListWidgetItem(name, CheckListBox_Types);
        item->setData(Qt::UserRole, key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CheckBox_Secondary = new QCheckBox(QStringLiteral("نمایش واحد فرعی"), this);
    auto *refresh = new QPushButton(QStringLiteral("بروززسانی"), this);
    connect(refresh, &QPushButton::clicked, this, [this] { pRefresh(); });
    auto *exportButton = new QPushButton(QStringLiteral("خروجي به  اکسل"), this);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle() + QStringLiteral(" واقعی ");
        if (!fExcelExportAllowed(this, title)) return;
        TForm_Main_ExportTo exportTo(this);
        exportTo.ADOExportGridPivot(Model_Cost, title, windowTitle());
        exportTo.exec();
    });
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this), 0, 0);
    header->addWidget(periodButton, 0, 1);
    header->addWidget(Label_Period, 0, 2);
    header->addWidget(CheckBox_Secondary, 1, 0, 1, 3);
    header->addWidget(refresh, 2, 0);
    header->addWidget(exportButton, 2, 1);
    header->addWidget(CheckListBox_Types, 0, 3, 3, 1);
    header->setColumnStretch(2, 1);
    Model_Cost = new QStandardItemModel(this);
    MyDBGrid_Cost = new QTableView(this);
    MyDBGrid_Cost->setObjectName(QStringLiteral("MyDBGrid_Cost"));
    MyDBGrid_Cost->setModel(Model_Cost);
    MyDBGrid_Cost->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Cost->horizontalHeader()->setDefaultSectionSize(150);
    auto *page = new QTabWidget(this);
    page->addTab(MyDBGrid_Cost, QStringLiteral("بهاي واقعي"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(page, 1);
    resize(1100, 600);
}

void TForm_Cos_ReportCost::pSetPeriod(int recNo, const QString &name)
{
    vPeriod = recNo;
    Label_Period->setText(name);
}

void TForm_Cos_ReportCost::pTickType(int type, bool ticked)
{
    for (int i = 0; i < CheckListBox_Types->count(); ++i)
        if (CheckListBox_Types->item(i)->data(Qt::UserRole).toInt() == type)
            CheckListBox_Types->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TForm_Cos_ReportCost::pRefresh()
{
    QList<int> keys;
    QList<QPair<int, QString>> types;
    for (int i = 0; i < CheckListBox_Types->count(); ++i) {
        const QListWidgetItem *item = CheckListBox_Types->item(i);
        if (item->checkState() != Qt::Checked) continue;
        keys << item->data(Qt::UserRole).toInt();
        types << qMakePair(item->data(Qt::UserRole).toInt(), item->text());
    }
    Model_Cost->clear();
    QStringList headers{QStringLiteral("کد مرکز"), QStringLiteral("نام مرکز"), QStringLiteral("کد فعالیت"),
                        QStringLiteral("نام فعالیت"), QStringLiteral("تعداد")};
    for (const auto &type : types)
        headers << type.second + QStringLiteral("_مبلغ");
    headers << QStringLiteral("جمع کل") << QStringLiteral("بهای واحد");
    Model_Cost->setHorizontalHeaderLabels(headers);
    QList<CostOfGoodsRow> rows;
    try {
        rows = fCosCostOfGoods(vPeriod, keys, CheckBox_Secondary->isChecked());
    } catch (const SqlError &) {
        // A failed report leaves the page without rows.
        return;
    }
    // One line per centre and activity, in the server's order.
    struct Line
    {
        QStringList Names;
        Money Quantity;
        QMap<int, Money> Amounts;
    };
    QList<QPair<int, int>> order;
    QMap<QPair<int, int>, Line> lines;
    for (const CostOfGoodsRow &row : rows) {
        const QPair<int, int> key{row.Centre, row.Activity};
        if (!lines.contains(key)) {
            order << key;
            lines[key].Names = {row.CentreCode, row.CentreName, row.ActivityCode, row.ActivityName};
            lines[key].Quantity = fCosMoney(row.Quantity);
        }
        lines[key].Amounts[row.Type] += fCosMoney(row.Amount);
    }
    for (const auto &key : order) {
        const Line &line = lines.value(key);
        QList<QStandardItem *> items;
        for (int i = 0; i < 4; ++i) {
            auto *item = new QStandardItem(line.Names.at(i));
            if (i % 2 == 0) item->setBackground(Grey);
            items << item;
        }
        items << fFigure(line.Quantity, Grey);
        Money total;
        for (const auto &type : types) {
            items << fFigure(line.Amounts.value(type.first), Qt::white);
            total += line.Amounts.value(type.first);
        }
        items << fFigure(total, Grey);
        items << fFigure(line.Quantity.isZero() ? Money() : (Exact(total) / Exact(line.Quantity)).convert(0),
                         Red);
        Model_Cost->appendRow(items);
    }
}
