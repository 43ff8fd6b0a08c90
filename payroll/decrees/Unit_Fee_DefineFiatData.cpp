#include "decrees/Unit_Fee_DefineFiatData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
QString fFiatMasterTable(bool draft)
{
    return draft ? QStringLiteral("Tbl_Fee_TempFiatMaster") : QStringLiteral("Tbl_Fee_FiatMaster");
}

QList<QPair<QString, QString>> fFiatPairs(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    QList<QPair<QString, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}
} // namespace

KeyNames fFeeEmploymentTypeChoices()
{
    return fKeyNames(
        QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType WHERE Company = ?"
                       " ORDER BY EmployeeCode"),
        {Session.CompanyCode});
}

KeyNames fFeeInsuranceChoices()
{
    return fKeyNames(
        QStringLiteral("SELECT CodeInsurance, NameInsurance FROM Tbl_Fee_DefineInsurance WHERE Company = ?"
                       " ORDER BY CodeInsurance"),
        {Session.CompanyCode});
}

KeyNames fFeeChartChoices(bool posts)
{
    return fKeyNames(
        QStringLiteral("SELECT Parent, Name FROM Tbl_Fee_Organization WHERE Company = ? AND Flag = ?"
                       " ORDER BY Router"),
        {Session.CompanyCode, posts ? 1 : 0});
}

QString fFeeFiatUse(bool draft, const QVariant &person, const QVariant &fiat)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_FiatUse(?, ?, ?, ?)"),
                     {Session.CompanyCode, draft, person, fiat});
}

QString fFeeFiatPersonName(const QString &person)
{
    return fSqlValue(
        QStringLiteral("SELECT btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))"
                       " FROM Tbl_Fee_DefinePersonel p JOIN Tbl_Acc_DefinePersona a ON a.Company ="
                       " p.Company AND a.RecNo = p.RNFormal WHERE p.Company = ? AND p.PersonelCode = ?"),
        {Session.CompanyCode, person});
}

FeeFiatMaster fFeeFiatMaster(bool draft, const QString &person, int fiat)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ExportDate, ExecuteDate, EXPDate, EmployeeCode, CodeInsurance,"
                                  " NoInsurance, UnitCode, PostCode, FiatName, Description, FiatType,"
                                  " PoorPlacePercent::numeric(5,2), RNCostCenter, ChildNumber,"
                                  " CodeArmInsurance, PromiseNO, InsuranceNumber, JobCode, IndexCategory"
                                  " FROM %1"
                                  " WHERE Company = ? AND PersonelCode = ? AND FiatCode = ?")
                       .arg(fFiatMasterTable(draft)),
                   {Session.CompanyCode, person, fiat});
    FeeFiatMaster m;
    if (!q.next()) return m;
    m.found = true;
    m.exportDate = q.value(0).toString();
    m.executeDate = q.value(1).toString();
    m.expDate = q.value(2).toString();
    m.employee = q.value(3);
    m.insurance = q.value(4);
    m.noInsurance = q.value(5).toInt() == 1;
    m.unit = q.value(6);
    m.post = q.value(7);
    m.fiatName = q.value(8).toString();
    m.description = q.value(9).toString();
    m.fiatType = static_cast<FiatType>(q.value(10).toInt());
    m.poorPercent = q.value(11).toDouble();
    m.kept = {q.value(12).isNull() ? QVariant() : q.value(12),
              q.value(13).toInt(),
              q.value(14).toInt(),
              q.value(15).toString(),
              q.value(16).toString(),
              q.value(17).toString(),
              q.value(18).toInt()};
    return m;
}

QList<QPair<QString, QString>> fFeeFiatAmounts(bool draft, const QString &person, int fiat)
{
    return fFiatPairs(
        QStringLiteral(
            "SELECT ItemName, Amount FROM %1 WHERE Company = ? AND PersonelCode = ? AND FiatCode = ?")
            .arg(draft ? QStringLiteral("Tbl_Fee_TempFiatItems") : QStringLiteral("Tbl_Fee_FiatItems")),
        {Session.CompanyCode, person, fiat});
}

QList<QPair<QString, QString>> fFeeFiatExemptions(bool draft, const QString &person, int fiat)
{
    return fFiatPairs(
        QStringLiteral(
            "SELECT Year_Month, Price FROM Tbl_Fee_FiatDetail_Exemtion WHERE Company = ? AND Draft = ?"
            " AND PersonelCode = ? AND FiatCode = ? ORDER BY Year_Month"),
        {Session.CompanyCode, draft ? 1 : 0, person, fiat});
}

std::optional<QString> fFeePersonLeftOn(const QString &person)
{
    QSqlQuery left = fOpenQuery(QStringLiteral("SELECT WorkEnd FROM Tbl_Fee_DefinePersonel WHERE Company = ?"
                                               " AND PersonelCode = ? AND ActivePersonel = 1"),
                                {Session.CompanyCode, person});
    if (!left.next()) return std::nullopt;
    return left.value(0).toString();
}

QList<FeeDecreeInformation> fFeeDecreeInformation(const QString &person, const QString &date,
                                                  const QVariant &type, const QVariant &insurance)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT BehoofCode, LatinBehoof, FarsiBehoof, FiatValue, ShownValue"
                                  " FROM dbo.Fun_Fee_DecreeInformation(?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, person, date, type, insurance});
    QList<FeeDecreeInformation> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()});
    return rows;
}

QString fFeeFiatCostCenterTitle(const QVariant &costCenter)
{
    return fSqlValue(QStringLiteral("SELECT NameCostCenter || ' (' || CodeCostCenter || ')' FROM"
                                    " Tbl_Acc_DefineCostCenter WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, costCenter});
}

QVariant fFeeFileCostCenter(const QString &person, const QString &date)
{
    const QString centre = fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_FileCostCenter(?, ?, ?)"),
                                     {Session.CompanyCode, person, date});
    return centre.isEmpty() ? QVariant() : QVariant(centre.toInt());
}

int fFeeDecreeSettingItem(DecreeSetting setting)
{
    QString column;
    switch (setting) {
    case DecreeSetting::CostCenter:
        column = QStringLiteral("FeeCostCenter");
        break;
    case DecreeSetting::TaxCategory:
        column = QStringLiteral("FeeTaxCategory");
        break;
    case DecreeSetting::InsuranceJob:
        column = QStringLiteral("FeeInsuranceJob");
        break;
    case DecreeSetting::Promise:
        column = QStringLiteral("FeePromise");
        break;
    }
    return fSqlValue(QStringLiteral("SELECT %1 FROM Main.Tbl_SystemManager WHERE Company = ?").arg(column),
                     {Session.CompanyCode})
        .toInt();
}

FeeFiatLastStatus fFeeFiatLastStatus(const QString &person, const QString &date)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT EmployeeCode, CodeInsurance, CodeArmInsurance"
                                            " FROM dbo.Fun_Fee_LastStatus(?, ?, ?)"),
                             {Session.CompanyCode, person, date});
    if (!q.next()) return {};
    return {true, q.value(0), q.value(1), q.value(2)};
}

QList<FeeFiatItemSetting> fFeeDecreeItems(const QVariant &type, const QVariant &insurance)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT 'P' || m.BehoofCode, m.FarsiBehoof, d.FormulList, d.FormulCeil, d.HasCoef"
            " FROM Tbl_Fee_BehoofMaster m"
            " JOIN LATERAL (SELECT x.FormulList, x.FormulCeil, x.FormViewNO, x.HasCoef FROM "
            "Tbl_Fee_BehoofDetail x"
            "  WHERE x.Company = m.Company AND x.BehoofCode = m.BehoofCode AND x.EmployeeCode = ?"
            "    AND x.CodeInsurance = ? AND x.ON_OFF = 1 ORDER BY x.FromDate DESC LIMIT 1) d ON true"
            " WHERE m.Company = ? AND m.BehoofTypeIndex = 0 AND coalesce(m.AgentTypeIndex, 0) <> 2"
            " ORDER BY d.FormViewNO, m.BehoofCode"),
        {type, insurance, Session.CompanyCode});
    QList<FeeFiatItemSetting> items;
    while (q.next())
        items.append({q.value(0), q.value(1).toString(), q.value(2), q.value(3), q.value(4).toInt() == 1});
    return items;
}

bool fFeeDecreesAutomatic(const QVariant &type)
{
    return fSqlValue(QStringLiteral("SELECT FiatIssueType FROM Tbl_Fee_DefineEmployeeType WHERE Company = ?"
                                    " AND EmployeeCode = ?"),
                     {Session.CompanyCode, type}) == QStringLiteral("1");
}

QString fFeeFiatYearCoef(const QVariant &insurance, int year)
{
    return fSqlValue(QStringLiteral("SELECT YearCoef FROM Tbl_Fee_InsuranceTable WHERE Company = ? AND"
                                    " CodeInsurance = ? AND Year = ? AND YearCoef IS NOT NULL"),
                     {Session.CompanyCode, insurance, year});
}

bool fFeeHasDecreeInformationItems(const QVariant &type, const QVariant &insurance)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_BehoofMaster m WHERE m.Company = ? AND"
                       " m.BehoofTypeIndex = 0 AND m.AgentTypeIndex = 2 AND EXISTS (SELECT 1 FROM"
                       " Tbl_Fee_BehoofDetail d WHERE d.Company = m.Company AND d.BehoofCode ="
                       " m.BehoofCode AND d.EmployeeCode = ? AND d.CodeInsurance = ? AND"
                       " d.ON_OFF = 1)"),
        {Session.CompanyCode, type, insurance});
}

int fFeeSaveFiat(bool draft, const QString &person, int fiat, const QString &master, const QString &details,
                 const QString &items, const QString &months)
{
    TransactionScope work;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.SP_Fee_SaveFiat(?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::jsonb, ?::jsonb)"),
        {Session.CompanyCode, draft, person, fiat > 0 ? QVariant(fiat) : QVariant(QMetaType(QMetaType::Int)),
         master, details, items, months});
    const int saved = q.next() ? q.value(0).toInt() : 0;
    work.commit();
    return saved;
}
