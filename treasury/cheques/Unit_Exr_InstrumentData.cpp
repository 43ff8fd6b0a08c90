#include "cheques/Unit_Exr_InstrumentData.h"

#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Access.h"

#include <QSqlQuery>

namespace {
// The treasury's system code of the group rights.
constexpr int ExrInstrumentSystem = 500;

// The documents of a kind in the session's company and fiscal year that the user may see (their own and
// those the treasury's group rights show), with the names the list and the header show.
const QString InstrumentHeadSql = QStringLiteral(
    "SELECT T1.*, T3.UserName AS Issuant, LF.CodeFormal AS CodeFormal2, LF.NameFormal, T6.CodeCash AS "
    "CodeCashBox, T6.NameCash, CP.NameFormal AS NameCashier, AB.CodeFormal AS CodeAccount, AB.NameFormal AS "
    "NameAccount,"
    " CASE T1.IndexState WHEN 1 THEN 'تایید شده' WHEN 2 THEN 'ياداشت' WHEN 3 THEN 'موقت'"
    "  WHEN 4 THEN 'سند حسابداري' END AS State,"
    " (SELECT H.AdvertNo FROM Tbl_Exr_DetailDocuments D JOIN Tbl_Exr_HeadDocuments H"
    "   ON H.Company = D.Company AND H.RecNo = D.RefRecNo"
    "  WHERE D.Company = T1.Company AND D.AdvertRecNo = T1.RecNo LIMIT 1) AS AccAdvertNo,"
    " CASE T1.IndexKind WHEN 1 THEN 'بانك' WHEN 2 THEN 'غير' WHEN 3 THEN 'وكيل' WHEN 4 THEN 'خرید دین' END AS"
    " Kind, CASE T1.IndexKind1 WHEN 1 THEN 'وصول' WHEN 2 THEN 'برگشت' END AS Kind1,"
    " M.UserName AS Modifier, T1.ModifyDate AS ModifyTime,"
    // A bank advice's operation; what is left of an other receipt's commitment.
    " CASE T1.IndexKind WHEN 0 THEN 'واریز' ELSE 'برداشت' END AS Operation,"
    // How a note issue paid.
    " CASE T1.IndexKind WHEN 0 THEN 'طرف مقابل' WHEN 1 THEN 'حساب بانکی' WHEN 2 THEN 'صندوق' WHEN 3 THEN "
    "'ابطال'"
    "  END AS PayKind,"
    " CASE WHEN T1.Guarantee > 0 THEN T1.Guarantee - T1.SumRial ELSE 0 END AS DebrisGuarantee"
    " FROM Tbl_Exr_HeadDocument T1"
    " LEFT JOIN Tbl_Main_DefineUser T3 ON T3.Company = T1.Company AND T3.UserID = T1.IssuantID"
    " LEFT JOIN View_Acc_ListFormal LF ON LF.Company = T1.Company"
    // A cheque issued to a cash box names the box as its payee.
    "  AND LF.RecNo = coalesce(T1.RNPersona, T1.RNCompany, T1.RNAccountBank_Formal,"
    "   CASE WHEN T1.IndexDocument = 203 THEN T1.RNCash END)"
    "  AND LF.StateFormal = CASE WHEN T1.RNPersona IS NOT NULL THEN 2 WHEN T1.RNCompany IS NOT NULL THEN 3"
    "   WHEN T1.RNAccountBank_Formal IS NOT NULL THEN 7 ELSE 11 END"
    " LEFT JOIN Tbl_Acc_DefineCash T6 ON T6.Company = T1.Company AND T6.RecNo = T1.RNCash"
    " LEFT JOIN View_Acc_ListFormal AB ON AB.Company = T1.Company AND AB.RecNo = T1.RNAccountBank"
    "  AND AB.StateFormal = 7"
    " LEFT JOIN Tbl_Acc_DefineCashier T5 ON T5.Company = T1.Company AND T5.RecNo = T1.RNCashier"
    " LEFT JOIN View_Acc_ListFormal CP ON CP.Company = T1.Company AND CP.RecNo = T5.RNPersona"
    "  AND CP.StateFormal = 2"
    " LEFT JOIN Tbl_Main_DefineUser M ON M.Company = T1.Company AND M.SQLUserName = T1.ModifyUser"
    // Opening documents (Established) of every fiscal year, or the year's others.
    " WHERE T1.Company = ? AND CASE WHEN ? THEN T1.Established = 1"
    "  ELSE T1.FiscalYear = ? AND T1.Accounting = 1 AND T1.Established = 0 END"
    "  AND T1.IndexDocument = ANY (string_to_array(?, ',')::integer[])"
    "  AND T1.IssuantID = ANY (string_to_array(?, ',')::integer[])"
    // A kind of one operation (a deposit or a withdrawal window) lists its own.
    "  AND (?::integer < 0 OR T1.IndexKind = ?::integer)"
    // Only a kind read by dates limits them (opening documents lie before every fiscal year).
    "  AND (? OR T1.DocumentDate BETWEEN ? AND ?)"
    " ORDER BY T1.DocumentNo, T1.RecNo");

// The rows of the header's document, with the names the grid shows; held in the window while edited.
const QString InstrumentLinesSql = QStringLiteral(
    "SELECT d.DRecNo, d.RefRecNo, d.Row, d.Id_OperationConsts, o.OperationName AS NameOperation, d.RNMoein, "
    "d.DRNBank,"
    " b.NameBank, d.NameArm, d.Serial, d.Series, d.Date, d.DRNValuta, v.NameValuta, v.CodeFormal AS "
    "CodeValuta,"
    " d.Num, d.RateValuta, d.Rial, d.Des, d.FullDes, d.CodeArm, d.NumberAccount, d.CodeCity,"
    " coalesce(qb.NameBank, g.Name) AS NameCity,"
    " d.Name, d.Tel, d.Address, d.BaseInfoDate, d.NationalCode, d.InferiorNo, d.AdvertRecNo, d.AdvertIndex,"
    " d.AdvertNo, d.DIndexKind1, (d.DRNValuta = dbo.Fun_Acc_BaseValuta(d.Company))::integer AS IsBaseValuta,"
    " ph.DocumentDate, coalesce(lp.CodeFormal, dw.CodeFormal) AS CodeFormal,"
    " coalesce(lp.NameFormal, dw.NameFormal) AS NameFormal, d.DRNPersona, d.DRNCompany, d.DRNBankAccount,"
    " d.DRNCash, d.DRNAccountBank, d.DRNGroupFormal, d.WageNum, ab.CodeAccount, d.DIndexKind,"
    // A note leaf's ceiling, its book's face limit.
    " (SELECT nl.Amount FROM View_Exr_DefineDraft nl WHERE nl.Company = d.Company AND nl.DRecNo = d.DRNDraft)"
    " AS BeforeNum,"
    // An other receipt's cheque status.
    " CASE d.DIndexKind WHEN 1 THEN 'پاس شده' WHEN 2 THEN 'برگشتی در صندق' WHEN 3 THEN 'برگشتی تحویل داده "
    "شده' END"
    "  AS TypeStatus"
    " FROM Tbl_Exr_DetailDocument d"
    " LEFT JOIN Tbl_Exr_OperationsConsts o ON o.Id = d.Id_OperationConsts"
    " LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = d.Company AND b.RecNo = d.DRNBank"
    " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.DRNValuta"
    " LEFT JOIN Tbl_Main_Geography g ON g.Company = d.Company AND g.Parent::text = d.CodeCity"
    "  AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument a WHERE a.Company = d.Company AND a.RecNo = "
    "d.RefRecNo"
    "   AND a.IndexDocument = 200)"
    // A bank advice's line names, in the city's place, the bank the money was paid in at.
    " LEFT JOIN Tbl_Acc_DefineBank qb ON qb.Company = d.Company AND qb.RecNo::text = d.CodeCity"
    "  AND EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument a WHERE a.Company = d.Company AND a.RecNo = d.RefRecNo"
    "   AND a.IndexDocument = 200)"
    // A bank advice's line: its own account and its counter party.
    " LEFT JOIN Tbl_Acc_DefineAccountBank ab ON ab.Company = d.Company AND ab.RecNo = d.DRNAccountBank"
    " LEFT JOIN View_Acc_ListFormal lp ON lp.Company = d.Company"
    "  AND lp.RecNo = coalesce(d.DRNPersona, d.DRNCompany, d.DRNBankAccount, d.DRNCash)"
    "  AND lp.StateFormal = CASE WHEN d.DRNPersona IS NOT NULL THEN 2 WHEN d.DRNCompany IS NOT NULL THEN 3"
    "   WHEN d.DRNBankAccount IS NOT NULL THEN 7 ELSE 11 END"
    // A later step's line: the date of the line it continues, and the drawer from the cheque's receipt.
    " LEFT JOIN Tbl_Exr_DetailDocument p ON p.Company = d.Company AND p.DRecNo = d.AdvertRecNo"
    " LEFT JOIN Tbl_Exr_HeadDocument ph ON ph.Company = p.Company AND ph.RecNo = p.RefRecNo"
    " LEFT JOIN Tbl_Exr_HeadDocument dh ON dh.Company = d.Company AND dh.RecNo = d.RefRecNo"
    // An issued cheque's later step names its payee from the issue.
    " LEFT JOIN LATERAL (SELECT rh.RNPersona, rh.RNCompany FROM Tbl_Exr_DetailDocument r"
    "  JOIN Tbl_Exr_HeadDocument rh ON rh.Company = r.Company AND rh.RecNo = r.RefRecNo"
    "  WHERE d.AdvertRecNo IS NOT NULL AND r.Company = d.Company AND r.Serial = d.Serial"
    "   AND r.Series = d.Series"
    "   AND rh.IndexDocument = CASE WHEN dh.IndexDocument BETWEEN 203 AND 206 THEN 203 ELSE 207 END"
    "  ORDER BY r.DRecNo DESC LIMIT 1) rc ON true"
    " LEFT JOIN View_Acc_ListFormal dw ON dw.Company = d.Company"
    "  AND dw.RecNo = coalesce(rc.RNPersona, rc.RNCompany)"
    "  AND dw.StateFormal = CASE WHEN rc.RNPersona IS NOT NULL THEN 2 ELSE 3 END");
const QString InstrumentRowsSql =
    InstrumentLinesSql + QStringLiteral(" WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row");

// The rows of one or more documents of which a later step took a cheque: a link that is not to an outside
// document (sale receipts and the like, 3000 to 3999).
const QString InstrumentUsedLaterSql =
    QStringLiteral("SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d WHERE d.Company = ? AND d.RefRecNo = ?"
                   " AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument n WHERE n.Company = d.Company AND "
                   "n.AdvertRecNo = d.DRecNo"
                   "  AND NOT coalesce(n.AdvertIndex BETWEEN 3000 AND 3999, false))");
} // namespace

QString fExrLinesSql()
{
    return InstrumentLinesSql;
}

ExrCandidateCall fExrFixedRows(const QList<std::pair<QVariant, QString>> &rows)
{
    QStringList places;
    ExrCandidateCall result;
    for (const auto &[value, name] : rows) {
        places << QStringLiteral("(?::integer, ?::text)");
        result.values << value << name;
    }
    result.call =
        QStringLiteral("SELECT s.RecNo, s.Name FROM (VALUES %1) s(RecNo, Name)").arg(places.join(u','));
    return result;
}

SqlStatement fExrInstrumentList(const ExrInstrumentListAsk &ask)
{
    QStringList documents;
    for (int document : ask.documents)
        documents << QString::number(document);
    const QVariantList values = QVariantList{Session.CompanyCode,
                                             ask.opening,
                                             Session.FiscalYearStart,
                                             documents.join(u','),
                                             ask.users,
                                             ask.operation,
                                             ask.operation,
                                             !ask.dateRange,
                                             ask.from,
                                             ask.to} +
                                ask.search.values;
    if (ask.search.sql.trimmed().isEmpty()) return {InstrumentHeadSql, values};
    if (ask.ownSearch)
        return {QStringLiteral(
                    "SELECT q.* FROM (%1) q WHERE EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument T2"
                    " JOIN Tbl_Exr_DetailDocument T3 ON T3.Company = T2.Company AND T3.RefRecNo = T2.RecNo"
                    " %3 WHERE T2.Company = q.Company AND T2.RecNo = q.RecNo AND (%2))"
                    " ORDER BY q.DocumentNo, q.RecNo")
                    .arg(InstrumentHeadSql, ask.search.sql, ask.searchJoins),
                values};
    // The condition is the search dialog's own text over these names, its values bound.
    return {QStringLiteral(
                "SELECT q.* FROM (%1) q WHERE EXISTS (SELECT 1 FROM (SELECT h.Company, h.RecNo, h.AdvertNo,"
                " h.DocumentNo, h.DocumentDate, l.Des, l.Series, l.Serial FROM Tbl_Exr_HeadDocument h"
                " JOIN Tbl_Exr_DetailDocument l ON l.Company = h.Company AND l.RefRecNo = h.RecNo) T2"
                " JOIN Tbl_Exr_DetailDocument T3 ON T3.Company = T2.Company AND T3.Series = T2.Series"
                " AND T3.Serial = T2.Serial WHERE T2.Company = q.Company AND T2.RecNo = q.RecNo AND (%2))"
                " ORDER BY q.DocumentNo, q.RecNo")
                .arg(InstrumentHeadSql, ask.search.sql),
            values};
}

QString fExrInstrumentIssuers()
{
    QString users = fViewableUsers(ExrInstrumentSystem);
    return users.remove(u'(').remove(u')').remove(u' ');
}

SqlStatement fExrInstrumentRows()
{
    return {InstrumentRowsSql, {Session.CompanyCode}};
}

int fExrBaseValuta()
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_BaseValuta(?)"), {Session.CompanyCode}).toInt();
}

std::optional<ExrValuta> fExrDefaultValuta()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, NameValuta, CodeFormal FROM Tbl_Acc_DefineValuta"
                                            " WHERE Company = ? AND DefaultValue = 1 ORDER BY RecNo LIMIT 1"),
                             {Session.CompanyCode});
    if (!q.next()) return std::nullopt;
    return ExrValuta{q.value(0), q.value(1).toString(), q.value(2).toString()};
}

std::optional<ExrValuta> fExrCashValuta(int cash)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT v.RecNo, v.NameValuta, v.CodeFormal FROM Tbl_Acc_StockCash s"
                                  " JOIN Tbl_Acc_DefineValuta v ON v.Company = s.Company"
                                  "  AND v.RecNo = s.RefValuta"
                                  " WHERE s.Company = ? AND s.RefCash = ?"
                                  " ORDER BY s.Active DESC, s.RecNo LIMIT 1"),
                   {Session.CompanyCode, cash});
    if (!q.next()) return std::nullopt;
    return ExrValuta{q.value(0), q.value(1).toString(), q.value(2).toString()};
}

bool fExrDocumentNoTaken(int document, int number, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Exr_HeadDocument WHERE Company = ? AND FiscalYear = ?"
                       " AND IndexDocument = ? AND DocumentNo = ? AND RecNo <> ?"
                       " AND (Accounting = 1 OR Established = 1)"),
        {Session.CompanyCode, Session.FiscalYearStart, document, number, recNo});
}

std::optional<QString> fExrActiveCashName(const QString &code)
{
    QSqlQuery box = fOpenQuery(QStringLiteral("SELECT NameCash FROM Tbl_Acc_DefineCash WHERE Company = ? AND "
                                              "CodeCash = ? AND Active = 1"),
                               {Session.CompanyCode, code});
    if (!box.next()) return std::nullopt;
    return box.value(0).toString();
}

std::optional<ExrCashBox> fExrKeptCash(const QString &code, const QString &date)
{
    const SqlStatement kept = fExrKeptBoxesTerm(QStringLiteral("c.RecNo"), date);
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT c.RecNo, c.NameCash FROM Tbl_Acc_DefineCash c"
                                            " WHERE c.Company = ? AND c.CodeCash = ? AND c.Active = 1 AND ") +
                                 kept.sql,
                             QVariantList{Session.CompanyCode, code} + kept.values);
    if (!q.next()) return std::nullopt;
    return ExrCashBox{q.value(0).toInt(), q.value(1).toString()};
}

QStringList fExrBoxesNotKept(const QString &date)
{
    // The active boxes open on the date, each with whether the user's person keeps it then.
    const SqlStatement kept = fExrKeptBoxesTerm(QStringLiteral("c.RecNo"), date);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT c.NameCash, ") + kept.sql +
                       QStringLiteral(" FROM Tbl_Acc_DefineCash c WHERE c.Company = ? AND c.Active = 1"
                                      " AND coalesce(c.DateOpen, '') <= ? ORDER BY c.CodeCash"),
                   kept.values + QVariantList{Session.CompanyCode, date});
    QStringList notKept;
    while (q.next())
        if (!q.value(1).toBool()) notKept << q.value(0).toString();
    return notKept;
}

SqlStatement fExrCashRemain(const QString &date, int cash)
{
    return {QStringLiteral("SELECT NameValuta, rtrim(to_char(Stock, 'FM999,999,999,999,999,990.9999'), '.')"
                           " AS Stock FROM Exr.Fun_StockCash(?, ?::varchar, ?, true) ORDER BY NameValuta"),
            {Session.CompanyCode, date, cash}};
}

bool fExrAdviceFollowed(int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Exr_DetailDocument WHERE Company = ? AND AdvertRecNo = ?"
                       " AND AdvertIndex = 200"),
        {Session.CompanyCode, recNo});
}

bool fExrInstrumentUsedLater(int recNo)
{
    return !fSqlIsEmpty(InstrumentUsedLaterSql, {Session.CompanyCode, recNo});
}

bool fExrInstrumentRowUsedLater(int recNo, int dRecNo)
{
    return !fSqlIsEmpty(InstrumentUsedLaterSql + QStringLiteral(" AND d.DRecNo = ?"),
                        {Session.CompanyCode, recNo, dRecNo});
}

std::optional<ExrFormalNames> fExrFormalNames(int recNo, int state)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CodeFormal, NameFormal, RNGroupFormal FROM View_Acc_ListFormal"
                                  " WHERE Company = ? AND RecNo = ? AND StateFormal = ?"),
                   {Session.CompanyCode, recNo, state});
    if (!q.next()) return std::nullopt;
    return ExrFormalNames{q.value(0).toString(), q.value(1).toString(), q.value(2)};
}

std::optional<ExrParty> fExrInstrumentParty(int recNo, const QList<int> &kinds)
{
    QStringList states;
    for (int kind : kinds)
        states << QString::number(kind);
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT f.StateFormal, f.CodeFormal, f.NameFormal, f.RNGroupFormal, a.RNValuta"
                       " FROM View_Acc_ListFormal f LEFT JOIN Tbl_Acc_DefineAccountBank a"
                       "  ON f.StateFormal = 7 AND a.Company = f.Company AND a.RecNo = f.RecNo"
                       " WHERE f.Company = ? AND f.RecNo = ?"
                       "  AND f.StateFormal = ANY (string_to_array(?, ',')::integer[])"
                       " ORDER BY f.StateFormal LIMIT 1"),
        {Session.CompanyCode, recNo, states.join(u',')});
    if (!q.next()) return std::nullopt;
    return ExrParty{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                    q.value(4)};
}

int fExrPartyByCode(const QString &code, const QList<int> &kinds)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM View_Acc_ListFormal WHERE Company = ?"
                                            " AND CodeFormal = ? AND Active = 1"
                                            " AND StateFormal = ANY(CAST(? AS integer[]))"
                                            " ORDER BY StateFormal LIMIT 1"),
                             {Session.CompanyCode, code, fSqlIntArray(kinds)});
    return q.next() ? q.value(0).toInt() : 0;
}

SqlStatement fExrInstrumentPrintHead(const ExrInstrumentListAsk &ask, int recNo, const QString &rase)
{
    const SqlStatement list = fExrInstrumentList(ask);
    return {QStringLiteral("SELECT q.*, ?::text AS Rase FROM (%1) q WHERE q.RecNo = ?").arg(list.sql),
            QVariantList{rase} + list.values + QVariantList{recNo}};
}

SqlStatement fExrInstrumentPrintRows(int recNo, bool byParty, const QString &rase)
{
    return {QStringLiteral(
                "SELECT Row, Serial, Series, Date, Num, RateValuta, Rial, %2 AS NameFormal,"
                " NameBank, NameArm, NameValuta, NameOperation, Des, CodeFormal, CodeAccount,"
                " NumberAccount, WageNum, ?::text AS Rase, (SELECT f.NameFormal FROM View_Acc_ListFormal f"
                "  WHERE f.Company = ? AND f.RecNo = r.DRNAccountBank AND f.StateFormal = 7) AS NameAccount"
                " FROM (%1) r")
                .arg(InstrumentRowsSql, byParty ? QStringLiteral("NameFormal") : QStringLiteral("NameBank")),
            {rase, Session.CompanyCode, Session.CompanyCode, recNo}};
}

QString fExrLeafLayout(const QString &series, const QVariant &serial)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT PathFile FROM View_Exr_DefineCheque"
                                            " WHERE Company = ? AND Series = ? AND Serial = ?"),
                             {Session.CompanyCode, series, serial});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}
