#include "vouchers/Unit_Acc_VoucherWindowData.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// The call of a ledger's function on count values, all bound.
QString fVoucherCallText(const QString &function, qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT * FROM %1(%2)").arg(function, marks.join(QStringLiteral(", ")));
}

QSqlQuery fVoucherCall(const QString &function, const QVariantList &values)
{
    return fOpenQuery(fVoucherCallText(function, values.size()), values);
}
} // namespace

bool fVoucherSave(const QString &function, const QVariantList &values, int *recNo)
{
    QSqlQuery q = fVoucherCall(function, values);
    if (!q.next()) return false;
    *recNo = q.value(QStringLiteral("RecNo")).toInt();
    return true;
}

void pVoucherCall(const QString &function, const QVariantList &values)
{
    fVoucherCall(function, values);
}

QString fVoucherTake(const QString &function, const QVariantList &values)
{
    QSqlQuery q = fVoucherCall(function, values);
    return q.next() ? q.value(0).toString() : QString();
}

bool fVoucherFreeMarks(const QString &function, const QVariantList &values)
{
    return fExecSQL(fVoucherCallText(function, values.size()), values);
}
