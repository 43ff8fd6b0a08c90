#include "transport/Unit_Rep_JobReceiver.h"

#include "Unit_Rep_Function.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Rep_JobReceiver::TForm_Rep_JobReceiver(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_JobReceiver"));
    setWindowTitle(QStringLiteral("زمانبندي ارسال اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    auto *refresh =
        fAddAction("AclRefresh", QStringLiteral("بروزرسانی"), [this] { pReopenKeepingRow(ADO_Receivers); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({refresh, AclFirst, AclBack, AclNext, AclLast, AclExit});
    ADO_Receivers.setSql(
        fReceiverSlotsSql(QStringLiteral(
            "CASE WHEN r.Offline = 1 THEN 'با بچ (بدون ارتباط)، هر بار که بچ ساخته شود' "
            "WHEN (SELECT p.TwoWay FROM Rep.Tbl_DefinePublisher p WHERE p.Company = r.Company AND "
            "p.PublisherCode = r.PublisherCode) = 1 THEN 'دوطرفه، هنگام فعال بودن اشتراک سرور گیرنده' "
            "ELSE 'هنگام باز بودن زمانبندي اجراي سرور گیرنده' END AS Sending, "
            "(SELECT concat(b.Ranking, ' - ', b.Date, ' ', b.Time) FROM Rep.Tbl_BatchReceiver b WHERE "
            "b.Company "
            "= r.Company AND b.RefReceiver = r.RecNo ORDER BY b.Ranking DESC LIMIT 1) AS LastBatch, "
            "(SELECT p.PublisherName FROM Rep.Tbl_DefinePublisher p WHERE p.Company = r.Company AND "
            "p.PublisherCode = r.PublisherCode) AS PublisherTitle")),
        {Session.CompanyCode});
    ADO_Receivers.open();
    MyDBGrid_List = fListGrid(&ADO_Receivers,
                              {{QStringLiteral("ServerCode"), QStringLiteral("کد سرور")},
                               {QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
                               {QStringLiteral("ServerName"), QStringLiteral("عنوان سرور")},
                               {QStringLiteral("DataBaseName"), QStringLiteral("پايگاه داده")},
                               {QStringLiteral("PublisherTitle"), QStringLiteral("سيستم انتشار")},
                               {QStringLiteral("Sending"), QStringLiteral("زمان ارسال")},
                               {QStringLiteral("State"), QStringLiteral("وضعيت")},
                               {QStringLiteral("Behind"), QStringLiteral("ارسال نشده")},
                               {QStringLiteral("WalStatus"), QStringLiteral("وضعیت نگهداری تغییرات")},
                               {QStringLiteral("LastBatch"), QStringLiteral("آخرین بچ")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *note =
        new QLabel(QStringLiteral("اين سرور اطلاعات را به زمانبندي خود نمی فرستد: تغییرات برای هر گیرنده "
                                  "نگه داشته می شود تا گیرنده آنها را در زمانبندي اجراي اطلاعات دريافتي "
                                  "خود دریافت کند، یا برای گیرنده بدون ارتباط بچ ساخته شود."),
                   this);
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(note);
    layout->addWidget(MyDBGrid_List, 1);
    setDataSet(&ADO_Receivers);
    vTimer = new QTimer(this);
    connect(vTimer, &QTimer::timeout, this, [this] { pReopenKeepingRow(ADO_Receivers); });
    vTimer->start(5000);
    resize(1080, 480);
}

TForm_Rep_JobReceiver::~TForm_Rep_JobReceiver()
{
    setDataSet(nullptr);
}
