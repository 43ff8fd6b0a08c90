#include "transport/Unit_Rep_Manual.h"

#include "Unit_Rep_Function.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int ActRight = 8038;

void pReopen(DataSet &list)
{
    const QVariant key = list.isEmpty() ? QVariant() : list.value(QStringLiteral("RecNo"));
    list.open();
    if (key.isValid()) list.locate({QStringLiteral("RecNo")}, {key});
}
} // namespace

TForm_Rep_ManualSender::TForm_Rep_ManualSender(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_ManualSender"));
    setWindowTitle(QStringLiteral("اجراي اطلاعات دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    AclStart = fAddAction("AclStart", QStringLiteral("شروع دريافت و اجرا"), [this] { pEnable(true); });
    AclStop = fAddAction("AclStop", QStringLiteral("توقف دريافت"), [this] { pEnable(false); });
    AclSkip = fAddAction("AclSkip", QStringLiteral("رد تراکنش خطا"), [this] { AclSkipExecute(); });
    auto *refresh = fAddAction("AclRefresh", QStringLiteral("بروزرسانی"), [this] { pRefresh(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclStart, AclStop, AclSkip, refresh, AclExit});

    ADO_State.setSql(
        QStringLiteral(
            "SELECT s.RecNo, s.ServerCode, d.ServerDes, s.PublisherCode, st.SubName, "
            "CASE WHEN st.Enabled IS NULL THEN 'ایجاد نشده' WHEN st.Enabled THEN 'فعال' ELSE "
            "'غیرفعال' END AS State, st.ReceivedLsn, st.LatestEndLsn, "
            "to_char(st.LastMessage, 'YYYY-MM-DD HH24:MI:SS') AS LastMessage, st.ApplyErrors "
            "FROM Rep.Tbl_ServerSender s LEFT JOIN Rep.Tbl_DefineServer d ON d.Company = s.Company "
            "AND d.ServerCode = s.ServerCode LEFT JOIN Rep.Fun_SubscriptionState() st ON st.RecNo = "
            "s.RecNo WHERE s.Company = ? ORDER BY s.RecNo"),
        {Session.CompanyCode});
    MyDBGrid_List = fListGrid(&ADO_State,
                              {{QStringLiteral("ServerCode"), QStringLiteral("کد سرور")},
                               {QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
                               {QStringLiteral("PublisherCode"), QStringLiteral("کد انتشار")},
                               {QStringLiteral("State"), QStringLiteral("وضعیت")},
                               {QStringLiteral("ReceivedLsn"), QStringLiteral("دریافت شده تا")},
                               {QStringLiteral("LastMessage"), QStringLiteral("زمان آخرین پیام")},
                               {QStringLiteral("ApplyErrors"), QStringLiteral("خطاهای اجرا")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    // Where the server writes no log of its own the errors are not read.
    const bool logged =
        fSqlValue(QStringLiteral("SELECT to_regprocedure('rep.fun_applyerrors()') IS NOT NULL")) ==
        QLatin1String("true");
    ADO_Errors.setSql(
        logged ? QStringLiteral("SELECT RecNo, SubName, LoggedAt, Message, FinishLsn FROM "
                                "Rep.Fun_ApplyErrors()")
               : QStringLiteral("SELECT NULL::integer AS RecNo, NULL AS SubName, NULL AS LoggedAt, "
                                "NULL AS Message, NULL AS FinishLsn WHERE false"));
    MyDBGrid_Errors = fListGrid(&ADO_Errors,
                                {{QStringLiteral("SubName"), QStringLiteral("اشتراک")},
                                 {QStringLiteral("LoggedAt"), QStringLiteral("زمان خطا")},
                                 {QStringLiteral("Message"), QStringLiteral("خطا")},
                                 {QStringLiteral("FinishLsn"), QStringLiteral("شناسه تراکنش")}},
                                this);
    MyDBGrid_Errors->setObjectName(QStringLiteral("MyDBGrid_Errors"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_List, 2);
    layout->addWidget(new QLabel(QStringLiteral("خطای متوقف کننده دریافت:"), this));
    layout->addWidget(MyDBGrid_Errors, 1);
    pRefresh();
    vTimer = new QTimer(this);
    connect(vTimer, &QTimer::timeout, this, [this] { pRefresh(); });
    vTimer->start(5000);
    resize(940, 560);
}

TForm_Rep_ManualSender::~TForm_Rep_ManualSender() = default;

void TForm_Rep_ManualSender::pRefresh()
{
    pReopen(ADO_State);
    pReopen(ADO_Errors);
}

void TForm_Rep_ManualSender::pEnable(bool on)
{
    if (ADO_State.isEmpty() || fAccessDenied(QStringLiteral("اجرا"), ActRight)) return;
    fReplicationCall(QStringLiteral("SELECT Rep.SP_SetSubscriptionEnabled(?, ?)"),
                     {ADO_State.value(QStringLiteral("RecNo")), on});
    pRefresh();
}

void TForm_Rep_ManualSender::AclSkipExecute()
{
    if (ADO_Errors.isEmpty() || fAccessDenied(QStringLiteral("اجرا"), ActRight)) return;
    if (fMsgYesNo(QStringLiteral("تراکنش %1 اجرا نشده رد شود؟")
                      .arg(ADO_Errors.value(QStringLiteral("FinishLsn")).toString())) != mrYes)
        return;
    fReplicationCall(
        QStringLiteral("SELECT Rep.SP_SkipApplyError(?, ?::pg_lsn)"),
        {ADO_Errors.value(QStringLiteral("RecNo")), ADO_Errors.value(QStringLiteral("FinishLsn"))});
    pRefresh();
}

TForm_Rep_ManualReceiver::TForm_Rep_ManualReceiver(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_ManualReceiver"));
    setWindowTitle(QStringLiteral("ارسال اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    auto *refresh = fAddAction("AclRefresh", QStringLiteral("بروزرسانی"), [this] { pReopen(ADO_Slots); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({refresh, AclExit});
    ADO_Slots.setSql(
        QStringLiteral(
            "SELECT r.RecNo, r.ServerCode, d.ServerDes, a.ServerName, r.DataBaseName, r.PublisherCode, "
            "CASE WHEN sl.WalStatus IS NULL THEN 'ایجاد نشده' WHEN sl.Active THEN 'در حال دریافت' "
            "ELSE 'منتظر گیرنده' END AS State, CASE sl.WalStatus WHEN 'reserved' THEN 'عادی' WHEN 'extended' "
            "THEN 'بیش از حد عادی' "
            "WHEN 'unreserved' THEN 'در آستانه از دست رفتن' WHEN 'lost' THEN 'از دست رفته' END AS WalStatus, "
            "pg_size_pretty(sl.BytesBehind) AS Behind, "
            "pg_size_pretty(sl.SafeBytes) AS Safe FROM Rep.Tbl_ServerReceiver r LEFT JOIN "
            "Rep.Tbl_DefineServer d ON d.Company = r.Company AND d.ServerCode = r.ServerCode LEFT JOIN "
            "Rep.Fun_ServerAddresses(?) a ON a.ServerCode = r.ServerCode LEFT JOIN "
            "Rep.Fun_ReceiverSlots() sl ON sl.RecNo = r.RecNo WHERE r.Company = ? ORDER BY r.RecNo"),
        {Session.CompanyCode, Session.CompanyCode});
    ADO_Slots.open();
    MyDBGrid_List = fListGrid(&ADO_Slots,
                              {{QStringLiteral("ServerCode"), QStringLiteral("کد سرور")},
                               {QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
                               {QStringLiteral("ServerName"), QStringLiteral("عنوان سرور")},
                               {QStringLiteral("DataBaseName"), QStringLiteral("بانک اطلاعاتی")},
                               {QStringLiteral("State"), QStringLiteral("وضعیت")},
                               {QStringLiteral("Behind"), QStringLiteral("رکوردهاي انتشار نيافته")},
                               {QStringLiteral("WalStatus"), QStringLiteral("وضعیت نگهداری تغییرات")},
                               {QStringLiteral("Safe"), QStringLiteral("حد نگهداری")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(new QLabel(
        QStringLiteral("هر گیرنده با فعال کردن دریافت در سرور خود، اطلاعات را دریافت می کند."), this));
    layout->addWidget(MyDBGrid_List, 1);
    vTimer = new QTimer(this);
    connect(vTimer, &QTimer::timeout, this, [this] { pReopen(ADO_Slots); });
    vTimer->start(5000);
    resize(940, 480);
}

TForm_Rep_ManualReceiver::~TForm_Rep_ManualReceiver() = default;
