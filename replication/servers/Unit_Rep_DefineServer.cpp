#include "servers/Unit_Rep_DefineServer.h"

#include "servers/Unit_Rep_DefineAcceessServer.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QToolBar>
#include <QUuid>
#include <QVBoxLayout>

namespace {
TMyEdit *fRangeEdit(const char *name, QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(edDigit);
    edit->setMaxLength(15);
    edit->SetUseSaparator(true);
    edit->SetHideZero(true);
    return edit;
}

qint64 fNumber(const TMyEdit *edit)
{
    bool ok = false;
    const qint64 value = edit->MainValue().trimmed().toLongLong(&ok);
    return ok ? value : 0;
}
} // namespace

TForm_Rep_DefineServer::TForm_Rep_DefineServer(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_DefineServer"));
    setWindowTitle(QStringLiteral("سرورهاي انتشار"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vKeySchema = QStringLiteral("Rep");
    vKeyTable = QStringLiteral("Tbl_DefineServer");
    pSetRight(Verb::New, 4010, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 4011);
    pSetRight(Verb::Delete, 4012);
    auto *accessServer =
        fAddAction("AclAccessServer", QStringLiteral("دسترسي سرور"), [this] { AclAccessServerExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast,
                         accessServer, AclExit});

    auto *panel = new QGroupBox(this);
    MyEdit_ServerCode = new TMyEdit(panel);
    MyEdit_ServerCode->setObjectName(QStringLiteral("MyEdit_ServerCode"));
    MyEdit_ServerCode->SetEditMode(edDigit);
    MyEdit_ServerCode->setMaxLength(4);
    MyEdit_ServerDes = new TMyEdit(panel);
    MyEdit_ServerDes->setObjectName(QStringLiteral("MyEdit_ServerDes"));
    MyEdit_ServerDes->setMaxLength(50);
    MyEdit_ServerName = new TMyEdit(panel);
    MyEdit_ServerName->setObjectName(QStringLiteral("MyEdit_ServerName"));
    MyEdit_ServerName->setMaxLength(100);
    MyEdit_ServerName->setLayoutDirection(Qt::LeftToRight);
    MyEdit_PortNo = new TMyEdit(panel);
    MyEdit_PortNo->setObjectName(QStringLiteral("MyEdit_PortNo"));
    MyEdit_PortNo->SetEditMode(edDigit);
    MyEdit_PortNo->setMaxLength(5);
    MyEdit_UserName = new TMyEdit(panel);
    MyEdit_UserName->setObjectName(QStringLiteral("MyEdit_UserName"));
    MyEdit_UserName->setMaxLength(50);
    MyEdit_UserName->setLayoutDirection(Qt::LeftToRight);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), panel);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    CheckBox_Self = new QCheckBox(QStringLiteral("سرور جاري"), panel);
    CheckBox_Self->setObjectName(QStringLiteral("CheckBox_Self"));
    CheckBox_ServerSource = new QCheckBox(QStringLiteral("سرور مرجع"), panel);
    CheckBox_ServerSource->setObjectName(QStringLiteral("CheckBox_ServerSource"));
    MyEdit_LowID = fRangeEdit("MyEdit_LowID", panel);
    MyEdit_HighID = fRangeEdit("MyEdit_HighID", panel);
    MyEdit_LowAdvertNo = fRangeEdit("MyEdit_LowAdvertNo", panel);
    MyEdit_HighAdvertNo = fRangeEdit("MyEdit_HighAdvertNo", panel);
    BitBtn_Connect = fNamedButton("BitBtn_Connect", QStringLiteral("ارتباط با سرور"), panel);
    connect(BitBtn_Connect, &QPushButton::clicked, this, [this] { BitBtn_ConnectClick(); });

    vFields.bindNumber(MyEdit_ServerCode, QStringLiteral("ServerCode"));
    vFields.bindText(MyEdit_ServerDes, QStringLiteral("ServerDes"));
    vFields.bindText(MyEdit_ServerName, QStringLiteral("ServerName"));
    vFields.bindNumber(MyEdit_PortNo, QStringLiteral("PortNo"), 5432);
    vFields.bindText(MyEdit_UserName, QStringLiteral("UserName"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    vFields.bindSwitch(CheckBox_Self, QStringLiteral("Self"));
    vFields.bindSwitch(CheckBox_ServerSource, QStringLiteral("ServerSource"));
    vFields.bindNumber(MyEdit_LowID, QStringLiteral("LowID"), 0);
    vFields.bindNumber(MyEdit_HighID, QStringLiteral("HighID"), 0);
    vFields.bindNumber(MyEdit_LowAdvertNo, QStringLiteral("LowAdvertNo"), 0);
    vFields.bindNumber(MyEdit_HighAdvertNo, QStringLiteral("HighAdvertNo"), 0);

    auto *grid = new QGridLayout(panel);
    int row = 0;
    const auto add = [&](const QString &caption, QWidget *left, const QString &caption2, QWidget *right) {
        grid->addWidget(new QLabel(caption, panel), row, 0);
        grid->addWidget(left, row, 1);
        if (right) {
            grid->addWidget(new QLabel(caption2, panel), row, 2);
            grid->addWidget(right, row, 3);
        }
        ++row;
    };
    add(QStringLiteral("کد سرور :"), MyEdit_ServerCode, QStringLiteral("شرح سرور :"), MyEdit_ServerDes);
    add(QStringLiteral("عنوان سرور :"), MyEdit_ServerName, QStringLiteral("درگاه :"), MyEdit_PortNo);
    add(QStringLiteral("نام کاربر انتشار :"), MyEdit_UserName, QString(), BitBtn_Connect);
    auto *marks = new QHBoxLayout;
    marks->addWidget(CheckBox_Active);
    marks->addWidget(CheckBox_Self);
    marks->addWidget(CheckBox_ServerSource);
    marks->addStretch();
    grid->addLayout(marks, row++, 0, 1, 4);
    add(QStringLiteral("سريال شروع :"), MyEdit_LowID, QStringLiteral("ســـريال پايان :"), MyEdit_HighID);
    add(QStringLiteral("شروع شماره عطف اسناد حسابداري:"), MyEdit_LowAdvertNo,
        QStringLiteral("پايان شماره عطف اسناد حسابداري:"), MyEdit_HighAdvertNo);

    ADO_DefineServer.setSql(
        QStringLiteral("SELECT s.RecNo, s.Company, s.ServerCode, s.ServerDes, a.ServerName, a.PortNo, "
                       "a.UserName, s.Active, "
                       "s.Self, s.ServerSource, s.LowID, s.HighID, s.LowAdvertNo, s.HighAdvertNo, CASE WHEN "
                       "s.Self = 1 THEN "
                       "'سرور جاری' END AS NameSelf FROM Rep.Tbl_DefineServer s LEFT JOIN "
                       "Rep.Fun_ServerAddresses(?) a ON "
                       "a.ServerCode = s.ServerCode WHERE s.Company = ? ORDER BY s.ServerCode"),
        {Session.CompanyCode, Session.CompanyCode});
    ADO_DefineServer.setUniqueTable(QStringLiteral("Rep.Tbl_DefineServer"));
    ADO_DefineServer.open();
    MyDBGrid_List = fListGrid(&ADO_DefineServer,
                              {{QStringLiteral("ServerCode"), QStringLiteral("کد")},
                               {QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
                               {QStringLiteral("ServerName"), QStringLiteral("عنوان سرور")},
                               {QStringLiteral("LowID"), QStringLiteral("سريال شروع")},
                               {QStringLiteral("HighID"), QStringLiteral("سريال پايان")},
                               {QStringLiteral("NameSelf"), QStringLiteral("وضعيت")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(panel);
    layout->addWidget(MyDBGrid_List, 1);
    QList<QWidget *> edits = vFields.fControls();
    addEditControls(edits);
    addBrowseControls({MyDBGrid_List});
    setDataSet(&ADO_DefineServer);
    resize(860, 560);
}

TForm_Rep_DefineServer::~TForm_Rep_DefineServer()
{
    setDataSet(nullptr);
}

int TForm_Rep_DefineServer::fRowKey() const
{
    return vNew ? 0 : ADO_DefineServer.value(QStringLiteral("RecNo")).toInt();
}

bool TForm_Rep_DefineServer::fServerInUse(bool showMessage)
{
    const QVariant code = ADO_DefineServer.value(QStringLiteral("ServerCode"));
    const bool used = !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Rep.Tbl_ServerSender WHERE Company = ? AND ServerCode = ? UNION ALL "
                       "SELECT 1 FROM Rep.Tbl_ServerReceiver WHERE Company = ? AND ServerCode = ? UNION ALL "
                       "SELECT 1 FROM Rep.Tbl_DefinePublisher WHERE Company = ?"),
        {Session.CompanyCode, code, Session.CompanyCode, code, Session.CompanyCode});
    if (used && showMessage)
        pMsgError(QStringLiteral("از سرور \"%1\" استفاده شده است.").arg(MyEdit_ServerName->text()));
    return used;
}

// The address is written apart: users write it but read it only through Rep.Fun_ServerAddresses.
void TForm_Rep_DefineServer::pSave()
{
    TFormBase::pSave();
    pExecSQL(QStringLiteral("SELECT Rep.SP_SetServerAddress(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, ADO_DefineServer.value(QStringLiteral("RecNo")),
              ADO_DefineServer.value(QStringLiteral("ServerName")),
              ADO_DefineServer.value(QStringLiteral("PortNo")),
              ADO_DefineServer.value(QStringLiteral("UserName"))});
}

bool TForm_Rep_DefineServer::fInUse()
{
    return fServerInUse(true);
}

void TForm_Rep_DefineServer::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // A server replication names keeps its code, description, host and marks.
    const bool used = fServerInUse(false);
    for (QWidget *w : {static_cast<QWidget *>(MyEdit_ServerCode), static_cast<QWidget *>(MyEdit_ServerDes),
                       static_cast<QWidget *>(MyEdit_ServerName)})
        static_cast<TMyEdit *>(w)->setReadOnly(used);
    CheckBox_Self->setEnabled(!used);
    CheckBox_ServerSource->setEnabled(!used);
}

bool TForm_Rep_DefineServer::fConnectionFieldsMissing()
{
    MyEdit_ServerName->setText(MyEdit_ServerName->text().remove(u' '));
    MyEdit_UserName->setText(MyEdit_UserName->text().trimmed());
    if (MyEdit_ServerName->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان سرور"));
        fSetFocus(MyEdit_ServerName);
        return true;
    }
    if (MyEdit_UserName->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام کاربر"));
        fSetFocus(MyEdit_UserName);
        return true;
    }
    return false;
}

bool TForm_Rep_DefineServer::fErrorInsert()
{
    const auto fail = [](QWidget *focus) {
        fSetFocus(focus);
        return true;
    };
    const int key = fRowKey();
    if (MyEdit_ServerCode->MainValue().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کد سرور"));
        return fail(MyEdit_ServerCode);
    }
    if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND ServerCode = ? "
                                    "AND RecNo <> ?"),
                     {Session.CompanyCode, MyEdit_ServerCode->MainValue().toInt(), key})) {
        pMsgDuplicate(QStringLiteral("کد سرور"));
        return fail(MyEdit_ServerCode);
    }
    if (MyEdit_ServerDes->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شرح سرور"));
        return fail(MyEdit_ServerDes);
    }
    if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND RecNo <> ? "
                                    "AND replace(ServerDes, ' ', '') = replace(?, ' ', '')"),
                     {Session.CompanyCode, key, MyEdit_ServerDes->text()})) {
        pMsgDuplicate(QStringLiteral("شرح سرور"));
        return fail(MyEdit_ServerDes);
    }
    if (fConnectionFieldsMissing()) return true;
    const qint64 lowAdvert = fNumber(MyEdit_LowAdvertNo), highAdvert = fNumber(MyEdit_HighAdvertNo);
    const qint64 low = fNumber(MyEdit_LowID), high = fNumber(MyEdit_HighID);
    const std::pair<qint64, std::pair<const char *, TMyEdit *>> entered[] = {
        {lowAdvert, {"شماره شروع عطف", MyEdit_LowAdvertNo}},
        {highAdvert, {"شماره پایان عطف", MyEdit_HighAdvertNo}},
        {low, {"سریال شروع", MyEdit_LowID}},
        {high, {"سریال پایان", MyEdit_HighID}}};
    for (const auto &[value, field] : entered)
        if (value <= 0 || value > 2147483647) {
            pMsgEnter(QString::fromUtf8(field.first));
            return fail(field.second);
        }
    if (highAdvert < lowAdvert) {
        pMsgError(QStringLiteral("شماره شروع عطف بزرگتر از شماره پایان عطف می باشد."));
        return fail(MyEdit_HighAdvertNo);
    }
    if (high < low) {
        pMsgError(QStringLiteral("سریال شروع بزرگتر از سریال پایان می باشد."));
        return fail(MyEdit_HighID);
    }
    // Inclusive at both ends, key ranges against key ranges and reference ranges against reference ranges.
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND RecNo <> ? AND ("
                           "(LowID > 0 AND HighID > 0 AND LowID <= ? AND HighID >= ?) OR "
                           "(LowAdvertNo > 0 AND HighAdvertNo > 0 AND LowAdvertNo <= ? "
                           "AND HighAdvertNo >= ?))"),
            {Session.CompanyCode, key, high, low, highAdvert, lowAdvert})) {
        pMsgError(QStringLiteral("سریال سرورها با هم تداخل دارند."));
        return fail(MyEdit_HighID);
    }
    if (CheckBox_Self->isChecked() &&
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND RecNo <> ? "
                                    "AND Self = 1"),
                     {Session.CompanyCode, key})) {
        pMsgError(QStringLiteral("سرور جاری مشخص شده است."));
        return fail(MyEdit_HighID);
    }
    if (CheckBox_ServerSource->isChecked() &&
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND RecNo <> ? "
                                    "AND ServerSource = 1"),
                     {Session.CompanyCode, key})) {
        pMsgError(QStringLiteral("سرور مرجع مشخص شده است"));
        return fail(MyEdit_HighID);
    }
    if (MyEdit_PortNo->MainValue().trimmed().isEmpty()) MyEdit_PortNo->setText(QStringLiteral("5432"));
    return false;
}

void TForm_Rep_DefineServer::BitBtn_ConnectClick()
{
    if (fConnectionFieldsMissing()) return;
    bool answered = false;
    {
        const QString name =
            QStringLiteral("Rep_ConnectionTest_") + QUuid::createUuid().toString(QUuid::Id128);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(MyEdit_ServerName->text());
        db.setPort(MyEdit_PortNo->MainValue().toInt() > 0 ? MyEdit_PortNo->MainValue().toInt() : 5432);
        db.setUserName(MyEdit_UserName->text());
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        answered = db.open();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    if (answered)
        pMsgInfo(QStringLiteral("ارتباط با سرور با موفقیت انجام شد."));
    else
        pMsgError(QStringLiteral("امکان ارتباط با سرور وجود ندارد."));
}

void TForm_Rep_DefineServer::AclAccessServerExecute()
{
    if (ADO_DefineServer.isEmpty() || fAccessDenied(QStringLiteral("دسترسي سرور"), 4029)) return;
    TForm_Rep_DefineAcceessServer rules(this);
    rules.pShowServer(ADO_DefineServer.value(QStringLiteral("ServerCode")).toInt());
    fShowFormModal(rules);
}
