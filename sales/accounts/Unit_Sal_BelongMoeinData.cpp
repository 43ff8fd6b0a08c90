#include "accounts/Unit_Sal_BelongMoeinData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "pricing/Unit_Sal_DefineBelong.h"

SqlStatement fSalBelongMoeinRows(const QStringList &formalCaptions)
{
    return {QStringLiteral("SELECT b.RecNo, b.BelongCode, b.BelongName, %1 AS BelongType, b.RefMoein, b.DRefMoein,"
                           " b.IndexFormal, m.CodeMoein AS MoeinCode, m.NameMoein AS MoeinName, d.CodeMoein AS DMoeinCode,"
                           " %2 AS TypeFormal, %3 FROM Sal.Tbl_DefineBelong b"
                           " LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = b.Company AND m.RecNo = b.RefMoein"
                           " LEFT JOIN Tbl_Acc_DefineMoein d ON d.Company = b.Company AND d.RecNo = b.DRefMoein"
                           " WHERE b.Company = ? ORDER BY b.BelongCode")
                .arg(SalBelong::fCaptionSql(QStringLiteral("b.IndexBelongType"), SalBelong::fBelongTypes()),
                     SalBelong::fCaptionSql(QStringLiteral("coalesce(nullif(b.IndexFormal, 0), 1)"), formalCaptions),
                     // each factor with the version its save sends back (fEditVersion)
                     fRecordVersionSql(QStringLiteral("sal.factor"), QStringLiteral("b.Company"), {QStringLiteral("b.RecNo")})),
            {Session.CompanyCode}};
}

void pSalSaveBelongMoein(int factor, const QVariant &moein, const QVariant &counterParty, int formal,
                         const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveBelongMoein(?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, factor, moein, counterParty, formal, version});
}
