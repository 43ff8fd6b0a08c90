#include "accounts/Unit_Sal_DesAccounting.h"

#include "accounts/Unit_Sal_DesAccountingData.h"
#include "documents/Unit_Sal_Functions.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>

TForm_Sal_DesAccounting::TForm_Sal_DesAccounting(QWidget *parent)
    : TForm_Acc_DesAccountingThird(QStringLiteral("عامل"), parent)
{
    setObjectName(QStringLiteral("Form_Sal_DesAccounting"));
    setWindowTitle(QStringLiteral("شرح آرتيکل اسناد حسابداري"));
    // The debit or the credit template into the factors' one.
    auto *fromDebtor = fAddAction("BitBtn_BelongDebtor", QStringLiteral("بدهکار"), [this] {
        vBelong = vDebtor;
        pShowTemplates();
    });
    auto *fromCreditor = fAddAction("BitBtn_BelongCreditor", QStringLiteral("بستانکار"), [this] {
        vBelong = vCreditor;
        pShowTemplates();
    });
    fromDebtor->setToolTip(QStringLiteral("بدهکار به عامل"));
    fromCreditor->setToolTip(QStringLiteral("بستانکار به عامل"));
    ToolBar_Main->addActions({fromDebtor, fromCreditor});
    // The sale forms of the ordinary, invoice and return kinds, in the kinds' order.
    QList<int> kinds = fSaleFormsOfSpecial({1, 2, 3});
    for (int kind : kinds) {
        SalTemplateForm form;
        if (fSalTemplateForm(kind, &form)) {
            vForms << form.recNo;
            vFormNames << form.name;
            vExternal << form.external;
        }
    }
    pManagerForm(0);
    pSetRight(Verb::Edit, 3136);
    vEdit = 3136;
}

int TForm_Sal_DesAccounting::vRefForm() const
{
    return vForms.value(ComboBox_Operation->currentIndex());
}

QStringList TForm_Sal_DesAccounting::fOperations() const
{
    return vFormNames;
}

QList<DesField> TForm_Sal_DesAccounting::fFields(int) const
{
    // The fields the sales line builder gives the templates.
    return {{QStringLiteral("FinalNo"), QStringLiteral("@شماره فاکتور")},
            {QStringLiteral("AdvertNo"), QStringLiteral("@شماره سند مبنا")},
            {QStringLiteral("AdvertName"), QStringLiteral("@نوع سند مبنا")},
            {QStringLiteral("CustomerCode"), QStringLiteral("@کد مشتري")},
            {QStringLiteral("CustomerName"), QStringLiteral("@نام مشتري")},
            {QStringLiteral("DocumentDate"), QStringLiteral("@تاريخ فاکتور")},
            {QStringLiteral("CodeObject"), QStringLiteral("@کد کالا")},
            {QStringLiteral("NameObject"), QStringLiteral("@عنوان کالا")},
            {QStringLiteral("NameScruple"), QStringLiteral("@واحد سنجش")},
            {QStringLiteral("Qty"), QStringLiteral("@مقدار")},
            {QStringLiteral("Rate"), QStringLiteral("@نرخ")},
            {QStringLiteral("Des"), QStringLiteral("@توضیحات ردیف")},
            {QStringLiteral("CodeProject"), QStringLiteral("@کد فعالیت")},
            {QStringLiteral("NameProject"), QStringLiteral("@عنوان فعالیت")}};
}

void TForm_Sal_DesAccounting::pReadTemplates()
{
    vVersion = fSalTemplatesVersion(vRefForm());
    // An export form's lines are described in Latin.
    for (auto *form : findChildren<QFormLayout *>())
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(MyEdit_Literal))) {
            if (vPersianCaption.isEmpty()) vPersianCaption = label->text();
            label->setText(vExternal.value(ComboBox_Operation->currentIndex())
                               ? QStringLiteral("تایپ شرح لاتین")
                               : vPersianCaption);
        }
    QSqlQuery q = fSalFormTemplates(vRefForm());
    pTakeTemplates(q);
}

void TForm_Sal_DesAccounting::pSave()
{
    pSalSaveFormTemplates(vRefForm(), fDesToText(vDebtor), fDesToText(vCreditor), fDesToText(vBelong), vVersion);
}
