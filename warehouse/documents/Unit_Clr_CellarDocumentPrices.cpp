// The warehouse document window's price views under the rows ("برآوردي", "واقعي", "اصلاحات"): the rows' rate
// and amount of the view and the document's totals in it, and the price type of a surplus or return; their
// reads are Unit_Clr_CellarDocumentPricesData's.
#include "documents/Unit_Clr_CellarDocuments.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocumentPricesData.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QToolButton>

void TForm_Clr_CellarDocuments::pSetupPrice(int recNo)
{
    // The server fills the amounts only for a user who may see them, from confirmation on. The columns stay
    // as the window laid them out, empty until then: a save or another document never hides them.
    pClrPriceStagingRows(recNo);
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int column : {int(colRate), int(colTot)})
        if (column < columns.Count())
            columns[column]->SetVisible(vShowPrice && vRowColumns.value(column).shown);
}

void TForm_Clr_CellarDocuments::pSumPrice()
{
    const int recNo =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const bool shown =
        recNo > 0 && vShowPrice && ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() > 1;
    Panel_Price->setVisible(shown);
    const int kind = vPriceViews->checkedId();
    const QString view = kind == 1   ? QStringLiteral("Survey")
                         : kind == 3 ? QStringLiteral("Repair")
                                     : QStringLiteral("Actual");
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    if (colTot < columns.Count()) {
        columns[colRate]->SetFieldName(QStringLiteral("Rate") + view);
        columns[colTot]->SetFieldName(QStringLiteral("Tot") + view);
    }
    for (QLabel *label : {Label_SumFactor, Label_SumValuta, Label_SumDiscount, Label_SumAdd, Label_SumTotal})
        label->clear();
    // The price type: a confirmed surplus without base, and the returns.
    const int state = shown ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() : 0;
    const int base =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("IndexBase")).toInt();
    Panel_PriceHow->setVisible(shown &&
                               ((vIndexDocument == 1012 && state == 2 && (base == 0 || base == 1000)) ||
                                (vIndexDocument >= 1041 && vIndexDocument <= 1045)));
    pFitBottomPanel();
    if (Panel_PriceHow->isVisibleTo(Panel_Price)) {
        const QVariant method = ADO_HeadDocument.value(QStringLiteral("PriceMethod"));
        const int type = !method.isNull()                                                   ? method.toInt()
                         : ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 1 ? 1
                                                                                            : 0;
        if (QAbstractButton *button = vPriceTypes->button(type)) button->setChecked(true);
        ToolButtonPriceHow->setEnabled(!fEditing() && state <= 2 &&
                                       QList<int>{1012, 1041, 1042, 1044}.contains(vIndexDocument));
    }
    if (!shown) return;
    // The estimated and corrected totals are the rows' (as the server filled them); the actual one the
    // invoice amounts of the price rows, or the rows' for a document priced automatically.
    Money rows;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        rows += Money::fromText(ADO_Exportation.valueAt(row, QStringLiteral("Tot") + view).toString())
                    .value_or(Money());
    try {
        const std::optional<ClrPriceTotals> totals = fClrDocumentPriceTotals(recNo, kind);
        if (!totals) return;
        const bool automatic = ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 1;
        Label_SumFactor->setText(fFormatNumber(kind == 2 && !automatic ? totals->totFactor : rows));
        Label_SumValuta->setText(
            kind == 1 ? QString()
                      : fFormatNumber(kind == 2 ? totals->totValutaActual : totals->totValutaAll));
        Label_SumDiscount->setText(fFormatNumber(totals->sumDiscount));
        Label_SumAdd->setText(fFormatNumber(totals->sumAdd));
        // A document priced automatically has its amounts on the priced stock card, not in price rows: its
        // total is its rows', as its invoice total is.
        Label_SumTotal->setText(fFormatNumber((automatic ? rows : totals->sumTot) + totals->sumAdd));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_CellarDocuments::ToolButtonPriceHowClick()
{
    const int recNo =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const int type = vPriceTypes->checkedId();
    if (recNo == 0 || fEditing() || type < 0) return;
    static const QString names[] = {QStringLiteral("بصورت دستی"), QStringLiteral("بر اساس روش قیمت گذاری"),
                                    QStringLiteral("بر اساس آخرین نرخ خرید")};
    if (fMsgYesNo(QStringLiteral("مبنای قیمت گذاری \"%1\" انجام پذیرد؟").arg(names[type])) != mrYes) {
        pSumPrice();
        return;
    }
    fInTransaction([&] {
        CellarDocumentsData::pSetPriceMethod(recNo, type,
                                             ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt());
    });
    pShowDocument(recNo);
}
