#include "specials/Unit_Clr_NewObjectSpecialData.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QSqlQuery>

SqlStatement fClrGroupFixedSpecials(int group, bool info)
{
    return {QStringLiteral(
                "SELECT s.*, a.Priority, a.IsCompulsory, a.ControlStock, row_number() OVER (ORDER BY "
                "a.Priority, a.AutoNumber) AS MyPriority FROM Clr.Tbl_NewDefineSpecial s JOIN "
                "Clr.Tbl_DefineGroupObjectSpec a ON a.Company = s.Company AND a.RNSpecial = s.RecNo "
                "WHERE s.Company = ? AND a.RNGroup = ? AND a.SpecType = 1 AND (a.ControlStock = 1) = ? "
                "ORDER BY a.Priority, a.AutoNumber"),
            {Session.CompanyCode, group, info}};
}

SqlStatement fClrItemsWithValues(int group)
{
    return {QStringLiteral("SELECT o.RecNo, o.CodeObject, o.NameObject FROM Tbl_Clr_DefineObject o "
                           "WHERE o.Company = ? AND EXISTS (SELECT 1 FROM Clr.Tbl_NewObjectSpecial v "
                           "WHERE v.Company = o.Company AND v.RNGroup = ? AND v.RNObject = o.RecNo) "
                           "ORDER BY o.CodeObject"),
            {Session.CompanyCode, group}};
}

SqlStatement fClrSpecialListValues(int special, int group)
{
    return {QStringLiteral("SELECT CodeSpecial, SpecialValue FROM Clr.Tbl_DefaultValueSpecial WHERE "
                           "Company = ? AND RNSpecial = ? AND RNGroup = ? ORDER BY SpecialValue"),
            {Session.CompanyCode, special, group}};
}

QHash<int, QString> fClrItemSpecialValues(int group, int item)
{
    QHash<int, QString> values;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNSpecial, Value FROM Clr.Tbl_NewObjectSpecial WHERE "
                                            "Company = ? AND RNGroup = ? AND RNObject = ?"),
                             {Session.CompanyCode, group, item});
    while (q.next())
        values.insert(q.value(0).toInt(), q.value(1).toString());
    return values;
}

ClrSpecialNames fClrSetItemSpecials(int item, int group, bool info, const QJsonArray &values)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT SpecialNameObject, SpecialDesObject, SpecialCodeObject, PreviousNameObject "
                       "FROM Clr.SP_SetSpecialsDesObject(?, ?, ?, ?::jsonb)"),
        {item == 0 ? QVariant() : QVariant(item), group, info,
         QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact))});
    if (!q.next()) return {};
    return {true, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

void pClrDeleteItemSpecials(int item)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_DeleteSpecialsObject(?)"), {item});
}
