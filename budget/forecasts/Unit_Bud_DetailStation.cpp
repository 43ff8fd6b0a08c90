#include "forecasts/Unit_Bud_DetailStation.h"

#include "forecasts/Unit_Bud_DetailStationData.h"
#include "forecasts/Unit_Bud_EstimatCostData.h"

#include "chart/Unit_Main_DetailStation.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Cos_MonthData.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

namespace {
TMyEdit *fNumberEdit(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(2);
    edit->setValidator(new QIntValidator(0, 24, edit));
    edit->setReadOnly(readOnly);
    return edit;
}

QVariant fNumber(const TMyEdit *edit)
{
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text.toInt());
}
} // namespace

TForm_Bud_DetailStation::TForm_Bud_DetailStation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_DetailStation"));
    setWindowTitle(QStringLiteral("اطلاعات پایه ایستگاه کاری"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    pSetRight(Verb::New, RightStationData, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightStationData, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightStationData, QStringLiteral("حذف"));
    ADO_Rows = new DataSet(this);
    Label_Period = new QLabel(this);
    Label_Caption = new QLabel(this);
    Label_Station = new QLabel(this);
    Label_Station->setObjectName(QStringLiteral("Label_Station"));
    MyEdit_ShiftName = new TMyEdit(this);
    MyEdit_ShiftName->setObjectName(QStringLiteral("MyEdit_ShiftName"));
    MyEdit_ShiftName->setReadOnly(true);
    MyEdit_ShiftHours = fNumberEdit(this, "MyEdit_ShiftHours", true);
    MyEdit_ShiftHours->setMaxLength(6);
    MyEdit_PeopleNumber = fNumberEdit(this, "MyEdit_PeopleNumber");
    MyEdit_MachineHours = fNumberEdit(this, "MyEdit_MachineHours");
    MyEdit_MachineNumber = fNumberEdit(this, "MyEdit_MachineNumber");
    ComboBox_Basis = new QComboBox(this);
    ComboBox_Basis->setObjectName(QStringLiteral("ComboBox_Basis"));
    ComboBox_Basis->addItems({QStringLiteral("فعالیت نیروی انسانی"), QStringLiteral("فعالیت ماشین آلات")});
    connect(ComboBox_Basis, &QComboBox::activated, this, &TForm_Bud_DetailStation::pBasisChanged);
    // The shift's name and hours come with the shift (pSetShift); the rest is the row's.
    vFields.bindList(ComboBox_Basis, QStringLiteral("ActivityBasisIndex"), 0,
                     int(ActivityBasisIndex::Manpower));
    vFields.bindNumber(MyEdit_PeopleNumber, QStringLiteral("PeopleNumber"));
    vFields.bindNumber(MyEdit_MachineNumber, QStringLiteral("MachineNumber"));
    vFields.bindNumber(MyEdit_MachineHours, QStringLiteral("MachineWorkTime"));

    AclSelectPeriod = fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد:"), [this] {
        CosPeriod chosen;
        if (!fEditing() && fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    AclSelectStation = fAddAction("AclSelectStation", QStringLiteral("نام ایستگاه:"), [this] {
        const QList<QVariantMap> rows =
            fCosPick(this, fBudActiveStationsTable(), QStringLiteral("لیست ایستگاه ها"),
                     QStringLiteral("CodeCostCenter"), QStringLiteral("کد مراکز"),
                     QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"));
        if (rows.isEmpty()) return;
        pSetStation(rows.first().value(QStringLiteral("recno")).toInt(),
                    rows.first().value(QStringLiteral("codecostcenter")).toString() + QLatin1Char(' ') +
                        rows.first().value(QStringLiteral("namecostcenter")).toString(),
                    rows.first().value(QStringLiteral("rngroupformal")).toInt());
    });
    AclSelectShift = fAddAction("AclSelectShift", QStringLiteral("نام شيفت:"), [this] {
        if (!fEditing()) return;
        const QList<QVariantMap> rows =
            fCosPick(this, fBudShiftsTable(), QStringLiteral("لیست شیفت ها"), QStringLiteral("ShiftName"),
                     QStringLiteral("عنوان شیفت"), QStringLiteral("RengShift"), QStringLiteral("مدت شیفت"));
        if (!rows.isEmpty()) pSetShift(rows.first().value(QStringLiteral("recno")).toInt());
    });
    AclMonthData =
        fAddAction("AclMonthData", QStringLiteral("اطلاعات به تفکيک ماه"), [this] { pOpenDays(); });

    MyDBGrid_Rows = fListGrid(ADO_Rows,
                              {{QStringLiteral("ShiftName"), QStringLiteral("نام شیفت")},
                               {QStringLiteral("RengShift"), QStringLiteral("تعداد ساعات کاری")},
                               {QStringLiteral("PeopleNumber"), QStringLiteral("تعداد نیروی انسانی")},
                               {QStringLiteral("WagesCapcity"), QStringLiteral("کل ساعات کار نیروی انسانی")},
                               {QStringLiteral("MachineWorkTime"), QStringLiteral("ساعات کار ماشین")},
                               {QStringLiteral("MachineNumber"), QStringLiteral("تعداد ماشین")},
                               {QStringLiteral("OverLoadCapcity"), QStringLiteral("کل ساعات کار ماشین")}},
                              this);
    MyDBGrid_Rows->setObjectName(QStringLiteral("MyDBGrid_Rows"));

    auto *header = new QToolBar(this);
    header->addAction(AclSelectPeriod);
    header->addWidget(Label_Period);
    header->addSeparator();
    header->addAction(AclSelectStation);
    header->addWidget(Label_Station);
    header->addSeparator();
    // The shifts shown, through the station capacity's template.
    header->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Main_DetailStation"); }, ADO_Rows));
    auto *entry = new QWidget(this);
    auto *form = new QFormLayout(entry);
    auto *shiftRow = new QHBoxLayout;
    auto *shiftBar = new QToolBar(this);
    shiftBar->addAction(AclSelectShift);
    shiftRow->addWidget(shiftBar);
    shiftRow->addWidget(MyEdit_ShiftName, 1);
    form->addRow(shiftRow);
    form->addRow(QStringLiteral("زمان شیفت کاری:"), MyEdit_ShiftHours);
    form->addRow(QStringLiteral("مبنای فعالیت"), ComboBox_Basis);
    form->addRow(QStringLiteral("تعداد نیروی انسانی:"), MyEdit_PeopleNumber);
    form->addRow(QStringLiteral("زمان کار ماشين :"), MyEdit_MachineHours);
    form->addRow(QStringLiteral("تعداد ماشین:"), MyEdit_MachineNumber);
    auto *tools = new QToolBar(this);
    tools->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    tools->addSeparator();
    tools->addActions({AclMonthData, AclExit});
    // The stations with shifts saved for the period: a double click chooses one.
    ADO_Stations = new DataSet(this);
    MyDBGrid_Stations =
        fListGrid(ADO_Stations,
                  {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد ایستگاه")},
                   {QStringLiteral("NameCostCenter"), QStringLiteral("نام ایستگاه")},
                   {QStringLiteral("Shifts"), QStringLiteral("تعداد شیفت")},
                   {QStringLiteral("WagesCapcity"), QStringLiteral("کل ساعات کار نیروی انسانی")},
                   {QStringLiteral("OverLoadCapcity"), QStringLiteral("کل ساعات کار ماشین")}},
                  this);
    MyDBGrid_Stations->setObjectName(QStringLiteral("MyDBGrid_Stations"));
    connect(MyDBGrid_Stations, &QAbstractItemView::doubleClicked, this, [this] { pChooseListedStation(); });
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *entryPage = new QWidget(PageControl);
    auto *entryLayout = new QVBoxLayout(entryPage);
    entryLayout->addWidget(entry);
    entryLayout->addWidget(MyDBGrid_Rows, 1);
    entryLayout->addWidget(tools);
    PageControl->addTab(entryPage, QStringLiteral("ورود اطلاعات"));
    PageControl->addTab(MyDBGrid_Stations, QStringLiteral("لیست اطلاعات ثبت شده"));
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) pListStations();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(Label_Caption);
    layout->addWidget(PageControl, 1);
    addEditControls(
        {shiftBar, ComboBox_Basis, MyEdit_PeopleNumber, MyEdit_MachineHours, MyEdit_MachineNumber});
    addBrowseControls({header, MyDBGrid_Stations});
    setDataSet(ADO_Rows);
    pRefresh();
    resize(820, 640);
}

TForm_Bud_DetailStation::~TForm_Bud_DetailStation()
{
    setDataSet(nullptr);
}

void TForm_Bud_DetailStation::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (std::exchange(vOpened, true)) return;
    try {
        const CosPeriod last = fLastStandardPeriod();
        if (last.RecNo) pSetPeriod(last.RecNo, last.Name);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Bud_DetailStation::pRefresh()
{
    pOpenBudStationShifts(*ADO_Rows, vPeriod, vStation);
    AclSearchExecute();
}

void TForm_Bud_DetailStation::pListStations()
{
    try {
        pOpenBudStationList(*ADO_Stations, vPeriod);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Bud_DetailStation::pChooseListedStation()
{
    if (fEditing() || !ADO_Stations->isOpen() || ADO_Stations->isEmpty()) return;
    pSetStation(ADO_Stations->value(QStringLiteral("RecNo")).toInt(),
                ADO_Stations->asString(QStringLiteral("CodeCostCenter")) + QLatin1Char(' ') +
                    ADO_Stations->asString(QStringLiteral("NameCostCenter")),
                ADO_Stations->value(QStringLiteral("RNGroupFormal")).toInt());
    PageControl->setCurrentIndex(0);
}

void TForm_Bud_DetailStation::pSetPeriod(int period, const QString &name)
{
    vPeriod = period;
    Label_Period->setText(name);
    Label_Caption->setText(period ? fCosPeriodCaption(period) : QString());
    pRefresh();
}

void TForm_Bud_DetailStation::pSetStation(int station, const QString &name, int group)
{
    if (fEditing()) return;
    vStation = station;
    vGroup = group;
    Label_Station->setText(name);
    pRefresh();
}

void TForm_Bud_DetailStation::pSetShift(int shift)
{
    const std::optional<BudShift> found = fBudShift(shift);
    if (!found) return;
    vShift = shift;
    MyEdit_ShiftName->setText(found->name);
    MyEdit_ShiftHours->setText(found->hours);
}

void TForm_Bud_DetailStation::pBasisChanged()
{
    const bool people = ComboBox_Basis->currentIndex() == int(ActivityBasisIndex::Manpower);
    MyEdit_PeopleNumber->setEnabled(people && fEditing());
    MyEdit_MachineHours->setEnabled(!people && fEditing());
    MyEdit_MachineNumber->setEnabled(!people && fEditing());
    (people ? MyEdit_MachineHours : MyEdit_PeopleNumber)->clear();
    if (people) MyEdit_MachineNumber->clear();
}

void TForm_Bud_DetailStation::AclFetchExecute()
{
    vId = ADO_Rows->value(QStringLiteral("Id")).toInt();
    pSetShift(ADO_Rows->value(QStringLiteral("RNShift")).toInt());
    vFields.pFill(*ADO_Rows);
}

void TForm_Bud_DetailStation::AclClearExecute()
{
    vId = 0;
    vShift = 0;
    MyEdit_ShiftName->clear();
    MyEdit_ShiftHours->clear();
    vFields.pClear();
}

void TForm_Bud_DetailStation::pSave()
{
    // Every check is the server's: the same for every writer.
    vId = fBudSaveStationShift({.id = vNew ? 0 : vId,
                                .period = vPeriod,
                                .station = vStation,
                                .group = vGroup,
                                .shift = vShift,
                                .basis = ActivityBasisIndex(ComboBox_Basis->currentIndex()),
                                .people = fNumber(MyEdit_PeopleNumber),
                                .machines = fNumber(MyEdit_MachineNumber),
                                .machineHours = fNumber(MyEdit_MachineHours),
                                .version = fEditVersion()});
}

QVariantList TForm_Bud_DetailStation::fSavedKey() const
{
    return {vId};
}

void TForm_Bud_DetailStation::pDelete()
{
    pBudDeleteStationShift(vId);
}

QStringList TForm_Bud_DetailStation::fDayFields() const
{
    if (ComboBox_Basis->currentIndex() == int(ActivityBasisIndex::Machine))
        return {QStringLiteral("MachineNumber"), QStringLiteral("MachineWorkTime"),
                QStringLiteral("ShiftMissedTime")};
    return {QStringLiteral("PeopleNumber"), QStringLiteral("ShiftTime"), QStringLiteral("ShiftMissedTime")};
}

void TForm_Bud_DetailStation::pOpenDays()
{
    if (ADO_Rows->isEmpty() || vId == 0) return;
    vDaysChanged = false;
    delete vMonth;
    vMonth = new TForm_Cos_MonthData(this);
    TForm_Cos_MonthData &month = *vMonth;
    const bool machine = ComboBox_Basis->currentIndex() == int(ActivityBasisIndex::Machine);
    const QStringList fields = fDayFields();
    const QString count = machine ? QStringLiteral("تعداد ماشین") : QStringLiteral("تعداد نیروی انسانی");
    const QString time = machine ? QStringLiteral("زمان کار ماشین") : QStringLiteral("زمان شیفت کاری");
    const QString lost = QStringLiteral("زمان تلف شده");
    pStationDayColumns(month, fields, {count, time, lost}, QStringLiteral("زمان کار مفید"));
    auto *apply = new QAction(&month);
    auto *clear = new QAction(&month);
    connect(apply, &QAction::triggered, this, [this] { fApplyDays(); });
    connect(clear, &QAction::triggered, this, [this] { pClearDays(); });
    try {
        // The row's version before its days: their save sends it back.
        vDaysVersion = fRecordVersion(QStringLiteral("bud.stationshift"), {QString::number(vId)});
        month.FormInit(vPeriod, fBudStationDaysJoin(), {}, apply, QString::number(vId), clear, {vId});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    month.ConfigForm(false, 0);
    fShowFormModal(month);
    pDaysClosed();
}

bool TForm_Bud_DetailStation::fApplyDays()
{
    if (!vMonth) return false;
    vDaysChanged = true;
    return fStationApplyDays(*vMonth, fDayFields(), MyEdit_ShiftHours->text().toDouble());
}

void TForm_Bud_DetailStation::pClearDays()
{
    vDaysChanged = true;
    if (vMonth) fStationClearDays(*vMonth, fDayFields());
}

void TForm_Bud_DetailStation::pDaysClosed()
{
    if (!vMonth || !(vDaysChanged || vMonth->vUpdated)) return;
    if (fMsgYesNo(QStringLiteral("آیا تغییرات ذخیره شوند ؟")) != mrYes) return;
    const QStringList fields = fDayFields();
    const int id = vId;
    if (!fInTransaction(
            [&] { pBudSaveStationDays(id, TForm_Cos_MonthData::fTableName(), fields, vDaysVersion); }))
        return;
    try {
        pReOpenDataSet(*ADO_Rows, QStringLiteral("Id"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSearchExecute();
}
