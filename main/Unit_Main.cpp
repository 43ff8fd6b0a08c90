#include "Unit_Main.h"

#include "ScriptedResponder.h"
#include "Session.h"
#include "Unit_Application.h"
#include "Unit_Connections.h"
#include "Unit_Main_LogIn.h"
#include "Unit_SolarDate.h"
#include "Unit_Sql.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
#include <QStatusBar>

namespace {
const char *const ModuleActions[] = {
    "PopupMenu_Treasury",   "PopupMenu_Accountancy", "PopupMenu_SalaryFee",     "PopupMenu_Cellar",
    "PopupMenu_Sale",       "PopupMenu_Asset",       "PopupMenu_Replication",   "PopupMenu_Finance",
    "PopupMenu_NewFinance", "PopupMenu_Production",  "PopupMenu_Budget",        "PopupMenu_Cost",
    "PopupMenu_Services",   "PopupMenu_CarSystem",   "PopupMenu_ArmManagement", "PopupMenu_LoanManagement",
    "PopupMenu_StoreSal",   "PopupMenu_Buy",         "PopupMenu_Order"};
constexpr int StatusPanelCount = 7;
} // namespace

TForm_Main::TForm_Main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form_Main"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1024, 700);
    for (int i = 0; i < StatusPanelCount; ++i) {
        vStatusPanels << new QLabel(this);
        statusBar()->addPermanentWidget(vStatusPanels.last());
    }
    PopupMenu_Package = new QMenu(this);
    PopupMenu_Package->setObjectName(QStringLiteral("PopupMenu_Package"));
    for (const char *name : ModuleActions)
        PopupMenu_Package->addAction(QString())->setObjectName(QLatin1String(name));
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

void TForm_Main::pLogIn(const QStringList &arguments)
{
    TForm_Main_LogIn logIn(this);
    const QString userName = arguments.value(0);
    const QString password = arguments.value(1);
    if (!userName.isEmpty() || !password.isEmpty()) logIn.pLogInWith(userName, password);
    if (!logIn.fFinished()) fShowFormModal(logIn);
    if (Tag == 0) pEndProgram(0);
}

void TForm_Main::pSetStatusPanel(int index, const QString &text)
{
    if (QLabel *panel = vStatusPanels.value(index)) panel->setText(text);
}

QString TForm_Main::fStatusPanel(int index) const
{
    const QLabel *panel = vStatusPanels.value(index);
    return panel ? panel->text() : QString();
}

QAction *TForm_Main::fModuleAction(const QString &name) const
{
    return PopupMenu_Package->findChild<QAction *>(name);
}

int fApplicationTag()
{
    return qApp->property("Tag").toInt();
}

void pSetApplicationTag(int tag)
{
    qApp->setProperty("Tag", tag);
}

int fShowFormModal(QDialog &form)
{
    if (!ScriptedResponder::active()) return form.exec();
    ShownDialog shown;
    shown.kind = QStringLiteral("Form");
    shown.caption = form.windowTitle();
    ScriptedResponder::note(shown);
    return QDialog::Rejected;
}
