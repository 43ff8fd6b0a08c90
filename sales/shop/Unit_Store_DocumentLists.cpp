// The shop document window's prints and lists: the document's print, the shop document lists and the side
// menu of the windows a cashier opens from here.

#include "shop/Unit_Store_Document.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shop/Unit_Store_Parameters.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <memory>
#include <tuple>

void TForm_Store_Document::pPrint(int mode)
{
    if (fEditing() || vID == 0) return;
    if (fAccessDenied(QStringLiteral("چاپ"), StoreDocumentData::RightPrint)) return;
    QVariantList values;
    try {
        values = StoreDocumentData::fPrintValues(vID);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportRows(this, mode,
                StoreDocumentData::fPrintTemplate(
                    vFormIndexSpecial, ADO_HeadDocument.value(QStringLiteral("IndexTypeProcess")).toInt()),
                windowTitle(), StoreDocumentData::fPrintSql(), values, false);
}

QMenu *TForm_Store_Document::fSideMenu()
{
    auto *menu = new QMenu(this);
    menu->addActions({AclListDocs, AclConfirmedList, AclListCustomerSales, AclListObjectSales,
                      AclListCustomerAndObjectSales});
    const auto add = [this](QMenu *into, const QString &word, int right, const MenuItem &item) {
        QAction *action = into->addAction(item.caption);
        action->setObjectName(item.name);
        action->setEnabled(fMenuItemAvailable(item));
        connect(action, &QAction::triggered, this, [this, word, right, item] {
            if (fAccessDenied(word, right)) return;
            pOpenMenuItem(item, this);
        });
    };
    QMenu *cellar = menu->addMenu(QStringLiteral("رسید ها و حواله های انبار"));
    const QList<std::tuple<const char *, const char *, int>> kinds{
        {"StoreDoc_1002", "رسید خرید داخلی", 1002},
        {"StoreDoc_1003", "رسید خرید خارجی", 1003},
        {"StoreDoc_1081", "حواله برگشت از خرید داخلی", 1081},
        {"StoreDoc_1082", "حواله برگشت خرید خارجی", 1082},
        {"StoreDoc_1006", "رسید دریافت امانی از دیگران", 1006},
        {"StoreDoc_1125", "حواله ارسال امانی ما نزد دیگران", 1125},
        {"StoreDoc_1045", "برگشت امانی ما از دیگران", 1045},
        {"StoreDoc_1085", "حواله برگشت امانی دیگران نزد ما", 1085},
        {"StoreDoc_1012", "رسید اضافات انبارگردانی", 1012},
        {"StoreDoc_1133", "حواله کسری انبارگردانی", 1133},
        {"StoreDoc_1124", "حواله تحویل فروش", 1124},
        {"StoreDoc_1044", "حواله برگشت فروش", 1044}};
    for (const auto &[name, caption, kind] : kinds) {
        const int right = kind == 1124 || kind == 1044 ? 1124 : 1060;
        add(cellar, QStringLiteral("مشاهده"), right,
            fDocumentFormItem(QLatin1String(name), QString::fromUtf8(caption), right, kind));
    }
    QMenu *treasury = menu->addMenu(QStringLiteral("اسناد خزانه داری"));
    add(treasury, QStringLiteral("مشاهده"), 3217,
        fModalItem(
            QStringLiteral("StoreExr_PayCash"), QStringLiteral("پرداخت وجه نقد"), 3217,
            QStringLiteral("TForm_Exr_CashOperation"),
            fEntryCall(QStringLiteral("TForm_Exr_CashOperation.pManageForm"), {QStringLiteral("202")})));
    add(treasury, QStringLiteral("مشاهده"), 3218,
        fModalItem(
            QStringLiteral("StoreExr_ReceiveCash"), QStringLiteral("دریافت وجه نقد"), 3218,
            QStringLiteral("TForm_Exr_CashOperation"),
            fEntryCall(QStringLiteral("TForm_Exr_CashOperation.pManageForm"), {QStringLiteral("201")})));
    add(treasury, QStringLiteral("مشاهده"), 3219,
        fLockedItem(QStringLiteral("StoreExr_PaidCheque"), QStringLiteral("پرداخت چک"), 3219,
                    QStringLiteral("TForm_Exr_PaidCheque"), fSetField("vEstablishMode", false)));
    add(treasury, QStringLiteral("مشاهده"), 3220,
        fModalItem(QStringLiteral("StoreExr_ReceiptCheque"), QStringLiteral("دریافت چک"), 3220,
                   QStringLiteral("TForm_Exr_ReceiptCheque")));
    add(treasury, QStringLiteral("مشاهده"), 3221,
        fModalItem(QStringLiteral("StoreExr_Bank"), QStringLiteral("اعلامیه بانکی"), 3221,
                   QStringLiteral("TForm_Exr_CommuniqueBank"),
                   fEntryCall(QStringLiteral("TForm_Exr_CommuniqueBank.pManageFormType"), {1})));
    add(menu, QStringLiteral("مشاهده"), 3185,
        fModalItem(QStringLiteral("StoreSalePrice"), QStringLiteral("اعلامیه قیمت فروش"), 3185,
                   QStringLiteral("TForm_Sal_SalePrice")));
    menu->addAction(QStringLiteral("خروج"), this, [this] { AclExit->trigger(); });
    return menu;
}

void TForm_Store_Document::pOpenList(int type)
{
    if (fEditing()) return;
    const std::unique_ptr<QWidget> form(
        Registry::fCreateForm(QStringLiteral("TfmSalType_Parameters"), this).form);
    auto *list = qobject_cast<TForm_Store_Parameters *>(form.get());
    if (!list) {
        pMsgError(QStringLiteral("لیست اسناد فروشگاهی در این نسخه از برنامه نصب نشده است."));
        return;
    }
    const int item = ADO_Object.isOpen() && !ADO_Object.isEmpty() &&
                             ADO_Object.value(QStringLiteral("KindOfService")).toInt() == 1
                         ? ADO_Object.value(QStringLiteral("RecNo")).toInt()
                         : 0;
    if (vStartDate.isEmpty()) vStartDate = Session.FiscalYearStart;
    if (vEndDate.isEmpty()) vEndDate = Session.TodaySolar;
    list->pManageForm(type, ComboBox_Process->currentData().toInt(), vRefCustomer, item, vStartDate,
                      vEndDate);
    fShowFormModal(*list);
    vStartDate = list->vFrom;
    vEndDate = list->vTo;
    if (list->vChosenId != 0) pShowDocument(list->vChosenId);
}
