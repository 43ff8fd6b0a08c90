#include "month/Unit_Fee_EnterMonthInfoData.h"

#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QString fJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
} // namespace

std::optional<int> fWorkCalendarDays(int employeeType, int year, int month)
{
    QSqlQuery calendar = fOpenQuery(QStringLiteral("SELECT (to_jsonb(c) ->> ('day' || ?))::integer FROM "
                                                   "Tbl_Fee_DefineWorkCalendar c WHERE c.Company = ? AND "
                                                   "c.EmployeeCode = ? AND c.Year = ?"),
                                    {month, Session.CompanyCode, employeeType, year});
    if (!calendar.next()) return std::nullopt;
    return calendar.value(0).toInt();
}

QString fWorkCalendarPlace()
{
    return fFeeValue(QStringLiteral("SELECT dbo.Fun_Fee_WorkCalendarPlace()"), {}).toString();
}

void pSetMonthRecordList(DataSet &list, const FeeMonthRecordPeriod &period, bool editing)
{
    list.setSql(QStringLiteral("SELECT * FROM dbo.SP_Fee_MonthInfo(?, ?, ?, ?, 1, ?, ?, ?, NULL)"),
                {Session.CompanyCode, period.year, period.month, editing ? 1 : 0, period.insurance,
                 period.employeeType, period.yearMonth});
}

QList<TMonthPanelItem> fMonthPanelItems(const FeeMonthRecordPeriod &period)
{
    QList<TMonthPanelItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT BehoofCode, LatinBehoof, FarsiBehoof, INTypeIndex, AgentTypeIndex, ListType FROM "
            "dbo.Fun_Fee_ActiveMonthItems(?, ?, ?, ?) WHERE BehoofCode NOT IN (122, 123, 124)"),
        {Session.CompanyCode, period.employeeType, period.insurance,
         QString(period.yearMonth + QStringLiteral("/31"))});
    while (q.next())
        items << TMonthPanelItem{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toInt(), q.value(4).toInt(),    q.value(5).toInt()};
    return items;
}

QList<TMonthKind> fMonthLeaves(int employeeType)
{
    QList<TMonthKind> leaves;
    for (const KeyName &leave : fKeyNames(
             QStringLiteral("SELECT LatinVacation, FarsiVacation FROM Tbl_Fee_DefineVacation "
                            "WHERE Company = ? AND EmployeeCode = ? AND ON_OFF = 1 ORDER BY CodeVacation"),
             {Session.CompanyCode, employeeType}))
        leaves << TMonthKind{leave.key.toString(), leave.name};
    return leaves;
}

void pReadMonthKinds(QList<TMonthKind> &loans, QList<TMonthKind> &premiums)
{
    QSqlQuery kinds =
        fOpenQuery(QStringLiteral("SELECT Section, ItemName, Title FROM dbo.Fun_Fee_MonthInfoKinds(?)"),
                   {Session.CompanyCode});
    while (kinds.next())
        (kinds.value(0).toString() == u"L" ? loans : premiums)
            << TMonthKind{kinds.value(1).toString(), kinds.value(2).toString()};
}

QString fMonthRecordClosed(const QString &person, int year, int month, bool reserves)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT coalesce(dbo.Fun_Fee_MonthInfoClosed(?, ?, ?, ?, ?), '')"),
                   {Session.CompanyCode, person, year, month, reserves});
    // No answer closes the month as a payslip would.
    return q.next() ? q.value(0).toString() : QStringLiteral("payslip");
}

bool fMonthRecordExists(const QString &person, int year, int month)
{
    return fFeeValue(
               QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthInfo WHERE Company = ? AND PersonelCode = ? "
                              "AND Year = ? AND Month = ?"),
               {Session.CompanyCode, person, year, month})
               .toInt() == 1;
}

QVariant fMonthRecordVersion(const QString &person, int year, int month)
{
    const QVariant version = fRecordVersion(QStringLiteral("fee.monthinfo"),
                                            {person, QString::number(year), QString::number(month)});
    return fMonthRecordExists(person, year, month) ? version : QVariant();
}

QString fLaterMonthRecords(const QString &person, int year, int month)
{
    return fFeeValue(QStringLiteral("SELECT dbo.Fun_Fee_NextMonthInfo(?, ?, ?, ?)"),
                     {Session.CompanyCode, person, year, month})
        .toString();
}

QMap<QString, QString> fMonthRecordItems(const QString &person, int year, int month)
{
    QMap<QString, QString> stored;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ItemName, coalesce(Amount::text, TextValue) FROM "
                                  "Tbl_Fee_MonthInfoItems WHERE Company = ? AND PersonelCode = ? AND "
                                  "Year = ? AND Month = ?"),
                   {Session.CompanyCode, person, year, month});
    while (q.next())
        stored.insert(q.value(0).toString(), q.value(1).toString());
    return stored;
}

QJsonObject fMonthRecordDue(const QString &person, int year, int month)
{
    return QJsonDocument::fromJson(
               fFeeValue(QStringLiteral("SELECT dbo.Fun_Fee_MonthInfoDue(?, ?, ?, ?)::text"),
                         {Session.CompanyCode, person, year, month})
                   .toString()
                   .toUtf8())
        .object();
}

QMap<int, QStringList> fMonthRecordDates(const QString &person, const QString &yearMonth)
{
    QMap<int, QStringList> dates;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RefBehoof, aData FROM Tbl_Fee_PersonelActList WHERE Company = ? "
                                  "AND PersonelCode = ? AND left(aData, 7) = ? ORDER BY aData"),
                   {Session.CompanyCode, person, yearMonth});
    while (q.next())
        dates[q.value(0).toInt()] << q.value(1).toString();
    return dates;
}

void pSaveMonthRecord(const QString &person, const FeeMonthRecordPeriod &period, const QJsonObject &values,
                      const QJsonObject &dates, const QVariant &version)
{
    pExecSQL(
        QStringLiteral("SELECT dbo.SP_Fee_SaveMonthInfo(?, ?, ?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::bigint)"),
        {Session.CompanyCode, person, period.year, period.month, period.employeeType, period.insurance,
         fJson(values), fJson(dates), version});
}

void pDeleteMonthRecord(const QString &person, int year, int month)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteMonthInfo(?, ?, ?, ?)"),
             {Session.CompanyCode, person, year, month});
}

void pOpenMonthRecordReport(DataSet &report, const FeeMonthRecordPeriod &period,
                            const QList<FeeMonthReportColumn> &columns)
{
    QString select = QStringLiteral("SELECT l.PersonelCode, l.FirstName, l.LastName, l.NameCostCenter");
    QVariantList values;
    for (const FeeMonthReportColumn &column : columns) {
        select +=
            QStringLiteral(", ") + column.expression + QStringLiteral(" AS ") + fQuotedIdent(column.name);
        for (const QString &key : column.keys)
            values << key;
    }
    select += QStringLiteral(
        " FROM dbo.SP_Fee_MonthInfo(?, ?, ?, 1, 1, ?, ?, ?, NULL) l"
        " CROSS JOIN LATERAL (SELECT dbo.Fun_Fee_MonthInfoItems(?, l.PersonelCode, ?, ?) AS x) j"
        " ORDER BY l.PersonelCode");
    values << Session.CompanyCode << period.year << period.month << period.insurance << period.employeeType
           << period.yearMonth << Session.CompanyCode << period.year << period.month;
    report.close();
    report.setSql(select, values);
    report.open();
}
