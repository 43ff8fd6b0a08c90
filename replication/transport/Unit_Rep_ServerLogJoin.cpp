#include "transport/Unit_Rep_ServerLogJoin.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int EditRight = 4019;
enum Column
{
    cElection,
    cServerCode,
    cServerDes,
    cServerName,
    cPublisherCode,
    cForwarded
};
} // namespace

TForm_Rep_ServerLogJoin::TForm_Rep_ServerLogJoin(int receiver, QWidget *parent)
    : TFormBase(parent), vReceiver(receiver)
{
    setObjectName(QStringLiteral("Form_Rep_ServerLogJoin"));
    setWindowTitle(QStringLiteral("ارسال تراکنشهاي ورودي"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    AclEditJoin = fAddAction("AclEditJoin", QStringLiteral("ويرايش"), [this] {
        if (fAccessDenied(QStringLiteral("ويرايش"), EditRight)) return;
        pLock(false);
    });
    AclSaveJoin = fAddAction("AclSaveJoin", QStringLiteral("ذخيره"), [this] { fSaveJoin(); });
    AclUndoJoin = fAddAction("AclUndoJoin", QStringLiteral("انصراف"), [this] { fLoad(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEditJoin, AclSaveJoin, AclUndoJoin, AclExit});
    Label_Engine = new QLabel(
        QStringLiteral(
            "در اين سرور هر تغييري که از فرستنده ای دريافت شود دوباره منتشر می شود: آنچه از هر فرستنده "
            "رسيده، برای جدولهايي که در انتشار اين گيرنده هستند به اين گيرنده هم ارسال می شود. انتخاب "
            "فرستنده جدولهای دريافتی آن را به انتشار گيرنده می افزايد و برداشتن انتخاب آنها را برمی "
            "دارد (انتشار نصب شده جدولهايش را نگه می دارد: پس از حذف نصب تغيير دهيد و دوباره نصب "
            "کنيد). فرستنده دوطرفه (pglogical) با forward_origins خالی دريافت می کند و آنچه از آن "
            "رسيده ارسال نمی شود."),
        this);
    Label_Engine->setWordWrap(true);
    Grid_Senders = new QTableWidget(0, 6, this);
    Grid_Senders->setHorizontalHeaderLabels({QStringLiteral("انتخاب"), QStringLiteral("کد سرور"),
                                             QStringLiteral("شرح سرور"), QStringLiteral("عنوان سرور"),
                                             QStringLiteral("کد انتشار"), QStringLiteral("ارسال به گيرنده")});
    Grid_Senders->verticalHeader()->hide();
    Grid_Senders->horizontalHeader()->setStretchLastSection(true);
    Grid_Senders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Senders->setColumnWidth(cServerDes, 160);
    Grid_Senders->setColumnWidth(cServerName, 200);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Engine);
    layout->addWidget(Grid_Senders, 1);
    resize(900, 440);
    fLoad();
}

void TForm_Rep_ServerLogJoin::pLock(bool locked)
{
    for (int r = 0; r < Grid_Senders->rowCount(); ++r) {
        QTableWidgetItem *tick = Grid_Senders->item(r, cElection);
        const bool open = !locked && !vSenders.at(r).twoWay && !vSenders.at(r).tables.isEmpty();
        tick->setFlags(open ? (tick->flags() | Qt::ItemIsEnabled) : (tick->flags() & ~Qt::ItemIsEnabled));
    }
    AclEditJoin->setEnabled(locked && !vSenders.isEmpty());
    AclSaveJoin->setEnabled(!locked);
    AclUndoJoin->setEnabled(!locked);
}

bool TForm_Rep_ServerLogJoin::fLoad()
{
    vSenders.clear();
    Grid_Senders->setRowCount(0);
    vInstalled = false;
    QMap<int, QStringList> shown;
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT RefSender, ServerCode, ServerDes, ServerName, PublisherCode, "
                                      "TwoWay, RefTable, Listed, Installed FROM Rep.Fun_ForwardTables(?)"),
                       {vReceiver});
        while (q.next()) {
            vInstalled = q.value(8).toBool();
            if (vSenders.isEmpty() || vSenders.last().recNo != q.value(0).toInt()) {
                vSenders.append({q.value(0).toInt(), q.value(5).toBool(), {}, {}});
                const int r = Grid_Senders->rowCount();
                Grid_Senders->insertRow(r);
                for (int c = cServerCode; c <= cPublisherCode; ++c)
                    Grid_Senders->setItem(r, c, new QTableWidgetItem(q.value(c).toString()));
            }
            Sender &s = vSenders.last();
            if (q.value(6).isNull()) continue;
            s.tables << q.value(6).toInt();
            if (q.value(7).toBool()) s.listed << q.value(6).toInt();
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        pLock(true);
        return false;
    }
    for (int r = 0; r < vSenders.size(); ++r) {
        const Sender &s = vSenders.at(r);
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(!s.tables.isEmpty() && s.listed.size() == s.tables.size() ? Qt::Checked
                                                                                      : Qt::Unchecked);
        Grid_Senders->setItem(r, cElection, tick);
        const QString forwarded =
            s.twoWay             ? QStringLiteral("ارسال نمی شود (دوطرفه)")
            : s.tables.isEmpty() ? QStringLiteral("اشتراک ايجاد نشده است")
                                 : QStringLiteral("%1 از %2 جدول دريافتی%3")
                                       .arg(s.listed.size())
                                       .arg(s.tables.size())
                                       .arg(vInstalled ? QString() : QStringLiteral("، پس از نصب انتشار"));
        Grid_Senders->setItem(r, cForwarded, new QTableWidgetItem(forwarded));
    }
    pLock(true);
    return true;
}

bool TForm_Rep_ServerLogJoin::fSaveJoin()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), EditRight)) return false;
    // Listed by a ticked sender, or by a sender not shown as ticked whose tables were listed in part.
    QSet<int> wanted, dropped;
    for (int r = 0; r < vSenders.size(); ++r) {
        const Sender &s = vSenders.at(r);
        if (Grid_Senders->item(r, cElection)->checkState() == Qt::Checked)
            for (int t : s.tables)
                wanted.insert(t);
        else if (s.listed.size() == s.tables.size())
            for (int t : s.listed)
                dropped.insert(t);
    }
    QSet<int> listed;
    for (const Sender &s : vSenders)
        for (int t : s.listed)
            listed.insert(t);
    dropped.subtract(wanted);
    wanted.subtract(listed);
    if (wanted.isEmpty() && dropped.isEmpty()) {
        pLock(true);
        return true;
    }
    if (vInstalled) {
        pMsgError(QStringLiteral("انتشار اين گيرنده نصب شده است؛ جدولهای آن را پس از حذف نصب تغيير دهيد."));
        return false;
    }
    const bool done = fInTransaction([&] {
        const QVariant publisher = fSqlValue(
            QStringLiteral(
                "SELECT p.RecNo FROM Rep.Tbl_ServerReceiver r JOIN Rep.Tbl_DefinePublisher p ON "
                "p.Company = r.Company AND p.PublisherCode = r.PublisherCode WHERE r.Company = ? AND "
                "r.RecNo = ?"),
            {Session.CompanyCode, vReceiver});
        for (int table : dropped)
            pExecSQL(QStringLiteral(
                         "DELETE FROM Rep.Tbl_TablePublisher WHERE Company = ? AND RefPublisher = ? AND "
                         "RefTable = ?"),
                     {Session.CompanyCode, publisher, table});
        int key = wanted.isEmpty() ? 0
                                   : fGeneratePK(QStringLiteral("Rep"), QStringLiteral("Tbl_TablePublisher"),
                                                 int(wanted.size()));
        for (int table : wanted)
            pExecSQL(
                QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher (RecNo, Company, RefPublisher, RefTable) "
                               "VALUES (?, ?, ?, ?)"),
                {key++, Session.CompanyCode, publisher, table});
    });
    if (!done) return false;
    fLoad();
    pBalloonStatus(1);
    return true;
}
