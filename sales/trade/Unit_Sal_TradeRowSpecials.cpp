// The trade rows' attributes and serials: the warehouse's attribute and serial windows for the current row.

#include "trade/Unit_Sal_TradeRows.h"

#include "data/Unit_Lookups.h"
#include "forms/Unit_Messages.h"
#include "specials/Unit_Clr_DefineSerialObject.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "trade/Unit_Sal_TradeRowFields.h"

#include <QPushButton>

using namespace TradeRowFields;

void TSal_TradeRows::pGetSpecialObject()
{
    if (ADO_Exportation.isEmpty() || !vSettings.rowAttributes) return;
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0 || ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt() != tkGoods ||
        !fObjectSpecType2(QString::number(item)))
        return;
    const bool editing = fEditing();
    const int key = ADO_Exportation.value(F_Auto).toInt();
    const int dRecNo = ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    TForm_Clr_DetailDocumentSpecial form(this);
    form.BitBtn_OkAndPost->setEnabled(editing &&
                                      ADO_Exportation.value(QStringLiteral("DIndexStatus")).toInt() <= 1);
    const int cellar = ADO_Exportation.value(QStringLiteral("RNCellar")).toInt();
    // A sale row is named on the window's sale side, a warehouse row (a purchase invoice's) on its warehouse
    // side: its stored row, its buffer row and its attribute text.
    const bool sale = vSettings.tagSystem != 1;
    const QString serial = ADO_Exportation.asString(QStringLiteral("SerialObject"));
    form.pManagerForm(vSettings.tagSystem, QString::number(item), QString::number(vSettings.documentKind),
                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                      QString::number(cellar != 0 ? cellar : vDefaults.rnCellar),
                      ADO_Exportation.asString(QStringLiteral("NameObject")),
                      ADO_Exportation.asString(QStringLiteral("CodeObject")), dRecNo > 0, QStringLiteral("0"),
                      dRecNo > 0 ? 2 : 0, sale ? 0 : dRecNo, sale ? dRecNo : 0, sale ? 0 : key,
                      sale ? key : 0, sale ? QString() : serial, QString::number(item),
                      sale ? serial : QString(), QString::number(item), 1, 0);
    fShowFormModal(form);
    if (!editing || !form.FNotSaveInTableSpecial) return;
    QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("SerialObject"),
         form.vSerialObject.isEmpty() ? QVariant() : QVariant(form.vSerialObject)}};
    if (fQuantityFromText(form.vScrupleValue) > Decimal())
        values.append({QStringLiteral("Qty"), form.vScrupleValue});
    pSetValues(values);
    pConfValue();
    pAmounts(QStringLiteral("Rate"));
    Q_EMIT totalsChanged();
}

void TSal_TradeRows::pGetSerialObject()
{
    if (ADO_Exportation.isEmpty() || !vSettings.rowAttributes) return;
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0 || ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt() != tkGoods) return;
    const bool editing = fEditing();
    const int key = ADO_Exportation.value(F_Auto).toInt();
    Form_DefineSerialObject->pManagerForm(
        vSettings.tagSystem, key, item, vSettings.documentKind, editing ? 1 : 2,
        fDecimal(QStringLiteral("Qty")).toString().section(u'.', 0, 0).toInt(), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"),
        QString::number(ADO_Exportation.value(QStringLiteral("RNCellar")).toInt()), QString(),
        ADO_Exportation.asString(QStringLiteral("NameObject")),
        ADO_Exportation.asString(QStringLiteral("CodeObject")));
    const int base = ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt();
    if (base > 0) {
        Form_DefineSerialObject->vRecNoAdvert = base;
        Form_DefineSerialObject->vIndexAdvert = ADO_Exportation.value(QStringLiteral("IndexAdvert")).toInt();
    }
    fShowFormModal(*Form_DefineSerialObject);
    if (!editing || !Form_DefineSerialObject->vAclPostOk) return;
    // The row's quantity is the number of serials confirmed.
    pSetValue(QStringLiteral("Qty"), QString::number(Form_DefineSerialObject->fSerialCount()));
    pConfValue();
    pAmounts(QStringLiteral("Rate"));
    Q_EMIT totalsChanged();
}
