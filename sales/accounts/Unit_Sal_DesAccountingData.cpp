#include "accounts/Unit_Sal_DesAccountingData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

bool fSalTemplateForm(int kind, SalTemplateForm *form)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, FormName, coalesce(ExternalSale::integer, 0)"
                                            " FROM Sal.Tbl_DefineForm WHERE Company = ? AND IndexKind = ?"),
                             {Session.CompanyCode, kind});
    if (!q.next()) return false;
    *form = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1};
    return true;
}

QVariant fSalTemplatesVersion(int form)
{
    return fRecordVersion(QStringLiteral("sal.desaccounting"), {QString::number(form)});
}

QSqlQuery fSalFormTemplates(int form)
{
    return fOpenQuery(QStringLiteral("SELECT ENDebtor::text, ENCreditor::text, ENBelong::text FROM "
                                     "Sal.Tbl_DesAccounting WHERE Company = ? AND RefForm = ?"),
                      {Session.CompanyCode, form});
}

void pSalSaveFormTemplates(int form, const QString &debtor, const QString &creditor, const QString &belong,
                           const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveDesAccounting(?, ?, ?::jsonb, ?::jsonb, ?::jsonb, ?)"),
             {Session.CompanyCode, form, debtor, creditor, belong, version});
}
