#include "dailyreports/Unit_Por_ReportBases.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "requests/Unit_Clr_RqstPickers.h"

#include <QWidget>

namespace {
// A product receipt or an inspection takes the products of confirmed reports made into its warehouse, an
// issue (1121) what the reports consumed from it; what is open of each row is the server's count
// (dbo.Fun_Por_ReportBaseRows), which the warehouse save holds again (Clr.SP_CheckBaseTakes).
class TPor_ReportBases : public IClrDocumentBases
{
public:
    bool fServes(int BaseKind, int DocumentKind) override
    {
        return BaseKind == 4002 &&
               (DocumentKind == 1004 || DocumentKind == 1005 || DocumentKind == 1162 || DocumentKind == 1121);
    }

    QList<QVariantMap> fChooseRows(QWidget *owner, const ClrBaseRequest &request) override
    {
        const auto columns = fBaseRowColumns(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ"),
                                             QStringLiteral("DocumentNo"));
        return RqstPickers::fPickQueryRows(
            owner,
            QStringLiteral(
                "SELECT DRecNo, DocumentNo, DocumentDate, RNObject, CodeObject, NameObject, "
                "TechnicalSpecs, RNScruple, NameScruple, MethodsCode, Des, trim_scale(Value) AS Value, "
                "trim_scale(Debris) AS Debris, trim_scale(PriDebris) AS PriDebris, "
                "trim_scale(ForDebris) AS ForDebris FROM dbo.Fun_Por_ReportBaseRows(?, ?, ?) "
                "WHERE Status = 2 AND Debris > 0 AND RNCellar = ?"),
            {Session.CompanyCode, request.DocumentKind, request.DocumentDate, request.RNCellar},
            request.Title, columns, owner ? owner->width() - 20 : 800);
    }
};
} // namespace

QList<std::pair<QString, QString>> fBaseRowColumns(const QString &dateField, const QString &dateCaption,
                                                   const QString &numberField)
{
    return {{dateField, dateCaption},
            {numberField, QStringLiteral("شماره")},
            {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
            {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
            {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
            {QStringLiteral("Value"), QStringLiteral("مقدار")},
            {QStringLiteral("Debris"), QStringLiteral("مانده")},
            {QStringLiteral("TechnicalSpecs"), QStringLiteral("شماره فنی")}};
}

void pRegisterReportBases()
{
    static TPor_ReportBases bases;
    Registry::pRegisterService<IClrDocumentBases>(&bases);
}
