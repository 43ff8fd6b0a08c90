#include "data/Unit_ControlUsers.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHostInfo>
#include <QPointer>
#include <QWidget>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace {
std::function<int()> &logCompanySource()
{
    static std::function<int()> source;
    return source;
}

// The host does not change while the program runs: looked up once, and a failure told once.
struct LocalHost
{
    bool ok = false;
    QString name, address, error;
    bool told = false;
};

LocalHost &localHost()
{
    static LocalHost host = [] {
        LocalHost h;
        h.name = QHostInfo::localHostName();
        h.ok = !h.name.isEmpty();
        if (h.ok)
            h.address = fLocalHost();
        else
            h.error = QStringLiteral("WSAENetDown");
        return h;
    }();
    return host;
}

class InputWatch : public QObject
{
public:
    using QObject::QObject;
    QElapsedTimer sinceInput;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            sinceInput.restart();
            break;
        default:
            break;
        }
        return false;
    }
};

QPointer<InputWatch> inputWatch;

// The server's solar date, for rows written before the start-up has read it.
QString fServerSolarDate(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!fRunStatement(q, db, QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD')")) || !q.next())
        return {};
    return fGregorianToSolar(QDate::fromString(q.value(0).toString(), Qt::ISODate));
}
} // namespace

QString fOperationText(TOperation operation)
{
    switch (TOperationType(operation.toInt())) {
    case TOperationType::OpInsert:
        return QStringLiteral("ايجاد");
    case TOperationType::OpEdit:
        return QStringLiteral("ويرايش");
    case TOperationType::OpDelete:
        return QStringLiteral("حذف");
    case TOperationType::OpLogIn:
        return QStringLiteral("اتصال به سیستم");
    case TOperationType::OpLogOff:
        return QStringLiteral("خروج از سیستم");
    case TOperationType::OpPrintReport:
        return QStringLiteral("گزارش چاپ");
    case TOperationType::OpExcellRepor:
        return QStringLiteral("گزارش اکسل");
    case TOperationType::OpLogOut:
        return QStringLiteral("اتصال ناموفق");
    case TOperationType::OpAttachFile:
        return QStringLiteral("تغییر فایل های ضمیمه");
    }
    return {};
}

void pSetLogCompanySource(std::function<int()> source)
{
    logCompanySource() = std::move(source);
}

void pControlUsers(const QWidget *form, TOperation operation, int primaryKey, const QString &code,
                   const QString &name, const QString &description)
{
    QString host, address, error;
    if (!fLocalHost(host, address, error) && !std::exchange(localHost().told, true))
        fMyMessageDlg(error, MsgDlgType::Error, {MsgDlgBtn::OK});

    const QSqlDatabase db = QSqlDatabase::database(Connection::AttachLog, false);
    const QString date = Session.TodaySolar.isEmpty() ? fServerSolarDate(db) : Session.TodaySolar;
    const int company = logCompanySource() ? logCompanySource()() : Session.CompanyCode;
    QSqlQuery q(db);
    if (!fRunStatement(
            q, db,
            QStringLiteral("INSERT INTO Tbl_Main_ControlUsers (UserName, ComputerName, ComputerIP, "
                           "FormName, FormCaption, Operation, PrimaryKey, Code, Name, Description, "
                           "DateOperation, TimeOperation, Company) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, to_char(localtimestamp, 'HH24:MI:SS'), ?)"),
            {Session.UserLoginName, host, address, name, form ? form->windowTitle() : QString(),
             fOperationText(operation), primaryKey, code, name, description, date, company}))
        pMsgSqlError(fLastSqlError());
}

bool fLocalHost(QString &hostName, QString &ipAddress, QString &errorText)
{
    const LocalHost &host = localHost();
    hostName = host.name;
    ipAddress = host.address;
    errorText = host.error;
    return host.ok;
}

QString fWindowsUser()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERNAME");
#else
    if (const passwd *account = getpwuid(geteuid())) return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
#endif
}

void pWatchUserInput()
{
    if (inputWatch || !QCoreApplication::instance()) return;
    inputWatch = new InputWatch(QCoreApplication::instance());
    inputWatch->sinceInput.start();
    QCoreApplication::instance()->installEventFilter(inputWatch);
}

int fIdleSeconds()
{
    pWatchUserInput();
    return inputWatch ? int(inputWatch->sinceInput.elapsed() / 1000) : 0;
}
