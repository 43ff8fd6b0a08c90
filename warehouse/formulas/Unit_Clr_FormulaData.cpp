#include "formulas/Unit_Clr_FormulaData.h"

#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Messages.h"

namespace FormulaData {
namespace {
int fInt(const PgResult &result)
{
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}
} // namespace

int fSaveFormula(const QVariantMap &formula, const QList<QVariantMap> &rows, const QVariant &version)
{
    return fInt(
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveFormula(?::jsonb, ?::jsonb, ?, ?)"),
                                   {CellarDocumentsData::fJson(formula), CellarDocumentsData::fJson(rows),
                                    Session.CompanyCode, version}));
}

void pDeleteFormula(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteFormula(?, ?)"),
                               {recNo, Session.CompanyCode});
}

bool fFormulaUsed(int recNo)
{
    return fInt(CellarDocumentsData::fCall(
               QStringLiteral(
                   "SELECT count(*) FROM Clr.Tbl_DetailAutoDocument WHERE Company = ? AND RefFormula = ?"),
               {Session.CompanyCode, recNo})) > 0;
}

int fSaveSetting(const QVariantMap &setting, const QVariant &version)
{
    return fInt(
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveDefineAutoDoc(?::jsonb, ?, ?)"),
                                   {CellarDocumentsData::fJson(setting), Session.CompanyCode, version}));
}

void pDeleteSetting(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteDefineAutoDoc(?, ?)"),
                               {recNo, Session.CompanyCode});
}

int fIssue(int setting, int base, const QVariantMap &header, const QList<QPair<int, int>> &formulas)
{
    QList<QVariantMap> chosen;
    for (const auto &[row, formula] : formulas)
        chosen << QVariantMap{{QStringLiteral("DRecNo"), row}, {QStringLiteral("RefFormula"), formula}};
    return fInt(CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_SaveAutoDocument(?, ?, ?::jsonb, ?::jsonb, ?)"),
        {setting, base, CellarDocumentsData::fJson(header), CellarDocumentsData::fJson(chosen),
         Session.CompanyCode}));
}

QString fIssueContractor(int invoice, const QList<QVariantMap> &products,
                         const QList<QVariantMap> &consumptions)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Clr_SaveDocInCellar(?, ?::jsonb, ?::jsonb, ?)"),
        {invoice, CellarDocumentsData::fJson(products), CellarDocumentsData::fJson(consumptions),
         Session.CompanyCode});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

void pSaveMasterSemi(int master, const QList<QVariantMap> &rows, const QVariant &version)
{
    CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Clr_SaveDefineMasterSemi(?, ?::jsonb, ?, ?::bigint)"),
        {master, CellarDocumentsData::fJson(rows), Session.CompanyCode, version});
}

bool fShowRefusal(const std::exception &error)
{
    if (const auto *refused = dynamic_cast<const CellarDocumentRefused *>(&error)) {
        pMsgError(refused->text);
        return true;
    }
    return false;
}
} // namespace FormulaData
