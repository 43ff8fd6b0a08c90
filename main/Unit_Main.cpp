#include "Unit_Main.h"

#include "Session.h"
#include "Unit_Connections.h"
#include "Unit_SolarDate.h"
#include "Unit_Sql.h"

#include <QDate>
#include <QSqlQuery>
#include <QStatusBar>

TForm_Main::TForm_Main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form_Main"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1024, 700);
    AclCreateExecute();
    AclFormInitExecute();
}

TForm_Main::~TForm_Main()
{
    AclDestroyExecute();
}

void TForm_Main::AclCreateExecute()
{
    pCreateQuery(Session.SharedQuery);
    Session.KeyQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection::Tunnel, false));
}

void TForm_Main::AclFormInitExecute()
{
    const QString today = fSqlValue(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD')"));
    const QDate date = QDate::fromString(today, Qt::ISODate);
    if (date.isValid()) {
        Session.TodayGregorian = date.toString(QStringLiteral("yyyy/MM/dd"));
        Session.TodaySolar = fGregorianToSolar(date);
    }
    statusBar()->showMessage(Session.TodaySolar);
}

void TForm_Main::AclDestroyExecute()
{
    Session.SharedQuery.reset();
    Session.KeyQuery.reset();
    QSqlDatabase::database(Connection::Main, false).close();
}
