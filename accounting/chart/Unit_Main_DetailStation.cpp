#include "chart/Unit_Main_DetailStation.h"

#include "chart/Unit_Main_DetailStationData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Cos_MonthData.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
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
const QString DetailStationReport = QStringLiteral("Rep_Main_DetailStation");

TMyEdit *numberEdit(QWidget *parent, const char *name, int length)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    edit->setValidator(new QIntValidator(0, 999999, edit));
    return edit;
}
} // namespace

TForm_Main_DetailStation::TForm_Main_DetailStation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DetailStation"));
    setWindowTitle(QStringLiteral("تعیین سطح ظرفیت مراکز"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};

    ADO_Rows = new DataSet(this);
    Label_Period = new QLabel(this);
    MyEdit_CodeStation = new TMyEdit(this);
    MyEdit_CodeStation->setObjectName(QStringLiteral("MyEdit_CodeStation"));
    MyEdit_CodeStation->setReadOnly(true);
    MyEdit_NameStation = new TMyEdit(this);
    MyEdit_NameStation->setObjectName(QStringLiteral("MyEdit_NameStation"));
    MyEdit_NameStation->setReadOnly(true);
    MyEdit_ShiftName = new TMyEdit(this);
    MyEdit_ShiftName->setObjectName(QStringLiteral("MyEdit_ShiftName"));
    MyEdit_ShiftName->setReadOnly(true);
    MyEdit_ShiftHour = numberEdit(this, "MyEdit_ShiftHour", 2);
    MyEdit_ShiftHour->setReadOnly(true);
    MyEdit_ShiftMin = numberEdit(this, "MyEdit_ShiftMin", 2);
    MyEdit_ShiftMin->setReadOnly(true);
    ComboBox_Basis = new QComboBox(this);
    ComboBox_Basis->setObjectName(QStringLiteral("ComboBox_Basis"));
    ComboBox_Basis->addItems({QStringLiteral("فعالیت نیروی انسانی"), QStringLiteral("فعالیت ماشین آلات")});
    MyEdit_PeopleNumber = numberEdit(this, "MyEdit_PeopleNumber", 6);
    MyEdit_MachineHour = numberEdit(this, "MyEdit_MachineHour", 2);
    MyEdit_MachineMin = numberEdit(this, "MyEdit_MachineMin", 2);
    MyEdit_MachineNumber = numberEdit(this, "MyEdit_MachineNumber", 6);
    connect(ComboBox_Basis, &QComboBox::activated, this, &TForm_Main_DetailStation::pBasisChanged);

    AclSelectPeriod =
        fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد"), [this] { AclSelectPeriodExecute(); });
    AclSelectStation = fAddAction("AclSelectStation", QStringLiteral("انتخاب ایستگاه"),
                                  [this] { AclSelectStationExecute(); });
    AclSelectShift =
        fAddAction("AclSelectShift", QStringLiteral("انتخاب شیفت"), [this] { AclSelectShiftExecute(); });

    MyDBGrid_Rows =
        fListGrid(ADO_Rows,
                  {{QStringLiteral("ShiftName"), QStringLiteral("نام شیفت")},
                   {QStringLiteral("RengShift"), QStringLiteral("تعداد ساعات کاری")},
                   {QStringLiteral("PeopleNumber"), QStringLiteral("تعداد نیروی انسانی")},
                   {QStringLiteral("WagesCapcity"), QStringLiteral("کل کار نیروی انسانی(دقیقه)")},
                   {QStringLiteral("MachineWorkTime"), QStringLiteral("ساعات کار ماشین")},
                   {QStringLiteral("MachineNumber"), QStringLiteral("تعداد ماشین")},
                   {QStringLiteral("OverLoadCapcity"), QStringLiteral("کل ساعات کار ماشین(دقیقه)")}},
                  this);

    auto *periodBar = new QToolBar(this);
    periodBar->addAction(AclSelectPeriod);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this));
    top->addWidget(periodBar);
    top->addWidget(Label_Period, 1);

    Panel_Entry = new QWidget(this);
    auto *entry = new QFormLayout(Panel_Entry);
    auto pair = [this](QWidget *a, QWidget *b, QAction *pick = nullptr) {
        auto *row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        if (pick) {
            auto *bar = new QToolBar(this);
            bar->addAction(pick);
            row->addWidget(bar);
        }
        return row;
    };
    entry->addRow(QStringLiteral("نام ایستگاه:"),
                  pair(MyEdit_CodeStation, MyEdit_NameStation, AclSelectStation));
    entry->addRow(QStringLiteral("نام شيفت:"), pair(MyEdit_ShiftName, new QWidget(this), AclSelectShift));
    entry->addRow(QStringLiteral("زمان شیفت کاری:"), pair(MyEdit_ShiftHour, MyEdit_ShiftMin));
    entry->addRow(QStringLiteral("مبنای فعالیت"), ComboBox_Basis);
    entry->addRow(QStringLiteral("تعداد نیروی انسانی:"), MyEdit_PeopleNumber);
    entry->addRow(QStringLiteral("زمان کار ماشين :"), pair(MyEdit_MachineHour, MyEdit_MachineMin));
    entry->addRow(QStringLiteral("تعداد ماشین:"), MyEdit_MachineNumber);

    AclMonthData =
        fAddAction("AclMonthData", QStringLiteral("اطلاعات به تفکيک ماه"), [this] { AclMonthDataExecute(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        pExportList(this, ADO_Rows, MyDBGrid_Rows, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle());
    });
    AclParam = new QAction(QStringLiteral("تاييد"), this);
    AclParam->setObjectName(QStringLiteral("AclParam"));
    connect(AclParam, &QAction::triggered, this, &TForm_Main_DetailStation::AclParamExecute);
    AclDelParam = new QAction(QStringLiteral("حذف"), this);
    AclDelParam->setObjectName(QStringLiteral("AclDelParam"));
    connect(AclDelParam, &QAction::triggered, this, &TForm_Main_DetailStation::AclDelParamExecute);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions(fListPrintActions(
        this, [] { return DetailStationReport; }, ADO_Rows, AclPrinting));
    toolBar->addAction(AclExportTo);
    toolBar->addAction(AclExit);
    auto *monthBar = new QToolBar(this);
    monthBar->addAction(AclMonthData);

    auto *entryPage = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entryPage);
    entryLayout->addWidget(Panel_Entry);
    MyDBGrid_Rows->setMinimumHeight(140);
    entryLayout->addWidget(MyDBGrid_Rows, 1);
    entryLayout->addWidget(monthBar);

    ADO_List = new DataSet(this);
    MyDBGrid_List = new TMyDBGrid(this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->SetReadOnly(true);
    MyDBGrid_List->SetDataSource(ADO_List);
    for (const QString &field : {QStringLiteral("کد ایستگاه"), QStringLiteral("نام ایستگاه")}) {
        TColumn *column = MyDBGrid_List->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(field);
        column->Title().SetAlignment(Qt::AlignCenter);
        column->SetAlignment(Qt::AlignCenter);
        column->SetWidth(field == QLatin1String("کد ایستگاه") ? 120 : 320);
    }
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, &TForm_Main_DetailStation::pListChosen);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(entryPage, QStringLiteral("ورود اطلاعات"));
    PageControl->addTab(MyDBGrid_List, QStringLiteral("لیست اطلاعات ثبت شده"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl, 1);
    layout->addWidget(toolBar);

    pSetRight(Verb::New, 426, QStringLiteral("ايجاد"));
    addEditControls(
        {ComboBox_Basis, MyEdit_PeopleNumber, MyEdit_MachineHour, MyEdit_MachineMin, MyEdit_MachineNumber});
    addBrowseControls({MyDBGrid_Rows});
    for (QAction *pick : {AclSelectStation, AclSelectShift})
        connect(AclOk, &QAction::enabledChanged, pick, &QAction::setEnabled);
    connect(AclNew, &QAction::enabledChanged, AclSelectPeriod, &QAction::setEnabled);
    pRefresh();
    setDataSet(ADO_Rows);
    resize(820, 690);
}

TForm_Main_DetailStation::~TForm_Main_DetailStation()
{
    setDataSet(nullptr);
}

void TForm_Main_DetailStation::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (fStarted) return;
    fStarted = true;
    try {
        int period = 0;
        if (fStationLatestPeriod(&period)) pSetPeriod(period);
        if (!vRefRecNo.isEmpty()) {
            pSetStation(vRefRecNo.toInt(), 0);
            AclSelectStation->setVisible(false);
            Panel_Entry->setVisible(cType == 1);
            fSetFocus(MyDBGrid_Rows);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

int TForm_Main_DetailStation::fNumber(const TMyEdit *edit) const
{
    return edit->text().trimmed().toInt();
}

void TForm_Main_DetailStation::pRefresh()
{
    const int station = vRefRecNo.toInt();
    ADO_Rows->close();
    const SqlStatement rows = fStationRows(vRNPeriod, station);
    ADO_Rows->setSql(rows.sql, rows.values);
    ADO_Rows->open();
}

void TForm_Main_DetailStation::pSetPeriod(int recNo)
{
    vRNPeriod = recNo;
    Label_Period->setText(fStationPeriodName(recNo));
    pRefresh();
    pRefreshList();
    AclSearchExecute();
}

void TForm_Main_DetailStation::pRefreshList()
{
    ADO_List->close();
    const SqlStatement list = fStationList(vRNPeriod);
    ADO_List->setSql(list.sql, list.values);
    ADO_List->open();
}

void TForm_Main_DetailStation::pListChosen()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    PageControl->setCurrentIndex(0);
    pSetStation(ADO_List->value(QStringLiteral("RecNo")).toInt(), 0);
}

void TForm_Main_DetailStation::pSetStation(int recNo, int group)
{
    QString code, name;
    if (!fStationCostCenter(recNo, &code, &name)) return;
    vRefRecNo = QString::number(recNo);
    vRNGroupFormal = group;
    MyEdit_CodeStation->setText(code);
    MyEdit_NameStation->setText(name);
    if (fEditing()) return;
    pRefresh();
    AclSearchExecute();
}

void TForm_Main_DetailStation::pSetShift(int recNo)
{
    QString name;
    int minutes = 0;
    if (!fStationShift(recNo, &name, &minutes)) return;
    vShift = recNo;
    MyEdit_ShiftName->setText(name);
    MyEdit_ShiftHour->setText(QString::number(minutes / 60));
    MyEdit_ShiftMin->setText(QString::number(minutes % 60));
}

void TForm_Main_DetailStation::pBasisChanged()
{
    const bool labour = ComboBox_Basis->currentIndex() == 0;
    MyEdit_PeopleNumber->setEnabled(labour);
    for (TMyEdit *edit : {MyEdit_MachineHour, MyEdit_MachineMin, MyEdit_MachineNumber})
        edit->setEnabled(!labour);
    if (labour) {
        MyEdit_MachineNumber->clear();
        MyEdit_MachineHour->setText(QStringLiteral("0"));
        MyEdit_MachineMin->setText(QStringLiteral("0"));
    } else {
        MyEdit_PeopleNumber->clear();
    }
}

void TForm_Main_DetailStation::AclFetchExecute()
{
    vId = ADO_Rows->value(QStringLiteral("Id")).toInt();
    pSetShift(ADO_Rows->value(QStringLiteral("RNShift")).toInt());
    ComboBox_Basis->setCurrentIndex(ADO_Rows->value(QStringLiteral("ActivityBasisIndex")).toInt());
    MyEdit_PeopleNumber->setText(ADO_Rows->asString(QStringLiteral("PeopleNumber")));
    MyEdit_MachineNumber->setText(ADO_Rows->asString(QStringLiteral("MachineNumber")));
    MyEdit_MachineHour->setText(QString::number(ADO_Rows->value(QStringLiteral("MachineWorkTime")).toInt()));
    MyEdit_MachineMin->setText(
        QString::number(ADO_Rows->value(QStringLiteral("MachineWorkTimeMin")).toInt()));
}

void TForm_Main_DetailStation::AclClearExecute()
{
    vId = 0;
    vShift = 0;
    for (TMyEdit *edit :
         {MyEdit_PeopleNumber, MyEdit_ShiftName, MyEdit_ShiftHour, MyEdit_ShiftMin, MyEdit_MachineNumber})
        edit->clear();
    MyEdit_MachineHour->setText(QStringLiteral("0"));
    MyEdit_MachineMin->setText(QStringLiteral("0"));
    ComboBox_Basis->setCurrentIndex(0);
}

void TForm_Main_DetailStation::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    TFormBase::AclNewExecute();
    if (fEditing()) pBasisChanged();
}

bool TForm_Main_DetailStation::fErrorInsert()
{
    const bool labour = ComboBox_Basis->currentIndex() == 0;
    if ((fNumber(MyEdit_MachineHour) > 0 || fNumber(MyEdit_MachineMin) > 0) &&
        MyEdit_MachineNumber->text().trimmed().isEmpty())
        MyEdit_MachineNumber->setText(QStringLiteral("1"));
    if (vShift == 0) {
        pMsgEnter(QStringLiteral(" نام شیفت "));
        return true;
    }
    if (MyEdit_CodeStation->text().isEmpty()) {
        pMsgEnter(QStringLiteral(" نام ایستگاه کاری "));
        return true;
    }
    if (labour && fNumber(MyEdit_PeopleNumber) < 1) {
        pMsgEnter(QStringLiteral("تعداد نیروی انسانی"));
        return true;
    }
    if (!labour && ((fNumber(MyEdit_MachineHour) < 1 && fNumber(MyEdit_MachineMin) < 1) ||
                    fNumber(MyEdit_MachineNumber) < 1)) {
        pMsgEnter(QStringLiteral("زمان کار ماشین یا تعداد ماشین"));
        return true;
    }
    const int shiftMinutes = fNumber(MyEdit_ShiftHour) * 60 + fNumber(MyEdit_ShiftMin);
    if (!labour && fNumber(MyEdit_MachineHour) * 60 + fNumber(MyEdit_MachineMin) > shiftMinutes) {
        pMsgError(QStringLiteral("زمان ماشین بیشتر از زمان شیفت می باشد."));
        return true;
    }
    // The day is counted in minutes: shifts of 16:00 and 8:00 hours fill it, 16:00 and 8:15 do not fit.
    const int others = fStationOtherShiftMinutes(vRefRecNo.toInt(), vRNPeriod, ComboBox_Basis->currentIndex(), vId);
    if (others + shiftMinutes > 24 * 60) {
        pMsgError(QStringLiteral("مجموع زمان شیفت از 24 بیشتر می باشد."));
        return true;
    }
    if (fStationShiftHeld(vRefRecNo.toInt(), vShift, vId)) {
        pMsgError(QStringLiteral("شیفت وارد شده تکراری می باشد"));
        return true;
    }
    return false;
}

void TForm_Main_DetailStation::pSave()
{
    const bool labour = ComboBox_Basis->currentIndex() == 0;
    vId = fStationSaveShiftRow({.id = vNew ? 0 : vId,
                                .period = vRNPeriod,
                                .station = vRefRecNo.toInt(),
                                .group = vRNGroupFormal,
                                .shift = vShift,
                                .basis = ComboBox_Basis->currentIndex(),
                                .people = labour ? fNumber(MyEdit_PeopleNumber) : 0,
                                .machines = labour ? 0 : fNumber(MyEdit_MachineNumber),
                                .machineHours = labour ? 0 : fNumber(MyEdit_MachineHour),
                                .machineMinutes = labour ? 0 : fNumber(MyEdit_MachineMin),
                                .version = fEditVersion()});
}

QVariantList TForm_Main_DetailStation::fSavedKey() const
{
    return {vId};
}

void TForm_Main_DetailStation::AclDeleteExecute()
{
    if (ADO_Rows->isEmpty()) return;
    const QString user = fStationUse(vRefRecNo.toInt(), vRNPeriod);
    if (!user.isEmpty()) {
        pMsgError(QStringLiteral("ازاطلاعات ایستگاه در فرم ") + user + QStringLiteral(" استفاده شده است!"));
        return;
    }
    TFormBase::AclDeleteExecute();
}

void TForm_Main_DetailStation::pDelete()
{
    pStationDeleteShiftRow(vId);
}

void TForm_Main_DetailStation::AclSelectPeriodExecute()
{
    try {
        TForm_MultiList list(this);
        const SqlStatement periods = fStationPeriodsCondition();
        list.FormInit(QStringLiteral("Tbl_Clr_StandardPeriod T"), QStringLiteral("لیست دوره ها"), QString(),
                      QString(), QStringLiteral("Name"), QStringLiteral("عنوان"), periods.sql, periods.values,
                      false);
        if (fShowFormModal(list) != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        pSetPeriod(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_DetailStation::AclSelectStationExecute()
{
    try {
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("Tbl_Acc_DefineCostCenter T"), QStringLiteral("لیست ایستگاه ها"),
                      QStringLiteral("CodeCostCenter"), QStringLiteral("کد"),
                      QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"),
                      fStationCostCentersCondition(), {}, false);
        if (fShowFormModal(list) != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        pSetStation(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                    list.ADO_MultiList->value(QStringLiteral("RNGroupFormal")).toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_DetailStation::AclSelectShiftExecute()
{
    try {
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("Tbl_Main_DefineShiftWork T"), QStringLiteral("لیست شیفت ها"), QString(),
                      QString(), QStringLiteral("ShiftName"), QStringLiteral("عنوان شیفت"), QString(), {},
                      false, 100, 200);
        if (fShowFormModal(list) != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        pSetShift(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_DetailStation::pDone(Verb)
{
    pRefreshList();
}

void TForm_Main_DetailStation::pReadList()
{
    pRefresh();
}

QStringList TForm_Main_DetailStation::fMonthFields() const
{
    if (ComboBox_Basis->currentIndex() == 1)
        return {QStringLiteral("MachineNumber"), QStringLiteral("MachineWorkTime"),
                QStringLiteral("ShiftMissedTime")};
    return {QStringLiteral("PeopleNumber"), QStringLiteral("ShiftTime"), QStringLiteral("ShiftMissedTime")};
}

void TForm_Main_DetailStation::AclMonthDataExecute()
{
    if (ADO_Rows->isEmpty() || vId == 0) return;
    vChanged = false;
    delete Form_MonthData;
    Form_MonthData = new TForm_Cos_MonthData(this);
    TForm_Cos_MonthData &month = *Form_MonthData;
    const bool machine = ComboBox_Basis->currentIndex() == 1;
    const QStringList fields = fMonthFields();
    const QString countCaption =
        machine ? QStringLiteral("تعداد ماشین") : QStringLiteral("تعداد نیروی انسانی");
    const QString timeCaption =
        machine ? QStringLiteral("زمان کار ماشین(دقیقه)") : QStringLiteral("زمان شیفت کاری");
    const QString lostCaption = QStringLiteral("زمان تلف شده(دقیقه)");
    pStationDayColumns(month, fields, {countCaption, timeCaption, lostCaption},
                       QStringLiteral("زمان کار مفید(دقیقه)"));
    try {
        // The row's version before its days: their save sends it back.
        vDaysVersion = fRecordVersion(QStringLiteral("main.stationshift"), {QString::number(vId)});
        month.FormInit(
            vRNPeriod,
            fStationDaysJoin(),
            {}, AclParam, QString::number(vId), AclDelParam, {vId});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    month.ConfigForm(false, 0);
    fShowFormModal(month);
    pMonthDataClosed();
}

void TForm_Main_DetailStation::pMonthDataClosed()
{
    if (!Form_MonthData || !(vChanged || Form_MonthData->vUpdated)) return;
    if (fMsgYesNo(QStringLiteral("آیا تغییرات ذخیره شوند ؟")) == mrYes) pSaveMonthData();
}

void TForm_Main_DetailStation::pSaveMonthData()
{
    const int id = vId;
    if (!fInTransaction([&] {
            pStationSaveDays(id, fMonthFields(), vDaysVersion);
        }))
        return;
    try {
        pReOpenDataSet(*ADO_Rows, QStringLiteral("Id"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclSearchExecute();
}

void TForm_Main_DetailStation::AclParamExecute()
{
    if (!Form_MonthData) return;
    if (fStationApplyDays(*Form_MonthData, fMonthFields(),
                          fNumber(MyEdit_ShiftHour) * 60 + fNumber(MyEdit_ShiftMin)))
        vChanged = true;
}

void TForm_Main_DetailStation::AclDelParamExecute()
{
    if (Form_MonthData && fStationClearDays(*Form_MonthData, fMonthFields())) vChanged = true;
}

// The month grid's and the day grid's columns of a shift row's basis, and its useful time.
void pStationDayColumns(TForm_Cos_MonthData &month, const QStringList &fields, const QStringList &captions,
                        const QString &usefulCaption)
{
    month.ColumnClear();
    month.ColumnAdd(QStringLiteral("MonthNameFA"), QStringLiteral("ماه"), 120, 0, false, true, true, 0);
    month.ColumnAdd(fields[0], captions[0], 110, 2, true, true, true, 1);
    month.ColumnAdd(fields[1], captions[1], 130, 2, true, true, true, 1);
    month.ColumnAdd(fields[2], captions[2], 130, 2, true, true, true, 1);
    month.ColumnAddDay(QStringLiteral("DayNameFA"), QStringLiteral("روز"), {}, 90, 0, false, false, false,
                       true, false, true, 0);
    month.ColumnAddDay(QStringLiteral("PersianDate"), QStringLiteral("تاریخ"), {}, 90, 0, false, false, false,
                       true, false, true, 0);
    month.ColumnAddDay(fields[0], captions[0], {}, 110, 1, true, true, false, false, false, true, 1);
    month.ColumnAddDay(fields[1], captions[1], {}, 130, 3, true, true, false, false, false, true, 1);
    month.ColumnAddDay(fields[2], captions[2], {}, 130, 3, true, true, false, false, false, true, 1);
    month.ColumnAddDay(QStringLiteral("FullTime"), usefulCaption,
                       QStringLiteral("(coalesce(%1, 0) - coalesce(ShiftMissedTime, 0))").arg(fields[1]), 130,
                       2, true, false, false, true, true, true, 1);
}

// The values of the editors go to every day, to the chosen month's days or to the period's days, the
// month's and period's time and lost time totals spread evenly over their working days (two decimals, so a
// few lost hours over a month do not vanish); the count goes to each day as typed.
bool fStationApplyDays(TForm_Cos_MonthData &month, const QStringList &fields, double shiftLength)
{
    const QString count = month.fEditor(fields[0])->MainValue().trimmed();
    const QString time = month.fEditor(fields[1])->MainValue().trimmed();
    const QString lost = month.fEditor(fields[2])->MainValue().trimmed();
    if (time.isEmpty() && count.isEmpty()) return false;
    if (!time.isEmpty() && time.toDouble() > shiftLength) {
        pMsgError(QStringLiteral("زمان شیفت بیشتر از زمان استاندارد شیفت است"));
        return false;
    }
    // An empty time counts 0: a lost time typed without one is refused.
    if (!lost.isEmpty() && lost.toDouble() > time.toDouble()) {
        pMsgError(QStringLiteral("زمان تلف شده نمی تواند از زمان شیفت بیشتر باشد."));
        return false;
    }
    bool written = false;
    if (month.Radio_Day->isChecked()) {
        written = fStationSetEachDay(fields, {count, time, lost});
    } else {
        if (count.isEmpty() || time.isEmpty() || lost.isEmpty()) {
            pMsgError(QStringLiteral("تمام  موارد خواسته شده را وارد کنید"));
            return false;
        }
        const int chosen = month.fChosenMonth();
        if (month.Radio_Month->isChecked() && chosen == 0) {
            pMsgError(QStringLiteral("هیچ ماهی انتخاب نشده است"));
            return false;
        }
        written = fStationSpreadDays(fields, count, time, lost, month.Radio_Month->isChecked() ? chosen : 0);
    }
    if (!written) {
        pMsgError(QStringLiteral("خطا"));
        return false;
    }
    month.pReopen();
    return true;
}

bool fStationClearDays(TForm_Cos_MonthData &month, const QStringList &fields)
{
    const int chosen = month.fChosenMonth();
    if (month.Radio_Month->isChecked() && chosen == 0) {
        pMsgError(QStringLiteral("هیچ ماهی انتخاب نشده است"));
        return false;
    }
    const int monthOnly = month.Radio_Month->isChecked() ? chosen : 0;
    if (!fStationClearDayValues(fields, monthOnly)) {
        pMsgError(QStringLiteral("خطا"));
        return false;
    }
    month.pReopen();
    return true;
}
