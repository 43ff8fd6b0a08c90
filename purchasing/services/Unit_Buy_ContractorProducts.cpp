#include "services/Unit_Buy_ContractorProducts.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "forms/Unit_Application.h"
#include "formulas/Unit_Clr_DocumentProductAndUse.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QSqlQuery>

namespace {
QAction *fContractorAction(TForm_Buy_BuyDocuments *window)
{
    return window->findChild<QAction *>(QStringLiteral("AclCellarDocuments"));
}

TForm_Buy_BuyDocuments *fContractorWindow(const QVariantList &arguments)
{
    return arguments.isEmpty() ? nullptr
                               : qobject_cast<TForm_Buy_BuyDocuments *>(arguments.first().value<QObject *>());
}

class TBuy_ContractorPurchase : public IContractorInvoice
{
public:
    explicit TBuy_ContractorPurchase(int recNo) : vRecNo(recNo) {}
    int fKind() override
    {
        return fSqlValue(
                   QStringLiteral("SELECT IndexDocument FROM Tbl_Buy_HeadDocument WHERE Company = ? AND "
                                  "RecNo = ?"),
                   {Session.CompanyCode, vRecNo})
            .toInt();
    }
    // The warehouse whose CodeCellarage is the supplier's code, among those the user may issue into.
    int fContractorCellar() override
    {
        return fSqlValue(
                   QStringLiteral(
                       "SELECT c.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u JOIN "
                       "Tbl_Clr_DefineCellar c "
                       "ON c.Company = ? AND c.RecNo = u.RecNo JOIN Tbl_Buy_HeadDocument h ON h.Company = "
                       "c.Company AND h.RecNo = ? JOIN View_Acc_ListFormal f ON f.Company = h.Company AND "
                       "f.RecNo = h.RNFormal AND f.CodeFormal = c.CodeCellarage ORDER BY c.RecNo LIMIT 1"),
                   {Session.CompanyCode, vRecNo})
            .toInt();
    }
    QList<ContractorInvoiceRow> fRows() override
    {
        QList<ContractorInvoiceRow> rows;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT DRecNo, Row, RNService, coalesce(MethodsCode, 0), trim_scale(Value)::text "
                           "FROM Tbl_Buy_DetailDocument WHERE Company = ? AND RefRecNo = ? ORDER BY Row"),
            {Session.CompanyCode, vRecNo});
        while (q.next())
            rows << ContractorInvoiceRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                                         q.value(3).toInt(), q.value(4).toString()};
        return rows;
    }
    QString fIssue(const QList<QVariantMap> &products, const QList<QVariantMap> &consumptions) override
    {
        return BuyContractorProducts::fIssue(vRecNo, products, consumptions);
    }

private:
    int vRecNo;
};
} // namespace

namespace BuyContractorProducts {
std::unique_ptr<IContractorInvoice> fPurchase(int recNo)
{
    return std::make_unique<TBuy_ContractorPurchase>(recNo);
}

std::unique_ptr<TForm_Clr_DocumentProductAndUse> fForm(int recNo, QWidget *parent)
{
    auto form = std::make_unique<TForm_Clr_DocumentProductAndUse>(fPurchase(recNo), parent);
    form->setObjectName(QStringLiteral("Form_Buy_DocumentProductAndUse"));
    return form;
}

QString fIssue(int recNo, const QList<QVariantMap> &products, const QList<QVariantMap> &consumptions)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Buy_SaveDocInCellar(?, ?::jsonb, ?::jsonb)"),
        {recNo, CellarDocumentsData::fJson(products), CellarDocumentsData::fJson(consumptions)});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

void pManage(TForm_Buy_BuyDocuments *window)
{
    QAction *action = fContractorAction(window);
    if (!action) return;
    const bool shown = !window->fEditing() && window->vTag == 1 && !window->ADO_HeadDocument.isEmpty() &&
                       window->vRecNo != 0;
    action->setEnabled(shown && window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() > 1 &&
                       window->vKind != 1016);
}

void AclCellarDocumentsExecute(TForm_Buy_BuyDocuments *window)
{
    const DataSet &rows = window->Rows->ADO_Exportation;
    if (!rows.isOpen() || rows.isEmpty() || rows.value(QStringLiteral("RNObject")).toInt() == 0) return;
    const auto form = fForm(window->vRecNo, window);
    fShowFormModal(*form);
}
} // namespace BuyContractorProducts

namespace {
// The goods service purchases consume as a base family of warehouse documents (base kinds 1013 and 1014,
// both read from the purchases of kind 1013; a product receipt names the purchase row that made it
// instead): one row per goods line of a purchase row's service tree with what is left of it
// (dbo.Fun_Buy_ServiceBaseRows), the cost centre and project the purchase's. The warehouse save holds what
// is left again (Clr.SP_CheckBaseTakes).
class ServiceGoodsBases : public IClrDocumentBases
{
public:
    bool fServes(int BaseKind, int DocumentKind) override
    {
        return (BaseKind == 1013 || BaseKind == 1014) && DocumentKind != 1004 && DocumentKind != 1005;
    }

    QList<QVariantMap> fChooseRows(QWidget *owner, const ClrBaseRequest &request) override
    {
        QList<QVariantMap> rows =
            RqstPickers::fPickQueryRows(owner, QStringLiteral("SELECT * FROM dbo.Fun_Buy_ServiceBaseRows(?)"),
                                        {request.DocumentDate}, QStringLiteral("لیست خرید ها"),
                                        {{QStringLiteral("DocumentNo"), QStringLiteral("شماره خرید")},
                                         {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ خرید")},
                                         {QStringLiteral("NameFormal"), QStringLiteral("تامیین کننده")},
                                         {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                         {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                         {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                         {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
                                         {QStringLiteral("Debris"), QStringLiteral("مانده")},
                                         {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی")}},
                                        owner ? owner->width() - 20 : 800);
        // The purchase's cost centre and project under the names a base row's carry.
        const QList<std::pair<QString, QString>> names{
            {QStringLiteral("rndcostcenter"), QStringLiteral("rncostcenter")},
            {QStringLiteral("dcodecostcenter"), QStringLiteral("codecostcenter")},
            {QStringLiteral("dnamecostcenter"), QStringLiteral("namecostcenter")},
            {QStringLiteral("rndproject"), QStringLiteral("rnproject")},
            {QStringLiteral("dcodeproject"), QStringLiteral("codeproject")},
            {QStringLiteral("dnameproject"), QStringLiteral("nameproject")}};
        for (QVariantMap &row : rows) {
            for (const auto &[to, from] : names)
                row.insert(to, row.value(from));
            row.insert(QStringLiteral("indexadvert"), 1013);
        }
        return rows;
    }
};
} // namespace

void pRegisterBuyContractorForms()
{
    static ServiceGoodsBases serviceGoods;
    Registry::pRegisterService<IClrDocumentBases>(&serviceGoods);
    Registry::pRegisterHook(
        QStringLiteral("TForm_Buy_BuyDocuments.pAttachCompanions"), [](const QVariantList &arguments) {
            TForm_Buy_BuyDocuments *window = fContractorWindow(arguments);
            QAction *action = window ? fContractorAction(window) : nullptr;
            if (!action) return QVariant();
            action->setVisible(true);
            QObject::connect(action, &QAction::triggered, window,
                             [window] { BuyContractorProducts::AclCellarDocumentsExecute(window); });
            BuyContractorProducts::pManage(window);
            return QVariant();
        });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pManageCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDocuments *window = fContractorWindow(arguments))
                                    BuyContractorProducts::pManage(window);
                                return QVariant();
                            });
}
