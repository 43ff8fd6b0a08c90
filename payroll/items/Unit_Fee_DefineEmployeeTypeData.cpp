#include "items/Unit_Fee_DefineEmployeeTypeData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QVariantList>

bool fFeeEmployeeTypeTitleTaken(const QString &title, int exceptCode)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineEmployeeType WHERE Company = ?"
                                       " AND btrim(EmployeeName) = ? AND EmployeeCode <> ?"),
                        {Session.CompanyCode, title, exceptCode});
}

int fFeeSaveEmployeeType(const FeeEmployeeType &type, bool isNew)
{
    const QVariantList values{type.indexEmployee,
                              type.typeEmployee,
                              type.name,
                              static_cast<int>(type.tax),
                              static_cast<int>(type.fiatIssue),
                              type.pathFile,
                              type.groupFiatPath,
                              Session.CompanyCode};
    if (isNew) {
        const int code = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Fee_DefineEmployeeType"));
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Fee_DefineEmployeeType (IndexEmployee, TypeEmployee, EmployeeName,"
                     " Tax, FiatIssueType, PathFile, GroupFiatPath, Company, EmployeeCode)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values + QVariantList{code});
        return code;
    }
    pExecSQL(QStringLiteral("UPDATE Tbl_Fee_DefineEmployeeType SET IndexEmployee = ?, TypeEmployee = ?,"
                            " EmployeeName = ?, Tax = ?, FiatIssueType = ?, PathFile = ?, GroupFiatPath = ?"
                            " WHERE Company = ? AND EmployeeCode = ?"),
             values + QVariantList{type.code});
    return type.code;
}

void pFeeDeleteEmployeeType(int code)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DefineEmployeeType WHERE Company = ? AND EmployeeCode = ?"),
             {Session.CompanyCode, code});
}
