#include "calendar/Unit_Fee_DefineVacationData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

bool fFeeVacationUsed(int codeVacation, const QVariant &employee)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.Fun_Fee_VacationUses(?, ?, ?)"),
                             {Session.CompanyCode, codeVacation,
                              employee.isNull() ? QVariant(QMetaType::fromType<int>()) : employee});
    return q.next() && q.value(0).toBool();
}

bool fFeeVacationTaken(int employee, TypeVacation kind, bool editing, int oldEmployee, TypeVacation oldKind)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineVacation WHERE Company = ? AND "
                       "EmployeeCode = ? AND TypeVacation = ? AND NOT (? AND EmployeeCode = ? "
                       "AND TypeVacation = ?)"),
        {Session.CompanyCode, employee, static_cast<int>(kind), editing, oldEmployee,
         static_cast<int>(oldKind)});
}

void pFeeSaveVacation(const FeeVacationKind &v, bool isNew, int oldEmployee, TypeVacation oldKind)
{
    const int kind = static_cast<int>(v.kind);
    // The code, column and name follow from the kind on the server.
    const QVariantList values{v.employee,
                              kind,
                              kind + 1,
                              QStringLiteral("V%1").arg(kind + 1),
                              v.farsiName,
                              v.dayMonth,
                              v.hourMonth,
                              v.minuteMonth,
                              v.fixed ? 1 : 0,
                              v.fixed ? 0 : v.dayT,
                              v.fixed ? 0 : v.hourT,
                              v.fixed ? 0 : v.minuteT,
                              v.on ? 1 : 0,
                              v.holyDay ? 1 : 0,
                              v.preUse ? 1 : 0,
                              v.buyVacation ? 1 : 0,
                              v.viewInFish ? 1 : 0};
    if (isNew)
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Fee_DefineVacation (EmployeeCode, TypeVacation, CodeVacation, "
                           "LatinVacation, FarsiVacation, DayMonth, HourMonth, MinuteMonth, Transfer, DayT, "
                           "HourT, MinuteT, ON_OFF, HolyDay, PreUse, BuyVacation, ViewInFish, Company) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{Session.CompanyCode});
    else
        pExecSQL(
            QStringLiteral("UPDATE Tbl_Fee_DefineVacation SET EmployeeCode = ?, TypeVacation = ?, "
                           "CodeVacation = ?, LatinVacation = ?, FarsiVacation = ?, DayMonth = ?, "
                           "HourMonth = ?, MinuteMonth = ?, Transfer = ?, DayT = ?, HourT = ?, MinuteT = ?, "
                           "ON_OFF = ?, HolyDay = ?, PreUse = ?, BuyVacation = ?, ViewInFish = ? WHERE "
                           "Company = ? AND EmployeeCode = ? AND TypeVacation = ?"),
            values + QVariantList{Session.CompanyCode, oldEmployee, static_cast<int>(oldKind)});
}

void pFeeDeleteVacation(int employee, TypeVacation kind)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DefineVacation WHERE Company = ? AND EmployeeCode = ? AND "
                            "TypeVacation = ?"),
             {Session.CompanyCode, employee, static_cast<int>(kind)});
}
