// The warehouse document window's rows taken from a base of the goods-request family: a confirmed goods
// request's rows still to be delivered, or a confirmed purchase request's or order's lines still to be
// received. The save holds what is open of each again under the base row's lock.
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "text/Unit_Numbers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScopedValueRollback>

void TForm_Clr_CellarDocuments::pBaseRows()
{
    const int base = fBaseKind();
    if (base != 1163 && base != 1165 && base != 1166) return;
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("ConfDate"), QStringLiteral("تاریخ تایید")},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ درخواست")},
        {QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
        {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
        {QStringLiteral("Debris"), QStringLiteral("مانده")},
        {QStringLiteral("NameProject"), QStringLiteral("نام کد فعالیت")},
        {QStringLiteral("TechnicalSpecs"), QStringLiteral("شماره فنی")}};
    const QAbstractButton *button = vBaseButtons->button(base);
    const QList<QVariantMap> chosen = RqstPickers::fPickOpenRows(
        this, base, vIndexDocument, MyEdit_DocumentDate->text(),
        QStringLiteral("لیست ") + (button ? button->text() : QString()), columns, width() - 20);
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < chosen.size(); ++i) {
        const QVariantMap &b = chosen[i];
        if (i > 0) pAppendRow();
        {
            const QScopedValueRollback<bool> completing(vCompleting, true);
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("CodeObject"), b.value(QStringLiteral("codeobject")));
            ADO_Exportation.post();
        }
        if (!fFillRowFromItem(b.value(QStringLiteral("codeobject")).toString())) continue;
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), b.value(QStringLiteral("drecno")));
        ADO_Exportation.setValue(QStringLiteral("IndexAdvert"), base);
        ADO_Exportation.setValue(QStringLiteral("AdvertNo"), b.value(QStringLiteral("documentno")));
        ADO_Exportation.setValue(QStringLiteral("RNScruple"), b.value(QStringLiteral("rnscruple")));
        ADO_Exportation.setValue(QStringLiteral("NameScruple"), b.value(QStringLiteral("namescruple")));
        ADO_Exportation.setValue(
            QStringLiteral("Value"),
            fFormatNumber(Money::fromText(b.value(QStringLiteral("debris")).toString()).value_or(Money())));
        ADO_Exportation.post();
        pConvertRow();
    }
    if (chosen.isEmpty()) return;
    ADO_Exportation.setRecNo(first);
    MyDBGrid_Exportation->SetSelectedIndex(colValue);
    MyDBGrid_Exportation->setFocus();
}
