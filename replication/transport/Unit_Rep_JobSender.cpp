#include "transport/Unit_Rep_JobSender.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Rep_JobSender::TForm_Rep_JobSender(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_JobSender"));
    setWindowTitle(QStringLiteral("زمانبندي اجراي اطلاعات دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::Edit, 8034);
    pSetRight(Verb::Save, 8034);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclEdit, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    AclNew->setVisible(false);
    AclDelete->setVisible(false);

    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItems({QStringLiteral("بدون زمانبندی (دستی)"), QStringLiteral("هر چند روز"),
                             QStringLiteral("هر چند هفته")});
    MyEdit_Every = new TMyEdit(this);
    MyEdit_Every->setObjectName(QStringLiteral("MyEdit_Every"));
    MyEdit_Every->SetEditMode(edDigit);
    MyEdit_Every->setMaxLength(3);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_StartDate->SetEditMode(edShamsiDate);
    TimeEdit_Start = new QTimeEdit(this);
    TimeEdit_Start->setObjectName(QStringLiteral("TimeEdit_Start"));
    TimeEdit_Start->setDisplayFormat(QStringLiteral("HH:mm"));
    TimeEdit_End = new QTimeEdit(this);
    TimeEdit_End->setObjectName(QStringLiteral("TimeEdit_End"));
    TimeEdit_End->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع زمانبندی :"), ComboBox_Kind);
    fields->addRow(QStringLiteral("تکرار هر :"), MyEdit_Every);
    fields->addRow(QStringLiteral("تاریخ شروع :"), MyEdit_StartDate);
    fields->addRow(QStringLiteral("از ساعت :"), TimeEdit_Start);
    fields->addRow(QStringLiteral("تا ساعت :"), TimeEdit_End);

    ADO_Schedule.setSql(
        QStringLiteral(
            "SELECT s.RecNo, s.ServerCode, d.ServerDes, s.PublisherCode, s.ScheduleKind, s.ScheduleEvery, "
            "s.StartDate, to_char(s.StartTime, 'HH24:MI') AS StartTime, "
            "to_char(s.EndTime, 'HH24:MI') AS EndTime, CASE s.ScheduleKind WHEN 1 THEN 'روزانه' "
            "WHEN 2 THEN 'هفتگی' ELSE 'دستی' END AS KindName, CASE WHEN "
            "Rep.Fun_ScheduleOpen(s.ScheduleKind, s.ScheduleEvery, s.StartDate, s.StartTime, s.EndTime, "
            "localtimestamp) THEN 'باز' ELSE 'بسته' END AS OpenNow FROM Rep.Tbl_ServerSender s LEFT JOIN "
            "Rep.Tbl_DefineServer d ON d.Company = s.Company AND d.ServerCode = s.ServerCode WHERE "
            "s.Company = ? ORDER BY s.RecNo"),
        {Session.CompanyCode});
    ADO_Schedule.open();
    MyDBGrid_List = fListGrid(&ADO_Schedule,
                              {{QStringLiteral("ServerCode"), QStringLiteral("کد سرور")},
                               {QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
                               {QStringLiteral("PublisherCode"), QStringLiteral("کد انتشار")},
                               {QStringLiteral("KindName"), QStringLiteral("زمانبندی")},
                               {QStringLiteral("ScheduleEvery"), QStringLiteral("تکرار")},
                               {QStringLiteral("StartTime"), QStringLiteral("از ساعت")},
                               {QStringLiteral("EndTime"), QStringLiteral("تا ساعت")},
                               {QStringLiteral("OpenNow"), QStringLiteral("اکنون")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls({ComboBox_Kind, MyEdit_Every, MyEdit_StartDate, TimeEdit_Start, TimeEdit_End});
    addBrowseControls({MyDBGrid_List});
    setDataSet(&ADO_Schedule);
    resize(860, 520);
}

TForm_Rep_JobSender::~TForm_Rep_JobSender()
{
    setDataSet(nullptr);
}

void TForm_Rep_JobSender::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    const bool row = !ADO_Schedule.isEmpty();
    ComboBox_Kind->setCurrentIndex(row ? ADO_Schedule.value(QStringLiteral("ScheduleKind")).toInt() : 0);
    MyEdit_Every->setText(row ? ADO_Schedule.value(QStringLiteral("ScheduleEvery")).toString()
                              : QStringLiteral("1"));
    const QDate start = row ? ADO_Schedule.value(QStringLiteral("StartDate")).toDate() : QDate();
    MyEdit_StartDate->setText(start.isValid() ? fGregorianToSolar(start) : Session.TodaySolar);
    TimeEdit_Start->setTime(
        QTime::fromString(row ? ADO_Schedule.value(QStringLiteral("StartTime")).toString() : QString(),
                          QStringLiteral("HH:mm")));
    TimeEdit_End->setTime(QTime::fromString(
        row ? ADO_Schedule.value(QStringLiteral("EndTime")).toString() : QString(), QStringLiteral("HH:mm")));
}

bool TForm_Rep_JobSender::fErrorInsert()
{
    if (ComboBox_Kind->currentIndex() == 0) return false;
    if (MyEdit_Every->MainValue().toInt() < 1 || MyEdit_Every->MainValue().toInt() > 100) {
        pMsgEnter(QStringLiteral("تکرار"));
        fSetFocus(MyEdit_Every);
        return true;
    }
    const DateParts parts = fDateParts(MyEdit_StartDate->text());
    const QDate packed = fEncodeDate(parts.year, parts.month, parts.day);
    if (packed.isNull()) {
        pMsgEnter(QStringLiteral("تاریخ شروع"));
        fSetFocus(MyEdit_StartDate);
        return true;
    }
    vStartDate = fSolarToGregorian(packed).date();
    return false;
}

void TForm_Rep_JobSender::pSave()
{
    const int kind = ComboBox_Kind->currentIndex();
    pExecSQL(
        QStringLiteral("UPDATE Rep.Tbl_ServerSender SET ScheduleKind = ?, ScheduleEvery = ?, StartDate = ?, "
                       "StartTime = ?, EndTime = ? WHERE Company = ? AND RecNo = ?"),
        {kind, kind ? MyEdit_Every->MainValue().toInt() : 1, kind ? QVariant(vStartDate) : QVariant(),
         kind ? QVariant(TimeEdit_Start->time().toString(QStringLiteral("HH:mm"))) : QVariant(),
         kind ? QVariant(TimeEdit_End->time().toString(QStringLiteral("HH:mm"))) : QVariant(),
         Session.CompanyCode, ADO_Schedule.value(QStringLiteral("RecNo"))});
}
