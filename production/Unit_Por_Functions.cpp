#include "Unit_Por_Functions.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "lines/Unit_Por_StationsData.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>

QString fPorServerMessage(const QString &databaseText)
{
    QString text = databaseText.section(u'\n', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    return text;
}

bool fPorTry(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
}

bool fPorRun(const QString &sql, const QVariantList &values, QVariant *result)
{
    QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    const bool own = db.transaction();
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        const QString message = fPorServerMessage(q.lastError().databaseText());
        q.finish();
        if (own) db.rollback();
        pMsgError(message.isEmpty() ? q.lastError().text() : message);
        return false;
    }
    if (result) *result = q.next() ? q.value(0) : QVariant();
    q.finish();
    if (own && !db.commit()) {
        pMsgError(fPorServerMessage(db.lastError().databaseText()));
        db.rollback();
        return false;
    }
    return true;
}

void pFillCostCenters(QComboBox *box)
{
    for (const PorKeyName &station : fPorStations())
        box->addItem(station.name, station.key);
}

int fAppendStation(QTableWidget *grid, const QString &name, const QVariant &centre, int priority)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    auto *item = new QTableWidgetItem(name);
    item->setData(Qt::UserRole, centre);
    grid->setItem(row, 0, item);
    grid->setItem(row, 1, new QTableWidgetItem(QString::number(priority)));
    return row;
}

void pFillParents(QComboBox *box, const QString &newCaption, const QList<PorKeyName> &parents, int current)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(newCaption, 0);
    for (const PorKeyName &parent : parents)
        box->addItem(parent.name, parent.key);
    box->setCurrentIndex(std::max(0, box->findData(current)));
}
