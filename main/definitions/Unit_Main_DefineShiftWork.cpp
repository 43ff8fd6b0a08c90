#include "definitions/Unit_Main_DefineShiftWork.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>

namespace {
const QString ReportName = QStringLiteral("Rep_Main_ShiftWork");

// A time's hour or minute box, saying which it holds while empty (the two stand side by side under one label).
TMyEdit *fTimeEdit(QWidget *parent, const char *name, const QString &part)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(edDigit);
    edit->setMaxLength(2);
    edit->setMaximumWidth(52);
    edit->setPlaceholderText(part);
    edit->setToolTip(part);
    return edit;
}

// The minutes since midnight of an hour and minute edit; -1 when either is out of range.
int fMinutes(const TMyEdit *hour, const TMyEdit *minute)
{
    const int h = hour->text().toInt();
    const int m = minute->text().toInt();
    return (h < 0 || h > 23 || m < 0 || m > 59) ? -1 : h * 60 + m;
}
} // namespace

TForm_Main_DefineShiftWork::TForm_Main_DefineShiftWork(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DefineShiftWork"));
    setWindowTitle(QStringLiteral("تعريف شيفت کاري"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Main_DefineShiftWork");
    vKeyFields = {QStringLiteral("RecNo")};
    vInUseBlocksEdit = true;
    pSetRight(Verb::New, 426);
    pSetRight(Verb::Edit, 21691);
    pSetRight(Verb::Delete, 21692);

    // A shift without a contract type is listed too.
    ADO_ShiftWork = new DataSet(this);
    ADO_ShiftWork->setSql(
        QStringLiteral("SELECT T1.*, T2.EmployeeName,"
                       " to_char(make_time(T1.StartTime, T1.StartTimeMin, 0), 'HH24:MI') AS StartTimeMDW,"
                       " to_char(make_time(T1.EndTime, T1.EndTimeMin, 0), 'HH24:MI') AS EndTimeMDW"
                       " FROM Tbl_Main_DefineShiftWork T1"
                       " LEFT JOIN Tbl_Fee_DefineEmployeeType T2"
                       "  ON T2.Company = T1.Company AND T2.EmployeeCode = T1.RNEmployeeCode"
                       " WHERE T1.Company = ? ORDER BY T1.RecNo"),
        {Session.CompanyCode});
    ADO_ShiftWork->open();

    MyEdit_ShiftName = new TMyEdit(this);
    MyEdit_ShiftName->setObjectName(QStringLiteral("MyEdit_ShiftName"));
    MyEdit_ShiftName->setMaxLength(100);
    const QString hour = QStringLiteral("ساعت");
    const QString minute = QStringLiteral("دقیقه");
    MyEdit_StartTime = fTimeEdit(this, "MyEdit_StartTime", hour);
    MyEdit_StartTimeMin = fTimeEdit(this, "MyEdit_StartTimeMin", minute);
    MyEdit_EndTime = fTimeEdit(this, "MyEdit_EndTime", hour);
    MyEdit_EndTimeMin = fTimeEdit(this, "MyEdit_EndTimeMin", minute);
    MyEdit_Employee = new TMyEdit(this);
    MyEdit_Employee->setObjectName(QStringLiteral("MyEdit_Employee"));
    MyEdit_Employee->setReadOnly(true);
    AclSelectEmployee =
        fAddAction("AclSelectEmployee", QStringLiteral("انتخاب"), [this] { AclSelectEmployeeExecute(); });
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintPreviewExecute(); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintSetupExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });

    MyDBGrid_ShiftWork = fListGrid(ADO_ShiftWork,
                                   {{QStringLiteral("ShiftName"), QStringLiteral("نام شيفت")},
                                    {QStringLiteral("StartTimeMDW"), QStringLiteral("زمان شروع")},
                                    {QStringLiteral("EndTimeMDW"), QStringLiteral("زمان پايان")},
                                    {QStringLiteral("RENGSHIFT"), QStringLiteral("مدت شيفت(دقیقه)")}},
                                   this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});
    const auto timeRow = [this](TMyEdit *hour, TMyEdit *minute) {
        auto *row = new QHBoxLayout;
        row->addWidget(hour);
        row->addWidget(new QLabel(QStringLiteral(":"), this));
        row->addWidget(minute);
        row->addStretch();
        return row;
    };
    auto *employeeRow = new QHBoxLayout;
    employeeRow->addWidget(MyEdit_Employee);
    auto *picker = new QToolBar(this);
    picker->addAction(AclSelectEmployee);
    employeeRow->addWidget(picker);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام شيفت :"), MyEdit_ShiftName);
    // Hours stand left of their minutes, as a clock reads.
    auto *start = timeRow(MyEdit_StartTimeMin, MyEdit_StartTime);
    auto *end = timeRow(MyEdit_EndTimeMin, MyEdit_EndTime);
    fields->addRow(QStringLiteral("زمان شروع :"), start);
    fields->addRow(QStringLiteral("زمان پايان :"), end);
    fields->addRow(QStringLiteral("نوع قرارداد :"), employeeRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ShiftWork);

    vFields.bindText(MyEdit_ShiftName, QStringLiteral("ShiftName"));
    vFields.bindNumber(MyEdit_StartTime, QStringLiteral("StartTime"));
    vFields.bindNumber(MyEdit_StartTimeMin, QStringLiteral("StartTimeMin"));
    vFields.bindNumber(MyEdit_EndTime, QStringLiteral("EndTime"));
    vFields.bindNumber(MyEdit_EndTimeMin, QStringLiteral("EndTimeMin"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ShiftWork});
    setDataSet(ADO_ShiftWork);
    connect(AclOk, &QAction::enabledChanged, AclSelectEmployee, &QAction::setEnabled);
    for (QAction *action : {AclPrintPreview, AclPrintSetup})
        connect(AclPrinting, &QAction::enabledChanged, action, &QAction::setEnabled);
    AclSelectEmployee->setEnabled(AclOk->isEnabled());
    AclPrintPreview->setEnabled(AclPrinting->isEnabled());
    AclPrintSetup->setEnabled(AclPrinting->isEnabled());
    resize(640, 520);
}

TForm_Main_DefineShiftWork::~TForm_Main_DefineShiftWork()
{
    setDataSet(nullptr);
}

void TForm_Main_DefineShiftWork::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_ShiftWork);
}

void TForm_Main_DefineShiftWork::AclFetchExecute()
{
    vRecNo = ADO_ShiftWork->value(QStringLiteral("RecNo")).toInt();
    vEmployee = ADO_ShiftWork->value(QStringLiteral("RNEmployeeCode")).toInt();
    MyEdit_Employee->setText(ADO_ShiftWork->asString(QStringLiteral("EmployeeName")));
    TFormBase::AclFetchExecute();
}

void TForm_Main_DefineShiftWork::AclClearExecute()
{
    vRecNo = 0;
    vEmployee = 0;
    MyEdit_Employee->clear();
    TFormBase::AclClearExecute();
}

bool TForm_Main_DefineShiftWork::fErrorInsert()
{
    const auto refuse = [](const QString &message, TMyEdit *focus) {
        pMsgError(message);
        fSetFocus(focus);
        return true;
    };
    MyEdit_ShiftName->setText(MyEdit_ShiftName->text().trimmed());
    if (MyEdit_ShiftName->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام شیفت "));
        fSetFocus(MyEdit_ShiftName);
        return true;
    }
    if (MyEdit_StartTime->text().isEmpty() || MyEdit_StartTimeMin->text().isEmpty())
        return refuse(QStringLiteral(".زمان شروع وارد نشده است"), MyEdit_StartTime);
    if (MyEdit_EndTime->text().isEmpty() || MyEdit_EndTimeMin->text().isEmpty())
        return refuse(QStringLiteral(".زمان پایان وارد نشده است"), MyEdit_EndTime);
    if (fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineShiftWork WHERE Company = ? AND RecNo <> ?"
                                  " AND replace(ShiftName, ' ', '') = replace(?, ' ', '') LIMIT 1"),
                   {Session.CompanyCode, vNew ? 0 : vRecNo, MyEdit_ShiftName->text()})
            .next()) {
        pMsgDuplicate(QStringLiteral("نام شیفت"));
        fSetFocus(MyEdit_ShiftName);
        return true;
    }
    const int start = fMinutes(MyEdit_StartTime, MyEdit_StartTimeMin);
    const int end = fMinutes(MyEdit_EndTime, MyEdit_EndTimeMin);
    if (start < 0 || end < 0)
        return refuse(QStringLiteral(".زمان وارد شده معتبر نمی باشد"), MyEdit_StartTime);
    if (end <= start) return refuse(QStringLiteral(".زمان های وارد شده معتبر نمی باشند"), MyEdit_EndTime);
    return false;
}

bool TForm_Main_DefineShiftWork::fInUse()
{
    QSqlQuery q;
    try {
        q = fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Main_DetailStation WHERE Company = ? AND RNShift = ?"
                                      " UNION ALL SELECT 1 FROM Tbl_Main_StationSpecifications"
                                      " WHERE Company = ? AND RNShift = ? LIMIT 1"),
                       {Session.CompanyCode, vRecNo, Session.CompanyCode, vRecNo});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (!q.next()) return false;
    pMsgError(QStringLiteral("این اطلاعات در جای دیگری استفاده شده است"));
    return true;
}

void TForm_Main_DefineShiftWork::pSave()
{
    const int start = fMinutes(MyEdit_StartTime, MyEdit_StartTimeMin);
    const int end = fMinutes(MyEdit_EndTime, MyEdit_EndTimeMin);
    const QVariantList values{MyEdit_ShiftName->text(),
                              MyEdit_StartTime->text().toInt(),
                              MyEdit_StartTimeMin->text().toInt(),
                              MyEdit_EndTime->text().toInt(),
                              MyEdit_EndTimeMin->text().toInt(),
                              end - start,
                              vEmployee,
                              Session.CompanyCode};
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Main_DefineShiftWork (ShiftName, StartTime, StartTimeMin, EndTime,"
                     " EndTimeMin, RENGSHIFT, RNEmployeeCode, Company, RecNo)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values + QVariantList{vRecNo});
    } else {
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Main_DefineShiftWork SET ShiftName = ?, StartTime = ?, StartTimeMin = ?,"
                     " EndTime = ?, EndTimeMin = ?, RENGSHIFT = ?, RNEmployeeCode = ?"
                     " WHERE Company = ? AND RecNo = ?"),
                 values + QVariantList{vRecNo});
    }
}

void TForm_Main_DefineShiftWork::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineShiftWork WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

QVariantList TForm_Main_DefineShiftWork::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Main_DefineShiftWork::AclSelectEmployeeExecute()
{
    try {
        TForm_MultiList list(this);
        list.FormInit(
            QStringLiteral("(SELECT EmployeeCode, ROW_NUMBER() OVER (ORDER BY EmployeeCode) AS ROW,"
                           " EmployeeName, Company FROM Tbl_Fee_DefineEmployeeType WHERE Company = ?) AS t"),
            QStringLiteral("لیست استخدامی"), QStringLiteral("ROW"), QStringLiteral("ردیف"),
            QStringLiteral("EmployeeName"), QStringLiteral("عنوان"), QString(),
            QVariantList{Session.CompanyCode}, false);
        if (fShowFormModal(list) != QDialog::Accepted) return;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        MyEdit_Employee->setText(list.ADO_MultiList->asString(QStringLiteral("EmployeeName")));
        vEmployee = list.ADO_MultiList->value(QStringLiteral("EmployeeCode")).toInt();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_DefineShiftWork::AclPrintingExecute()
{
    pReportPrintQuery(ReportName, *ADO_ShiftWork);
}

void TForm_Main_DefineShiftWork::AclPrintPreviewExecute()
{
    pReportPreviewQuery(ReportName, *ADO_ShiftWork);
}

void TForm_Main_DefineShiftWork::AclPrintSetupExecute()
{
    pReportDesignQuery(ReportName, windowTitle(), *ADO_ShiftWork);
}

void TForm_Main_DefineShiftWork::AclExportToExecute()
{
    const QString title = QStringLiteral("لیست ") + windowTitle();
    pExportList(this, ADO_ShiftWork, MyDBGrid_ShiftWork, title, title);
}
