#include "items/Unit_Clr_GroupObjectData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

ClrTreeQuery fClrGroupTree(int item)
{
    return {
        {"Tbl_Clr_DefineGroupObject",
         "RecNo",
         "NameGroup",
         "RNChild",
         {},
         " AND (? = 0 OR left(K1.CodeGroup, ?) = (SELECT left(o.CodeObject, ?) FROM Tbl_Clr_DefineObject o"
         " WHERE o.Company = K1.Company AND o.RecNo = ?))",
         "CodeGroup"},
        {item, ClrSession.ClrLenKind, ClrSession.ClrLenKind, item}};
}

SqlStatement fClrGroupUnlistedCondition(int group)
{
    // The inner queries take the company as a value.
    return {QStringLiteral(
                " AND left(o.CodeObject, ?) = (SELECT left(g.CodeGroup, ?) FROM Tbl_Clr_DefineGroupObject g"
                " WHERE g.Company = ? AND g.RecNo = ?) AND o.RecNo NOT IN (SELECT x.RNObject FROM"
                " Tbl_Clr_GroupObject x WHERE x.Company = ?)"),
            {ClrSession.ClrLenKind, ClrSession.ClrLenKind, Session.CompanyCode, group, Session.CompanyCode}};
}

bool fClrGroupHasSpecials(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec WHERE Company = ? AND RNGroup = ? LIMIT 1"),
        {Session.CompanyCode, group});
}

void pClrCopyGroupSpecials(int source, int target)
{
    TransactionScope scope;
    pExecSQL(
        QStringLiteral("INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, Priority, "
                       "SpecType, IsCompulsory, ControlStock, IsBarCode, ISCoding, IsNameObject, AutoInc, "
                       "CodeLenght) "
                       "SELECT Company, ?, RNSpecial, Priority, SpecType, IsCompulsory, ControlStock, "
                       "IsBarCode, ISCoding, IsNameObject, AutoInc, CodeLenght FROM "
                       "Clr.Tbl_DefineGroupObjectSpec WHERE Company = ? AND RNGroup = ? ORDER BY AutoNumber"),
        {target, Session.CompanyCode, source});
    pExecSQL(QStringLiteral("INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNGroup, RNSpecial, "
                            "SpecialValue, CodeSpecial) SELECT Company, ?, RNSpecial, SpecialValue, "
                            "CodeSpecial FROM Clr.Tbl_DefaultValueSpecial WHERE Company = ? AND RNGroup = ? "
                            "ORDER BY AutoNumber"),
             {target, Session.CompanyCode, source});
    scope.commit();
}

bool fClrItemHasSpecialValues(int item)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_NewObjectSpecial WHERE Company = ? AND RNObject = ? LIMIT 1"),
        {Session.CompanyCode, item});
}

QString fClrRemoveGroupMember(int member, bool dropValues)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.SP_RemoveGroupObject(?, ?, ?)"),
                             {Session.CompanyCode, member, dropValues});
    return q.next() ? q.value(0).toString() : QString();
}
