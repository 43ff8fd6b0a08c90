#include "chart/Unit_Acc_DefinePersonaData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
// A field's value for the save's columns: a null (an empty box never typed in among them) stays null.
QJsonValue fPersonaJsonValue(const QVariant &value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        return QJsonValue::Null;
    return QJsonValue::fromVariant(value);
}
} // namespace

SqlStatement fAccPersonaRows()
{
    return {
        QStringLiteral("SELECT P.*, trim(coalesce(P.NamePersona, '') || ' ' || coalesce(P.FamilyPersona, ''))"
                       " AS NameAndFamily, G.Name AS NameGroup,"
                       " CASE WHEN P.Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive, ") +
            fRecordVersionSql(QStringLiteral("acc.persona"), QStringLiteral("P.Company"),
                              {QStringLiteral("P.RecNo")}) +
            QStringLiteral(" FROM Tbl_Acc_DefinePersona P"
                           " LEFT JOIN Tbl_Acc_DefineGroupFormal G ON G.Company = P.Company"
                           "  AND G.RecNo = P.RNGroupFormal"
                           " WHERE P.Company = ? ORDER BY P.CodePersona"),
        {Session.CompanyCode}};
}

bool fAccPersonaInUse(int persona, bool notesCount)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Acc.Fun_PersonaInUse(?, ?, ?)"),
                             {Session.CompanyCode, persona, notesCount});
    return !q.next() || q.value(0).toBool();
}

bool fAccPersonaCodeHeld(const QString &code, int recNo, bool preventAllKinds)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ?"
                                     " AND CodeFormal = ? AND (? OR StateFormal = 2) LIMIT 1"),
                      {Session.CompanyCode, recNo, code, preventAllKinds})
        .next();
}

bool fAccFormalNameHeld(const QString &name, int recNo)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ?"
                                     " AND replace(NameFormal, ' ', '') = ? LIMIT 1"),
                      {Session.CompanyCode, recNo, QString(name).remove(QLatin1Char(' '))})
        .next();
}

bool fAccOtherCashPersona(int recNo)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo <> ?"
                                     " AND AsCash = 1 LIMIT 1"),
                      {Session.CompanyCode, recNo})
        .next();
}

bool fAccPersonaNationalCodeHeld(const QString &nationalCode, int recNo)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo <> ?"
                                     " AND NationalCode = ? LIMIT 1"),
                      {Session.CompanyCode, recNo, nationalCode})
        .next();
}

void pAccSavePersona(int recNo, bool isNew, const QStringList &columns, const QVariantList &values,
                     const QVariant &version)
{
    QJsonObject person;
    for (qsizetype i = 0; i < columns.size(); ++i)
        person.insert(columns.at(i).toLower(), fPersonaJsonValue(values.at(i)));
    pExecSQL(QStringLiteral("SELECT Acc.SP_SavePersona(?, ?, ?, ?::jsonb, ?::bigint)"),
             {Session.CompanyCode, recNo, isNew,
              QString::fromUtf8(QJsonDocument(person).toJson(QJsonDocument::Compact)), version});
}

void pAccDeletePersona(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

bool fAccPersonaHasRole(int persona, AccPersonaRole role)
{
    static const QString customer =
        QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineCustomer WHERE Company = ? AND RefFormal = ? LIMIT 1");
    static const QString seller =
        QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineSeller WHERE Company = ? AND RNPersona = ? LIMIT 1");
    static const QString personnel =
        QStringLiteral("SELECT 1 FROM dbo.Tbl_Fee_DefinePersonel WHERE Company = ? AND RNFormal = ? LIMIT 1");
    const QString &sql = role == AccPersonaRole::Customer ? customer
                         : role == AccPersonaRole::Seller ? seller
                                                          : personnel;
    return fOpenQuery(sql, {Session.CompanyCode, persona}).next();
}

void pAccPersonaAsOtherEntities(int persona, int kind, bool customer, bool seller, bool personnel,
                                const AccPersonnelFields &fields)
{
    pExecSQL(
        QStringLiteral("SELECT dbo.Sp_Acc_DefineFormalAsOtherEntities(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, persona, kind, customer, seller, personnel, fields.certificate,
         fields.certificateSerial, fields.birthDate, fields.birthPlace, fields.male, fields.single});
}
