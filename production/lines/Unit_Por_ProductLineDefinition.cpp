#include "lines/Unit_Por_ProductLineDefinition.h"

#include "Unit_Por_Functions.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

const QString TForm_Por_ProductLineDefinition::PrintSql = QStringLiteral(
    "SELECT l.RowId, l.NameProductLine, CASE l.Linebasis WHEN 1 THEN 'مرحله' ELSE 'ایستگاه' END AS "
    "LinebasisName, c.CodeCostCenter, c.NameCostCenter, s.PriorityStation FROM Tbl_Por_DefineProductLine l "
    "LEFT JOIN Tbl_Por_ProductionLineStation s ON s.Company = l.Company AND s.ParentKind = 1 AND s.RefDRecNo "
    "= "
    "l.RowId LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RNCostCenter "
    "WHERE "
    "l.Company = ? ORDER BY l.RowId, s.PriorityStation, s.RowID");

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
    pFillParents(
        Combo_Lines, QStringLiteral("خط جدید"),
        QStringLiteral("SELECT RowId, NameProductLine FROM Tbl_Por_DefineProductLine WHERE Company = ? "
                       "ORDER BY RowId"),
        current);
    pLoadLine();
}

void TForm_Por_ProductLineDefinition::pLoadLine()
{
    const int line = Combo_Lines->currentData().toInt();
    Grid_Stations->setRowCount(0);
    MyEdit_NameProductLine->clear();
    Combo_Linebasis->setCurrentIndex(0);
    if (line == 0) return;
    MyEdit_NameProductLine->setText(Combo_Lines->currentText());
    Combo_Linebasis->setCurrentIndex(
        fSqlValue(
            QStringLiteral("SELECT Linebasis FROM Tbl_Por_DefineProductLine WHERE Company = ? AND RowId = ?"),
            {Session.CompanyCode, line})
            .toInt());
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT s.RNCostCenter, %1, s.PriorityStation FROM Tbl_Por_ProductionLineStation s "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RNCostCenter "
            "WHERE s.Company = ? AND s.ParentKind = 1 AND s.RefDRecNo = ? ORDER BY s.PriorityStation, "
            "s.RowID")
            .arg(fStationCaption(QStringLiteral("c"))),
        {Session.CompanyCode, line});
    while (q.next())
        fAppendStation(Grid_Stations, q.value(1).toString(), q.value(0), q.value(2).toInt());
}

void TForm_Por_ProductLineDefinition::pInsertStation()
{
    if (Combo_Station->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("ایستگاه"));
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
    if (line == 0 ? fAccessDenied(QStringLiteral("ايجاد"), 7257)
                  : fAccessDenied(QStringLiteral("ويرايش"), 7258, line))
        return false;
    QJsonArray stations;
    for (int row = 0; row < Grid_Stations->rowCount(); ++row)
        stations.append(QJsonObject{
            {QStringLiteral("RNCostCenter"), Grid_Stations->item(row, 0)->data(Qt::UserRole).toInt()},
            {QStringLiteral("PriorityStation"), Grid_Stations->item(row, 1)->text().toInt()}});
    QVariant saved;
    if (!fPorRun(QStringLiteral("SELECT dbo.SP_Por_SaveProductionLine(?, ?, ?, ?, ?::jsonb)"),
                 {Session.CompanyCode, line, MyEdit_NameProductLine->text(), Combo_Linebasis->currentIndex(),
                  QString::fromUtf8(QJsonDocument(stations).toJson(QJsonDocument::Compact))},
                 &saved))
        return false;
    pLoadLines(saved.toInt());
    pBalloonStatus(1);
    return true;
}

bool TForm_Por_ProductLineDefinition::fDelete()
{
    const int line = Combo_Lines->currentData().toInt();
    if (line == 0 || fAccessDenied(QStringLiteral("حذف"), 7259, line)) return false;
    if (!fPorRun(QStringLiteral("DELETE FROM Tbl_Por_DefineProductLine WHERE Company = ? AND RowId = ?"),
                 {Session.CompanyCode, line}))
        return false;
    pLoadLines();
    return true;
}

void TForm_Por_ProductLineDefinition::pPrint(int mode)
{
    pReportRows(this, mode, QStringLiteral("Rep_Por_ProductLineDefinition"), windowTitle(), PrintSql,
                {Session.CompanyCode});
}
