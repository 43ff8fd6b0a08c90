#include "chart/Unit_Acc_FormalKinds.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
constexpr QLatin1String L(const char *text)
{
    return QLatin1String(text);
}

constexpr FormalKind FormalKindList[FormalKindCount] = {
    {1, "گروه سایر", "Tbl_Acc_DefineOther", "RNOther", "TForm_Acc_DefineOther", "لیست سایر", L("CodeOther"),
     L("NameOther"), L("dbo.Fun_Acc_OtherUse")},
    {2, "گروه اشخاص", "Tbl_Acc_DefinePersona", "RNPersona", "TForm_Acc_DefinePersona", "لیست اشخاص",
     L("CodePersona"), L("NamePersona"), L("")},
    {3, "گروه شرکت ها", "Tbl_Acc_DefineCompany", "RNCompany", "TForm_Acc_DefineCompany", "لیست شرکتها",
     L("CodeCompany"), L("NameCompany"), L("dbo.Fun_Acc_CompanyUse")},
    {4, "گروه مراكز مسئوليت", "Tbl_Acc_DefineCostCenter", "RNCostcenter", "", "لیست مراکز مسئولیت",
     L("CodeCostCenter"), L("NameCostCenter"), L("dbo.Fun_Acc_CostCenterUse")},
    {5, "گروه فعالیت", "Tbl_Acc_DefineProject", "RNProject", "", "لیست فعالیت", L("CodeProject"),
     L("NameProject"), L("dbo.Fun_Acc_ProjectUse")},
    {6, "گروه  اعتبارات اسنادي  ", "Tbl_Acc_DefineCredibility", "RNCredibility",
     "TForm_Acc_DefineCredibility", "لیست اعتباراسنادی", L("CodeCredibility"), L("NameCredibility"),
     L("dbo.Fun_Acc_CredibilityUse")},
    {7, "گروه حسابهاي بانكي", "Tbl_Acc_DefineAccountBank", "RNAccountBank", "TForm_Acc_DefineAccountBank",
     "لیست حساب بانکی", L("CodeAccount"), L("NumberAccount"), L("dbo.Fun_Acc_AccountBankUse")},
    {8, "گروه ارز", "Tbl_Acc_DefineValuta", "RNValuta", "TForm_Acc_DefineValuta", "لیست ارز", L("CodeFormal"),
     L("NameValuta"), L("")},
    {9, "گروه انبار", "Tbl_Clr_DefineCellar", "RNCellar", "TForm_Clr_FormalCellar", "لیست انبار",
     L("CodeCellar"), L("NameCellar"), L("")},
    {10, "گروه اموال و دارايي ثابت", "Tbl_Acc_DefineAsset", "RNAsset", "TForm_Acc_DefineAsset",
     "لیست اموال و دارایی", L("CodeAsset"), L("NameAsset"), L("dbo.Fun_Acc_AssetUse")},
    {11, "گروه صندوق", "Tbl_Acc_DefineCash", "RNCash", "TForm_Acc_DefineCash", "لیست صندوق", L("CodeCash"),
     L("NameCash"), L("")},
    {12, "گروه کالا فروش", "Sal.Tbl_GroupObject", "RNSaleGroupObject", "TForm_Sal_FormalGroupObject",
     "لیست کالا و فروش", L("CodeFormal"), L("GroupName"), L("")},
    {13, "گروه مشتريان", "Sal.Tbl_GroupCustomer", "RNSaleGroupCustomer", "TForm_Sal_FormalCustomer",
     "لیست گروه مشتریان", L("CodeFormal"), L("GroupName"), L("")},
};
} // namespace

const FormalKind *fFormalKind(int kind)
{
    return kind >= 1 && kind <= FormalKindCount ? &FormalKindList[kind - 1] : nullptr;
}

const FormalKind &fKind(int kind)
{
    Q_ASSERT(fFormalKind(kind));
    return FormalKindList[kind - 1];
}

int FormalKind::codeLength() const
{
    return Session.AccLenKind[number];
}

QString fPaddedCode(const FormalKind &kind, const QString &code)
{
    return code.rightJustified(kind.codeLength(), u'0');
}

QString fProposedCode(const FormalKind &kind, int group)
{
    // Only digit codes count: a stray text code would otherwise stop every new proposal.
    QString sql = QStringLiteral("SELECT coalesce(max(%1::numeric), 0) + 1 FROM %2 WHERE Company = ?"
                                 " AND %1 ~ '^[0-9]+$'")
                      .arg(kind.codeField, kind.tableName());
    QVariantList values{Session.CompanyCode};
    if (group != 0) {
        sql += QStringLiteral(" AND coalesce(RNGroupFormal, 0) = ?");
        values << group;
    }
    QSqlQuery q = fOpenQuery(sql, values);
    q.next();
    return fPaddedCode(kind, q.value(0).toString());
}

bool fFormalCodeUsed(const FormalKind &kind, const QString &code, int recNo)
{
    QString sql = QStringLiteral(
        "SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ? AND CodeFormal = ?");
    QVariantList values{Session.CompanyCode, recNo, code};
    if (!Session.PreventDuplicateFormalCode) {
        sql += QStringLiteral(" AND StateFormal = ?");
        values << kind.number;
    }
    return fOpenQuery(sql + QStringLiteral(" LIMIT 1"), values).next();
}

bool fFormalCodeHeld(int recNo, const QString &condition, const QVariantList &values)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ? AND ") +
            condition + QStringLiteral(" LIMIT 1"),
        QVariantList{Session.CompanyCode, recNo} + values);
}

bool fIsCodeClash(const FormalKind &kind, const QString &error)
{
    // The unique index of a kind's codes is named after its table (patch 0460).
    return error.contains(QString(kind.tableName()).toLower() + QStringLiteral("_code_unique"),
                          Qt::CaseInsensitive);
}

bool fFormalNameUsed(const QString &name, int recNo)
{
    // Stored titles may hold the Arabic forms of yeh and kaf (imports convert them): both sides alike.
    return fOpenQuery(QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ?"
                                     " AND translate(replace(NameFormal, ' ', ''), 'یکى', 'يكي')"
                                     "  = translate(replace(?, ' ', ''), 'یکى', 'يكي') LIMIT 1"),
                      {Session.CompanyCode, recNo, name})
        .next();
}

QStringList fFormalUse(const FormalKind &kind, int recNo, bool withNotes)
{
    QStringList captions;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Caption FROM %1(?, ?, ?)").arg(kind.useFunction),
                             {Session.CompanyCode, recNo, withNotes});
    while (q.next())
        captions << q.value(0).toString();
    return captions;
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

KeptStock fKeptStock(bool bank, int account, int valuta)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Stock, Movement, Moved FROM Exr.Fun_KeptStock(?, ?::smallint, ?, ?)"),
        {Session.CompanyCode, bank ? 1 : 0, account, valuta});
    KeptStock kept;
    if (!q.next()) return kept;
    kept.stock = Money::fromText(q.value(0).toString()).value_or(Money());
    kept.movement = Money::fromText(q.value(1).toString()).value_or(Money());
    kept.moved = q.value(2).toBool();
    return kept;
}
