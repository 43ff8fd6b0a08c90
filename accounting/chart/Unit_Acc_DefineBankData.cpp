#include "chart/Unit_Acc_DefineBankData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

SqlStatement fAccBankRows()
{
    // The detail accounts' list comes with their kinds; a database without it yet shows the banks without
    // their detail account.
    const bool formals =
        !fSqlValue(QStringLiteral("SELECT to_regclass('dbo.View_Acc_ListFormal')::text")).isEmpty();
    // Each bank with the version its save sends back (fEditVersion).
    const QString version = fRecordVersionSql(QStringLiteral("acc.bank"), QStringLiteral("T1.Company"),
                                              {QStringLiteral("T1.RecNo")});
    return {formals
                ? QStringLiteral("SELECT T1.*, ") + version +
                      QStringLiteral(", T2.vCodeFormal AS CodeFormal, T2.NameFormal"
                                     " FROM Tbl_Acc_DefineBank T1"
                                     " LEFT JOIN View_Acc_ListFormal T2"
                                     "  ON T1.Company = T2.Company AND T1.RefFormal = T2.RecNo"
                                     " WHERE T1.Company = ? ORDER BY T1.RecNo")
                : QStringLiteral("SELECT T1.*, ") + version +
                      QStringLiteral(", NULL::text AS CodeFormal, NULL::text AS NameFormal"
                                     " FROM Tbl_Acc_DefineBank T1 WHERE T1.Company = ? ORDER BY T1.RecNo"),
            {Session.CompanyCode}};
}

bool fAccBankNameHeld(const QString &name, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineBank WHERE Company = ? AND NameBank = ? "
                       "AND RecNo <> ?"),
        {Session.CompanyCode, name, recNo});
}

bool fAccBankHasBranches(int bank)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineArm WHERE Company = ? AND RefBank = ? LIMIT 1"),
        {Session.CompanyCode, bank});
}

void pAccInsertBank(int recNo, const QString &name, const QString &latinName, const QVariant &refFormal)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (NameBank, NameLatinBank, RefFormal, Company, "
                            "RecNo) VALUES (?, ?, ?, ?, ?)"),
             {name, latinName, refFormal, Session.CompanyCode, recNo});
}

void pAccUpdateBank(int recNo, const QString &name, const QString &latinName, const QVariant &refFormal,
                    const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateBank(?, ?, ?, ?, ?::integer, ?::bigint)"),
             {Session.CompanyCode, recNo, name, latinName, refFormal, version});
}

void pAccDeleteBank(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineBank WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

SqlStatement fAccBranchRows(int bank)
{
    return {QStringLiteral("SELECT T1.*, T2.NameBank FROM Tbl_Acc_DefineArm T1"
                           " LEFT JOIN Tbl_Acc_DefineBank T2"
                           "  ON T2.Company = T1.Company AND T2.RecNo = T1.RefBank"
                           " WHERE T1.Company = ? AND T1.RefBank = ? ORDER BY T1.CodeArm"),
            {Session.CompanyCode, bank}};
}

bool fAccBranchInUse(int branch)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_ArmInUse(?, ?)"), {Session.CompanyCode, branch}) ==
           QLatin1String("true");
}

bool fAccBranchCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineArm WHERE Company = ? AND CodeArm = ? "
                       "AND RecNo <> ?"),
        {Session.CompanyCode, code, recNo});
}

namespace {
QVariantList fBranchFields(const AccBranch &branch)
{
    return {branch.code, branch.name, branch.latinName, branch.tel, branch.address, Session.CompanyCode};
}
} // namespace

void pAccInsertBranch(int recNo, int bank, const AccBranch &branch)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineArm (CodeArm, NameArm, NameLatinArm, TelArm, "
                            "AddressArm, Company, RecNo, RefBank) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             fBranchFields(branch) + QVariantList{recNo, bank});
}

void pAccUpdateBranch(int recNo, const AccBranch &branch)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineArm SET CodeArm = ?, NameArm = ?, NameLatinArm = ?, "
                            "TelArm = ?, AddressArm = ? WHERE Company = ? AND RecNo = ?"),
             fBranchFields(branch) + QVariantList{recNo});
}

void pAccDeleteBranch(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineArm WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

QString fAccBankCompaniesCondition()
{
    return QStringLiteral(" And Active = 1 And StateFormal In (3)");
}
