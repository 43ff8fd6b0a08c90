// The sale document window's save: the header's values, the checks before it (codes that name nothing,
// repeated attributes, the rows' own check, the header's required boxes), the save function's call with
// the rows, and its questions asked after the rollback and saved again.

#include "documents/Unit_Sal_SaleDocuments.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_FullDes.h"
#include "documents/Unit_Sal_SaleDocumentPrices.h"
#include "documents/Unit_Sal_SaleDocumentStatusActions.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_OtherAddress.h"
#include "pricing/Unit_Sal_FactorEvaluation.h"
#include "trade/Unit_Sal_TradeDocument.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using TradeWidgets::fComboKey;

namespace {
// The save's mark that the user typed a gift's missing price: it saves again with it, asking nothing.
const QString GiftPriceTyped = QStringLiteral("GiftPriceTyped");

QVariant fKey(int key)
{
    return key == 0 ? QVariant() : QVariant(key);
}
} // namespace

void TForm_Sal_SaleDocuments::AclOkExecute()
{
    const bool editing = fEditing();
    // A check the user may pass is asked after its rollback, never while the save holds its locks; a Yes
    // saves again with it accepted.
    vAccept.clear();
    vGiftRates.clear();
    vRowsChecked = false;
    for (;;) {
        vQuestion.clear();
        TDocumentFormBase::AclOkExecute();
        if (vQuestion.isEmpty() || !fEditing()) break;
        // A gift's price the user has just typed: saved again with it.
        if (vQuestion == GiftPriceTyped) continue;
        if (fMsgYesNo(vQuestionText) != mrYes) break;
        vAccept << vQuestion;
    }
    vAccept.clear();
    vGiftRates.clear();
    vQuestion.clear();
    vRowsChecked = false;
    if (!fEditing()) vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    pManageLockState();
    if (editing && !fEditing() && vRecNo > 0 && !vCostCenter) SaleOtherAddress::pAfterSave(this, vRecNo);
    // With the company's instant settlement a saved document is settled and confirmed at once.
    if (editing && !fEditing() && vRecNo > 0 && SalSession.UseInstantSettlement)
        Status->pInstantSettlement(vRecNo);
}

QVariantMap TForm_Sal_SaleDocuments::fHeaderValues()
{
    const int rcpt = ComboBox_RcptMethod->currentIndex();
    return {
        {QStringLiteral("RefForm"), vRefForm},
        {QStringLiteral("RefProcess"), vRefProcess},
        {QStringLiteral("IndexDocument"), vIndexDocument},
        {QStringLiteral("FiscalYear"), vFiscalYear.isEmpty() ? Session.FiscalYearStart : vFiscalYear},
        {QStringLiteral("DocumentNo"), MyEdit_RDocumentNo->text().trimmed().isEmpty()
                                           ? QVariant()
                                           : QVariant(MyEdit_RDocumentNo->text().trimmed().toInt())},
        {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
        {vCostCenter ? QStringLiteral("RefCostCenter") : QStringLiteral("RefCustomer"), fKey(vRNCustomer)},
        {QStringLiteral("RefAddress"), fKey(vRefAddress)},
        {QStringLiteral("RefSeller"), fKey(vRNSeller)},
        {QStringLiteral("RefCellar"), fKey(vRNCellar)},
        {QStringLiteral("Reserve"), CheckBox_Reserve->isChecked() ? 1 : 0},
        {QStringLiteral("SerialNo"), MyEdit_SerialNo->text().trimmed().isEmpty()
                                         ? QVariant()
                                         : QVariant(MyEdit_SerialNo->text().trimmed().toInt())},
        {QStringLiteral("RefSaleCenter"), fComboKey(DBLookupCombo_SaleCenter)},
        {QStringLiteral("RefSaleMethod"), fComboKey(DBLookupCombo_SaleMethod)},
        {QStringLiteral("RefDeliverySite"), fComboKey(DBLookupCombo_DeliverySite)},
        {QStringLiteral("RefGroupCustomer"), fComboKey(DBLookupComboBox_GroupCustomer)},
        {QStringLiteral("IndexRcptMethod"), rcpt < 0 ? QVariant() : QVariant(rcpt + 1)},
        {QStringLiteral("PreAmount"),
         MyEdit_PreAmount->text().trimmed().isEmpty() ? QVariant() : QVariant(MyEdit_PreAmount->MainValue())},
        {QStringLiteral("RefPriorForm"), fKey(vRefPriorForm)},
        {QStringLiteral("RefTreaty"), fKey(vRNTreaty)},
        {QStringLiteral("RefProject"), fKey(vRNProject)},
        {QStringLiteral("RNPersona_Supplier"), vSupplierPersona},
        {QStringLiteral("RNCompany_Supplier"), vSupplierCompany},
        {QStringLiteral("NoDetection"), MyEdit_NoDetection->text().trimmed()},
        {QStringLiteral("DateDetection"), MyEdit_DateDetection->text().trimmed()},
        {QStringLiteral("DayNo"), MyEdit_DayNo->text().trimmed().isEmpty()
                                      ? QVariant()
                                      : QVariant(MyEdit_DayNo->text().trimmed().toInt())},
        {QStringLiteral("ExternalSale"), vForm.on(QStringLiteral("ExternalSale")) ? 1 : 0}};
}

bool TForm_Sal_SaleDocuments::fErrorInsert()
{
    // A code typed in a header box that names nothing is refused here: the save would drop it unsaid.
    const std::pair<TMyEdit *, int> codes[] = {
        {MyEdit_CustomerCode, vRNCustomer}, {MyEdit_SellerCode, vRNSeller}, {MyEdit_CellarCode, vRNCellar}};
    const QLabel *labels[] = {Label_CustomerName, Label_Seller, Label_Cellar};
    for (int i = 0; i < 3; ++i) {
        const QString code = codes[i].first->text().trimmed();
        if (code.isEmpty() || codes[i].second != 0 || codes[i].first->isHidden()) continue;
        QString caption = labels[i]->text().trimmed();
        if (caption.endsWith(u':')) caption.chop(1);
        pMsgError(
            QStringLiteral("%1 با کد «%2» يافت نشد؛ کد را درست کنيد يا پاک کنيد (دو بار کليک روي آن فهرست را "
                           "باز مي کند).")
                .arg(caption.trimmed(), code));
        fSetFocus(codes[i].first);
        return true;
    }
    if (vRowsChecked) return false;
    if (fErrorRepeatedSerials()) return true;
    vRowsChecked = !Rows->fErrorAllRow();
    return !vRowsChecked;
}

bool TForm_Sal_SaleDocuments::fErrorRepeatedSerials()
{
    // Only rows that hold an item and attribute twice are weighed, by the server as the save weighs them.
    const QList<QVariantMap> lines = TradeDocument::fLines(Rows->ADO_Exportation, {false, false});
    QSet<QString> seen;
    bool repeated = false;
    for (const QVariantMap &line : lines) {
        const QString serial = line.value(QStringLiteral("SerialObject")).toString().trimmed();
        if (serial.isEmpty() || line.value(QStringLiteral("DRefServiceName"), 1).toInt() != 1) continue;
        const QString key = line.value(QStringLiteral("RNObject")).toString() + u'\n' + serial;
        repeated = repeated || seen.contains(key);
        seen.insert(key);
    }
    if (!repeated) return false;
    std::optional<SaleDocumentRefused> refused;
    try {
        refused = SaleDocumentsData::fCheckRepeatedSerials(fHeaderValues(), lines);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return true;
    }
    if (!refused) return false;
    if (refused->Line >= 1 && refused->Line <= Rows->ADO_Exportation.recordCount())
        Rows->ADO_Exportation.setRecNo(refused->Line);
    fSetFocus(Rows->MyDBGrid_Exportation);
    pMsgError(refused->text);
    return true;
}

void TForm_Sal_SaleDocuments::pSave()
{
    TSal_SaleDocumentPrices::pRefreshPrice(this);
    // A stored document keeps what the window shows but does not change (the description, the delivery
    // address, the accounting groups, the chain number, the supplier...): the save writes the header as sent.
    QVariantMap header;
    if (!vNew)
        for (const char *kept :
             {"FiscalYear", "RefPriorIndex", "PreCent", "IsPreTot", "PreAmountTot", "FullDes",
              "RecieptClause", "DeliveryDate", "RNGroupFormal", "RNGroupProjectFormal", "RNGroupCostFormal",
              "RNGroupSellerFormal", "DetectNumber", "RNPersona_Supplier", "RNCompany_Supplier", "TreatyNo",
              "CodeProject", "IndexBelong"})
            header.insert(QString::fromLatin1(kept).toLower(), ADO_HeadDocument.value(QLatin1String(kept)));
    QVariantMap typed = fHeaderValues();
    if (auto *fullDes = findChild<TForm_Sal_FullDes *>()) typed.insert(fullDes->fValues(vNew ? 0 : vRecNo));
    for (auto i = typed.cbegin(); i != typed.cend(); ++i)
        header.insert(i.key().toLower(), i.value());
    header.insert(QStringLiteral("recno"), vNew ? 0 : vRecNo);
    // A stored document goes back with the version its list read: one changed since is refused.
    if (!vNew) header.insert(QStringLiteral("recordversion"), fEditVersion());
    header.insert(QStringLiteral("indexstatus"),
                  vNew ? QVariant() : ADO_HeadDocument.value(QStringLiteral("IndexStatus")));
    // The rows' own check (fErrorInsert) has asked each row's price questions already; what else the save
    // asks is asked once, after its rollback.
    header.insert(QStringLiteral("accept"),
                  QStringList{QStringLiteral("ZeroPrice"), QStringLiteral("ZeroCurPrice")} + vAccept);
    if (!vGiftRates.isEmpty()) header.insert(QStringLiteral("giftrates"), vGiftRates);
    // The rows as typed, in the grid's order; the empty row Enter leaves at the end is none of them.
    const QList<QVariantMap> lines = TradeDocument::fLines(Rows->ADO_Exportation, {false, false});
    try {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(header, lines);
        vRecNo = saved.RecNo;
        pSetSavedKey(saved.RecNo);
    } catch (const SaleDocumentRefused &refused) {
        if (!refused.Question.isEmpty()) {
            vQuestion = refused.Question;
            vQuestionText = refused.text;
            throw ActionAborted();
        }
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        // A quantity factor's gift nothing prices: its price is asked as the quantity factors window asks
        // it, and the document saved again with it; without one the refusal stands.
        const QJsonObject gift = QJsonDocument::fromJson(refused.Detail.toUtf8())
                                     .object()
                                     .value(QLatin1String("giftprice"))
                                     .toObject();
        if (!gift.isEmpty()) {
            if (const std::optional<Money> rate =
                    fAskGiftPrice(this, gift.value(QLatin1String("name")).toString())) {
                vGiftRates << QVariantMap{
                    {QStringLiteral("belong"), gift.value(QLatin1String("belong")).toInt()},
                    {QStringLiteral("row"), gift.value(QLatin1String("row")).toInt()},
                    {QStringLiteral("gift"), gift.value(QLatin1String("gift")).toInt()},
                    {QStringLiteral("rate"), rate->toString()}};
                vQuestion = GiftPriceTyped;
                throw ActionAborted();
            }
        }
        throw;
    }
}

bool TForm_Sal_SaleDocuments::fTitleComplete()
{
    // The basis comes first, and gives the rest: until it is chosen a row typed says where the rows come
    // from.
    if ((vPlace.firstForm == 2 || vPlace.firstForm == 3) && AclSelectForm->isVisible() &&
        MyEdit_Form->text().trimmed().isEmpty())
        return true;
    // A box counts while the user may fill it: shown and open. The seller is not asked: a document may name
    // none (the save takes it so).
    const auto open = [](const QWidget *w) {
        const auto *edit = qobject_cast<const QLineEdit *>(w);
        return !w->isHidden() && w->isEnabled() && !(edit && edit->isReadOnly());
    };
    const auto caption = [](const QLabel *label) { return label->text().chopped(1); };
    struct Need
    {
        bool missing;
        QString word;
        QWidget *focus;
    };
    const Need needs[] = {
        {open(MyEdit_CustomerCode) && vRNCustomer == 0, caption(Label_CustomerName), MyEdit_CustomerCode},
        {open(MyEdit_CellarCode) && vRNCellar == 0, QStringLiteral("انبار"), MyEdit_CellarCode},
        {open(DBLookupCombo_SaleCenter) && DBLookupCombo_SaleCenter->currentData().toInt() == 0,
         QStringLiteral("مراکز فروش"), DBLookupCombo_SaleCenter},
        {open(DBLookupCombo_SaleMethod) && DBLookupCombo_SaleMethod->currentData().toInt() == 0,
         QStringLiteral("نحوه فروش"), DBLookupCombo_SaleMethod},
    };
    for (const Need &need : needs)
        if (need.missing) {
            pMsgEnter(need.word);
            need.focus->setFocus();
            return false;
        }
    return true;
}
