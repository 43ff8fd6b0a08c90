// The shop document window's factors: the factors panel (deductions, or the tax and toll), its apply and
// remove over the row buffer, and the list of the rows' factors.

#include "shop/Unit_Store_Document.h"

#include "controls/MyEdit.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

void TForm_Store_Document::pOpenBelong(bool deductions)
{
    if (!fEditing() || vIndexStatus >= 2) return;
    ComboBox_Belong->setVisible(deductions);
    MyEdit_BelongValue->setVisible(deductions);
    Panel_Belong->setTitle(deductions ? QStringLiteral("تخفیفات") : QStringLiteral("ارزش افزوده"));
    Panel_Belong->show();
    (deductions ? static_cast<QWidget *>(MyEdit_BelongValue) : ComboBox_Belong)->setFocus();
}

void TForm_Store_Document::AclCalculateBelongExecute()
{
    if (!fEditing() || !Panel_Belong->isVisible()) return;
    const bool deductions = ComboBox_Belong->isVisible();
    fInTransaction([this, deductions] {
        const int key = fSyncBuffer();
        StoreDocumentData::pCalculateBelong(
            deductions ? ComboBox_Belong->currentData().toInt() : 0,
            deductions ? MyEdit_BelongValue->text() : QString(), key, Radio_BelongAll->isChecked(),
            deductions ? QStringLiteral("Save") : QStringLiteral("SaveTaxAndToll"), deductions ? 2 : 1);
    });
    fSyncBuffer();
    MyEdit_BelongValue->clear();
    Panel_Belong->hide();
    pSumRial();
}

void TForm_Store_Document::AclDeleteBelongExecute()
{
    if (!fEditing() || !Panel_Belong->isVisible()) return;
    const bool deductions = ComboBox_Belong->isVisible();
    fInTransaction([this, deductions] {
        const int key = fSyncBuffer();
        StoreDocumentData::pCalculateBelong(
            deductions ? ComboBox_Belong->currentData().toInt() : 0, QString(), key,
            Radio_BelongAll->isChecked(),
            deductions ? QStringLiteral("Delete") : QStringLiteral("DeleteTaxAndToll"), deductions ? 2 : 1);
    });
    fSyncBuffer();
    MyEdit_BelongValue->clear();
    Panel_Belong->hide();
    pSumRial();
}

void TForm_Store_Document::AclBelongListExecute()
{
    if (Rows->ADO_Exportation.isEmpty()) return;
    try {
        if (fEditing()) fSyncBuffer();
        const SqlStatement factors = StoreDocumentData::fBufferFactors();
        RqstPickers::fPickQueryRows(
            this, factors.sql, factors.values, QStringLiteral("ليست  عوامل فاکتور"),
            {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا/خدمات")},
             {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا/خدمات")},
             {QStringLiteral("BelongCode"), QStringLiteral("کد عامل")},
             {QStringLiteral("BelongName"), QStringLiteral("عنوان عامل")},
             {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
             {QStringLiteral("AmountBelong"), QStringLiteral("مبلغ عامل")},
             {QStringLiteral("TotalPureAmount"), QStringLiteral("مبلغ خالص")}},
            750);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
