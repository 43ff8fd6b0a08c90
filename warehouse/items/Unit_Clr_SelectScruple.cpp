#include "items/Unit_Clr_SelectScruple.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_DefineScrupleData.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>

namespace {
// Quantities as the boxes show them: "," groups, zero as an empty box.
QString fShown(Decimal value)
{
    if (value.isZero()) return {};
    QString text = value.toString();
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + (point < 0 ? QString() : text.mid(point));
}

TMyEdit *fBox(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

TForm_Clr_SelectScruple::TForm_Clr_SelectScruple(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_SelectScruple"));
    setWindowTitle(QStringLiteral("واحد سنجش"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_CodeObject = fBox(this);
    MyEdit_NameObject = fBox(this);
    MyEdit_Each = fBox(this);
    MyEdit_Equal = fBox(this);
    CheckBox_Tolerance = new QCheckBox(QStringLiteral("با تلورانس :"), this);
    CheckBox_Tolerance->setEnabled(false);
    MyEdit_Tolerance = fBox(this);
    Label_Pri1 = new QLabel(this);
    Label_For1 = new QLabel(this);
    StaticText_One = new QLabel(this);
    StaticText_Two = new QLabel(this);
    for (QLabel *range : {StaticText_One, StaticText_Two}) {
        range->setAlignment(Qt::AlignCenter);
        range->setStyleSheet(QStringLiteral("color: red"));
        range->setFrameShape(QFrame::Panel);
        range->setFrameShadow(QFrame::Sunken);
    }
    MyEdit_OneFix = fBox(this);
    MyEdit_TwoFix = fBox(this);
    MyEdit_One = fBox(this);
    MyEdit_Two = fBox(this);
    MyEdit_One->setMaxLength(11);
    MyEdit_Two->setMaxLength(11);

    auto *toolBar = new QToolBar(this);
    AclTwo = toolBar->addAction(QStringLiteral("تبديل به واحد سنجش فرعي"), this,
                                &TForm_Clr_SelectScruple::AclTwoExecute);
    AclOne = toolBar->addAction(QStringLiteral("تبديل به واحد سنجش اصلي "), this,
                                &TForm_Clr_SelectScruple::AclOneExecute);
    AclOk = toolBar->addAction(QStringLiteral("   تاييد   "), this, &TForm_Clr_SelectScruple::AclOkExecute);

    auto *item = new QFormLayout;
    item->addRow(QStringLiteral("کــد کــالا :"), MyEdit_CodeObject);
    item->addRow(QStringLiteral("عنوان کالا :"), MyEdit_NameObject);
    auto *ratio = new QHBoxLayout;
    ratio->addWidget(new QLabel(QStringLiteral("هر :"), this));
    ratio->addWidget(MyEdit_Each);
    ratio->addWidget(Label_Pri1);
    ratio->addWidget(new QLabel(QStringLiteral("برابر :"), this));
    ratio->addWidget(MyEdit_Equal);
    ratio->addWidget(Label_For1);
    item->addRow(ratio);
    auto *tolerance = new QHBoxLayout;
    tolerance->addWidget(CheckBox_Tolerance);
    tolerance->addWidget(MyEdit_Tolerance);
    item->addRow(tolerance);

    auto *quantities = new QGridLayout;
    quantities->addWidget(new QLabel(QStringLiteral("بازه مجاز :"), this), 0, 0);
    quantities->addWidget(StaticText_One, 0, 1);
    quantities->addWidget(StaticText_Two, 0, 3);
    quantities->addWidget(new QLabel(QStringLiteral("مقدار ضـريـب ثـابت :"), this), 1, 0);
    quantities->addWidget(MyEdit_OneFix, 1, 1);
    quantities->addWidget(new QLabel(QStringLiteral("معادل :"), this), 1, 2);
    quantities->addWidget(MyEdit_TwoFix, 1, 3);
    quantities->addWidget(new QLabel(QStringLiteral("مقدار ضريب متغير :"), this), 2, 0);
    quantities->addWidget(MyEdit_One, 2, 1);
    quantities->addWidget(new QLabel(QStringLiteral("معادل :"), this), 2, 2);
    quantities->addWidget(MyEdit_Two, 2, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(item);
    layout->addLayout(quantities);
}

bool TForm_Clr_SelectScruple::fManagerForm(DataSet *rows, bool warehouseRows)
{
    vRows = rows;
    vQty = warehouseRows ? QStringLiteral("Value") : QStringLiteral("Qty");
    vPriField = warehouseRows ? QStringLiteral("PriValue") : QStringLiteral("PriQty");
    vForField = warehouseRows ? QStringLiteral("ForValue") : QStringLiteral("ForQty");
    const ClrItemUnits units = fClrItemUnits(rows->asString(QStringLiteral("CodeObject")));
    MyEdit_CodeObject->setText(units.code);
    MyEdit_NameObject->setText(units.name);
    vPriScruple = units.mainUnit;
    vForScruple = units.secondUnit;
    Label_Pri1->setText(units.mainName);
    Label_For1->setText(units.secondName);
    vItemRatio = {fQuantityFromText(units.each), fQuantityFromText(units.equal),
                  units.found && !units.secondName.isEmpty()};
    MyEdit_Each->setText(units.found ? vItemRatio.each.toString() : QString());
    MyEdit_Equal->setText(units.found ? vItemRatio.equal.toString() : QString());
    CheckBox_Tolerance->setChecked(units.activeTolerance);
    MyEdit_Tolerance->setText(units.tolerance);
    return vItemRatio.hasSecond;
}

bool TForm_Clr_SelectScruple::fInMainUnit() const
{
    return vRows->value(QStringLiteral("RNScruple")).toInt() ==
           vRows->value(QStringLiteral("PriScruple")).toInt();
}

ItemRatio TForm_Clr_SelectScruple::fRowRatio() const
{
    // The row's own ratio, which the caller copied from the item.
    return {fQuantityFromText(vRows->asString(QStringLiteral("Each"))),
            fQuantityFromText(vRows->asString(QStringLiteral("Equal"))), vItemRatio.hasSecond};
}

void TForm_Clr_SelectScruple::pConfNum(const QString &quantity, const QString &primary, const QString &second)
{
    const UnitQuantities both =
        fConvertQuantity(fQuantityFromText(vRows->asString(quantity)), fInMainUnit(), fRowRatio());
    vRows->edit();
    vRows->setValue(primary, both.primary.toString());
    vRows->setValue(second, both.second.toString());
    vRows->post();
}

void TForm_Clr_SelectScruple::pChangeScruple(int unit, const QString &title)
{
    vRows->edit();
    vRows->setValue(QStringLiteral("RNScruple"), unit);
    vRows->setValue(QStringLiteral("NameScruple"), title);
    vRows->post();
    pConfNum(vQty, vPriField, vForField);
    if (vRows->fieldIndex(QStringLiteral("ToleranceQty")) >= 0)
        pConfNum(QStringLiteral("ToleranceQty"), QStringLiteral("PriTlcQty"), QStringLiteral("ForTlcQty"));
    AclFormShowExecute();
}

void TForm_Clr_SelectScruple::AclOneExecute()
{
    pChangeScruple(vPriScruple, Label_Pri1->text());
}

void TForm_Clr_SelectScruple::AclTwoExecute()
{
    pChangeScruple(vForScruple, Label_For1->text());
}

void TForm_Clr_SelectScruple::AclFormShowExecute()
{
    if (!vRows) return;
    const Decimal quantity = fQuantityFromText(vRows->asString(vQty));
    const int unit = vRows->value(QStringLiteral("RNScruple")).toInt();
    const bool inMain = unit == vPriScruple;
    const Decimal other = fFixedOther(quantity, inMain, vItemRatio);
    const Decimal one = inMain ? quantity : other;
    const Decimal two = inMain ? other : quantity;
    MyEdit_OneFix->setText(fShown(one));
    MyEdit_TwoFix->setText(fShown(two));
    const bool tolerance = CheckBox_Tolerance->isChecked();
    MyEdit_One->setReadOnly(inMain || !tolerance);
    MyEdit_Two->setReadOnly(!inMain || !tolerance);
    AclOne->setEnabled(unit != vPriScruple);
    AclTwo->setEnabled(unit != vForScruple);
    MyEdit_One->setText(fShown(fQuantityFromText(vRows->asString(vPriField))));
    MyEdit_Two->setText(fShown(fQuantityFromText(vRows->asString(vForField))));
    const int percent = MyEdit_Tolerance->text().toInt();
    vOneRange = fToleranceRange(one, percent);
    vTwoRange = fToleranceRange(two, percent);
    // The upper bound first: the text reads right to left.
    auto rangeText = [](const QuantityRange &r) {
        return QStringLiteral("(%1) .. (%2)").arg(fShown(r.upper), fShown(r.lower));
    };
    StaticText_One->setText(rangeText(vOneRange));
    StaticText_Two->setText(rangeText(vTwoRange));
}

void TForm_Clr_SelectScruple::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AclFormShowExecute();
}

void TForm_Clr_SelectScruple::AclOkExecute()
{
    if (!CheckBox_Tolerance->isChecked() || !vRows) {
        accept();
        return;
    }
    const bool editingOne = !MyEdit_One->isReadOnly();
    const Decimal value = fQuantityFromText((editingOne ? MyEdit_One : MyEdit_Two)->text());
    if (!(editingOne ? vOneRange : vTwoRange).contains(value)) {
        pMsgError(QStringLiteral("مقدار ورودی نا معتبر است."));
        return;
    }
    vRows->edit();
    vRows->setValue(vPriField, fQuantityFromText(MyEdit_One->text()).toString());
    vRows->setValue(vForField, fQuantityFromText(MyEdit_Two->text()).toString());
    vRows->post();
    accept();
}
