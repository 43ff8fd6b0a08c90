#include "Unit_Por_Functions.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "lines/Unit_Por_StationsData.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>

QString fPorComponentsTitle(const QString &name, const QString &code)
{
    return QStringLiteral(" اجزای اصلی درخت محصول ") + name + QStringLiteral(" کد : ") + code;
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

void pFillCostCenters(QComboBox *box)
{
    for (const IdName &station : fPorStations())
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

void pMsgSelectFrom(const QComboBox *box, const QString &word, const QString &where)
{
    if (box->count() > 0)
        pMsgSelect(word);
    else
        pMsgError(QStringLiteral("%1ی تعریف نشده است؛ آن را در %2 تعریف کنید.").arg(word, where));
}

void pFillParents(QComboBox *box, const QString &newCaption, const IdNames &parents, int current)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(newCaption, 0);
    for (const IdName &parent : parents)
        box->addItem(parent.name, parent.key);
    box->setCurrentIndex(std::max(0, box->findData(current)));
}
