#include "decrees/Unit_Fee_FiatListData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {
QString fFiatListMaster(bool draft)
{
    return draft ? QStringLiteral("Tbl_Fee_TempFiatMaster") : QStringLiteral("Tbl_Fee_FiatMaster");
}

// The decree f's total as the caller may read it: the sum of its item amounts (the stored SumFiats is not
// granted to users; the items are held to the decree rights).
QString fFiatTotal(bool draft)
{
    return QStringLiteral("coalesce((SELECT sum(i.Amount) FROM %1 i WHERE i.Company = f.Company AND"
                          " i.PersonelCode = f.PersonelCode AND i.FiatCode = f.FiatCode), 0) AS SumFiats")
        .arg(draft ? QStringLiteral("Tbl_Fee_TempFiatItems") : QStringLiteral("Tbl_Fee_FiatItems"));
}

// A text array literal of personnel codes (digits only), bound as one value.
QString fCodesArray(const QStringList &codes)
{
    return QStringLiteral("{%1}").arg(codes.join(u','));
}

const QString LatestFiats = QStringLiteral(
    "SELECT DISTINCT ON (PersonelCode) PersonelCode, FiatCode, EmployeeCode, CodeInsurance FROM"
    " Tbl_Fee_FiatMaster WHERE Company = ? AND PersonelCode = ANY(?::varchar[])"
    " ORDER BY PersonelCode, FiatCode DESC");
} // namespace

void pSetFeeFiatPersons(DataSet &list, bool draft, const FiatPersonsFilter &filter)
{
    const auto key = [](const QVariant &value) {
        return value.isValid() && !value.isNull() ? QVariant(value.toInt())
                                                  : QVariant(QMetaType(QMetaType::Int));
    };
    const QVariant insurance = key(filter.insurance), employee = key(filter.employee),
                   costCenter = key(filter.costCenter);
    list.setSql(
        QStringLiteral(
            "SELECT p.PersonelCode, a.NamePersona AS FirstName, a.FamilyPersona AS LastName, e.EmployeeName,"
            " c.NameCostCenter, i.NameInsurance, p.ActivePersonel FROM Tbl_Fee_DefinePersonel p"
            " JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal"
            " LEFT JOIN LATERAL (SELECT f.FiatCode, f.EmployeeCode, f.CodeInsurance, f.RNCostCenter FROM %1 f"
            "   WHERE f.Company = p.Company AND f.PersonelCode = p.PersonelCode ORDER BY f.FiatCode DESC"
            "   LIMIT 1) t10 ON true"
            " LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = p.Company AND e.EmployeeCode = "
            "t10.EmployeeCode"
            " LEFT JOIN Tbl_Fee_DefineInsurance i ON i.Company = p.Company AND i.CodeInsurance = "
            "t10.CodeInsurance"
            " LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p.Company AND c.RecNo = t10.RNCostCenter"
            " WHERE p.Company = ? AND (? = 0 OR p.ActivePersonel = ? - 1) AND (NOT ? OR t10.FiatCode > 0)"
            " AND (?::integer IS NULL OR t10.CodeInsurance = ?) AND (?::integer IS NULL OR t10.EmployeeCode "
            "= ?)"
            " AND (?::integer IS NULL OR t10.RNCostCenter = ?)"
            " ORDER BY p.PersonelCode")
            .arg(fFiatListMaster(draft)),
        {Session.CompanyCode, filter.state, filter.state, filter.withFiatOnly, insurance, insurance, employee,
         employee, costCenter, costCenter});
}

QString fFeeFiatTemplateFile(bool draft, const QString &person, int fiat, bool group)
{
    return fSqlValue(QStringLiteral("SELECT CASE WHEN ? THEN e.GroupFiatPath ELSE e.PathFile END FROM %1 f"
                                    " JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = f.Company"
                                    " AND e.EmployeeCode = f.EmployeeCode"
                                    " WHERE f.Company = ? AND f.PersonelCode = ? AND f.FiatCode = ?")
                         .arg(fFiatListMaster(draft)),
                     {group, Session.CompanyCode, person, fiat})
        .trimmed();
}

KeyNames fFeeCostCenterChoices()
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo, NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ?"
                       " ORDER BY CodeCostCenter"),
        {Session.CompanyCode});
}

void pSetFeeFiats(DataSet &list, bool draft, const QString &person, FiatShow show)
{
    const int index = static_cast<int>(show);
    list.setSql(
        QStringLiteral(
            "SELECT f.PersonelCode, f.FiatCode, f.ExportDate, f.ExecuteDate, f.EXPDate AS ExpDate,"
            " f.UserName, u.Name AS UnitName, s.Name AS PostName, %2 FROM %1 f"
            " LEFT JOIN Tbl_Fee_Organization u ON u.Company = f.Company AND u.Parent = f.UnitCode"
            " LEFT JOIN Tbl_Fee_Organization s ON s.Company = f.Company AND s.Parent = f.PostCode"
            " WHERE f.Company = ? AND f.PersonelCode = ?"
            " AND (? = 0 OR (? = 1 AND f.ExecuteDate BETWEEN ? AND ?) OR (? = 2 AND f.ExportDate ="
            "   (SELECT max(x.ExportDate) FROM %1 x WHERE x.Company = f.Company AND x.PersonelCode ="
            "    f.PersonelCode))) ORDER BY f.FiatCode")
            .arg(fFiatListMaster(draft), fFiatTotal(draft)),
        {Session.CompanyCode, person, index, index, Session.FiscalYearStart, Session.FiscalYearEnd, index});
}

QString fFeeDeleteFiat(bool draft, const QVariant &person, const QVariant &fiat)
{
    const QJsonArray rows{QJsonObject{{"personelcode", person.toString()}, {"fiatcode", fiat.toInt()}}};
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Reason FROM dbo.SP_Fee_DeleteFiats(?, ?, ?::jsonb)"),
        {Session.CompanyCode, draft, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    return q.next() ? q.value(0).toString() : QString();
}

void pFeeApproveFiat(const QVariant &person, const QVariant &fiat)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_ApproveFiat(?, ?, ?)"), {Session.CompanyCode, person, fiat});
}

SqlStatement fFeeLatestFiatAmounts(const QStringList &persons)
{
    return {QStringLiteral(
                "SELECT f.PersonelCode, f.EmployeeCode, f.CodeInsurance, i.ItemName, i.Amount FROM (%1) f"
                " LEFT JOIN Tbl_Fee_FiatItems i ON i.Company = ? AND i.PersonelCode = f.PersonelCode"
                " AND i.FiatCode = f.FiatCode")
                .arg(LatestFiats),
            {Session.CompanyCode, fCodesArray(persons), Session.CompanyCode}};
}

SqlStatement fFeeGroupFormulaItems(const QStringList &persons, const QString &executeDate)
{
    return {QStringLiteral(
                "SELECT p.EmployeeCode, p.CodeInsurance, 'P' || m.BehoofCode, d.FormulList, d.FormulCeil, "
                "d.HasCoef"
                " FROM (SELECT DISTINCT EmployeeCode, CodeInsurance FROM (%1) l) p"
                " CROSS JOIN Tbl_Fee_BehoofMaster m"
                " JOIN LATERAL (SELECT x.ON_OFF, x.FormulList, x.FormulCeil, x.HasCoef, x.FormViewNO FROM"
                "   Tbl_Fee_BehoofDetail x WHERE x.Company = m.Company AND x.BehoofCode = m.BehoofCode AND"
                "   x.EmployeeCode = p.EmployeeCode AND x.CodeInsurance = p.CodeInsurance AND x.FromDate <= ?"
                "   ORDER BY x.FromDate DESC LIMIT 1) d ON d.ON_OFF = 1"
                " WHERE m.Company = ? AND m.BehoofTypeIndex = 0 AND m.INTypeIndex IN (6, 11)"
                " ORDER BY d.FormViewNO, m.BehoofCode")
                .arg(LatestFiats),
            {Session.CompanyCode, fCodesArray(persons), executeDate, Session.CompanyCode}};
}

QList<QPair<int, QString>> fFeeFiatYearCoefs(int year)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CodeInsurance, YearCoef FROM Tbl_Fee_InsuranceTable WHERE Company = ?"
                       " AND Year = ? AND YearCoef IS NOT NULL"),
        {Session.CompanyCode, year});
    QList<QPair<int, QString>> coefs;
    while (q.next())
        coefs.append({q.value(0).toInt(), q.value(1).toString()});
    return coefs;
}

SqlStatement fFeeFiatGroupIssue(bool draft, const QString &exportDate, const QString &executeDate,
                                const QString &expDate, const QStringList &persons, const QString &amounts)
{
    return {QStringLiteral("SELECT PersonelCode, FiatCode, Reason FROM dbo.SP_Fee_FiatGroupIssue(?, ?, ?, ?,"
                           " ?, ?::varchar[], ?::jsonb)"),
            {Session.CompanyCode, draft, exportDate, executeDate, expDate, fCodesArray(persons), amounts}};
}

QList<FeeFiatKey> fFeeLatestFiats(bool draft, const QStringList &persons)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT PersonelCode, max(FiatCode) FROM %1 WHERE Company = ? AND PersonelCode ="
                       " ANY(?::varchar[]) GROUP BY PersonelCode ORDER BY PersonelCode")
            .arg(fFiatListMaster(draft)),
        {Session.CompanyCode, fCodesArray(persons)});
    QList<FeeFiatKey> fiats;
    while (q.next())
        fiats.append({q.value(0).toString(), q.value(1).toInt()});
    return fiats;
}

SqlStatement fFeeDeleteFiats(bool draft, const QString &fiats)
{
    return {
        QStringLiteral("SELECT PersonelCode, FiatCode, Reason FROM dbo.SP_Fee_DeleteFiats(?, ?, ?::jsonb)"),
        {Session.CompanyCode, draft, fiats}};
}

QList<FeeFiatAmount> fFeeLatestFiatItemAmounts(bool draft, const QStringList &persons)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT f.PersonelCode, f.FiatCode, i.ItemName, i.Amount FROM (SELECT PersonelCode, max(FiatCode)"
            " AS FiatCode FROM %1 WHERE Company = ? AND PersonelCode = ANY(?::varchar[]) GROUP BY"
            " PersonelCode) f LEFT JOIN %2 i ON i.Company = ? AND i.PersonelCode = f.PersonelCode"
            " AND i.FiatCode = f.FiatCode ORDER BY f.PersonelCode")
            .arg(fFiatListMaster(draft),
                 draft ? QStringLiteral("Tbl_Fee_TempFiatItems") : QStringLiteral("Tbl_Fee_FiatItems")),
        {Session.CompanyCode, fCodesArray(persons), Session.CompanyCode});
    QList<FeeFiatAmount> amounts;
    while (q.next())
        amounts.append({q.value(0).toString(), q.value(1).toInt(), q.value(2), q.value(3).toString()});
    return amounts;
}

SqlStatement fFeeFiatSetItem(bool draft, const QString &item, const QString &amounts)
{
    return {QStringLiteral(
                "SELECT PersonelCode, FiatCode, Reason FROM dbo.SP_Fee_FiatSetItem(?, ?, ?, ?::jsonb)"),
            {Session.CompanyCode, draft, item, amounts}};
}

bool fFeeHasDecreeItems()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_BehoofMaster WHERE Company = ? AND BehoofTypeIndex = 0"),
        {Session.CompanyCode});
}

KeyNames fFeeDecreeItemChoices()
{
    return fKeyNames(QStringLiteral("SELECT 'P' || BehoofCode, FarsiBehoof FROM Tbl_Fee_BehoofMaster"
                                    " WHERE Company = ? AND BehoofTypeIndex = 0 ORDER BY BehoofCode"),
                     {Session.CompanyCode});
}

void pSetFeeFiatPrint(DataSet &print, bool draft, const QString &fiats)
{
    // Whole rials with "," groups, as the decree window shows them.
    const auto grouped = [](const QString &column) {
        return QStringLiteral("to_char(%1, 'FM999,999,999,999,999,990')").arg(column);
    };
    QStringList values;
    for (const char *name : {"ChildQty", "FatherName", "JobCode", "StudyLevel", "StudyBranch", "WorkStart",
                             "City", "Province", "Education", "Address", "PostalCode", "Tell", "Mobile"})
        values << QStringLiteral("r.Extra->>'%1' AS %1").arg(QLatin1String(name));
    print.setSql(
        QStringLiteral("SELECT r.PersonelCode, r.PersonelName, r.NationalCode, r.FiatCode,"
                       " r.ExportDate, r.ExecuteDate, r.ExpDate, r.EmployeeName, r.NameInsurance,"
                       " r.UnitName, r.PostName, r.FiatName, r.Description, %2 AS SumFiats, %3 AS SumNones,"
                       " r.PoorPlacePercent, r.FarsiBehoof, %4 AS Amount, %1"
                       " FROM dbo.Fun_Fee_PrintFiatRows(?, ?, ?::jsonb) r")
            .arg(values.join(QStringLiteral(", ")), grouped(QStringLiteral("r.SumFiats")),
                 grouped(QStringLiteral("r.SumNones")), grouped(QStringLiteral("r.Amount"))),
        {Session.CompanyCode, draft, fiats});
}

void pOpenFeeFiatExport(DataSet &table, int filter, const QStringList &itemNames)
{
    // Each name is checked again before it names a column.
    static const QRegularExpression itemName(QStringLiteral("^P[0-9]+$"));
    QStringList picks;
    for (const QString &name : itemNames) {
        if (!itemName.match(name).hasMatch()) continue;
        picks << QStringLiteral(
                     "coalesce((SELECT i.Amount FROM Tbl_Fee_FiatItems i WHERE i.Company = f.Company"
                     " AND i.PersonelCode = f.PersonelCode AND i.FiatCode = f.FiatCode AND i.ItemName"
                     " = '%1'), 0) AS %1")
                     .arg(name);
    }
    table.close();
    table.setSql(
        QStringLiteral(
            "SELECT f.PersonelCode, a.NamePersona AS FirstName, a.FamilyPersona AS LastName, f.FiatCode,"
            " f.ExportDate, f.ExecuteDate, f.EXPDate AS ExpDate, f.UserName, e.EmployeeName,"
            " c.NameCostCenter, n.NameInsurance, d.FiatValue,"
            " u.Name AS UnitName, s.Name AS PostName%1, %2 FROM Tbl_Fee_FiatMaster f"
            " JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode"
            " JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal"
            " LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = f.Company AND e.EmployeeCode ="
            " f.EmployeeCode"
            " LEFT JOIN Tbl_Fee_Organization u ON u.Company = f.Company AND u.Parent = f.UnitCode"
            " LEFT JOIN Tbl_Fee_Organization s ON s.Company = f.Company AND s.Parent = f.PostCode"
            " LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = f.Company AND c.RecNo = f.RNCostCenter"
            " LEFT JOIN Tbl_Fee_DefineInsurance n ON n.Company = f.Company AND n.CodeInsurance = "
            "f.CodeInsurance"
            // The decree's number of children, its information item 228.
            " LEFT JOIN Tbl_Fee_FiatDetail d ON d.Company = f.Company AND d.PersonelCode = f.PersonelCode"
            " AND d.FiatCode = f.FiatCode AND d.BehoofCode = 228"
            " WHERE f.Company = ? AND (? = 0 OR p.ActivePersonel = ? - 1)"
            " ORDER BY f.PersonelCode, f.FiatCode")
            .arg(picks.isEmpty() ? QString() : QStringLiteral(", ") + picks.join(QStringLiteral(", ")),
                 fFiatTotal(false)),
        {Session.CompanyCode, filter, filter});
    table.open();
}
