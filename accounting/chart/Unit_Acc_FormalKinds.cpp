#include "chart/Unit_Acc_FormalKinds.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

namespace {
constexpr FormalKind Kinds[FormalKindCount] = {
    {1, "گروه سایر", "Tbl_Acc_DefineOther", "RNOther", "TForm_Acc_DefineOther", "لیست سایر"},
    {2, "گروه اشخاص", "Tbl_Acc_DefinePersona", "RNPersona", "TForm_Acc_DefinePersona", "لیست اشخاص"},
    {3, "گروه شرکت ها", "Tbl_Acc_DefineCompany", "RNCompany", "TForm_Acc_DefineCompany", "لیست شرکتها"},
    {4, "گروه مراكز مسئوليت", "Tbl_Acc_DefineCostCenter", "RNCostcenter", "", "لیست مراکز مسئولیت"},
    {5, "گروه فعالیت", "Tbl_Acc_DefineProject", "RNProject", "", "لیست فعالیت"},
    {6, "گروه  اعتبارات اسنادي  ", "Tbl_Acc_DefineCredibility", "RNCredibility",
     "TForm_Acc_DefineCredibility", "لیست اعتباراسنادی"},
    {7, "گروه حسابهاي بانكي", "Tbl_Acc_DefineAccountBank", "RNAccountBank", "", "لیست حساب بانکی"},
    {8, "گروه ارز", "Tbl_Acc_DefineValuta", "RNValuta", "TForm_Acc_DefineValuta", "لیست ارز"},
    {9, "گروه انبار", "Tbl_Clr_DefineCellar", "RNCellar", "TForm_Clr_FormalCellar", "لیست انبار"},
    {10, "گروه اموال و دارايي ثابت", "Tbl_Acc_DefineAsset", "RNAsset", "TForm_Acc_DefineAsset",
     "لیست اموال و دارایی"},
    {11, "گروه صندوق", "Tbl_Acc_DefineCash", "RNCash", "TForm_Acc_DefineCash", "لیست صندوق"},
    {12, "گروه کالا فروش", "Sal.Tbl_GroupObject", "RNSaleGroupObject", "TForm_Sal_FormalGroupObject",
     "لیست کالا و فروش"},
    {13, "گروه مشتريان", "Sal.Tbl_GroupCustomer", "RNSaleGroupCustomer", "TForm_Sal_FormalCustomer",
     "لیست گروه مشتریان"},
};
} // namespace

const FormalKind *fFormalKind(int kind)
{
    return kind >= 1 && kind <= FormalKindCount ? &Kinds[kind - 1] : nullptr;
}

QString fListFormalSql(const QString &where)
{
    return QStringLiteral("SELECT L.*, M.RNGroupFormal AS GroupFormal, G.Name, G.Router, "
                          "COALESCE(M.RecNo, 0) AS RNMembership FROM View_Acc_ListFormal L "
                          "LEFT JOIN Tbl_Acc_GroupFormal M ON M.Company = L.Company AND M.RNMember = L.RecNo "
                          "LEFT JOIN Tbl_Acc_DefineGroupFormal G ON G.Company = M.Company "
                          "AND G.RecNo = M.RNGroupFormal WHERE L.Company = ") +
           QString::number(Session.CompanyCode) + where;
}

bool fGroupHasChildren(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND Parent = ?"),
        {Session.CompanyCode, group});
}

bool fGroupHasMembers(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_GroupFormal WHERE Company = ? AND RNGroupFormal = ?"),
        {Session.CompanyCode, group});
}

QString fNameRouter(int group)
{
    return fSqlValue(
        QStringLiteral("SELECT dbo.Fun_Acc_Router(Company, Router) FROM Tbl_Acc_DefineGroupFormal "
                       "WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, group});
}

void pAddMembership(int kind, int account, int group)
{
    const FormalKind *k = fFormalKind(kind);
    if (!k) throw SqlError(QStringLiteral("نوع تفضیلی نامعتبر است"));
    const int key = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_GroupFormal"));
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, %1) "
                            "VALUES (?, ?, ?, ?)")
                 .arg(QLatin1String(k->memberField)),
             {Session.CompanyCode, key, group, account});
}
