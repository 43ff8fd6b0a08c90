#include "pricing/Unit_Sal_DetailBelong.h"

#include "controls/MyEdit.h"
#include "forms/Unit_Messages.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {
QString fParameterWord(int indexValue)
{
    switch (indexValue) {
    case 1:
        return QStringLiteral("مبلغ");
    case 2:
        return QStringLiteral("درصد");
    case 3:
        return QStringLiteral("فی");
    default:
        return QStringLiteral("پارامتر");
    }
}

// A typed parameter: "," groups dropped; none when it is not a number.
std::optional<Decimal> fTypedNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    return Decimal::fromText(plain);
}
} // namespace

TForm_Sal_DetailBelong::TForm_Sal_DetailBelong(QWidget *parent) : TForm_Sal_DocumentFactors(2, parent)
{
    setObjectName(QStringLiteral("Form_Sal_DetailBelong"));
    setWindowTitle(QStringLiteral("ريز عوامل ريالي"));
    Label_Amount = new QLabel(QStringLiteral("پارامتر :"), this);
    MyEdit_Amount = new TMyEdit(this);
    MyEdit_Amount->setObjectName(QStringLiteral("MyEdit_Amount"));
    AclAmount = fAddAction("AclAmount", QStringLiteral("اعمال"), [this] { AclAmountExecute(); });
    auto *apply = new QPushButton(QStringLiteral("اعمال"), this);
    connect(apply, &QPushButton::clicked, AclAmount, &QAction::trigger);
    auto *row = new QHBoxLayout;
    row->addWidget(Label_Amount);
    row->addWidget(MyEdit_Amount);
    row->addWidget(apply);
    row->addStretch(1);
    static_cast<QVBoxLayout *>(layout())->insertLayout(2, row);
    AclAmount->setEnabled(false);
    MyEdit_Amount->setEnabled(false);
}

bool TForm_Sal_DetailBelong::fMayChange(const SaleFactorLine &factor, bool edit)
{
    if (!TForm_Sal_DocumentFactors::fMayChange(factor, edit)) return false;
    if (edit && factor.IndexAmountType == 1) {
        pMsgError(QStringLiteral("عامل انتخابی قطعی می باشد."));
        return false;
    }
    return true;
}

void TForm_Sal_DetailBelong::pFillLines(const QList<SaleFactorLine> &lines)
{
    const SaleFactorLine factor = fFactor(fCurrentBelong());
    const QString word = fParameterWord(factor.IndexValue);
    Label_Amount->setText(word + QStringLiteral(" :"));
    ADO_Exportation->clear();
    ADO_Exportation->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("کد کالا"),
                                                QStringLiteral("عنوان کالا"), QStringLiteral("مقدار"),
                                                QStringLiteral("مبلغ"), word, QStringLiteral("مبلغ عامل")});
    const bool editable = vEditingLines && factor.IndexAmountType != 1;
    for (const SaleFactorLine &line : lines) {
        const SaleFactorRow *row = fRow(line.RowKey);
        auto *number = fCell(row ? QString::number(row->Row) : QString());
        number->setData(line.RowKey, KeyRole);
        auto *parameter = fCell(line.Amount.toString(), editable);
        parameter->setData(line.Amount.toString(), KeyRole);
        ADO_Exportation->appendRow(
            {number, fCell(row ? row->Code : QString()), fCell(row ? row->Name : QString()),
             fCell(row ? fFormatNumber(row->Qty) : QString()), fCell(fFormatThousands(line.SumAmount)),
             parameter, fCell(fFormatThousands(line.AmountBelong))});
    }
    MyDBGrid_Exportation->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    AclAmount->setEnabled(editable && factor.IndexValue != 0);
    MyEdit_Amount->setEnabled(editable && factor.IndexValue != 0);
}

bool TForm_Sal_DetailBelong::fTypedChoices(int belong, QList<SaleFactorChoice> &choices)
{
    for (int r = 0; r < ADO_Exportation->rowCount(); ++r) {
        QStandardItem *cell = ADO_Exportation->item(r, ColParameter);
        const std::optional<Decimal> typed = fTypedNumber(cell->text());
        const std::optional<Decimal> was = Decimal::fromText(cell->data(KeyRole).toString());
        if (!typed) {
            pMsgEnter(ADO_Exportation->horizontalHeaderItem(ColParameter)->text());
            MyDBGrid_Exportation->setCurrentIndex(cell->index());
            return false;
        }
        if (typed == was) continue;
        const int key = ADO_Exportation->item(r, ColRow)->data(KeyRole).toInt();
        choices.removeIf(
            [&](const SaleFactorChoice &c) { return c.Belong == belong && c.Key == key && c.Parameter; });
        SaleFactorChoice choice;
        choice.Belong = belong;
        choice.Key = key;
        choice.Parameter = typed;
        choices << choice;
    }
    return true;
}

void TForm_Sal_DetailBelong::AclAmountExecute()
{
    const int belong = fCurrentBelong();
    const std::optional<Decimal> typed = fTypedNumber(MyEdit_Amount->text());
    if (!vEditingLines || belong == 0) return;
    if (!typed || typed->isZero()) {
        pMsgError(Label_Amount->text().chopped(2) + QStringLiteral(" را وارد کنید."));
        MyEdit_Amount->setFocus();
        return;
    }
    QList<SaleFactorChoice> choices = vChoices;
    choices.removeIf([&](const SaleFactorChoice &c) { return c.Belong == belong && c.Parameter; });
    SaleFactorChoice choice;
    choice.Belong = belong;
    choice.Parameter = typed;
    choices << choice;
    if (!fEvaluate(choices)) return;
    vChangeBelong = true;
    pRefresh();
}
