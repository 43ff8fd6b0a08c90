#include "Unit_Por_Functions.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"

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

QString fStationCaption(const QString &centre)
{
    return QStringLiteral("%1.CodeCostCenter || ' - ' || %1.NameCostCenter").arg(centre);
}

void pFillCostCenters(QComboBox *box)
{
    QSqlQuery centres = fOpenQuery(QStringLiteral("SELECT c.RecNo, %1 FROM Tbl_Acc_DefineCostCenter c WHERE "
                                                  "c.Company = ? AND c.Active = 1 ORDER BY c.CodeCostCenter")
                                       .arg(fStationCaption(QStringLiteral("c"))),
                                   {Session.CompanyCode});
    while (centres.next())
        box->addItem(centres.value(1).toString(), centres.value(0));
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

void pFillParents(QComboBox *box, const QString &newCaption, const QString &sql, int current)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(newCaption, 0);
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode});
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
    box->setCurrentIndex(std::max(0, box->findData(current)));
}
