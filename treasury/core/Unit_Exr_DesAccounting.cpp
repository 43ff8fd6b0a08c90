#include "core/Unit_Exr_DesAccounting.h"
#include "core/Unit_Exr_DesAccountingData.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QToolBar>

namespace {
struct FieldOffer
{
    DesField field;
    QList<int> items; // empty: every operation
};

QList<int> fRange(int first, int last, const QList<int> &except = {})
{
    QList<int> items;
    for (int i = first; i <= last; ++i)
        if (!except.contains(i)) items << i;
    return items;
}

const QList<FieldOffer> &treasuryFields()
{
    static const QList<FieldOffer> fields{
        {{QStringLiteral("DocumentNo"), QStringLiteral("@شماره رسید")}, {}},
        {{QStringLiteral("DocumentDate"), QStringLiteral("@تاریخ رسید")}, {}},
        {{QStringLiteral("Amount"), QStringLiteral("@مبلغ")}, {}},
        {{QStringLiteral("Des"), QStringLiteral("@شرح")}, {}},
        {{QStringLiteral("NameOperation"), QStringLiteral("@عنوان عملیات")},
         fRange(9, 12) + QList<int>{16, 17} + fRange(28, 31) + QList<int>{35, 36} + fRange(52, 55)},
        {{QStringLiteral("NameCash"), QStringLiteral("@عنوان صندوق")},
         {1, 2, 16, 17, 22, 23, 25, 35, 36, 41, 42, 44, 49, 51, 53, 55, 63}},
        {{QStringLiteral("NameFormal"), QStringLiteral("@طرف مقابل")}, fRange(1, 63, {4, 6})},
        {{QStringLiteral("CodeAccount"), QStringLiteral("@شماره بانکی")}, fRange(3, 8)},
        {{QStringLiteral("NameAccount"), QStringLiteral("@حساب بانکی")},
         fRange(3, 15) + QList<int>{21, 22, 24} + fRange(28, 34) +
             QList<int>{40, 41, 43, 47, 48, 50, 52, 54, 62}},
        {{QStringLiteral("InferiorNo"), QStringLiteral("@شماره فرعی")},
         fRange(3, 11) + fRange(18, 25) + fRange(28, 30) + fRange(37, 44) + QList<int>{52, 54} +
             fRange(61, 63)},
        {{QStringLiteral("Series"), QStringLiteral("@سری")},
         fRange(9, 12) + QList<int>{16, 17} + fRange(61, 63)},
        {{QStringLiteral("NameBank"), QStringLiteral("@نام بانک")}, {16, 17}},
        {{QStringLiteral("Serial"), QStringLiteral("@سریال")}, fRange(9, 55) + fRange(61, 63)},
        {{QStringLiteral("Date"), QStringLiteral("@تاریخ")},
         fRange(9, 46, {12, 17, 29, 36}) + fRange(52, 55) + fRange(61, 63)},
        {{QStringLiteral("NameConvert"), QStringLiteral("@نوع تبدیل")}, {26, 45}},
        {{QStringLiteral("DateContract"), QStringLiteral("@تاریخ قرارداد")}, fRange(47, 51)},
        {{QStringLiteral("DateExp"), QStringLiteral("@تاریخ انقضاء")}, fRange(47, 51)},
    };
    return fields;
}
} // namespace

QStringList fExrDesOperations()
{
    static const QStringList items{QStringLiteral("دریافت وجه نقد"),
                                   QStringLiteral("پرداخت وجه نقد"),
                                   QStringLiteral("اعلامیه واریز عادی"),
                                   QStringLiteral("اعلامیه واریز بابت سود بانکی"),
                                   QStringLiteral("اعلامیه برداشت عادی"),
                                   QStringLiteral("اعلامیه برداشت بابت کارمزد بانکی"),
                                   QStringLiteral("اعلامیه برداشت بابت انتقال به حساب بانکی"),
                                   QStringLiteral("اعلامیه برداشت بابت انتقال به صندوق"),
                                   QStringLiteral("صدور چک عادی"),
                                   QStringLiteral("صدور چک انتقال به حساب بانکی"),
                                   QStringLiteral("صدور چک انتقال به صندوق"),
                                   QStringLiteral("صدور چک عادی(تضمینی)"),
                                   QStringLiteral("سررسید چک پرداختی"),
                                   QStringLiteral("تبدیل چک پرداختی تضمینی به عادی"),
                                   QStringLiteral("استرداد چک پرداختی"),
                                   QStringLiteral("دریافت چک عادی"),
                                   QStringLiteral("دریافت چک(تضمینی)"),
                                   QStringLiteral("واگذاری چک به بانک"),
                                   QStringLiteral("واگذاری چک به غیر"),
                                   QStringLiteral("واگذاری چک به وکیل"),
                                   QStringLiteral("وصول چک واگذار شده به بانک"),
                                   QStringLiteral("برگشت چک واگذار شده به بانک"),
                                   QStringLiteral("برگشت چک واگذار شده به غیر"),
                                   QStringLiteral("وصول چک واگذار شده به وکیل"),
                                   QStringLiteral("برگشت چک واگذار شده به وکیل"),
                                   QStringLiteral("تبدیل چک دریافتی تضمینی به عادی"),
                                   QStringLiteral("استرداد چک دریافتی"),
                                   QStringLiteral("صدور سفته عادی"),
                                   QStringLiteral("صدور سفته انتقال به حساب بانکی"),
                                   QStringLiteral("صدور سفته انتقال به صندوق"),
                                   QStringLiteral("صدور سفته عادی(تضمینی)"),
                                   QStringLiteral("سررسید سفته پرداختی"),
                                   QStringLiteral("تبدیل سفته پرداختی تضمینی به عادی"),
                                   QStringLiteral("استرداد سفته پرداختی"),
                                   QStringLiteral("دریافت سفته عادی"),
                                   QStringLiteral("دریافت سفته(تضمینی)"),
                                   QStringLiteral("واگذاری سفته به بانک"),
                                   QStringLiteral("واگذاری سفته به غیر"),
                                   QStringLiteral("واگذاری سفته به وکیل"),
                                   QStringLiteral("وصول سفته واگذار شده به بانک"),
                                   QStringLiteral("برگشت سفته واگذار شده به بانک"),
                                   QStringLiteral("برگشت سفته واگذار شده به غیر"),
                                   QStringLiteral("وصول سفته واگذار شده به وکیل"),
                                   QStringLiteral("برگشت سفته واگذار شده به وکیل"),
                                   QStringLiteral("تبدیل سفته دریافتی تضمینی به عادی"),
                                   QStringLiteral("استرداد سفته دریافتی"),
                                   QStringLiteral("پرداخت ضمانتنامه"),
                                   QStringLiteral("استرداد ضمانتنامه پرداختی"),
                                   QStringLiteral("دریافت ضمانتنامه"),
                                   QStringLiteral("وصول ضمانتنامه"),
                                   QStringLiteral("استرداد ضمانتنامه دریافتی"),
                                   QStringLiteral("صدور چک مدت دار"),
                                   QStringLiteral("دریافت چک مدت دار"),
                                   QStringLiteral("صدور سفته مدت دار"),
                                   QStringLiteral("دریافت سفته مدت دار"),
                                   QStringLiteral("تمديد ضمانت نامه پرداختي"),
                                   QStringLiteral("اعلامیه تسعیر ارز"),
                                   QStringLiteral("پرداخت وجه نقد تسعیر ارز"),
                                   QStringLiteral("دریافت وجه نقد تسعیر ارز"),
                                   QStringLiteral("سررسید ضمانت نامه پرداختی"),
                                   QStringLiteral("واگذاری چک به خرید دین"),
                                   QStringLiteral("وصول چک واگذار شده به خریددین"),
                                   QStringLiteral("برگشت چک واگذار شده به خریددین")};
    return items;
}

QList<DesField> fExrDesFields(int indexItems)
{
    QList<DesField> fields;
    for (const FieldOffer &offer : treasuryFields())
        if (offer.items.isEmpty() || offer.items.contains(indexItems)) fields << offer.field;
    return fields;
}

TForm_Exr_DesAccounting::TForm_Exr_DesAccounting(QWidget *parent) : TForm_Main_DesAccounting(parent)
{
    setObjectName(QStringLiteral("Form_Exr_DesAccounting"));
    AclDefault = fAddAction("AclDefault", QStringLiteral("پيش فرض"), [this] { AclDefaultExecute(); });
    ToolBar_Main->insertAction(AclExit, AclDefault);
    pManagerForm(0);
    pSetRight(Verb::Edit, 11001);
    vEdit = 11001;
}

QStringList TForm_Exr_DesAccounting::fOperations() const
{
    return fExrDesOperations();
}

QList<DesField> TForm_Exr_DesAccounting::fFields(int indexItems) const
{
    return fExrDesFields(indexItems);
}

void TForm_Exr_DesAccounting::pReadTemplates()
{
    const QStringList templates = fExrDesTemplates(fIndexItems());
    if (!templates.isEmpty()) {
        vDebtor = fDesFromText(templates.value(0));
        vCreditor = fDesFromText(templates.value(1));
    }
}

void TForm_Exr_DesAccounting::pSave()
{
    pExrSaveDesTemplates(fIndexItems(), fDisplay(vDebtor), fDesToText(vDebtor), fDisplay(vCreditor),
                         fDesToText(vCreditor));
}

// Rows already written keep their templates.
void TForm_Exr_DesAccounting::AclDefaultExecute()
{
    if (fVerbDenied(Verb::Edit)) return;
    fInTransaction([] { pExrDefaultDesTemplates(); });
    AclSearchExecute();
}
