#include "items/Unit_Clr_DefineCellarData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

SqlStatement fClrCellarRows(const QString &kind)
{
    return {
        QStringLiteral(
            "SELECT c.* FROM Tbl_Clr_DefineCellar c WHERE c.Company = ? AND (coalesce(?, '') = '' OR EXISTS "
            "(SELECT 1 FROM Tbl_Clr_CellarKind ck JOIN Tbl_Clr_DefineCellarKind k ON k.Company = ck.Company "
            "AND k.RecNo = ck.RefKind WHERE ck.Company = c.Company AND ck.RefCellar = c.RecNo AND "
            "k.CodeKind = ?))"),
        {Session.CompanyCode, kind, kind}};
}

IdNames fClrKindsByName()
{
    return fIdNames(
        QStringLiteral(
            "SELECT RecNo, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY NameKind"),
        {Session.CompanyCode});
}

QList<int> fClrCellarKinds(int recNo)
{
    QList<int> held;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RefKind FROM Tbl_Clr_CellarKind WHERE Company = ? AND RefCellar = ?"),
        {Session.CompanyCode, recNo});
    while (q.next())
        held << q.value(0).toInt();
    return held;
}

QString fClrLargestCellarFormal()
{
    return fSqlValue(QStringLiteral("SELECT max(CodeFormal) FROM Tbl_Clr_DefineCellar WHERE Company = ? "
                                    "AND CodeFormal ~ '^[0-9]+$'"),
                     {Session.CompanyCode});
}

QString fClrLargestCellarNumber(const QString &codeKind, int length)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT max(substr(CodeCellar, ?)) FROM Tbl_Clr_DefineCellar WHERE Company = ? AND "
            "length(CodeCellar) = ? AND left(CodeCellar, ?) = ? AND substr(CodeCellar, ?) ~ '^[0-9]+$'"),
        {codeKind.size() + 1, Session.CompanyCode, length, codeKind.size(), codeKind, codeKind.size() + 1});
}

QString fClrKeeperName(const QString &code)
{
    return fSqlValue(QStringLiteral("SELECT NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND "
                                    "StateFormal IN (2, 3) AND CodeFormal = ? LIMIT 1"),
                     {Session.CompanyCode, code});
}

bool fClrKeeperExists(const QString &code)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND StateFormal IN (2, 3) "
                       "AND CodeFormal = ?"),
        {Session.CompanyCode, code});
}

ClrCellarUse fClrCellarUse(int recNo, bool withRights)
{
    const struct
    {
        const char *sql;
        ClrCellarUse use;
    } checks[] = {
        {"SELECT 1 FROM Tbl_Clr_PermissionCellar WHERE Company = ? AND RNCellar = ? LIMIT 1",
         ClrCellarUse::Rights},
        // Documents of every kind, also those the user may not read.
        {"SELECT 1 WHERE Clr.Fun_DocumentsExist(?, NULL, ?)", ClrCellarUse::Documents},
        {"SELECT 1 FROM Tbl_Clr_PhysicalPlace c JOIN Tbl_Clr_PhysicalPlace r ON r.Company = c.Company"
         " AND r.RecNo = c.RNChild AND r.RNChild = 0 WHERE c.Company = ? AND r.RNCellar = ? LIMIT 1",
         ClrCellarUse::Places},
        {"SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject o JOIN Tbl_Clr_PhysicalPlace r ON r.Company = o.Company"
         " AND r.RecNo = o.RNPhysical AND r.RNChild = 0 WHERE o.Company = ? AND r.RNCellar = ? LIMIT 1",
         ClrCellarUse::Items}};
    for (const auto &check : checks) {
        if (check.use == ClrCellarUse::Rights && !withRights) continue;
        if (!fSqlIsEmpty(QString::fromLatin1(check.sql), {Session.CompanyCode, recNo})) return check.use;
    }
    return ClrCellarUse::None;
}

QString fClrCellarCode(int recNo)
{
    return fSqlValue(
        QStringLiteral("SELECT CodeCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}

bool fClrCellarCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo <> ? AND "
                       "CodeCellar = ?"),
        {Session.CompanyCode, recNo, code});
}

bool fClrCellarNameHeld(const QString &name, int recNo, const QStringList &kinds)
{
    // Within the kinds it holds, as the server holds it.
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellar c JOIN Tbl_Clr_CellarKind ck ON ck.Company = "
                       "c.Company AND ck.RefCellar = c.RecNo WHERE c.Company = ? AND c.RecNo <> ? AND "
                       "ck.RefKind = ANY (?::integer[]) AND replace(c.NameCellar, ' ', '') = "
                       "replace(?, ' ', '')"),
        {Session.CompanyCode, recNo, QString(u'{' + kinds.join(u',') + u'}'), name});
}

bool fClrCellarFormalHeld(const QString &formal, int recNo, bool preventDuplicate)
{
    // Any kind's code when the company forbids repeated detail codes, as the server holds it.
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ? AND "
                       "vCodeFormal = ? AND (StateFormal = 9 OR ?)"),
        {Session.CompanyCode, recNo, formal, preventDuplicate});
}

namespace {
QVariantList fCellarFields(const ClrCellar &cellar)
{
    return {cellar.code,        cellar.name, cellar.latinName, cellar.keeper,         cellar.tel,
            cellar.address,     cellar.des,  cellar.formal,    cellar.active ? 1 : 0, cellar.amani ? 1 : 0,
            Session.CompanyCode};
}
} // namespace

void pClrInsertCellar(int recNo, const ClrCellar &cellar)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (CodeCellar, NameCellar, LatinName, "
                            "CodeCellarage, Tel, Address, Des, CodeFormal, Active, IsAmani, Company, RecNo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             fCellarFields(cellar) + QVariantList{recNo});
}

void pClrUpdateCellar(int recNo, const ClrCellar &cellar)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET CodeCellar = ?, NameCellar = ?, LatinName = ?, "
                            "CodeCellarage = ?, Tel = ?, Address = ?, Des = ?, CodeFormal = ?, Active = ?, "
                            "IsAmani = ? WHERE Company = ? AND RecNo = ?"),
             fCellarFields(cellar) + QVariantList{recNo});
}

void pClrSetCellarKinds(int recNo, QList<int> ticked)
{
    QStringList tickedText;
    for (int kind : ticked)
        tickedText << QString::number(kind);
    const QString array = u'{' + tickedText.join(u',') + u'}';
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_CellarKind WHERE Company = ? AND RefCellar = ? AND "
                            "NOT (RefKind = ANY (?::integer[]))"),
             {Session.CompanyCode, recNo, array});
    for (int kind : fClrCellarKinds(recNo))
        ticked.removeAll(kind);
    for (int kind : std::as_const(ticked))
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (?, ?, ?, ?)"),
            {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Clr_CellarKind")), Session.CompanyCode,
             recNo, kind});
}

void pClrDeleteCellar(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

QString fClrCellaragePersonsCondition()
{
    return QStringLiteral(" AND StateFormal IN (2, 3) ORDER BY NameFormal");
}
