#include "basedata/Unit_Acc_DefineTypeMoeinData.h"

#include "common/Unit_Cos_Function.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pOpenAccTypeMoeins(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT t.RecNo, t.Company, t.TypeName, t.Kind, "
            "CASE t.Kind WHEN 0 THEN 'مواد' WHEN 1 THEN 'دستمزد' ELSE 'سربار' END AS KindIName, "
            "t.RNMoeinSide, t.RNMoeinSide1, t.RNMoeinSide2, m.CodeMoein, m1.CodeMoein AS CodeMoein1, "
            "m2.CodeMoein AS CodeMoein2, ") +
            // Each type with the version its save sends back (fEditVersion).
            fRecordVersionSql(QStringLiteral("acc.typemoein"), QStringLiteral("t.Company"),
                              {QStringLiteral("t.RecNo")}) +
            QStringLiteral(
                " FROM Tbl_Acc_DefineTypeMoein t "
                "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = t.Company AND m.RecNo = t.RNMoeinSide "
                "LEFT JOIN Tbl_Acc_DefineMoein m1 ON m1.Company = t.Company AND m1.RecNo = t.RNMoeinSide1 "
                "LEFT JOIN Tbl_Acc_DefineMoein m2 ON m2.Company = t.Company AND m2.RecNo = t.RNMoeinSide2 "
                "WHERE t.Company = ? ORDER BY t.RecNo"),
        {Session.CompanyCode});
    list.open();
}

KeyNames fAccActiveMoeinChoices()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, CodeMoein || ' - ' || NameMoein FROM Tbl_Acc_DefineMoein "
                                    "WHERE Company = ? AND Active = 1 ORDER BY CodeMoein"),
                     {Session.CompanyCode});
}

bool fAccTypeMoeinInUse(const QVariant &recNo)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Acc_TypeMoeinInUse(?, ?)::integer"),
                     {Session.CompanyCode, recNo}) == QLatin1String("1");
}

int fAccSaveTypeMoein(const TypeMoein &type)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SaveTypeMoein(?, ?, ?, ?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, type.RecNo, type.TypeName, static_cast<int>(type.Kind),
                              type.MoeinSide, type.MoeinSide1, type.MoeinSide2, type.Version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pAccDeleteTypeMoein(const QVariant &recNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_DeleteTypeMoein(?, ?)"), {Session.CompanyCode, recNo});
}
