#include "vouchers/Unit_Acc_SortDocument.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QSqlQuery>

namespace {
constexpr int SortRight = 459;

QVariant fDateOrNull(const QString &date)
{
    return date.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(date);
}

// The refusal when a note or temporary voucher lies on or before the last checked or final one; empty
// when renumbering may run.
QString fOffence(const QString &vDate)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DocumentNo, AdvertNo, DocumentDate, OnLimitDate "
                                            "FROM dbo.Fun_Acc_SortOffender(?, ?, ?)"),
                             {Session.CompanyCode, Session.FiscalYearStart, fDateOrNull(vDate)});
    if (!q.next()) return {};
    if (!q.value(3).toBool()) return fMessageText(45);
    return fMessageText(44) + QStringLiteral("\n\n") + fMessageText(41) + QStringLiteral(": ") +
           q.value(0).toString() + QStringLiteral("\n") + fMessageText(42) + QStringLiteral(" : ") +
           q.value(1).toString() + QStringLiteral("\n") + fMessageText(43) + QStringLiteral(" : ") +
           q.value(2).toString();
}
} // namespace

bool SortDocument(const QString &vDate, bool *declined)
{
    if (declined) *declined = false;
    if (fAccessDenied(QStringLiteral("شماره گذاری"), SortRight)) return false;
    if (fMsgYesNo(fMessageText(38)) != mrYes) {
        if (declined) *declined = true;
        return false;
    }
    try {
        const QString offence = fOffence(vDate);
        if (!offence.isEmpty()) {
            pMsgError(offence);
            return false;
        }
        TransactionScope transaction;
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SortDocument(?, ?, ?)"),
                                 {Session.FiscalYearStart, fDateOrNull(vDate), Session.CompanyCode});
        if (!q.next() || q.value(0).toInt() < 0) {
            pMsgInfo(fMessageText(39));
            return false;
        }
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pMsgInfo(fMessageText(40));
    return true;
}

void pRegisterSortDocument()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.SortDocument"),
                            [](const QVariantList &arguments) {
                                bool declined = false;
                                const bool sorted = SortDocument(arguments.value(0).toString(), &declined);
                                return declined ? QVariant() : QVariant(sorted);
                            });
}
