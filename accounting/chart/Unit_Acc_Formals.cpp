#include "chart/Unit_Acc_Formals.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

int FormalKind::codeLength() const
{
    return Session.AccLenKind[kind];
}

const FormalKind &fPersonaKind()
{
    static const FormalKind k{2,
                              QStringLiteral("Tbl_Acc_DefinePersona"),
                              QStringLiteral("CodePersona"),
                              QStringLiteral("NamePersona"),
                              {}};
    return k;
}

const FormalKind &fCostCenterKind()
{
    static const FormalKind k{4, QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("CodeCostCenter"),
                              QStringLiteral("NameCostCenter"), QStringLiteral("dbo.Fun_Acc_CostCenterUse")};
    return k;
}

const FormalKind &fProjectKind()
{
    static const FormalKind k{5, QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("CodeProject"),
                              QStringLiteral("NameProject"), QStringLiteral("dbo.Fun_Acc_ProjectUse")};
    return k;
}

QString fPaddedCode(const FormalKind &kind, const QString &code)
{
    return code.rightJustified(kind.codeLength(), u'0');
}

QString fProposedCode(const FormalKind &kind, int group)
{
    QString sql = QStringLiteral("SELECT coalesce(max(%1::numeric), 0) + 1 FROM %2 WHERE Company = ?"
                                 " AND %1 ~ '^[0-9]+$'")
                      .arg(kind.codeField, kind.table);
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
        values << kind.kind;
    }
    return fOpenQuery(sql + QStringLiteral(" LIMIT 1"), values).next();
}

bool fFormalNameUsed(const QString &name, int recNo)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ?"
                                     " AND replace(NameFormal, ' ', '') = replace(?, ' ', '') LIMIT 1"),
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
