#include "basedata/Unit_Cos_ValuePortionData.h"

#include "common/Unit_Cos_Function.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QList<QPair<int, QString>> fCosDrivers()
{
    QList<QPair<int, QString>> drivers;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Id, Name_Portion FROM Tbl_Cos_DefinePortion WHERE Company = ? ORDER BY Id"),
        {Session.CompanyCode});
    while (q.next())
        drivers.append({q.value(0).toInt(), q.value(1).toString()});
    return drivers;
}

QList<CosDriverValue> fCosDriverValues(int period, bool actual)
{
    QList<CosDriverValue> values;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.CodeCostCenter, c.NameCostCenter, p.CodeProject, p.NameProject, u.NameScruple, "
            "v.RNPortion, trim_scale(CASE WHEN ? THEN v.ActualValue ELSE v.Value END)::text "
            "FROM Tbl_Cos_ValuePortion v JOIN Tbl_Acc_DefineCostCenter c ON c.Company = v.Company AND "
            "c.RecNo = v.RNStation LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = v.Company AND "
            "p.RecNo = v.RNProject LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = v.Company AND "
            "u.RecNo = v.RNScruple WHERE v.Company = ? AND v.RNPeriod = ? "
            "ORDER BY c.CodeCostCenter, p.CodeProject, u.NameScruple"),
        {actual, Session.CompanyCode, period});
    while (q.next())
        values.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toInt(),
                       q.value(6).toString()});
    return values;
}

void pCosAddDriverLines(int window, int period, const QVariant &portion, const QString &portionName,
                        const QList<int> &stations)
{
    for (int station : stations)
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                     "RNStation, NameStation, RNGroupFormal, NameGroupFormal, RNPortion, NamePortion) "
                     "SELECT c.Company, ?, ?, 0, ?, ?, c.RecNo, c.NameCostCenter, c.RNGroupFormal, "
                     "dbo.Fun_Acc_Router(c.Company, g.Router), ?, ? FROM Tbl_Acc_DefineCostCenter c "
                     "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND "
                     "g.RecNo = c.RNGroupFormal WHERE c.Company = ? AND c.RecNo = ?"),
                 {Session.UserCode, window, int(fCosTempOperation(window, CosOperation::MaxRow)), period,
                  portion, portionName, Session.CompanyCode, station});
}

void pCosSaveValuePortion(int period, bool actual, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveValuePortion(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, period, actual, version});
}

void pCosDeleteValuePortion(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Cos_ValuePortion WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

bool fCosSpreadToEveryDay(const QString &table, const QString &value)
{
    return fExecSQL(QStringLiteral("UPDATE %1 SET Value = ?::numeric").arg(table), {value});
}

bool fCosSpreadOverDays(const QString &table, const QString &value, int month)
{
    return fExecSQL(
        QStringLiteral("UPDATE %1 t SET Value = (dbo.Fun_Cos_Spread(?::numeric, n.days::integer, 2))[r.rn] "
                       "FROM (SELECT Id, row_number() OVER (ORDER BY PersianDate) AS rn FROM %1 "
                       "WHERE ? = 0 OR Month = ?) r, (SELECT count(*) AS days FROM %1 WHERE ? = 0 "
                       "OR Month = ?) n WHERE t.Id = r.Id")
            .arg(table),
        {value, month, month, month, month});
}

bool fCosClearSpread(const QString &table)
{
    return fExecSQL(QStringLiteral("UPDATE %1 SET Value = NULL").arg(table));
}

void pCosKeepSpread(const QString &table, int recNo)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Bud_PortionValuesdetail (Company, RefRecNo, RNCalendar, Value) "
                       "SELECT t.Company, ?, t.Id, t.Value FROM %1 t WHERE t.Company = ? "
                       "ON CONFLICT (Company, RefRecNo, RNCalendar) DO UPDATE SET Value = EXCLUDED.Value")
            .arg(table),
        {recNo, Session.CompanyCode});
}
