#include "operations/Unit_Exr_CommuniqueBank.h"
#include "operations/Unit_Exr_CommuniqueBankData.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "operations/Unit_Exr_BaseInfoQuitsBank.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "operations/Unit_Exr_CashRequests.h"
#include "operations/Unit_Exr_ImportDocuments.h"
#include "operations/Unit_Exr_SaleReceipts.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Stored rows are only deleted; new ones are typed.
bool fAdviceNewRow(const DataSet &row)
{
    return row.value(QStringLiteral("DRecNo")).toInt() <= 0;
}

bool fAdviceHasAccount(const DataSet &row)
{
    return !row.value(QStringLiteral("DRNAccountBank")).isNull();
}

bool fAdviceBaseValuta(const DataSet &row)
{
    return row.value(QStringLiteral("IsBaseValuta")).toInt() == 1;
}

bool fAdviceRevaluation(const DataSet &row)
{
    return row.value(QStringLiteral("DIndexKind1")).toInt() == 4;
}

using Rule = std::function<bool(const DataSet &)>;

std::function<bool(const DataSet &, int)> fAdviceWhen(Rule rule)
{
    return [rule](const DataSet &row, int) { return fAdviceNewRow(row) && rule(row); };
}
} // namespace

ExrInstrumentKind fExrCommuniqueBankKind(int mode)
{
    using P = ExrInstrumentColumn::Picker;
    const bool deposit = mode == 1;
    ExrInstrumentKind kind;
    kind.IndexDocument = 200;
    kind.objectName = QStringLiteral("Form_Exr_CommuniqueBank");
    kind.caption = QStringLiteral("اعلاميه بانکي");
    kind.rightNew = 226;
    kind.bankAdvice = true;
    kind.operation = deposit ? 0 : 1;
    // A deposit comes from a person or company; a withdrawal may also go to another account or a box.
    kind.import = [](TForm_Exr_Instrument &form) { pExrImportDocuments(form, fExrAdviceImport()); };
    // A line's counter party and bank account.
    kind.filterJoins = fExrAdviceFilterJoins();
    kind.filterItems = [](TForm_Main_Filter &filter) {
        pExrFilterHead(filter, QStringLiteral("واریز / پرداخت کننده"), QStringLiteral("2,3,7,11"));
        filter.pAddItemStr(QStringLiteral("T3.NumberAccount"), QStringLiteral("شماره بانکی"));
        filter.pAddItemDBGrid(QStringLiteral("DAB.CodeAccount"), QStringLiteral("حساب بانکی"),
                              QStringLiteral("Tbl_Acc_DefineAccountBank"), {},
                              QStringLiteral("CodeAccount,NumberAccount"), QStringLiteral("کد,شماره حساب"),
                              QStringLiteral("80,200"));
        filter.pAddItemReal(QStringLiteral("T3.Num"), QStringLiteral("مبلغ / تعداد ارز"));
        filter.pAddItemStr(QStringLiteral("T3.InferiorNo"), QStringLiteral("شماره فرعی"));
        filter.pAddItemStr(QStringLiteral("T3.Des"), QStringLiteral("شرح"));
    };
    kind.baseInfo = pExrAdviceBankDetails;
    pExrAddAdviceRequests(kind);
    if (deposit) pExrAddSaleReceipts(kind);
    kind.rowPartyKinds = deposit ? QList<int>{2, 3} : QList<int>{2, 3, 7, 11};
    kind.outcomesCaption = QStringLiteral("نـــــوع");
    kind.outcomes = {{0, QStringLiteral("طرف مقابل"), {}, {}}, {4, QStringLiteral("تسعيرارز"), {}, {}}};
    kind.exportListTitle = QStringLiteral("لیست اعلامیه بانکی");
    kind.exportDocumentTitle = QStringLiteral("اعلامیه بانکی");
    kind.dateRange = true;
    kind.attachments = true;
    kind.attachCaption = QStringLiteral("فایل ضمیمه");
    kind.copyColumns = {QStringLiteral("Num"), QStringLiteral("RateValuta"), QStringLiteral("Rial"),
                        QStringLiteral("Des")};
    kind.listColumns = {{QStringLiteral("AdvertNo"), QStringLiteral("عطف خزارنه")},
                        {QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                        {QStringLiteral("State"), QStringLiteral("وضعيت")},
                        {QStringLiteral("AccAdvertNo"), QStringLiteral("عطف حسابداري")},
                        {QStringLiteral("Operation"), QStringLiteral("نوع عمليات")},
                        {QStringLiteral("SumRial"), QStringLiteral("جمع ريال")},
                        {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                        {QStringLiteral("Modifier"), QStringLiteral("ویرایش کننده")},
                        {QStringLiteral("ModifyTime"), QStringLiteral("تاریخ ایجاد/ویرایش")}};
    kind.printTemplate =
        deposit ? QStringLiteral("Rep_Exr_CommuniqueBank") : QStringLiteral("Rep_Exr_CommuniqueBankTake");
    const Rule always = [](const DataSet &) { return true; };
    const Rule noRevaluation = [](const DataSet &row) { return !fAdviceRevaluation(row); };
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, [](const DataSet &, int) { return false; }},
        {QStringLiteral("CodeFormal"),
         deposit ? QStringLiteral("کد واریز کننده") : QStringLiteral("کد دریافت کننده"), P::Formal,
         fAdviceWhen(noRevaluation)},
        {QStringLiteral("NameFormal"),
         deposit ? QStringLiteral("واریز کننده") : QStringLiteral("دریافت کننده"), P::Formal,
         fAdviceWhen(noRevaluation)},
        {QStringLiteral("NumberAccount"), QStringLiteral("شماره بانکي"), P::None, fAdviceWhen(noRevaluation)},
        {QStringLiteral("CodeAccount"), QStringLiteral("تفضيلي بانک"), P::Account, fAdviceWhen(always), true},
        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز"), P::None,
         [](const DataSet &, int) { return false; }},
        {QStringLiteral("Num"), QStringLiteral("تعداد ارز"), P::None, fAdviceWhen([](const DataSet &row) {
             return fAdviceHasAccount(row) && !fAdviceBaseValuta(row) && !fAdviceRevaluation(row);
         })},
        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None,
         fAdviceWhen([](const DataSet &row) {
             return fAdviceHasAccount(row) && !(fAdviceRevaluation(row) && fAdviceBaseValuta(row));
         })},
        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None, fAdviceWhen([](const DataSet &row) {
             return !(fAdviceRevaluation(row) && fAdviceBaseValuta(row));
         })},
        // Interest comes only without a depositor; a withdrawal's fee goes with any row.
        {QStringLiteral("WageNum"), deposit ? QStringLiteral("سود بانکی") : QStringLiteral("مبلغ کارمزد"),
         P::None, fAdviceWhen([deposit](const DataSet &row) {
             return !fAdviceRevaluation(row) &&
                    (!deposit || row.value(QStringLiteral("CodeFormal")).toString().isEmpty());
         })},
        // The window's kinds (a counter party, a revaluation) carry no secondary number.
        {QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعي"), P::None,
         [](const DataSet &, int) { return false; }},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, fAdviceWhen(fAdviceHasAccount)}};
    return kind;
}

void pRegisterCommuniqueBank()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_CommuniqueBank"), [](QWidget *owner) {
        auto *form = new TForm_Exr_Instrument(owner);
        return RegisteredForm{form, QStringLiteral("اعلاميه بانکي")};
    });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Exr_CommuniqueBank.pManageFormType"), [](const QVariantList &a) {
            auto *form =
                a.size() > 1 ? qobject_cast<TForm_Exr_Instrument *>(a.at(0).value<QObject *>()) : nullptr;
            if (form) form->pManageForm(fExrCommuniqueBankKind(a.at(1).toInt()));
            return QVariant();
        });
}
