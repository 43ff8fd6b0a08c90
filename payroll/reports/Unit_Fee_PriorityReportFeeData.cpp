#include "reports/Unit_Fee_PriorityReportFeeData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QHash>
#include <QSqlQuery>

namespace {
QString fShortReportCodes(const QStringList &codes)
{
    return QStringLiteral("{%1}").arg(codes.join(u','));
}
} // namespace

QList<FeeReportItem> fFeeShortReportItems(const QVariant &employee, const QVariant &insurance)
{
    QList<FeeReportItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT DISTINCT ON (ItemName) ItemName, FarsiOperator, EnglishOperator, AgentTypeIndex,"
            " AgentType, OperatorType, INTypeIndex FROM dbo.Fun_Fee_ShortReportItems(?, ?, ?)"
            " ORDER BY ItemName, AgentTypeIndex"),
        {Session.CompanyCode, employee, insurance});
    while (q.next())
        items << FeeReportItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(4).toString(), q.value(5).toString(), q.value(3).toInt(),
                               q.value(6).toInt()};
    return items;
}

QList<FeeChosenItem> fFeeShortReportChoice(int employee, QVariant &version)
{
    QList<FeeChosenItem> chosen;
    const QVariant read = fRecordVersion(QStringLiteral("fee.reportitems"), {QString::number(employee)});
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ListKind, ItemName FROM Tbl_Fee_PriorityReportFee"
                                  " WHERE Company = ? AND EmployeeCode = ? ORDER BY ListKind, Sort"),
                   {Session.CompanyCode, employee});
    while (q.next())
        chosen.append({ReportListKind(qBound(0, q.value(0).toInt(), 2)), q.value(1).toString()});
    version = chosen.isEmpty() ? QVariant() : read;
    return chosen;
}

void pSaveFeeShortReportChoice(int employee, const QStringList &information, const QStringList &deductions,
                               const QStringList &benefits, QVariant &version)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT dbo.SP_Fee_SavePriorityReportFee(?, ?, ?::varchar[], ?::varchar[], ?::varchar[],"
            " ?::bigint)"),
        {Session.CompanyCode, employee, fShortReportCodes(information), fShortReportCodes(deductions),
         fShortReportCodes(benefits), version});
    if (q.next()) version = q.value(0);
}

QList<QStringList> fFeeShortReportPersons(const QStringList &columns, const QVariant &employee,
                                          const QVariant &insurance, int year, int from, int month)
{
    // The report's rows give the person, the cost centre, the account and the post; the person file the rest
    // (the father the family's row of the father).
    static const QHash<QString, QString> FileColumns{
        {QStringLiteral("Sex"), QStringLiteral("v.Sex")},
        {QStringLiteral("Certificate"), QStringLiteral("v.Certificate")},
        {QStringLiteral("CertificateSerial"), QStringLiteral("v.CertificateSerial")},
        {QStringLiteral("BirthDate"), QStringLiteral("v.BirthDate")},
        {QStringLiteral("FatherName"), QStringLiteral("fa.FirstName")},
        {QStringLiteral("Single"), QStringLiteral("v.Single")},
        {QStringLiteral("WorkStart"), QStringLiteral("v.WorkStart")},
        {QStringLiteral("WorkEnd"), QStringLiteral("v.WorkEnd")}};
    QStringList read;
    for (const QString &column : columns)
        read << FileColumns.value(column, QStringLiteral("r.") + column);
    QList<QStringList> persons;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT %1 FROM dbo.Fun_Fee_ShortReportFee(?, ?, ?, ?, ?, ?, false, false, NULL,"
            " '{}', '{}', '{}') r"
            " LEFT JOIN dbo.View_Fee_PersonelName v ON v.Company = ? AND v.PersonelCode = r.PersonelCode"
            " LEFT JOIN Tbl_Fee_PersonelFamily fa ON fa.Company = v.Company"
            " AND fa.PersonelCode = r.PersonelCode AND fa.IndexFamilyType = 0")
            .arg(read.join(QStringLiteral(", "))),
        {Session.CompanyCode, employee, insurance, year, from, month, Session.CompanyCode});
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < columns.size(); ++c)
            row << q.value(c).toString();
        persons << row;
    }
    return persons;
}

void pOpenFeeShortReport(DataSet &rows, const FeeShortReportRequest &request)
{
    const int count = int(request.information.size() + request.benefits.size() + request.deductions.size());
    QString columns;
    for (int n = 1; n <= count; ++n)
        columns += QStringLiteral(", Amounts[%1] AS I%1, Texts[%1] AS T%1").arg(n);
    rows.setSql(
        QStringLiteral(
            "SELECT PersonelCode, CodeFormal, NamePersonel, FamilyPersonel, NamePersonelEN,"
            " FamilyPersonelEN, NationalCode, NameCostCenter, AccountNumber, UnitName, PostName, Year,"
            " Month, NameMonth, Pay, Add1, Under1, MyAdd, MyUnder%1"
            " FROM dbo.Fun_Fee_ShortReportFee(?, ?, ?, ?, ?, ?, ?, ?, ?::varchar[], ?::varchar[],"
            " ?::varchar[], ?::varchar[])")
            .arg(columns),
        {Session.CompanyCode, request.employee, request.insurance, request.year, request.from, request.month,
         request.byMonth, request.withoutPersons, QVariant(fSqlTextArray(request.persons)),
         fShortReportCodes(request.information), fShortReportCodes(request.benefits),
         fShortReportCodes(request.deductions)});
    rows.open();
}
