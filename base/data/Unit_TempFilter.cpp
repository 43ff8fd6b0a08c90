#include "data/Unit_TempFilter.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

TempFilterKey::TempFilterKey()
{
    QSqlQuery key = fOpenQuery(QStringLiteral("SELECT nextval('Seq_Main_TempFilter')"));
    key.next();
    vFilterID = key.value(0).toLongLong();
    pExecSQL(QStringLiteral("Delete From Tbl_Main_TempFilter Where Company = ? And UserID = ? "
                            "And SessionPid Not In (Select pid From pg_stat_activity)"),
             {Session.CompanyCode, Session.UserCode});
}

TempFilterKey::~TempFilterKey()
{
    fExecSQL(QStringLiteral("Delete From Tbl_Main_TempFilter Where FilterID = ?"), {vFilterID});
}

void TempFilterKey::pClear(int itemIndex) const
{
    if (itemIndex < 0)
        pExecSQL(QStringLiteral("Delete From Tbl_Main_TempFilter Where FilterID = ?"), {vFilterID});
    else
        pExecSQL(QStringLiteral("Delete From Tbl_Main_TempFilter Where FilterID = ? And ItemIndex = ?"),
                 {vFilterID, itemIndex});
}

QString TempFilterKey::fChosen(int itemIndex, const QString &column) const
{
    return QStringLiteral("(Select %1 From Tbl_Main_TempFilter Where FilterID = %2 And ItemIndex = %3)")
        .arg(fQuotedIdent(column))
        .arg(vFilterID)
        .arg(itemIndex);
}
