#include "ledger/Unit_Acc_DefineActionMoeinData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

void pOpenAccMoeinActions(DataSet &list)
{
    list.setSql(
        QStringLiteral("SELECT m.RecNo, m.Company, m.PercentAction, m.CodeMoein, m.NameMoein, "
                       "coalesce(m.RNMoeinType, 0) AS RNMoeinType, t.TypeName, m.MoeinAction, "
                       "CASE m.MoeinAction WHEN 0 THEN 'ثابت' WHEN 1 THEN 'متغیر' ELSE 'مختلط' END AS "
                       "NameMoeinAction, ") +
            // Each account with the version its save sends back (fEditVersion).
            fRecordVersionSql(QStringLiteral("acc.moein"), QStringLiteral("m.Company"),
                              {QStringLiteral("m.RecNo")}) +
            QStringLiteral(
                " FROM Tbl_Acc_DefineMoein m LEFT JOIN Tbl_Acc_DefineTypeMoein t ON "
                "t.Company = m.Company AND t.RecNo = m.RNMoeinType WHERE m.Company = ? ORDER BY m.CodeMoein"),
        {Session.CompanyCode});
    list.open();
}

void pAccSaveMoeinAction(const QVariant &account, int type, MoeinAction action, const QString &percent,
                         const QVariant &version)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SaveMoeinAction(?, ?, ?, ?, ?, ?)"),
               {Session.CompanyCode, account, type, static_cast<int>(action), percent, version});
}
