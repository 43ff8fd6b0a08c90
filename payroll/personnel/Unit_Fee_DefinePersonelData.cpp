#include "personnel/Unit_Fee_DefinePersonelData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Geography.h"

#include <QSqlQuery>

namespace {
const QString SubRecordWhere = QStringLiteral(" WHERE Company = ? AND PersonelCode = ? ORDER BY RowNo");
} // namespace

void pSetFeePersonnelList(DataSet &list, PersonnelFilter filter)
{
    const int index = static_cast<int>(filter);
    list.setSql(
        QStringLiteral(
            "SELECT p.PersonelCode, p.RNFormal, p.RNGroupFormal, p.NationalCode, p.Certificate,"
            " p.CertificateSerial, p.BirthDate, p.BirthPlaceCode, p.EmissionPlaceCode, p.RefCountery, "
            "p.IndexSex,"
            " p.IndexSingle, p.Iranian, p.MachineCode, p.IndexDutyState, p.IndexBloodGroup, p.DVacation,"
            " abs(p.HVacation) AS HVacation, abs(p.MVacation) AS MVacation, p.YearsY, p.YearsM, p.YearsD, "
            "p.Years,"
            " p.Tide, p.TotDaysCurrentYear, p.TotMonthCurrentYear, p.TotSumContainTax, p.TotContainTax,"
            " p.TotVacation, p.TotYears, p.YearsTotal, p.TideTotal, p.ActivePersonel, p.WorkStart, p.WorkEnd,"
            " a.CodePersona AS "
            "CodeFormal,"
            " a.NamePersona AS FirstName, a.FamilyPersona AS LastName,"
            " CASE p.IndexSex WHEN 1 THEN 'مرد' ELSE 'زن' END AS Sex,"
            " CASE WHEN p.Iranian = 1 THEN 'ايراني' ELSE 'غير ايراني' END AS NameIranian,"
            " CASE p.IndexSingle WHEN 0 THEN 'متاهل' WHEN 1 THEN 'مجرد' END AS Single,"
            " CASE p.IndexDutyState WHEN 0 THEN 'اتمام خدمت' WHEN 1 THEN 'حين خدمت'"
            " WHEN 2 THEN 'خدمت انجام نداده ام' WHEN 3 THEN 'معافيت پزشکي' WHEN 4 THEN 'معافيت غير پزشکي'"
            " WHEN 5 THEN 'ساير' END AS DutyState,"
            " g.Name AS BirthPlaceName, e.Name AS EmissionPlaceName, b.NameBank, r.NameArm, t.NameAccount,"
            " pa.AccountNumber, ") +
            fRecordVersionSql(FeePersonnelFamily, QStringLiteral("p.Company"),
                              {QStringLiteral("p.PersonelCode")}) +
            QStringLiteral(
                " FROM Tbl_Fee_DefinePersonel p"
                " JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal"
                " LEFT JOIN Tbl_Main_Geography g ON g.Company = p.Company AND g.Parent = p.BirthPlaceCode"
                " LEFT JOIN Tbl_Fee_PersonelAccount pa ON pa.Company = p.Company AND pa.PersonelCode = "
                "p.PersonelCode"
                " AND pa.Active = 1"
                " LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = pa.Company AND b.RecNo = pa.CodeBank"
                " LEFT JOIN Tbl_Main_Geography e ON e.Company = p.Company AND e.Parent = p.EmissionPlaceCode"
                " LEFT JOIN Tbl_Acc_DefineArm r ON r.Company = pa.Company AND r.RefBank = pa.CodeBank"
                " AND r.CodeArm = pa.CodeArm"
                " LEFT JOIN Tbl_Fee_DefineAccount t ON t.Company = pa.Company AND t.RecNo = pa.RNAccount"
                " WHERE p.Company = ? AND (? = 0 OR p.ActivePersonel = ? - 1) ORDER BY p.PersonelCode"),
        {Session.CompanyCode, index, index});
}

KeyNames fFeePersonnelPlaces()
{
    return fKeyNames(
        QStringLiteral("SELECT g.Parent, g.Name || coalesce(' - ' || a.Name, '') FROM Tbl_Main_Geography g"
                       " LEFT JOIN Tbl_Main_Geography a ON a.Company = g.Company AND a.Parent = g.Child"
                       " AND a.Parent <> g.Parent WHERE g.Company = ? AND g.Parent IS NOT NULL ORDER BY 2"),
        {Session.CompanyCode});
}

KeyNames fFeePersonnelCityPrefixes()
{
    return fKeyNames(QStringLiteral("SELECT Parent, coalesce(Code, '') FROM Tbl_Main_Geography"
                                    " WHERE Company = ? AND Parent IS NOT NULL"),
                     {Session.CompanyCode});
}

KeyNames fFeePersonnelCountries()
{
    return fKeyNames(fCountriesSql(), {Session.CompanyCode});
}

KeyNames fFeePersonnelPersonas()
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo, btrim(coalesce(NamePersona, '') || ' ' || coalesce(FamilyPersona, ''))"
                       " FROM Tbl_Acc_DefinePersona WHERE Company = ? ORDER BY 2"),
        {Session.CompanyCode});
}

KeyNames fFeePersonnelBanks()
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo, NameBank FROM Tbl_Acc_DefineBank WHERE Company = ? ORDER BY NameBank"),
        {Session.CompanyCode});
}

KeyNames fFeePersonnelAccountTypes()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT RecNo, NameAccount FROM Tbl_Fee_DefineAccount WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

KeyNames fFeePersonnelBankBranches(const QVariant &bank)
{
    return fKeyNames(QStringLiteral("SELECT CodeArm, coalesce(NameArm, CodeArm) FROM Tbl_Acc_DefineArm"
                                    " WHERE Company = ? AND RefBank = ? AND CodeArm IS NOT NULL ORDER BY 2"),
                     {Session.CompanyCode, bank});
}

bool fFeeWebPasswordRight()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineAccessUser WHERE Company = ?"
                                       " AND UserID = ? AND StateIndex = ?"),
                        {Session.CompanyCode, Session.UserCode, RightPersonnelWebPassword});
}

bool fFeeOpeningYearsPaid(const QString &person)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_OpeningYearsPaid(?, ?)"),
                     {Session.CompanyCode, person})
               .toLower() == u"true";
}

FeePersonnelPictures fFeePersonnelPictures(const QString &person)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT Picture, Sign FROM Tbl_Fee_DefinePersonel WHERE Company = ? AND PersonelCode = ?"),
        {Session.CompanyCode, person});
    if (!q.next()) return {};
    return {q.value(0).toByteArray(), q.value(1).toByteArray()};
}

bool fFeeWebPasswordSet(const QString &person)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_WebPassword(?, ?) IS NOT NULL"),
                     {Session.CompanyCode, person}) == QLatin1String("true");
}

QList<QSqlRecord> fFeePersonnelSubRecords(PersonnelSubRecord page, const QString &person)
{
    QString select;
    switch (page) {
    case PersonnelSubRecord::Address:
        select = QStringLiteral("SELECT IndexAddressType, CityCode, Address, PostalCode, TelePhone,"
                                " CellPhone, TeleFax, EMail FROM Tbl_Fee_PersonelAddress");
        break;
    case PersonnelSubRecord::Family:
        select = QStringLiteral("SELECT FirstName, LastName, IndexFamilyType, BirthDate, Certificate,"
                                " CertificateSerial, NationalCode, IndexStudyLevel, Job, Active, HasTreatment"
                                " FROM Tbl_Fee_PersonelFamily");
        break;
    case PersonnelSubRecord::WorkHistory:
        select = QStringLiteral("SELECT Institute, ActivityType, IndexEmployeeType, ActivityStart,"
                                " ActivityEnd, IndexWhatEnd FROM Tbl_Fee_WorkHistory");
        break;
    case PersonnelSubRecord::StudyLevel:
        select =
            QStringLiteral("SELECT IndexGaduate, GraftTopic, GraftHome, AlumnusDate FROM Tbl_Fee_StudyLevel");
        break;
    case PersonnelSubRecord::Account:
        select = QStringLiteral("SELECT RNAccount, CodeBank, CodeArm, AccountNumber, Active"
                                " FROM Tbl_Fee_PersonelAccount");
        break;
    }
    QSqlQuery q = fOpenQuery(select + SubRecordWhere, {Session.CompanyCode, person});
    QList<QSqlRecord> rows;
    while (q.next())
        rows.append(q.record());
    return rows;
}

QString fFeeNextPersonnelCode(int codeLength)
{
    return fSqlValue(QStringLiteral("SELECT lpad((coalesce(max(PersonelCode::numeric), 0) + 1)::text, ?, '0')"
                                    " FROM Tbl_Fee_DefinePersonel WHERE Company = ?"),
                     {codeLength, Session.CompanyCode});
}

QString fFeePersonnelUse(const QString &person)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_PersonelUses(?, ?)"), {Session.CompanyCode, person});
}

bool fFeePersonaTaken(const QVariant &persona, const QString &person)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = ? AND RNFormal = ?"
                       " AND PersonelCode <> ?"),
        {Session.CompanyCode, persona, person});
}

QString fFeeFreePersonasCondition()
{
    return QStringLiteral(" AND StateFormal = 2 AND (RecNo = ? OR NOT EXISTS (SELECT 1 FROM "
                          "Tbl_Fee_DefinePersonel p WHERE p.Company = View_Acc_ListFormal.Company AND "
                          "p.RNFormal = View_Acc_ListFormal.RecNo))");
}

QVariant fFeePersonaGroup(const QVariant &persona)
{
    return fSqlValue(
        QStringLiteral("SELECT RNGroupFormal FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, persona});
}

QString fFeeSavePersonnel(const FeePersonnelSave &p)
{
    const QVariant noBytes(QMetaType(QMetaType::QByteArray));
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.SP_Fee_SavePersonel(?, ?, ?::jsonb, ?, ?, ?, ?::jsonb, ?::jsonb, ?::jsonb,"
                       " ?::jsonb, ?::jsonb)"),
        {Session.CompanyCode, p.code, p.personJson, p.picture.isEmpty() ? noBytes : QVariant(p.picture),
         p.sign.isEmpty() ? noBytes : QVariant(p.sign),
         p.webHash.isNull() ? QVariant(QMetaType(QMetaType::QString)) : p.webHash, p.address, p.family,
         p.workHistory, p.studyLevel, p.account});
    return q.next() ? q.value(0).toString() : QString();
}

void pFeeDeletePersonnel(const QString &person)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeletePersonel(?, ?)"), {Session.CompanyCode, person});
}
