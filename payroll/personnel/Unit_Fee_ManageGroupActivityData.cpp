#include "personnel/Unit_Fee_ManageGroupActivityData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
const QString GroupEmptyDate = QStringLiteral("    /  /  ");

// The end lists working persons without an end date, the start those who stopped with one.
QString fCandidateSql()
{
    return QStringLiteral(
        "SELECT DISTINCT v.PersonelCode, v.NamePersonel AS FirstName, v.FamilyPersonel AS LastName"
        " FROM dbo.View_Fee_PersonelName v"
        " WHERE v.Company = ?"
        " AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = v.Company"
        " AND m.PersonelCode = v.PersonelCode AND m.EmployeeCode = ?)"
        " AND (coalesce(v.ActivePersonel, 0) = 0) = ?"
        " AND (SELECT o.Data FROM Main.Tbl_FormsObjectData o WHERE o.Company = v.Company AND o.RefForm = "
        "100038"
        " AND o.RefRecNo = v.PersonelCode AND o.RefBehoof = 171 ORDER BY o.ID DESC LIMIT 1) = ?"
        " AND (coalesce((SELECT o.Data FROM Main.Tbl_FormsObjectData o WHERE o.Company = v.Company"
        " AND o.RefForm = 100038 AND o.RefRecNo = v.PersonelCode AND o.RefBehoof = 80"
        " ORDER BY o.RecGroup DESC LIMIT 1), ?) = ?) = ?"
        " AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_GroupActivitySelected s WHERE s.Company = v.Company"
        " AND s.UserID = Main.Fun_SessionUserID(v.Company) AND s.PersonelCode = v.PersonelCode)");
}

QVariantList fCandidateValues(const FeeGroupCandidates &filter)
{
    const bool end = filter.operation == GroupActivity::End;
    return {Session.CompanyCode, filter.employee, end, filter.insurance, GroupEmptyDate, GroupEmptyDate, end};
}
} // namespace

KeyNames fFeeServiceTypes()
{
    return fKeyNames(
        QStringLiteral("SELECT ID, cTitle FROM Main.Tbl_Codings WHERE Company = ? AND cType = 100050"
                       " ORDER BY cCode, ID"),
        {Session.CompanyCode});
}

KeyNames fFeeInsuranceArms(const QVariant &insurance)
{
    return fKeyNames(QStringLiteral("SELECT CodeArm, NameArm FROM Tbl_Fee_DefineArmInsurance"
                                    " WHERE Company = ? AND CodeInsurance = ? ORDER BY CodeArm"),
                     {Session.CompanyCode, insurance});
}

KeyNames fFeePromiseNumbers(const QVariant &arm)
{
    return fKeyNames(QStringLiteral("SELECT PromiseNO, PromiseNO FROM Tbl_Fee_DefinePromiseNO"
                                    " WHERE Company = ? AND CodeArm = ? ORDER BY PromiseNO"),
                     {Session.CompanyCode, arm});
}

void pOpenFeeGroupCandidates(DataSet &list, const FeeGroupCandidates &filter)
{
    list.setSql(fCandidateSql() + QStringLiteral(" ORDER BY 1"), fCandidateValues(filter));
    list.close();
    list.open();
}

void pOpenFeeGroupChosen(DataSet &list)
{
    list.setSql(QStringLiteral("SELECT PersonelCode, FirstName, LastName"
                               " FROM Tbl_Fee_GroupActivitySelected WHERE Company = ?"
                               " AND UserID = Main.Fun_SessionUserID(?) ORDER BY AutoNumber"),
                {Session.CompanyCode, Session.CompanyCode});
    list.close();
    list.open();
}

bool fFeeGroupChosen(const QString &person)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Fee_GroupActivitySelected WHERE Company = ?"
                                       " AND UserID = Main.Fun_SessionUserID(?) AND PersonelCode = ?"),
                        {Session.CompanyCode, Session.CompanyCode, person});
}

void pFeeGroupChoose(const QString &person, const QVariant &firstName, const QVariant &lastName)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_GroupActivitySelected"
                            " (Company, UserID, PersonelCode, FirstName, LastName)"
                            " VALUES (?, Main.Fun_SessionUserID(?), ?, ?, ?)"),
             {Session.CompanyCode, Session.CompanyCode, person, firstName, lastName});
}

void pFeeGroupChooseAll(const FeeGroupCandidates &filter)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_GroupActivitySelected"
                            " (Company, UserID, PersonelCode, FirstName, LastName)"
                            " SELECT ?, Main.Fun_SessionUserID(?), c.PersonelCode, c.FirstName, c.LastName"
                            " FROM (%1) c ON CONFLICT DO NOTHING")
                 .arg(fCandidateSql()),
             QVariantList{Session.CompanyCode, Session.CompanyCode} + fCandidateValues(filter));
}

void pFeeGroupUnchoose(const QVariant &person)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_GroupActivitySelected WHERE Company = ?"
                            " AND UserID = Main.Fun_SessionUserID(?) AND PersonelCode = ?"),
             {Session.CompanyCode, Session.CompanyCode, person});
}

void pFeeGroupClearChoice()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_GroupActivitySelected WHERE Company = ?"
                            " AND UserID = Main.Fun_SessionUserID(?)"),
             {Session.CompanyCode, Session.CompanyCode});
}

void pFeeRunGroupActivity(const QString &person, GroupActivity operation, const QString &valuesJson)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Fee_GroupActivity(?, ?, ?, ?::jsonb)"),
               {Session.CompanyCode, person, operation == GroupActivity::Start, valuesJson});
}
