#include "posting/Unit_Fee_PostingData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QString fPostingDocumentsJson(const QJsonArray &documents)
{
    return QString::fromUtf8(QJsonDocument(documents).toJson(QJsonDocument::Compact));
}

// The company's grouping item of payroll documents (0 without grouping).
int fPostingGroupItem()
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(FeeMember, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
               {Session.CompanyCode})
        .toInt();
}
} // namespace

SqlStatement fFeeMoeinKeys()
{
    return {QStringLiteral(
                "SELECT RecNo, CodeMoein || ' - ' || NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ?"
                " AND Active = 1 ORDER BY CodeMoein"),
            {Session.CompanyCode}};
}

SqlStatement fFeeEmployeeTypeKeys()
{
    return {QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType"
                           " WHERE Company = ? ORDER BY EmployeeCode"),
            {Session.CompanyCode}};
}

SqlStatement fFeeInsuranceKeys()
{
    return {QStringLiteral("SELECT CodeInsurance, NameInsurance FROM Tbl_Fee_DefineInsurance"
                           " WHERE Company = ? ORDER BY CodeInsurance"),
            {Session.CompanyCode}};
}

void pOpenFeePostingDocuments(DataSet &documents, bool newDocuments)
{
    documents.setSql(QStringLiteral("SELECT * FROM dbo.SP_GetDocumentsForSendToAccountancy(?, ?, ?, ?, ?)"),
                     {Session.CompanyCode, Session.FiscalYearStart, Session.FiscalYearEnd,
                      newDocuments ? QStringLiteral("=") : QStringLiteral(">"), fPostingGroupItem()});
    pReOpenDataSet(documents, QStringLiteral("RecNo"));
}

QString fFeeUnlinkedItems(const QVariant &year, const QVariant &month)
{
    return fSqlValue(QStringLiteral("SELECT dbo.SP_Fee_CheckMonthFeeMoein(?, ?, ?, ?)"),
                     {Session.CompanyCode, year, month, Session.UserCode});
}

void pFeePreparePosting()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_PreparePosting(?, true)"), {Session.CompanyCode});
}

PostingTotals fFeeBuildPosting(const QJsonArray &documents, bool merge)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT SumDebtor, SumCreditor FROM dbo.SP_Fee_BuildPosting(?, ?,"
                                  " ?::jsonb, ?)"),
                   {Session.CompanyCode, Session.FiscalYearStart, fPostingDocumentsJson(documents), merge});
    return fPostingTotals(q);
}

QStringList fFeePostingLeftOut(const QJsonArray &documents)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT PersonelCode, PersonName, Reason FROM dbo.Fun_Fee_PostingLeftOut(?, ?, ?::jsonb)"),
        {Session.CompanyCode, Session.FiscalYearStart, fPostingDocumentsJson(documents)});
    QStringList persons;
    while (q.next())
        persons << QStringLiteral("%1 %2 : %3")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                       .simplified();
    return persons;
}

// The Latin code keeps the place, as codes of different kinds may meet.
void pOpenFeeOperatorItems(DataSet &items, const QVariant &employee, const QVariant &insurance, int filter)
{
    items.setSql(
        QStringLiteral(
            "SELECT * FROM (SELECT DISTINCT ON (m.BehoofCode) m.BehoofCode AS CodeOperator, 'P' || "
            "m.BehoofCode"
            " AS LatinOperator, m.FarsiBehoof AS FarsiOperator, CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا'"
            " WHEN 1 THEN 'كسورات' ELSE 'اطلاعاتي' END AS AgentType, CASE WHEN d.SelectAccount = 1 THEN "
            "'موثر'"
            " ELSE 'غیر موثر' END AS SelectAccount, coalesce(d.SelectAccount, 0) AS Affects, "
            "m.AgentTypeIndex,"
            " c.BehoofType AS OperatorType, c.INType"
            " FROM Tbl_Fee_BehoofMaster m LEFT JOIN Tbl_Fee_BehoofDetail d ON d.Company = m.Company"
            " AND d.BehoofCode = m.BehoofCode AND d.EmployeeCode = ? AND d.CodeInsurance = ?"
            " CROSS JOIN LATERAL (SELECT v.BehoofType, v.INType FROM dbo.View_Fee_ListBehoof v"
            " WHERE v.Company = m.Company AND v.BehoofCode = m.BehoofCode LIMIT 1) c WHERE m.Company = ?"
            " ORDER BY m.BehoofCode, d.FromDate DESC NULLS LAST) i WHERE ? = 0 OR (? = 1 AND Affects = 1)"
            " OR (? = 2 AND Affects = 0) UNION ALL SELECT CodeLoan, LatinLoan, FarsiLoan, 'كسورات', 'موثر', "
            "1, 8, 'فرم ورودی', dbo.Fun_Fee_InTypeCaption(6)"
            " FROM Tbl_Fee_DefineLoan WHERE Company = ? AND ? < 2"
            " UNION ALL SELECT 900 + f.RecNo, s.Side || f.RecNo, f.NameDepository || s.Caption, s.Kind, "
            "'موثر', 1,"
            " 8, NULL, NULL FROM Tbl_Fee_DefineDepository f CROSS JOIN (VALUES ('D', ' سهم کارفرما/مزایا', "
            "'مزايا'),"
            " ('DM', ' سهم کارفرما/کسورات', 'كسورات')) s(Side, Caption, Kind) WHERE f.Company = ? AND "
            "f.Active = 1"
            " AND ? < 2"
            " UNION ALL SELECT 1, 'Pay', 'خالص پرداختی', 'كسورات', 'موثر', 1, 9, NULL, NULL ORDER BY 7, 1"),
        {employee, insurance, Session.CompanyCode, filter, filter, filter, Session.CompanyCode, filter,
         Session.CompanyCode, filter});
    pReOpenDataSet(items, QStringLiteral("LatinOperator"));
}

void pOpenFeeOperatorReport(DataSet &rows, const QVariant &employee, const QVariant &insurance)
{
    rows.setSql(
        QStringLiteral(
            "SELECT o.Company, o.LatinOperator, coalesce(b.FarsiBehoof, k.FarsiLoan, f.NameDepository ||"
            " CASE WHEN o.LatinOperator LIKE 'DM%' THEN ' سهم کارفرما/کسورات' ELSE ' سهم کارفرما/مزایا' END,"
            " CASE WHEN o.LatinOperator = 'Pay' THEN 'خالص پرداختی' END) AS FarsiBehoof, e.EmployeeName,"
            " i.NameInsurance,"
            " o.M0 AS Production, m0.NameMoein AS NameProduction, o.M1 AS Service, m1.NameMoein AS "
            "NameService,"
            " o.M2 AS Administrative, m2.NameMoein AS NameAdministrative"
            " FROM (SELECT Company, LatinOperator, EmployeeCode, CodeInsurance,"
            " min(CodeMoein) FILTER (WHERE IndexTypeCostCenter = 0) AS M0,"
            " min(CodeMoein) FILTER (WHERE IndexTypeCostCenter = 1) AS M1,"
            " min(CodeMoein) FILTER (WHERE IndexTypeCostCenter = 2) AS M2 FROM Tbl_Fee_OperatorMoein"
            " WHERE Company = ? AND EmployeeCode = ? AND CodeInsurance = ?"
            " GROUP BY Company, LatinOperator, EmployeeCode, CodeInsurance) o"
            " LEFT JOIN Tbl_Fee_BehoofMaster b ON b.Company = o.Company AND 'P' || b.BehoofCode = "
            "o.LatinOperator"
            " LEFT JOIN Tbl_Fee_DefineLoan k ON k.Company = o.Company AND k.LatinLoan = o.LatinOperator"
            " LEFT JOIN Tbl_Fee_DefineDepository f ON f.Company = o.Company AND o.LatinOperator IN"
            " ('D' || f.RecNo, 'DM' || f.RecNo)"
            " LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = o.Company AND e.EmployeeCode = "
            "o.EmployeeCode"
            " LEFT JOIN Tbl_Fee_DefineInsurance i ON i.Company = o.Company AND i.CodeInsurance = "
            "o.CodeInsurance"
            " LEFT JOIN Tbl_Acc_DefineMoein m0 ON m0.Company = o.Company AND m0.CodeMoein = o.M0"
            " LEFT JOIN Tbl_Acc_DefineMoein m1 ON m1.Company = o.Company AND m1.CodeMoein = o.M1"
            " LEFT JOIN Tbl_Acc_DefineMoein m2 ON m2.Company = o.Company AND m2.CodeMoein = o.M2"
            " WHERE o.M0 IS NOT NULL AND o.M1 IS NOT NULL AND o.M2 IS NOT NULL ORDER BY o.LatinOperator"),
        {Session.CompanyCode, employee, insurance});
    pReOpenDataSet(rows, QString());
}

QList<FeeMoeinLink> fFeeOperatorLinks(const QVariant &employee, const QVariant &insurance,
                                      const QVariant &latin)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.IndexTypeCostCenter, o.RNMoein, o.CodeMoein || ' - ' || coalesce(m.NameMoein, '')"
            " FROM Tbl_Fee_OperatorMoein o LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = o.Company"
            " AND m.RecNo = o.RNMoein WHERE o.Company = ? AND o.EmployeeCode = ? AND o.CodeInsurance = ?"
            " AND o.LatinOperator = ? ORDER BY o.IndexTypeCostCenter, o.CodeOrder"),
        {Session.CompanyCode, employee, insurance, latin});
    QList<FeeMoeinLink> links;
    while (q.next())
        links.append({OperatorMoeinKind(q.value(0).toInt()), q.value(1), q.value(2).toString()});
    return links;
}

void pSaveFeeOperatorLinks(const QVariant &employee, const QVariant &insurance, const QVariant &code,
                           const QVariant &latin, const std::array<QVariantList, 3> &byKind,
                           const QVariant &debit, const QVariant &credit)
{
    TransactionScope work;
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE Company = ? AND EmployeeCode = ?"
                            " AND CodeInsurance = ? AND LatinOperator = ?"),
             {Session.CompanyCode, employee, insurance, latin});
    const auto add = [&](OperatorMoeinKind kind, int order, const QVariant &moein) {
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator,"
                " LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) SELECT ?, ?, ?, ?, ?,"
                " ?, ?, m.CodeMoein, m.RecNo FROM Tbl_Acc_DefineMoein m WHERE m.Company = ? AND m.RecNo = ?"),
            {Session.CompanyCode, employee, insurance, code, latin, int(kind), order, Session.CompanyCode,
             moein});
    };
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < byKind[k].size(); ++i)
            add(OperatorMoeinKind(k), i + 1, byKind[k].at(i));
    if (debit.isValid()) add(OperatorMoeinKind::OutsideDebit, 1, debit);
    if (credit.isValid()) add(OperatorMoeinKind::OutsideCredit, 1, credit);
    work.commit();
}

void pCopyFeeOperatorLinks(const QVariant &fromEmployee, const QVariant &fromInsurance,
                           const QVariant &toEmployee, const QVariant &toInsurance)
{
    TransactionScope work;
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE Company = ? AND EmployeeCode = ?"
                            " AND CodeInsurance = ?"),
             {Session.CompanyCode, toEmployee, toInsurance});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance,"
                       " CodeOperator, LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein)"
                       " SELECT Company, ?, ?, CodeOperator, LatinOperator, IndexTypeCostCenter, CodeOrder,"
                       " CodeMoein, RNMoein FROM Tbl_Fee_OperatorMoein WHERE Company = ? AND"
                       " EmployeeCode = ? AND CodeInsurance = ?"),
        {toEmployee, toInsurance, Session.CompanyCode, fromEmployee, fromInsurance});
    work.commit();
}
