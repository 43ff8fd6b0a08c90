// The shop document window's rows: the item panel's list and its current item, a scanned or picked row
// written to the session's row buffer and read back, and the rows' totals.

#include "shop/Unit_Store_Document.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Unit_DataSetHelpers.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shop/Unit_Store_SalePriceData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeDocument.h"
#include "trade/Unit_Sal_TradeRowRules.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {
Money fMoneyOf(const QVariant &v)
{
    return Money::fromText(v.toString()).value_or(Money());
}
} // namespace

void TForm_Store_Document::pRowsPosted()
{
    // The server values the row's factors over its new amount (and, automatic, its tax) in the buffer, and
    // the row shows what it worked out. A scan changes its own row only: the other rows are neither written
    // nor read again, so a scan costs the same on the fiftieth row as on the first.
    fInTransaction([this] {
        const int key = fSyncRow();
        if (key == 0) {
            fSyncBuffer();
            if (vSettings.AutoCalcTollAnTaxIndex == 2 && vSettings.RecNoBelongTax != 0) {
                StoreDocumentData::pCalculateBelong(0, QString(), 0, true, QStringLiteral("SaveTaxAndToll"),
                                                    1);
                fSyncBuffer();
            }
        } else if (vSettings.AutoCalcTollAnTaxIndex == 2 && vSettings.RecNoBelongTax != 0) {
            StoreDocumentData::pCalculateBelong(0, QString(), key, false, QStringLiteral("SaveTaxAndToll"),
                                                1);
            fSyncRow();
        }
    });
}

void TForm_Store_Document::CADO_Object()
{
    ADO_Object.close();
    ADO_Object.setSql(StoreDocumentData::fItemsSql(),
                      StoreDocumentData::fItemsValues(RadioGroup_Kind->checkedId(), Edit_Search->text(),
                                                      ComboBox_Cellar->currentData().toInt(),
                                                      CheckBox_Inventory->isChecked()));
    try {
        ADO_Object.open();
    } catch (const SqlError &) {
        // The list stays closed.
    }
}

void TForm_Store_Document::pCurrentItem()
{
    Label_Price->clear();
    Label_Inventory->clear();
    if (!ADO_Object.isOpen() || ADO_Object.isEmpty()) return;
    const int kind = ADO_Object.value(QStringLiteral("KindOfService")).toInt();
    const int item = ADO_Object.value(QStringLiteral("RecNo")).toInt();
    try {
        const StorePrices::DeclaredPrice price = StorePrices::fDeclaredPrice(
            kind, item, ADO_Object.value(QStringLiteral("RNScruple")).toInt(), MyEdit_DocumentDate->text(), 0,
            ComboBox_Process->currentData().toInt());
        Label_Price->setText(price.found ? fFormatNumber(price.rate) : QString());
        if (kind == 1)
            Label_Inventory->setText(
                StoreDocumentData::fItemStock(item, ComboBox_Cellar->currentData().toInt()));
    } catch (const SqlError &) {
        // The figures stay empty.
    }
}

void TForm_Store_Document::pAddObject()
{
    if (!fEditing() || !ADO_Object.isOpen() || ADO_Object.isEmpty()) return;
    const QString barcode = ADO_Object.asString(QStringLiteral("BarCode")).trimmed();
    try {
        if (!barcode.isEmpty()) {
            Rows->pBarcodeManage(barcode);
        } else {
            // An item without a barcode (or a service) by its code, as typed in the code column.
            Rows->AclInsertExecute();
            Rows->pSetKind(ADO_Object.value(QStringLiteral("KindOfService")).toInt());
            Rows->ADO_Exportation.edit();
            Rows->ADO_Exportation.setValue(QStringLiteral("CodeObject"),
                                           ADO_Object.value(QStringLiteral("CodeObject")));
            Rows->ADO_Exportation.post();
            Rows->pManageData(tcCodeObject);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pRowsPosted();
    pSumRial();
    Rows->Edit_Barcode->setFocus();
}

bool TForm_Store_Document::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid_Objects && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pAddObject();
            return true;
        }
    }
    return TDocumentFormBase::eventFilter(watched, event);
}

void TForm_Store_Document::pSumRial()
{
    const DataSet &rows = Rows->ADO_Exportation;
    Money amount, deduct, add;
    for (int r = 0; r < rows.recordCount(); ++r) {
        amount = amount + fMoneyOf(rows.valueAt(r, QStringLiteral("Amount")));
        deduct = deduct + fMoneyOf(rows.valueAt(r, QStringLiteral("DAmountBelong")));
        add = add + fMoneyOf(rows.valueAt(r, QStringLiteral("AAmountBelong")));
    }
    MyEdit_SumAmount->setText(fFormatNumber(amount));
    MyEdit_SumDeduct->setText(fFormatNumber(deduct));
    MyEdit_SumAdd->setText(fFormatNumber(add));
    MyEdit_SumTot->setText(fFormatNumber(amount - deduct + add));
}

int TForm_Store_Document::fSyncBuffer()
{
    DataSet &rows = Rows->ADO_Exportation;
    rows.checkBrowseMode();
    const int row = rows.isEmpty() ? 0 : rows.value(QStringLiteral("Row")).toInt();
    StoreDocumentData::pWriteBuffer(fLines());
    pReOpenDataSet(rows, QStringLiteral("@RecNo"));
    if (row != 0) rows.locate({QStringLiteral("Row")}, {row});
    return rows.isEmpty() ? 0 : rows.value(QStringLiteral("AutoNumber")).toInt();
}

int TForm_Store_Document::fSyncRow()
{
    DataSet &rows = Rows->ADO_Exportation;
    rows.checkBrowseMode();
    if (rows.isEmpty()) return 0;
    // The row's place among the rows that hold something, as the whole buffer's write numbers them.
    const QList<QVariantMap> lines =
        TradeDocument::fLines(rows, {false, true, QStringLiteral("Row")}, [&](int r) {
            return r == rows.recNo() - 1
                       ? TradeDocument::fRowValues(rows, r, {false, true, QStringLiteral("Row")})
                       : QVariantMap{};
        });
    const auto line =
        std::find_if(lines.begin(), lines.end(), [](const QVariantMap &l) { return l.size() > 1; });
    if (line == lines.end()) return 0;
    const int key = StoreDocumentData::fWriteRow(*line);
    if (key == 0) return 0;
    // The row read back as the whole buffer's read gives it.
    const SqlStatement written = StoreDocumentData::fBufferRow(key);
    QSqlQuery row = fOpenQuery(TradeRowsData::fRowsSql(written.sql), written.values);
    if (!row.next()) return 0;
    const QSqlRecord read = row.record();
    rows.edit();
    for (const QString &field : rows.fieldNames())
        if (const int i = read.indexOf(field); i >= 0) rows.setValue(field, row.value(i));
    rows.post();
    return key;
}
