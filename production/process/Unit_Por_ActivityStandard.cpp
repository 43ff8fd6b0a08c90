#include "process/Unit_Por_ActivityStandard.h"

#include "Unit_Por_Functions.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QStringList ProductTypes = {QStringLiteral("محصول اصلی"), QStringLiteral("کالای فرعی"),
                                  QStringLiteral("ضایعات عادی")};
// A station's activities ride on its row's first item, as the save sends them.
const int ActivitiesRole = Qt::UserRole + 1;

QJsonArray fActivities(const QTableWidget *stations, int row)
{
    return row < 0 ? QJsonArray() : stations->item(row, 0)->data(ActivitiesRole).toJsonArray();
}
} // namespace

TForm_Por_ActivityStandard::TForm_Por_ActivityStandard(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_ActivityStandard"));
    setWindowTitle(QStringLiteral("طراحی فرایند تولید"));
    setLayoutDirection(Qt::RightToLeft);
    Combo_Process = new QComboBox(this);
    MyEdit_NameActivity = new QLineEdit(this);
    MyEdit_NameActivity->setMaxLength(200);
    Combo_Product = new QComboBox(this);
    QSqlQuery items =
        fOpenQuery(QStringLiteral("SELECT RecNo, CodeObject, NameObject FROM Tbl_Clr_DefineObject WHERE "
                                  "Company = ? ORDER BY CodeObject"),
                   {Session.CompanyCode});
    while (items.next())
        Combo_Product->addItem(items.value(1).toString() + QStringLiteral(" - ") + items.value(2).toString(),
                               items.value(0));
    Spin_Method = new QSpinBox(this);
    Spin_Method->setRange(0, 999);
    Check_Active = new QCheckBox(QStringLiteral("فعال"), this);
    Check_Active->setChecked(true);
    Combo_Station = new QComboBox(this);
    pFillCostCenters(Combo_Station);
    Combo_ProductType = new QComboBox(this);
    Combo_ProductType->addItems(ProductTypes);
    Spin_Priority = new QSpinBox(this);
    Spin_Priority->setRange(1, 999);
    Grid_Stations = new QTableWidget(0, 3, this);
    Grid_Stations->setHorizontalHeaderLabels(
        {QStringLiteral("نام ایستگاه"), QStringLiteral("اولویت"), QStringLiteral("نوع محصول")});
    Grid_Stations->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid_Stations->setSelectionBehavior(QAbstractItemView::SelectRows);
    Combo_Project = new QComboBox(this);
    QSqlQuery projects = fOpenQuery(
        QStringLiteral("SELECT RecNo, CodeProject || ' - ' || NameProject FROM Tbl_Acc_DefineProject "
                       "WHERE Company = ? AND Active = 1 ORDER BY CodeProject"),
        {Session.CompanyCode});
    while (projects.next())
        Combo_Project->addItem(projects.value(1).toString(), projects.value(0));
    Spin_Value = new QDoubleSpinBox(this);
    Spin_Value->setRange(1, 1e9);
    Spin_Value->setDecimals(4);
    Edit_TimeProject = new QLineEdit(this);
    Edit_TimeProject->setMaxLength(5);
    Edit_TimeProject->setPlaceholderText(QStringLiteral("00:00"));
    // Hours and minutes, as the work reports read them.
    Edit_TimeProject->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,2}:[0-5][0-9]")), this));
    Spin_RateProject = new QDoubleSpinBox(this);
    Spin_RateProject->setRange(0, 1e15);
    Spin_RateProject->setDecimals(4);
    Edit_ActivityDes = new QLineEdit(this);
    Edit_ActivityDes->setMaxLength(200);
    Grid_Activities = new QTableWidget(0, 6, this);
    Grid_Activities->setHorizontalHeaderLabels({QStringLiteral("ردیف"), QStringLiteral("عنوان فعالیت"),
                                                QStringLiteral("تعداد"), QStringLiteral("زمان یک واحد"),
                                                QStringLiteral("هزینه یک واحد"), QStringLiteral("شرح")});
    Grid_Activities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Activities->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(Grid_Stations, &QTableWidget::currentCellChanged, this, [this] { pShowActivities(); });
    auto button = [this](const QString &text, const std::function<void()> &action) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    connect(Combo_Process, &QComboBox::currentIndexChanged, this, [this] { pLoadProcess(); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("فرایند:"), Combo_Process);
    form->addRow(QStringLiteral("عنوان فرایند:"), MyEdit_NameActivity);
    auto *productRow = new QHBoxLayout;
    productRow->addWidget(Combo_Product, 1);
    productRow->addWidget(new QLabel(QStringLiteral("روش ساخت:"), this));
    productRow->addWidget(Spin_Method);
    productRow->addWidget(Check_Active);
    form->addRow(QStringLiteral("محصول:"), productRow);
    auto *stationRow = new QHBoxLayout;
    stationRow->addWidget(Combo_Station, 1);
    stationRow->addWidget(new QLabel(QStringLiteral("اولویت:"), this));
    stationRow->addWidget(Spin_Priority);
    stationRow->addWidget(Combo_ProductType);
    stationRow->addWidget(button(QStringLiteral("درج ایستگاه"), [this] { pInsertStation(); }));
    stationRow->addWidget(button(QStringLiteral("حذف ایستگاه"), [this] {
        Grid_Stations->removeRow(Grid_Stations->currentRow());
        pShowActivities();
    }));
    form->addRow(QStringLiteral("ایستگاه:"), stationRow);
    auto *activityRow = new QHBoxLayout;
    activityRow->addWidget(Combo_Project, 1);
    activityRow->addWidget(new QLabel(QStringLiteral("تعداد:"), this));
    activityRow->addWidget(Spin_Value);
    activityRow->addWidget(new QLabel(QStringLiteral("زمان یک واحد:"), this));
    activityRow->addWidget(Edit_TimeProject);
    activityRow->addWidget(new QLabel(QStringLiteral("هزینه یک واحد:"), this));
    activityRow->addWidget(Spin_RateProject);
    form->addRow(QStringLiteral("فعالیت:"), activityRow);
    auto *activityDesRow = new QHBoxLayout;
    activityDesRow->addWidget(Edit_ActivityDes, 1);
    activityDesRow->addWidget(button(QStringLiteral("درج فعالیت"), [this] { pInsertActivity(); }));
    activityDesRow->addWidget(button(QStringLiteral("حذف فعالیت"), [this] { pDeleteActivity(); }));
    form->addRow(QStringLiteral("شرح فعالیت:"), activityDesRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button(QStringLiteral("تاييد"), [this] { fSave(); }));
    buttons->addWidget(button(QStringLiteral("حذف"), [this] { fDelete(); }));
    Button_Copy = button(QStringLiteral("کپی"), [this] { pCopyOrPaste(); });
    buttons->addWidget(Button_Copy);
    buttons->addWidget(button(QStringLiteral("چاپ"), [this] { pPrint(1); }));
    buttons->addWidget(button(QStringLiteral("پیش نمایش"), [this] { pPrint(2); }));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Grid_Stations, 1);
    layout->addWidget(new QLabel(QStringLiteral("فعالیت ها"), this));
    layout->addWidget(Grid_Activities, 1);
    layout->addLayout(buttons);
    pLoadProcesses();
    resize(900, 640);
}

void TForm_Por_ActivityStandard::pLoadProcesses(int current)
{
    pFillParents(
        Combo_Process, QStringLiteral("فرایند جدید"),
        QStringLiteral("SELECT RecNo, CodeActivity || ' - ' || NameActivity FROM Tbl_Por_ProductionActivity "
                       "WHERE Company = ? ORDER BY CodeActivity::bigint"),
        current);
    pLoadProcess();
}

void TForm_Por_ActivityStandard::pLoadProcess()
{
    const int process = Combo_Process->currentData().toInt();
    Grid_Stations->setRowCount(0);
    MyEdit_NameActivity->clear();
    Check_Active->setChecked(true);
    if (process == 0) return;
    QSqlQuery head = fOpenQuery(QStringLiteral("SELECT NameActivity, RNObject, MethodsCode, Active FROM "
                                               "Tbl_Por_ProductionActivity WHERE Company = ? AND RecNo = ?"),
                                {Session.CompanyCode, process});
    if (head.next()) {
        MyEdit_NameActivity->setText(head.value(0).toString());
        Combo_Product->setCurrentIndex(std::max(0, Combo_Product->findData(head.value(1))));
        Spin_Method->setValue(head.value(2).toInt());
        Check_Active->setChecked(head.value(3).toInt() == 1);
    }
    pAppendStations(process);
    Grid_Stations->setCurrentCell(Grid_Stations->rowCount() > 0 ? 0 : -1, 0);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pAppendStations(int process)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT s.RNCostCenter, c.NameCostCenter, s.PriorityStation, coalesce((SELECT min(p.ProductType) "
            "FROM Tbl_Por_StationProducts p WHERE p.Company = s.Company AND p.RefDRecNo = s.RowID), 1), "
            "s.RowID "
            "FROM Tbl_Por_ProductionLineStation s LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = "
            "s.Company AND c.RecNo = s.RNCostCenter WHERE s.Company = ? AND s.ParentKind = 2 AND "
            "s.RefDRecNo = ? ORDER BY s.PriorityStation, s.RowID"),
        {Session.CompanyCode, process});
    while (q.next()) {
        const int row = fAppendStation(Grid_Stations, q.value(1).toString(), q.value(0), q.value(2).toInt());
        auto *type = new QTableWidgetItem(ProductTypes.value(q.value(3).toInt() - 1));
        type->setData(Qt::UserRole, q.value(3));
        Grid_Stations->setItem(row, 2, type);
        QJsonArray activities;
        QSqlQuery a = fOpenQuery(
            QStringLiteral("SELECT a.RNProject, a.Value, a.TimeProject, a.RateProject, a.Des FROM "
                           "Tbl_Por_ProjectObjectStandard a WHERE a.Company = ? AND a.RefRecNo = ? ORDER BY "
                           "a.Row"),
            {Session.CompanyCode, q.value(4)});
        while (a.next())
            activities.append(QJsonObject{{QStringLiteral("RNProject"), a.value(0).toInt()},
                                          {QStringLiteral("Value"), a.value(1).toDouble()},
                                          {QStringLiteral("TimeProject"), a.value(2).toString()},
                                          {QStringLiteral("RateProject"), a.value(3).toDouble()},
                                          {QStringLiteral("Des"), a.value(4).toString()}});
        Grid_Stations->item(row, 0)->setData(ActivitiesRole, activities);
    }
}

void TForm_Por_ActivityStandard::pCopyOrPaste()
{
    if (vCopyFrom == 0) {
        const int process = Combo_Process->currentData().toInt();
        if (process == 0 || fActivities(Grid_Stations, Grid_Stations->currentRow()).isEmpty()) {
            pMsgSelect(QStringLiteral("فرایند"));
            return;
        }
        vCopyFrom = process;
        Button_Copy->setText(QStringLiteral("چسباندن"));
        return;
    }
    Grid_Stations->setRowCount(0);
    pAppendStations(vCopyFrom);
    vCopyFrom = 0;
    Button_Copy->setText(QStringLiteral("کپی"));
    Grid_Stations->setCurrentCell(Grid_Stations->rowCount() > 0 ? 0 : -1, 0);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pInsertStation()
{
    if (Combo_Station->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("ایستگاه"));
        return;
    }
    const int row = fAppendStation(Grid_Stations, Combo_Station->currentText(), Combo_Station->currentData(),
                                   Spin_Priority->value());
    auto *type = new QTableWidgetItem(Combo_ProductType->currentText());
    type->setData(Qt::UserRole, Combo_ProductType->currentIndex() + 1);
    Grid_Stations->setItem(row, 2, type);
    Grid_Stations->setCurrentCell(row, 0);
}

void TForm_Por_ActivityStandard::pInsertActivity()
{
    const int station = Grid_Stations->currentRow();
    if (station < 0) {
        pMsgSelect(QStringLiteral("ایستگاه"));
        return;
    }
    if (Combo_Project->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("فعالیت"));
        return;
    }
    if (!Edit_TimeProject->hasAcceptableInput()) {
        pMsgError(QStringLiteral("مشخصات فعالیت ایستگاه را  کامل کنید."));
        return;
    }
    QJsonArray activities = fActivities(Grid_Stations, station);
    activities.append(QJsonObject{{QStringLiteral("RNProject"), Combo_Project->currentData().toInt()},
                                  {QStringLiteral("Value"), Spin_Value->value()},
                                  {QStringLiteral("TimeProject"), Edit_TimeProject->text().trimmed()},
                                  {QStringLiteral("RateProject"), Spin_RateProject->value()},
                                  {QStringLiteral("Des"), Edit_ActivityDes->text()}});
    Grid_Stations->item(station, 0)->setData(ActivitiesRole, activities);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pDeleteActivity()
{
    const int station = Grid_Stations->currentRow();
    const int row = Grid_Activities->currentRow();
    if (station < 0 || row < 0) return;
    QJsonArray activities = fActivities(Grid_Stations, station);
    activities.removeAt(row);
    Grid_Stations->item(station, 0)->setData(ActivitiesRole, activities);
    pShowActivities();
}

void TForm_Por_ActivityStandard::pShowActivities()
{
    Grid_Activities->setRowCount(0);
    const QJsonArray activities = fActivities(Grid_Stations, Grid_Stations->currentRow());
    for (const QJsonValue &value : activities) {
        const QJsonObject a = value.toObject();
        const int row = Grid_Activities->rowCount();
        Grid_Activities->insertRow(row);
        const int project = Combo_Project->findData(a.value(QStringLiteral("RNProject")).toInt());
        const QStringList cells = {QString::number(row + 1),
                                   project < 0 ? QString() : Combo_Project->itemText(project),
                                   QString::number(a.value(QStringLiteral("Value")).toDouble()),
                                   a.value(QStringLiteral("TimeProject")).toString(),
                                   QString::number(a.value(QStringLiteral("RateProject")).toDouble()),
                                   a.value(QStringLiteral("Des")).toString()};
        for (int column = 0; column < cells.size(); ++column)
            Grid_Activities->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

bool TForm_Por_ActivityStandard::fSave()
{
    const int process = Combo_Process->currentData().toInt();
    if (MyEdit_NameActivity->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان فرایند"));
        return false;
    }
    if (process == 0 ? fAccessDenied(QStringLiteral("ايجاد"), 7260)
                     : fAccessDenied(QStringLiteral("ويرايش"), 7261, process))
        return false;
    QJsonArray stations;
    for (int row = 0; row < Grid_Stations->rowCount(); ++row)
        stations.append(QJsonObject{
            {QStringLiteral("RNCostCenter"), Grid_Stations->item(row, 0)->data(Qt::UserRole).toInt()},
            {QStringLiteral("PriorityStation"), Grid_Stations->item(row, 1)->text().toInt()},
            {QStringLiteral("Products"),
             QJsonArray{QJsonObject{
                 {QStringLiteral("ProductType"), Grid_Stations->item(row, 2)->data(Qt::UserRole).toInt()},
                 {QStringLiteral("RNProduct"), Combo_Product->currentData().toInt()},
                 {QStringLiteral("MethodsCode"), Spin_Method->value()}}}},
            {QStringLiteral("Activities"), fActivities(Grid_Stations, row)}});
    QVariant saved;
    if (!fPorRun(QStringLiteral(
                     "SELECT dbo.SP_Por_SaveActivityStandard(?, ?, '', ?, 1, ?, NULL, ?, NULL, NULL, ?, "
                     "?::jsonb)"),
                 {Session.CompanyCode, process, MyEdit_NameActivity->text(), Combo_Product->currentData(),
                  Spin_Method->value() > 0 ? QVariant(Spin_Method->value()) : QVariant(),
                  Check_Active->isChecked() ? 1 : 0,
                  QString::fromUtf8(QJsonDocument(stations).toJson(QJsonDocument::Compact))},
                 &saved))
        return false;
    pLoadProcesses(saved.toInt());
    pBalloonStatus(1);
    return true;
}

bool TForm_Por_ActivityStandard::fDelete()
{
    const int process = Combo_Process->currentData().toInt();
    if (process == 0 || fAccessDenied(QStringLiteral("حذف"), 7262, process)) return false;
    if (!fPorRun(QStringLiteral("DELETE FROM Tbl_Por_ProductionActivity WHERE Company = ? AND RecNo = ?"),
                 {Session.CompanyCode, process}))
        return false;
    pLoadProcesses();
    return true;
}

void TForm_Por_ActivityStandard::pPrint(int mode)
{
    const int process = Combo_Process->currentData().toInt();
    if (process == 0) {
        pMsgSelect(QStringLiteral("فرایند"));
        return;
    }
    pReportRows(
        this, mode, QStringLiteral("Rep_Por_ProductionActivity"), MyEdit_NameActivity->text(),
        QStringLiteral(
            "SELECT a.CodeActivity, a.NameActivity, c.CodeCostCenter, c.NameCostCenter, s.PriorityStation, "
            "p.CodeProject, p.NameProject, trim_scale(t.Value) AS Value, t.TimeProject, "
            "trim_scale(t.RateProject) "
            "AS RateProject, t.Des FROM Tbl_Por_ProductionActivity a JOIN Tbl_Por_ProductionLineStation s ON "
            "s.Company = a.Company AND s.ParentKind = 2 AND s.RefDRecNo = a.RecNo LEFT JOIN "
            "Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RNCostCenter LEFT JOIN "
            "Tbl_Por_ProjectObjectStandard t ON t.Company = s.Company AND t.RefRecNo = s.RowID LEFT JOIN "
            "Tbl_Acc_DefineProject p ON p.Company = t.Company AND p.RecNo = t.RNProject WHERE a.Company = ? "
            "AND "
            "a.RecNo = ? ORDER BY s.PriorityStation, s.RowID, t.Row"),
        {Session.CompanyCode, process});
}
