#include "posting/Unit_Clr_DesAccounting.h"

#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "posting/Unit_Clr_DesAccountingData.h"

#include <QAction>
#include <QSqlQuery>
#include <QToolBar>

TForm_Clr_DesAccounting::TForm_Clr_DesAccounting(QWidget *parent)
    : TForm_Acc_DesAccountingThird(QStringLiteral("ارزش افزوده"), parent)
{
    setObjectName(QStringLiteral("Form_Clr_DesAccounting"));
    // The credit section into the tax section and back.
    auto *toBelong = fAddAction("ToolButton12", QStringLiteral("کپي به ارزش افزوده"), [this] {
        vBelong = vCreditor;
        pShowTemplates();
    });
    auto *fromBelong = fAddAction("ToolButton13", QStringLiteral("کپي از ارزش افزوده"), [this] {
        vCreditor = vBelong;
        pShowTemplates();
    });
    toBelong->setToolTip(QStringLiteral("بستانکار به ارزش افزوده"));
    fromBelong->setToolTip(QStringLiteral("ارزش افزوده به بستانکار"));
    ToolBar_Main->addActions({toBelong, fromBelong});
}

void TForm_Clr_DesAccounting::pSetRefSystem(int refSystem)
{
    pManagerForm(refSystem);
    pSetRight(Verb::Edit, 1314);
}

QStringList TForm_Clr_DesAccounting::fOperations() const
{
    if (vRNSystem == 4) return {QStringLiteral("اسناد خريد"), QStringLiteral("فاکتور خرید")};
    if (vRNSystem == 6) return {QStringLiteral("اسناد خريد"), QStringLiteral("فاکتور خدمات")};
    if (vRNSystem != 5) return {QStringLiteral("اسناد خريد")};
    return {QStringLiteral("اسناد خريد"),
            QStringLiteral("اسناد مصرف"),
            QStringLiteral("اسناد نيمه ساخته"),
            QStringLiteral("محصول"),
            QStringLiteral("اسناد فروش"),
            QStringLiteral("اسناد اماني"),
            QStringLiteral("اسناد انتقالي و تبديل"),
            QStringLiteral("اسناد ضايعات"),
            QStringLiteral("حواله تحويل دارايي ثابت"),
            QStringLiteral("اسناد انبارگرداني"),
            QStringLiteral("اسناد برگشت از خرید"),
            QStringLiteral("حواله برگشت دريافت نيمه ساخته"),
            QStringLiteral("برگشت ارسال نیمه ساخته"),
            QStringLiteral("اسناد دمونتاژ")};
}

QList<DesField> TForm_Clr_DesAccounting::fFields(int) const
{
    // The fields of a priced row the line builder gives the templates.
    const bool services = vRNSystem == 6;
    QList<DesField> fields{{QStringLiteral("AdvertNo"), QStringLiteral("@شماره عطف")},
                           {QStringLiteral("DocumentNo"), QStringLiteral("@شماره سند")},
                           {QStringLiteral("Date"), QStringLiteral("@تاریخ قیمت گذاری")},
                           {QStringLiteral("DocumentDate"), QStringLiteral("@تاریخ سند")},
                           {QStringLiteral("RateFactor"), QStringLiteral("@فی")},
                           {QStringLiteral("NameKind"), QStringLiteral("@نوع سند")},
                           {QStringLiteral("NameState"), QStringLiteral("@نوع قیمت گذاری")},
                           {QStringLiteral("FactorNo"), QStringLiteral("@شماره فاکتور فروش")},
                           {QStringLiteral("FactorDate"), QStringLiteral("@تاریخ فاکتور فروش")},
                           {QStringLiteral("CodeObject"),
                            services ? QStringLiteral("@کد خدمت/کالا") : QStringLiteral("@کد کالا")},
                           {QStringLiteral("NameObject"),
                            services ? QStringLiteral("@عنوان خدمت/کالا") : QStringLiteral("@عنوان کالا")},
                           {QStringLiteral("NameScruple"), QStringLiteral("@واحد سنجش")},
                           {QStringLiteral("Value"), QStringLiteral("@مقدار")},
                           {QStringLiteral("Des"), QStringLiteral("@شرح ردیف")},
                           {QStringLiteral("NameFormal"), QStringLiteral("@طرف مقابل")},
                           {QStringLiteral("FullDes"), QStringLiteral("@شرح سند")},
                           {QStringLiteral("PriceDes"), QStringLiteral("@شرح اصلاحیه")}};
    // The base document's reference under its second title, which the warehouse build fills (the purchase
    // invoices' builds do not).
    if (vRNSystem != 4 && vRNSystem != 6)
        fields.insert(13, {QStringLiteral("AdvertNo1"), QStringLiteral("@شماره سند مبنا(عطف)")});
    return fields;
}

void TForm_Clr_DesAccounting::pReadTemplates()
{
    QSqlQuery q = fClrDesTemplates(fIndexItems(), vRNSystem);
    pTakeTemplates(q);
}

void TForm_Clr_DesAccounting::pSave()
{
    pClrSaveDesTemplates(vRNSystem, fIndexItems(),
                         {fDisplay(vDebtor), fDesToText(vDebtor), fDisplay(vCreditor), fDesToText(vCreditor),
                          fDisplay(vBelong), fDesToText(vBelong)});
}

void pRegisterDesAccountingForm()
{
    Registry::pRegisterFormClass<TForm_Clr_DesAccounting>("TForm_Clr_DesAccounting");
}
