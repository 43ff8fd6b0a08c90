#include "services/Unit_Buy_ContractorProducts.h"

#include "data/Registry.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "forms/Unit_Application.h"
#include "formulas/Unit_Clr_DocumentProductAndUse.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_ContractorProductsData.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>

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
    int fKind() override { return BuyContractorProductsData::fKind(vRecNo); }
    // The warehouse whose CodeCellarage is the supplier's code, among those the user may issue into.
    int fContractorCellar() override { return BuyContractorProductsData::fContractorCellar(vRecNo); }
    QList<ContractorInvoiceRow> fRows() override { return BuyContractorProductsData::fRows(vRecNo); }
    QString fIssue(const QList<QVariantMap> &products, const QList<QVariantMap> &consumptions) override
    {
        return BuyContractorProductsData::fIssue(vRecNo, products, consumptions);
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
        const SqlStatement offered = BuyDailyDocumentsData::fServiceBaseRowsPick(request.DocumentDate);
        QList<QVariantMap> rows =
            RqstPickers::fPickQueryRows(owner, offered.sql, offered.values, QStringLiteral("لیست خرید ها"),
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
