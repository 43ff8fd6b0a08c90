#include "weighbridge/Unit_Clr_WeightData.h"

#include "data/Session.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

QString fClrCarrierCompaniesCondition()
{
    return QStringLiteral(" And Active = 1 And StateFormal=3");
}

int WeightData::fSave(const QVariantMap &header, const QList<QVariantMap> &lines, const QVariantMap &carry)
{
    QVariantMap h = header;
    h.insert(QStringLiteral("Company"), Session.CompanyCode);
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveWeight(?::jsonb, ?::jsonb, ?::jsonb)"),
                                   {CellarDocumentsData::fJson(h), CellarDocumentsData::fJson(lines),
                                    CellarDocumentsData::fJson(carry)});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

bool WeightData::fSetState(int recNo, StateAction action)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_SetWeightState(?, ?, ?)"), {recNo, int(action), Session.CompanyCode});
    return result.rows() > 0 && result.text(0, 0) == QLatin1String("t");
}

void WeightData::pDelete(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteWeight(?, ?)"),
                               {recNo, Session.CompanyCode});
}

QString WeightData::fLocked(int recNo)
{
    const PgResult result = CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.Fun_WeightLocked(?, ?)"),
                                                       {Session.CompanyCode, recNo});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

WeightNet WeightData::fNet(const QString &gross, const QString &tare, const QString &loss, int unit,
                           int rnObject)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT n.NetWeight, n.FinalWeight, n.PriWeight, n.ForWeight FROM Tbl_Clr_DefineObject o "
            "RIGHT JOIN (SELECT 1) x ON o.Company = ? AND o.RecNo = ? CROSS JOIN LATERAL "
            "Clr.Fun_WeightNet(?::numeric, ?::numeric, ?::numeric, ?, o.RNScruple, o.RNSecScruple, "
            "o.Each, o.Equal) n"),
        {Session.CompanyCode, rnObject, fStrToMoney(gross).toString(), fStrToMoney(tare).toString(),
         fStrToMoney(loss).toString(), unit});
    if (result.rows() == 0) return {};
    const auto money = [&](int column) { return Money::fromText(result.text(0, column)).value_or(Money()); };
    return {money(0), money(1), money(2), money(3)};
}

QString WeightData::fStateMessage(StateAction action)
{
    switch (action) {
    case Confirm:
        return QStringLiteral("اسناد انتخابی تایید شدند.");
    case UndoConfirm:
        return QStringLiteral("سند انتخابی برگشت از تایید شد.");
    case Close:
        return QStringLiteral("سند انتخابی خاتمه یافت.");
    case UndoClose:
        return QStringLiteral("سند انتخابی برگشت از اختتام شد.");
    }
    return {};
}
