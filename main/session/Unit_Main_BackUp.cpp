#include "session/Unit_Main_BackUp.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolBar>

const QString BackUpFailedText = QStringLiteral("عملیات پشتیبان گیری از اطلاعات انجام نشد.");

namespace {
// Runs a PostgreSQL client program with an argument list (no shell); true when it ended with code 0.
bool fRunClient(const QString &program, const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1)) return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Creates the first free name of the series, empty, so that a backup running at the same moment takes
// the next one.
QString fReserveFile(const QString &folder, const QString &baseName, const QString &extension)
{
    if (folder.isEmpty()) return {};
    for (int n = 1; n < 1000; ++n) {
        const QString path = folder + baseName + (n == 1 ? QString() : u'_' + QString::number(n)) + extension;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        if (!file.exists()) return {}; // the folder is missing or closed to us
    }
    return {};
}

// The dump reads every table: it runs under the installation's role, that of the server connection, and
// only where that role comes in without a typed password (peer authentication, an administrator's
// password file); elsewhere it fails. The calculation functions (schema Calc), the rule switches' (schema
// RuleSwitch), those of the count of refused passwords (schema AuthGuard) and the roles' definers (schema
// Roles) are the server superuser's: a restore as the installation's role could not make them, and the
// server restored to gets them from its superuser steps.
bool fDump(const QString &file)
{
    const QSqlDatabase db = QSqlDatabase::database(Connection::Master, false);
    if (!db.isOpen() || Session.MainDatabaseName.isEmpty()) return false;
    QStringList arguments{QStringLiteral("--format=custom"),
                          QStringLiteral("--no-password"),
                          QStringLiteral("--file=") + file,
                          QStringLiteral("--username=") + db.userName(),
                          QStringLiteral("--dbname=") + Session.MainDatabaseName,
                          QStringLiteral("--exclude-schema=calc"),
                          QStringLiteral("--exclude-schema=ruleswitch"),
                          QStringLiteral("--exclude-schema=authguard"),
                          QStringLiteral("--exclude-schema=roles")};
    if (!db.hostName().isEmpty()) arguments << QStringLiteral("--host=") + db.hostName();
    if (db.port() > 0) arguments << QStringLiteral("--port=") + QString::number(db.port());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const QString mode = fConnectionTarget(Connection::Master).SslMode; !mode.isEmpty())
        environment.insert(QStringLiteral("PGSSLMODE"), mode);
    return fRunClient(QStringLiteral("pg_dump"), arguments, environment);
}

// The file is a backup only when pg_restore reads its table of contents.
bool fReadable(const QString &file)
{
    return QFileInfo(file).size() > 0 &&
           fRunClient(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
}

TMyEdit *fReadOnlyEdit(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

QString fDumpDatabase(const QString &folder, const QString &baseName, const QString &extension)
{
    const QString file = fReserveFile(folder, baseName, extension);
    if (file.isEmpty()) return {};
    pScreenCursor(Qt::WaitCursor);
    const bool done = fDump(file) && fReadable(file);
    pScreenCursor(Qt::ArrowCursor);
    if (done) return file;
    QFile::remove(file);
    return {};
}

TForm_Main_BackUp::TForm_Main_BackUp(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_BackUp"));
    setWindowTitle(QStringLiteral("پشتيبان گيري از اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    // A list with a backup button: none of the record actions applies.
    for (QAction *action : {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclPrinting})
        removeAction(action);

    MyEdit_Path = fReadOnlyEdit(this);
    MyEdit_PathNetwork = fReadOnlyEdit(this);
    for (TMyEdit *path : {MyEdit_Path, MyEdit_PathNetwork})
        path->setLayoutDirection(Qt::LeftToRight);
    MyEdit_SizeMDF = fReadOnlyEdit(this);
    MyEdit_SizeLDF = fReadOnlyEdit(this);
    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setMaxLength(500);

    AclRefresh = new QAction(QStringLiteral("به روز رساني"), this);
    AclBackup = new QAction(QStringLiteral("پشتيبان گيري"), this);
    AclExportExcel = new QAction(QStringLiteral("خروجی اکسل"), this);
    connect(AclRefresh, &QAction::triggered, this, &TForm_Main_BackUp::AclRefreshExecute);
    connect(AclBackup, &QAction::triggered, this, &TForm_Main_BackUp::AclBackupExecute);
    connect(AclExportExcel, &QAction::triggered, this, &TForm_Main_BackUp::BitBtn1Click);

    // Size holds kilobytes, so the column says so.
    MyDBGrid_BackUp = fListGrid(&ADO_Backup,
                                {{QStringLiteral("Id"), QStringLiteral("شماره")},
                                 {QStringLiteral("UserName"), QStringLiteral("پشتیبان گیرنده")},
                                 {QStringLiteral("FarsiDate"), QStringLiteral("تاريخ")},
                                 {QStringLiteral("Time"), QStringLiteral("ساعت")},
                                 {QStringLiteral("FileName"), QStringLiteral("نام فايل")},
                                 {QStringLiteral("Size"), QStringLiteral("حجم فايل (کيلوبايت)")},
                                 {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                                this);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclRefresh, AclBackup, AclExportExcel, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("مسير فايل ها :"), MyEdit_Path);
    fields->addRow(QStringLiteral("مسير شبکه :"), MyEdit_PathNetwork);
    fields->addRow(QStringLiteral("حجم پايگاه داده (مگابايت) :"), MyEdit_SizeMDF);
    fields->addRow(QStringLiteral("حجم فايل هاي تراکنش (مگابايت) :"), MyEdit_SizeLDF);
    fields->addRow(QStringLiteral("توضیحات:"), MyEdit_Des);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_BackUp);

    DM_Main().CADO_BackUpAndRestore();
    const DataSet &settings = DM_Main().ADO_BackUpAndRestore;
    MyEdit_Path->setText(fFilePart(settings.asString(QStringLiteral("PathBackUp")), QStringLiteral("Path")));
    MyEdit_PathNetwork->setText(
        fFilePart(settings.asString(QStringLiteral("PathNetwork")), QStringLiteral("Path")));
    CADO_Backup();
    setDataSet(&ADO_Backup);
}

void TForm_Main_BackUp::pRegister()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Main_BackUp"), [](QWidget *owner) {
        if (fAccessDenied(QStringLiteral("پشتیبان گیری"), 18)) return RegisteredForm{};
        auto *form = new TForm_Main_BackUp(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}

TForm_Main_BackUp::~TForm_Main_BackUp()
{
    setDataSet(nullptr);
}

void TForm_Main_BackUp::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclRefreshExecute();
}

bool TForm_Main_BackUp::CADO_Backup()
{
    ADO_Backup.close();
    ADO_Backup.setSql(
        QStringLiteral(
            "SELECT T1.Id, T2.UserName, T1.FarsiDate, "
            "extract(hour FROM T1.CreateDate)::int || ':' || extract(minute FROM T1.CreateDate)::int "
            "|| ':' || trunc(extract(second FROM T1.CreateDate))::int AS Time, "
            "T1.FileName, T1.Size, T1.Des "
            "FROM Tbl_Main_UserBackUp T1 "
            "JOIN Tbl_Main_DefineUser T2 ON T2.Company = T1.Company AND T2.UserID = T1.UserID "
            "WHERE T1.Company = ? ORDER BY T1.Id"),
        {Session.CompanyCode});
    try {
        ADO_Backup.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Main_BackUp::AclRefreshExecute()
{
    pScreenCursor(Qt::WaitCursor);
    MyEdit_SizeMDF->setText(
        fSqlValue(QStringLiteral("SELECT pg_database_size(current_database()) / 1048576")));
    // Reading the log folder needs a monitoring role; without one the size stays unknown.
    QString log;
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT COALESCE(sum(size), 0) / 1048576 FROM pg_ls_waldir()"));
        if (q.next()) log = q.value(0).toString();
    } catch (const SqlError &) {
    }
    MyEdit_SizeLDF->setText(log);
    pScreenCursor(Qt::ArrowCursor);
}

void TForm_Main_BackUp::AclBackupExecute()
{
    if (fAccessDenied(QStringLiteral("پشتیبان گیری"), 18)) return;
    if (MyEdit_Des->text().isEmpty()) {
        pMsgEnter(QStringLiteral("توضیحات"));
        fSetFocus(MyEdit_Des);
        return;
    }
    fBackUpDataBase();
}

void TForm_Main_BackUp::BitBtn1Click()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    TForm_Main_ExportTo exportTo(this);
    const QString title = QStringLiteral("لیست ") + windowTitle();
    exportTo.AddFieldToLisBox(&ADO_Backup, MyDBGrid_BackUp, title, title);
    fShowFormModal(exportTo);
}

bool TForm_Main_BackUp::fBackUpDataBase()
{
    const QString time = fServerTime();
    // The folder as this computer sees it, where pg_dump writes; the server's own view when both are one.
    const QString folder =
        MyEdit_PathNetwork->text().isEmpty() ? MyEdit_Path->text() : MyEdit_PathNetwork->text();
    const QString file = time.isEmpty() ? QString()
                                        : fDumpDatabase(folder,
                                                        Session.MainDatabaseName + u'_' +
                                                            QString(Session.TodaySolar).remove(u'/') + u'_' +
                                                            QString(time).remove(u':'),
                                                        QStringLiteral(".bak"));
    if (file.isEmpty()) {
        pMsgError(BackUpFailedText);
        return false;
    }
    pBalloonDone(QStringLiteral("عمليات پشتيبان گيري"));
    pListBackUp(file, MyEdit_Des->text());
    CADO_Backup();
    return true;
}

void pListBackUp(const QString &file, const QString &description)
{
    if (!fExecSQL(QStringLiteral(
                      "INSERT INTO Tbl_Main_UserBackUp (Company, UserID, FileName, FarsiDate, Size, Des) "
                      "VALUES (?, ?, ?, ?, ?, ?)"),
                  {Session.CompanyCode, Session.UserCode, QFileInfo(file).fileName(), Session.TodaySolar,
                   QFileInfo(file).size() / 1024, description}))
        pMsgSqlError(fLastSqlError());
}
