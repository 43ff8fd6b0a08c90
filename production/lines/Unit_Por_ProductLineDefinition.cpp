#include "lines/Unit_Por_ProductLineDefinition.h"

#include "Unit_Por_Functions.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "lines/Unit_Por_ProductLineDefinitionData.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

TForm_Por_ProductLineDefinition::TForm_Por_ProductLineDefinition(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_ProductLineDefinition"));
    setWindowTitle(QStringLiteral("تعریف خط تولید"));
    setLayoutDirection(Qt::RightToLeft);
    Combo_Lines = new QComboBox(this);
    MyEdit_NameProductLine = new QLineEdit(this);
    MyEdit_NameProductLine->setMaxLength(50);
    Combo_Linebasis = new QComboBox(this);
    Combo_Linebasis->addItems({QStringLiteral("ایستگاه"), QStringLiteral("مرحله")});
    Combo_Station = new QComboBox(this);
    pFillCostCenters(Combo_Station);
    Spin_Priority = new QSpinBox(this);
    Spin_Priority->setRange(1, 999);
    Grid_Stations = new QTableWidget(0, 2, this);
    Grid_Stations->setHorizontalHeaderLabels({QStringLiteral("نام ایستگاه"), QStringLiteral("اولویت")});
    Grid_Stations->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *save = new QPushButton(QStringLiteral("تاييد"), this);
    auto *remove = new QPushButton(QStringLiteral("حذف"), this);
    auto *insert = new QPushButton(QStringLiteral("درج ایستگاه"), this);
    auto *drop = new QPushButton(QStringLiteral("حذف ایستگاه"), this);
    connect(save, &QPushButton::clicked, this, [this] { fSave(); });
    connect(remove, &QPushButton::clicked, this, [this] { fDelete(); });
    connect(insert, &QPushButton::clicked, this, [this] { pInsertStation(); });
    connect(drop, &QPushButton::clicked, this,
            [this] { Grid_Stations->removeRow(Grid_Stations->currentRow()); });
    connect(Combo_Lines, &QComboBox::currentIndexChanged, this, [this] { pLoadLine(); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("خط تولید:"), Combo_Lines);
    form->addRow(QStringLiteral("نام خط تولید:"), MyEdit_NameProductLine);
    form->addRow(QStringLiteral("مبنای خط:"), Combo_Linebasis);
    auto *stationRow = new QHBoxLayout;
    stationRow->addWidget(Combo_Station, 1);
    stationRow->addWidget(new QLabel(QStringLiteral("اولویت:"), this));
    stationRow->addWidget(Spin_Priority);
    stationRow->addWidget(insert);
    stationRow->addWidget(drop);
    form->addRow(QStringLiteral("ایستگاه:"), stationRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(remove);
    for (const auto &[mode, caption] : {std::pair{1, "چاپ"}, std::pair{2, "پیش نمایش"}}) {
        auto *print = new QPushButton(QString::fromUtf8(caption), this);
        connect(print, &QPushButton::clicked, this, [this, mode] { pPrint(mode); });
        buttons->addWidget(print);
    }
    auto *exportTo = new QPushButton(QStringLiteral("خروجی اکسل"), this);
    connect(exportTo, &QPushButton::clicked, this, [this] { pExport(); });
    buttons->addWidget(exportTo);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Grid_Stations, 1);
    layout->addLayout(buttons);
    pLoadLines();
    resize(720, 520);
}

void TForm_Por_ProductLineDefinition::pLoadLines(int current)
{
    IdNames lines;
    try {
        lines = fPorProductLines();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pFillParents(Combo_Lines, QStringLiteral("خط جدید"), lines, current);
    pLoadLine();
}

void TForm_Por_ProductLineDefinition::pLoadLine()
{
    const int line = Combo_Lines->currentData().toInt();
    Grid_Stations->setRowCount(0);
    MyEdit_NameProductLine->clear();
    Combo_Linebasis->setCurrentIndex(0);
    vVersion = QVariant();
    if (line == 0) return;
    MyEdit_NameProductLine->setText(Combo_Lines->currentText());
    try {
        const PorProductLine read = fPorProductLine(line);
        vVersion = read.version;
        MyEdit_NameProductLine->setText(read.name);
        Combo_Linebasis->setCurrentIndex(int(read.basis));
        for (const PorLineStation &station : read.stations)
            fAppendStation(Grid_Stations, station.name, station.centre, station.priority);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Por_ProductLineDefinition::pInsertStation()
{
    if (Combo_Station->currentIndex() < 0) {
        pMsgSelectFrom(Combo_Station, QStringLiteral("ایستگاه"), PorStationsMenu);
        return;
    }
    fAppendStation(Grid_Stations, Combo_Station->currentText(), Combo_Station->currentData(),
                   Spin_Priority->value());
}

bool TForm_Por_ProductLineDefinition::fSave()
{
    const int line = Combo_Lines->currentData().toInt();
    if (MyEdit_NameProductLine->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نام خط تولید"));
        return false;
    }
    if (line == 0 ? fAccessDenied(QStringLiteral("ايجاد"), RightNew)
                  : fAccessDenied(QStringLiteral("ويرايش"), RightEdit, line))
        return false;
    QList<PorLineStation> stations;
    for (int row = 0; row < Grid_Stations->rowCount(); ++row)
        stations.append({.centre = Grid_Stations->item(row, 0)->data(Qt::UserRole).toInt(),
                         .name = {},
                         .priority = Grid_Stations->item(row, 1)->text().toInt()});
    int saved = 0;
    try {
        saved = fPorSaveProductionLine(line, MyEdit_NameProductLine->text(),
                                       Linebasis(Combo_Linebasis->currentIndex()), stations,
                                       line == 0 ? QVariant() : vVersion);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pLoadLines(saved);
    pBalloonStatus(1);
    return true;
}

bool TForm_Por_ProductLineDefinition::fDelete()
{
    const int line = Combo_Lines->currentData().toInt();
    if (line == 0 || fAccessDenied(QStringLiteral("حذف"), RightDelete, line) || fMsgDelete() != mrYes)
        return false;
    try {
        pPorDeleteProductionLine(line);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pLoadLines();
    pBalloonStatus(8);
    return true;
}

void TForm_Por_ProductLineDefinition::pPrint(int mode)
{
    const SqlStatement rows = fPorProductLinesPrint();
    pReportRows(this, mode, QStringLiteral("Rep_Por_ProductLineDefinition"), windowTitle(), rows.sql,
                rows.values);
}

// Every line with its stations in order of priority, as the print lists them.
void TForm_Por_ProductLineDefinition::pExport()
{
    const QString title = QStringLiteral("لیست ") + windowTitle();
    if (!fExcelExportAllowed(this, title)) return;
    QStandardItemModel lines(0, 5);
    lines.setHorizontalHeaderLabels({QStringLiteral("نام خط تولید"), QStringLiteral("مبنای خط"),
                                     QStringLiteral("کد ایستگاه"), QStringLiteral("نام ایستگاه"),
                                     QStringLiteral("اولویت")});
    const SqlStatement rows = fPorProductLinesPrint();
    if (!fPorTry([&] {
            QSqlQuery q = fOpenQuery(rows.sql, rows.values);
            while (q.next())
                lines.appendRow(
                    {new QStandardItem(q.value(1).toString()), new QStandardItem(q.value(2).toString()),
                     new QStandardItem(q.value(3).toString()), new QStandardItem(q.value(4).toString()),
                     new QStandardItem(q.value(5).toString())});
        }))
        return;
    TForm_Main_ExportTo window(this);
    window.ADOExportGridPivot(&lines, title, title);
    window.exec();
}
