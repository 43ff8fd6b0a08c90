#include "master/Unit_Sal_DocumentNoData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

namespace {
// The caption of a part's kind (column d.<column><index>) as SQL: a CASE over the kinds' texts.
QString fSalNumberingCaptionSql(const QString &column, int index, const QStringList &captions)
{
    QString sql = QStringLiteral("CASE d.%1%2").arg(column).arg(index);
    for (int kind = 1; kind < captions.size(); ++kind)
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(kind).arg(fQuoted(captions[kind]));
    return sql + QStringLiteral(" ELSE '' END");
}
} // namespace

SqlStatement fSalNumberingRows()
{
    return {QStringLiteral("SELECT * FROM Sal.Tbl_DocumentNo WHERE Company = ? AND RefForm = ?"
                           " ORDER BY StartFiscalYear COLLATE \"C\""),
            {Session.CompanyCode}};
}

bool fSalNumberingInUse(const QVariant &form, const QVariant &startYear)
{
    QSqlQuery used = fOpenQuery(QStringLiteral("SELECT Sal.Fun_NumberingInUse(?, ?, ?)"),
                                {Session.CompanyCode, form, startYear});
    return !used.next() || used.value(0).toBool();
}

void pSalDeleteNumbering(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_DocumentNo WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

int fSalCopyNumbering(int recNo, const QString &year)
{
    QSqlQuery copy =
        fOpenQuery(QStringLiteral("SELECT Sal.SP_CopyDocumentNo(?, ?, ?)"), {Session.CompanyCode, recNo, year});
    return copy.next() ? copy.value(0).toInt() : 0;
}

SqlStatement fSalNumberingPrint(const QList<int> &forms, const QStringList &partCaptions,
                                const QStringList &separatorCaptions)
{
    QStringList parts;
    for (int i = 1; i <= 7; ++i)
        parts << fSalNumberingCaptionSql(QStringLiteral("Title"), i, partCaptions)
              << fSalNumberingCaptionSql(QStringLiteral("Separator"), i, separatorCaptions);
    return {QStringLiteral("SELECT d.*, f.FormCode, f.FormName, %1 AS Title"
                           " FROM Sal.Tbl_DocumentNo d"
                           " JOIN Sal.Tbl_DefineForm f ON f.Company = d.Company AND f.RecNo = d.RefForm"
                           " WHERE d.Company = ? AND d.RefForm = ANY (?::integer[])"
                           " ORDER BY f.FormCode, d.StartFiscalYear COLLATE \"C\"")
                .arg(parts.join(QStringLiteral(" || "))),
            {Session.CompanyCode, fSqlIntArray(forms)}};
}

KeyNames fSalNumberingYears()
{
    KeyNames years;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT FiscalYear, StartFiscalYear FROM Tbl_Main_DefineFiscalYear"
                                            " WHERE Company = ? ORDER BY StartFiscalYear COLLATE \"C\""),
                             {Session.CompanyCode});
    while (q.next())
        years.append({q.value(1).toString(), q.value(0).toString().trimmed()});
    return years;
}

bool fSalNumberingYearHeld(int form, const QString &year, int recNo)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Sal.Tbl_DocumentNo WHERE Company = ? AND RefForm = ?"
                                     " AND StartFiscalYear = ? AND RecNo <> ?"),
                      {Session.CompanyCode, form, year, recNo})
        .next();
}

KeyNames fSalFormsToSort()
{
    KeyNames forms;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT f.RecNo, f.FormName FROM Sal.Tbl_DefineForm f WHERE f.Company = ?"
                                            " AND f.IndexKind > 1124 AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h"
                                            " WHERE h.Company = f.Company AND h.RefForm = f.RecNo AND h.FiscalYear = ?)"
                                            " ORDER BY f.FormName"),
                             {Session.CompanyCode, Session.FiscalYearStart});
    while (q.next())
        forms.append({q.value(0), q.value(1).toString()});
    return forms;
}

bool fSalPostedNumberHeld(int form, int number)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Sal.Tbl_HeadDocument WHERE Company = ? AND FiscalYear = ?"
                                     " AND RefForm = ? AND coalesce(AdvertNo, 0) <> 0 AND DocumentNo = ?"),
                      {Session.CompanyCode, Session.FiscalYearStart, form, number})
        .next();
}

void pSalSortDocuments(int form, int start)
{
    TransactionScope transaction;
    fOpenQuery(QStringLiteral("SELECT Sal.SP_SortDocument(?, ?, ?, ?)"),
               {Session.FiscalYearStart, Session.CompanyCode, form, start});
    transaction.commit();
}
