#include "notes/Unit_Exr_OpeningData.h"

#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"

SqlStatement fExrOpeningRows(const QString &listCall, int indexDocument)
{
    return {QStringLiteral("SELECT * FROM ") + listCall, {Session.CompanyCode, indexDocument}};
}

QSqlQuery fExrOpeningCandidate(const ExrCandidateCall &call, const QString &typed)
{
    return fOpenQuery(QStringLiteral("SELECT x.Name, x.Value::text FROM (") + call.call +
                          QStringLiteral(") x WHERE x.Code::text = ? LIMIT 1"),
                      call.values + QVariantList{typed});
}

ExrCandidateCall fExrOpeningChoiceRows(const QList<std::pair<QVariant, QString>> &choices)
{
    ExrCandidateCall call = fExrFixedRows(choices);
    call.call = QStringLiteral("SELECT f.RecNo AS Code, f.Name FROM (%1) f").arg(call.call);
    return call;
}

QString fExrOpeningPickSource(const ExrCandidateCall &call, const QStringList &columns)
{
    QString more;
    for (const QString &column : columns)
        more += QStringLiteral(", x.") + column;
    return QStringLiteral("SELECT x.Code::text AS Code, x.Name") + more + QStringLiteral(" FROM (") +
           call.call + QStringLiteral(") x ORDER BY 1");
}

PgResult fExrSaveOpening(int indexDocument, const QString &json)
{
    const QSqlDatabase db = fDatabaseFor({});
    return fExecParamsUnderSavepoint(db, QStringLiteral("exr_opening"),
                                     QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpening(?, ?, ?::jsonb)"),
                                     {Session.CompanyCode, indexDocument, json});
}

void pExrDeleteOpening(int indexDocument, int recNo)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_DeleteOpening(?, ?, ?)"),
             {Session.CompanyCode, indexDocument, recNo});
}

ExrCandidateCall fExrOpeningParties(const QString &person, const QString &company)
{
    return {
        QStringLiteral(
            "SELECT f.CodeFormal AS Code, f.NameFormal AS Name,"
            " jsonb_build_object(CASE f.StateFormal WHEN 2 THEN ?::text ELSE ?::text END, f.RecNo) AS Value"
            " FROM View_Acc_ListFormal f WHERE f.Company = ? AND f.Active = 1"
            " AND f.StateFormal IN (2, 3)"),
        {person, company, Session.CompanyCode}};
}

ExrCandidateCall fExrOpeningAccounts(const QString &date)
{
    return {QStringLiteral(
                "SELECT f.CodeFormal AS Code, f.NameFormal AS Name,"
                " jsonb_build_object('rnaccountbank', f.RecNo) AS Value"
                " FROM View_Acc_ListFormal f WHERE f.Company = ? AND f.Active = 1 AND f.StateFormal = 7"
                " AND (btrim(coalesce(f.DateOpen, ''), ' /') = '' OR f.DateOpen <= ?::varchar)"
                " AND dbo.Fun_Acc_AccountBankReadable(f.Company, f.RecNo)"),
            {Session.CompanyCode, date}};
}

ExrCandidateCall fExrOpeningCashBoxes(const QString &date)
{
    const SqlStatement kept = fExrKeptBoxesTerm(QStringLiteral("c.RecNo"), date);
    return {QStringLiteral("SELECT c.CodeCash AS Code, c.NameCash AS Name,"
                           " jsonb_build_object('rncash', c.RecNo) AS Value"
                           " FROM Tbl_Acc_DefineCash c WHERE c.Company = ? AND c.Active = 1 AND ") +
                kept.sql,
            QVariantList{Session.CompanyCode} + kept.values};
}
