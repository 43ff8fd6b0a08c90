#include "month/Unit_Fee_ListBehoofCodeMonthfeeData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
FeeItemRows fItemRows(const QString &sql, const QVariantList &values)
{
    FeeItemRows read;
    QSqlQuery q = fOpenQuery(sql, values);
    const QSqlRecord record = q.record();
    for (int i = 0; i + 1 < record.count(); ++i)
        read.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        read.rows << row;
    }
    return read;
}
} // namespace

QHash<QString, QString> fFeeItemCaptions()
{
    QHash<QString, QString> captions;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT 'P' || BehoofCode, FarsiBehoof FROM Tbl_Fee_BehoofMaster WHERE Company = ?"
            " UNION ALL SELECT 'PA' || BehoofCode, FarsiBehoof || ' (تجمعی)' FROM Tbl_Fee_BehoofMaster"
            " WHERE Company = ? UNION ALL SELECT LatinLoan, FarsiLoan FROM Tbl_Fee_DefineLoan WHERE Company "
            "= ?"
            " UNION ALL SELECT s.Side || f.RecNo, f.NameDepository || s.Caption FROM "
            "Tbl_Fee_DefineDepository f"
            " CROSS JOIN (VALUES ('D', ' سهم کارفرما/مزایا'), ('DE', ' سهم کارمند/کسورات'),"
            " ('DM', ' سهم کارفرما/کسورات'), ('DD', ' ذخیره')) s(Side, Caption) WHERE f.Company = ?"),
        {Session.CompanyCode, Session.CompanyCode, Session.CompanyCode, Session.CompanyCode});
    while (q.next())
        if (!q.value(1).toString().trimmed().isEmpty())
            captions.insert(q.value(0).toString().toLower(), q.value(1).toString().trimmed());
    return captions;
}

FeeItemRows fPersonPayslipRows(const QString &person, int year, int month)
{
    return fItemRows(
        QStringLiteral("SELECT f.*, dbo.Fun_Fee_PayslipItems(f.Company, f.PersonelCode, f.Year, "
                       "f.Month, f.OrderCode)::text FROM Tbl_Fee_MonthFee f WHERE f.Company = ? AND "
                       "f.PersonelCode = ? AND f.Year = ? AND f.Month = ? ORDER BY f.OrderCode"),
        {Session.CompanyCode, person, year, month});
}

FeeItemRows fPersonWorkRecordRows(const QString &person, int year, int month)
{
    return fItemRows(
        QStringLiteral("SELECT i.*, dbo.Fun_Fee_MonthInfoItems(i.Company, i.PersonelCode, i.Year, "
                       "i.Month)::text FROM Tbl_Fee_MonthInfo i WHERE i.Company = ? AND "
                       "i.PersonelCode = ? AND i.Year = ? AND i.Month = ?"),
        {Session.CompanyCode, person, year, month});
}

void pOpenItemSettings(DataSet &items, int employee, int insurance)
{
    items.setSql(
        QStringLiteral(
            "SELECT d.*, m.FarsiBehoof, m.INTypeIndex, m.LatinBehoof,"
            " CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN 'كسورات' WHEN 2 THEN 'اطلاعاتي' END"
            " AS AgentType, CASE m.BehoofTypeIndex WHEN 0 THEN 'آيتم حكم' WHEN 1 THEN 'محاسباتي'"
            " WHEN 2 THEN 'آیتم فرم ماهانه' WHEN 3 THEN 'آیتم پرونده' END AS BehoofType,"
            " (ARRAY['درصد', 'تعداد', 'ساعت', 'دقيقه : ساعت', 'دقیقه : ساعت : روز', 'ريالی',"
            " 'کدینگی', 'متنی', 'تاریخی', 'گزینه ای', 'امتیازی', 'درختی'])[m.INTypeIndex] AS INType"
            " FROM Tbl_Fee_BehoofMaster m"
            " JOIN LATERAL (SELECT * FROM Tbl_Fee_BehoofDetail x WHERE x.Company = m.Company AND"
            " x.BehoofCode = m.BehoofCode AND x.EmployeeCode = ? AND x.CodeInsurance = ?"
            " ORDER BY x.FromDate DESC LIMIT 1) d ON true"
            " WHERE m.Company = ? ORDER BY m.BehoofCode"),
        {employee, insurance, Session.CompanyCode});
    items.open();
}
