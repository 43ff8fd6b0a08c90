#include "requests/Unit_Clr_RqstObjectData.h"

#include "data/Session.h"
#include "text/Money.h"

namespace {
Money fMoney(const QString &text)
{
    return Money::fromText(text).value_or(Money());
}
} // namespace

int RqstObjectData::fSave(const QVariantMap &header, const QList<QVariantMap> &lines)
{
    QVariantMap h = header;
    h.insert(QStringLiteral("Company"), Session.CompanyCode);
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveRqstObject(?::jsonb, ?::jsonb)"),
                                   {CellarDocumentsData::fJson(h), CellarDocumentsData::fJson(lines)});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

void RqstObjectData::pConfirm(int recNo, int loadedState, const QString &date,
                              const QList<QVariantMap> &lines)
{
    CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_ConfirmRqstObject(?, ?, ?, ?::jsonb, ?)"),
        {recNo, loadedState, date, CellarDocumentsData::fJson(lines), Session.CompanyCode});
}

void RqstObjectData::pCancelConfirm(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_CancelRqstObject(?, ?, ?)"),
                               {recNo, loadedState, Session.CompanyCode});
}

void RqstObjectData::pDelete(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteRqstObject(?, ?, ?)"),
                               {recNo, loadedState, Session.CompanyCode});
}

RqstPanelFigures RqstObjectData::fPanel(int rnObject, int rnCellar)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Stock, Confirmed, Unconfirmed FROM Clr.Fun_RqstPanel(?, ?)"),
        {rnObject, rnCellar > 0 ? QVariant(rnCellar) : QVariant()});
    if (result.rows() == 0) return {};
    return {fMoney(result.text(0, 0)), fMoney(result.text(0, 1)), fMoney(result.text(0, 2))};
}

Money RqstObjectData::fTreatyQuantity(int refTreaty, int rnObject)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT coalesce(sum(PriQty), 0) FROM View_Buy_ObjectTreaty WHERE Company = ? "
                       "AND RefTreaty = ? AND KindOfService = 1 AND RefObject = ?"),
        {Session.CompanyCode, refTreaty, rnObject});
    return result.rows() > 0 ? fMoney(result.text(0, 0)) : Money();
}
