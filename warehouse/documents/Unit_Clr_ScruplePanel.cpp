#include "documents/Unit_Clr_ScruplePanel.h"

#include "Unit_Clr_Settings.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_ScruplePanelData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Figures as the panel shows them: "," groups, zero as an empty box.
QString fShown(Decimal value)
{
    return value.isZero() ? QString() : InsertComma(value.toString());
}

TMyEdit *fReadOnlyBox(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QToolButton *fButton(const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
} // namespace

TClr_ScruplePanel::TClr_ScruplePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_SelectScruple"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    SpeedButtonMainSC = fButton(QStringLiteral("واحد اصلي"), this);
    SpeedButtonSlaveSCR = fButton(QStringLiteral("واحد فرعي"), this);
    SpeedButton1 = fButton(QStringLiteral("تاييد"), this);
    connect(SpeedButtonMainSC, &QToolButton::clicked, this, &TClr_ScruplePanel::Panel_ScrupleAclOneExecute);
    connect(SpeedButtonSlaveSCR, &QToolButton::clicked, this, &TClr_ScruplePanel::Panel_ScrupleAclTwoExecute);
    connect(SpeedButton1, &QToolButton::clicked, this, &TClr_ScruplePanel::Panel_ScrupleAclOkExecute);

    Panel_ScrupleMyEdit_Each = fReadOnlyBox(this);
    Panel_ScrupleMyEdit_Equal = fReadOnlyBox(this);
    Panel_ScrupleCheckBox_Tolerance = new QCheckBox(QStringLiteral("با تلورانس :"), this);
    Panel_ScrupleCheckBox_Tolerance->setEnabled(false);
    Panel_ScrupleMyEdit_Tolerance = fReadOnlyBox(this);
    Panel_ScrupleLabel_Pri1 = new QLabel(this);
    Panel_ScrupleLabel_For1 = new QLabel(this);
    Panel_ScrupleLabel_Pri2 = new QLabel(this);
    Panel_ScrupleLabel_For2 = new QLabel(this);
    Panel_ScrupleStaticText_One = new QLabel(this);
    Panel_ScrupleStaticText_Two = new QLabel(this);
    Panel_ScrupleMyEdit_OneFix = fReadOnlyBox(this);
    Panel_ScrupleMyEdit_TwoFix = fReadOnlyBox(this);
    Panel_ScrupleMyEdit_One = new TMyEdit(this);
    Panel_ScrupleMyEdit_Two = new TMyEdit(this);
    for (TMyEdit *edit : {Panel_ScrupleMyEdit_One, Panel_ScrupleMyEdit_Two}) {
        edit->SetEditMode(edReal);
        edit->setMaxLength(11);
        edit->installEventFilter(this);
    }
    LabelPriValue = new QLabel(QStringLiteral("مقدار ضريب متغير :"), this);
    LabelForValue = new QLabel(QStringLiteral("معادل :"), this);
    // The other unit's box follows the fixed conversion.
    connect(Panel_ScrupleMyEdit_TwoFix, &QLineEdit::textChanged, Panel_ScrupleMyEdit_Two,
            &QLineEdit::setText);

    auto *bar = new QHBoxLayout;
    bar->addWidget(SpeedButtonMainSC);
    bar->addWidget(SpeedButtonSlaveSCR);
    bar->addWidget(SpeedButton1);
    bar->addStretch();
    auto *item = new QHBoxLayout;
    item->addWidget(new QLabel(QStringLiteral("هر :"), this));
    item->addWidget(Panel_ScrupleMyEdit_Each);
    item->addWidget(Panel_ScrupleLabel_Pri1);
    item->addWidget(new QLabel(QStringLiteral("برابر :"), this));
    item->addWidget(Panel_ScrupleMyEdit_Equal);
    item->addWidget(Panel_ScrupleLabel_For1);
    item->addWidget(Panel_ScrupleCheckBox_Tolerance);
    item->addWidget(Panel_ScrupleMyEdit_Tolerance);
    auto *grid = new QGridLayout;
    grid->addWidget(Panel_ScrupleLabel_Pri2, 0, 1);
    grid->addWidget(Panel_ScrupleLabel_For2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("بازه مجاز :"), this), 1, 0);
    grid->addWidget(Panel_ScrupleStaticText_One, 1, 1);
    grid->addWidget(Panel_ScrupleStaticText_Two, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("مقدار ضـريـب ثـابت :"), this), 2, 0);
    grid->addWidget(Panel_ScrupleMyEdit_OneFix, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("معادل :"), this), 2, 2);
    grid->addWidget(Panel_ScrupleMyEdit_TwoFix, 2, 3);
    grid->addWidget(LabelPriValue, 3, 0);
    grid->addWidget(Panel_ScrupleMyEdit_One, 3, 1);
    grid->addWidget(LabelForValue, 3, 2);
    grid->addWidget(Panel_ScrupleMyEdit_Two, 3, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(item);
    layout->addLayout(grid);

    TimerTolerance.setInterval(333);
    connect(&TimerTolerance, &QTimer::timeout, this, &TClr_ScruplePanel::TimerToleranceTimer);
    hide();
}

void TClr_ScruplePanel::pSetQuantityFields(const QString &value, const QString &priValue,
                                           const QString &forValue)
{
    vValueField = value;
    vPriValueField = priValue;
    vForValueField = forValue;
}

bool TClr_ScruplePanel::fTolerance() const
{
    return Panel_ScrupleCheckBox_Tolerance->isChecked();
}

bool TClr_ScruplePanel::fInMainUnit() const
{
    return vRows->value(QStringLiteral("RNScruple")).toInt() == vPriScruple;
}

bool TClr_ScruplePanel::fManagerPanel_Scruple(DataSet *rows, int documentState, bool quantityFromSpecial)
{
    vRows = rows;
    ClrItemUnits units;
    const bool found = fClrItemUnitsByCode(rows->asString(QStringLiteral("CodeObject")), &units);
    vPriScruple = units.mainUnit;
    vForScruple = units.secondUnit;
    vPriName = units.mainName;
    vForName = units.secondName;
    vRatio = {fQuantityFromText(units.each), fQuantityFromText(units.equal), found && vForScruple != 0};
    Panel_ScrupleLabel_Pri1->setText(vPriName);
    Panel_ScrupleLabel_Pri2->setText(vPriName);
    Panel_ScrupleLabel_For1->setText(vForName);
    Panel_ScrupleLabel_For2->setText(vForName);
    Panel_ScrupleMyEdit_Each->setText(fShown(vRatio.each));
    Panel_ScrupleMyEdit_Equal->setText(fShown(vRatio.equal));
    Panel_ScrupleCheckBox_Tolerance->setChecked(units.tolerance);
    Panel_ScrupleMyEdit_Tolerance->setText(units.toleranceText);
    if (fTolerance())
        TimerTolerance.start();
    else
        TimerTolerance.stop();
    if (!vRatio.hasSecond || documentState >= 2 || quantityFromSpecial) {
        hide();
        return false;
    }
    SpeedButton1->setEnabled(true);
    Panel_ScruplepCalNum();
    show();
    raise();
    return true;
}

void TClr_ScruplePanel::Panel_ScruplepCalNum()
{
    const Decimal q = fQuantityFromText(vRows->asString(vValueField));
    const bool inMain = fInMainUnit();
    const Decimal other = fFixedOther(q, inMain, vRatio);
    vOneFix = inMain ? fConvertQuantity(q, true, vRatio).primary : other;
    vTwoFix = inMain ? other : fConvertQuantity(q, false, vRatio).second;
    Panel_ScrupleMyEdit_OneFix->setText(fShown(vOneFix));
    Panel_ScrupleMyEdit_TwoFix->setText(fShown(vTwoFix));
    Panel_ScrupleMyEdit_One->setReadOnly(inMain || !fTolerance());
    Panel_ScrupleMyEdit_Two->setReadOnly(!inMain || !fTolerance());
    const int unit = vRows->value(QStringLiteral("RNScruple")).toInt();
    SpeedButtonMainSC->setEnabled(unit != vPriScruple);
    SpeedButtonSlaveSCR->setEnabled(unit != vForScruple);
    Panel_ScrupleMyEdit_One->setText(fShown(fQuantityFromText(vRows->asString(vPriValueField))));
    Panel_ScrupleMyEdit_Two->setText(fShown(fQuantityFromText(vRows->asString(vForValueField))));
    // A box the user may not change shows the exact conversion.
    const bool oneOff = Panel_ScrupleMyEdit_One->isReadOnly() &&
                        fQuantityFromText(Panel_ScrupleMyEdit_One->text()) != vOneFix;
    const bool twoOff = Panel_ScrupleMyEdit_Two->isReadOnly() &&
                        fQuantityFromText(Panel_ScrupleMyEdit_Two->text()) != vTwoFix;
    if (oneOff || twoOff) {
        Panel_ScrupleMyEdit_One->setText(fShown(vOneFix));
        Panel_ScrupleMyEdit_Two->setText(fShown(vTwoFix));
    }
    const int percent = Panel_ScrupleMyEdit_Tolerance->text().toInt();
    vOneRange = fToleranceRange(vOneFix, percent);
    vTwoRange = fToleranceRange(vTwoFix, percent);
    auto band = [](const QuantityRange &r) {
        return QStringLiteral("(%1) .. (%2)")
            .arg(InsertComma(r.upper.toString()), InsertComma(r.lower.toString()));
    };
    Panel_ScrupleStaticText_One->setText(band(vOneRange));
    Panel_ScrupleStaticText_Two->setText(band(vTwoRange));
}

bool TClr_ScruplePanel::Panel_ScruplefErrorValue()
{
    const bool checkTwo = Panel_ScrupleMyEdit_One->isReadOnly();
    const Decimal value =
        fQuantityFromText((checkTwo ? Panel_ScrupleMyEdit_Two : Panel_ScrupleMyEdit_One)->text());
    if (!value.isZero() && (checkTwo ? vTwoRange : vOneRange).contains(value)) return false;
    pMsgError(vTexts.invalid);
    return true;
}

void TClr_ScruplePanel::Panel_ScrupleConfNum()
{
    const UnitQuantities both =
        fConvertQuantity(fQuantityFromText(vRows->asString(vValueField)), fInMainUnit(), vRatio);
    vRows->edit();
    vRows->setValue(vPriValueField, both.primary.toString());
    vRows->setValue(vForValueField, both.second.toString());
    vRows->post();
}

void TClr_ScruplePanel::Panel_ScrupleChangeScruple(int vRNScruple, const QString &vNameScruple, bool main)
{
    vRows->edit();
    vRows->setValue(QStringLiteral("RNScruple"), vRNScruple);
    vRows->setValue(QStringLiteral("NameScruple"), vNameScruple);
    vRows->setValue(
        vValueField,
        fQuantityFromText((main ? Panel_ScrupleMyEdit_One : Panel_ScrupleMyEdit_Two)->text()).toString());
    vRows->post();
    Panel_ScrupleConfNum();
    Panel_ScruplepCalNum();
    SpeedButton1->setEnabled(true);
}

void TClr_ScruplePanel::Panel_ScrupleAclOneExecute()
{
    if (SpeedButtonMainSC->isEnabled()) Panel_ScrupleChangeScruple(vPriScruple, vPriName, true);
}

void TClr_ScruplePanel::Panel_ScrupleAclTwoExecute()
{
    if (SpeedButtonSlaveSCR->isEnabled()) Panel_ScrupleChangeScruple(vForScruple, vForName, false);
}

void TClr_ScruplePanel::Panel_ScrupleAclOkExecute()
{
    if (!SpeedButton1->isEnabled() || !vRows) return;
    if (fTolerance()) {
        if (Panel_ScruplefErrorValue()) return;
        const Decimal one = fQuantityFromText(Panel_ScrupleMyEdit_One->text());
        const Decimal two = fQuantityFromText(Panel_ScrupleMyEdit_Two->text());
        vUpdateTwoFlag = two == vTwoFix;
        vUpdateOneFlag = one == vOneFix;
        vRows->edit();
        vRows->setValue(vPriValueField, one.toString());
        vRows->setValue(vForValueField, two.toString());
        vRows->post();
    }
    try {
        pUnitBarcode();
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
        return;
    }
    vUpdateOneFlag = vUpdateTwoFlag = true;
    hide();
    Q_EMIT done();
}

void TClr_ScruplePanel::pUnitBarcode()
{
    const int item = vRows->value(QStringLiteral("RNObject")).toInt();
    const int unit = vRows->value(QStringLiteral("RNScruple")).toInt();
    // A barcode of the other unit no longer names the row.
    if (!vRows->asString(QStringLiteral("BarCode")).isEmpty()) {
        const QVariant barcodeUnit = fClrBarcodeUnit(vRows->asString(QStringLiteral("BarCode")));
        if (!barcodeUnit.isNull() && barcodeUnit.toInt() != unit) {
            vRows->edit();
            vRows->setValue(QStringLiteral("BarCode"), QVariant());
            vRows->setValue(QStringLiteral("RNBarCode"), QVariant());
            vRows->post();
        }
    }
    if (!vRows->asString(QStringLiteral("BarCode")).isEmpty()) return;
    QVariant recNo, barcode;
    if (!fClrFirstUnitBarcode(item, unit, &recNo, &barcode)) return;
    vRows->edit();
    vRows->setValue(QStringLiteral("RNBarCode"), recNo);
    vRows->setValue(QStringLiteral("BarCode"), barcode);
    vRows->post();
}

void TClr_ScruplePanel::TimerToleranceTimer()
{
    // The label of the quantity the user may change blinks.
    const bool second = SpeedButtonSlaveSCR->isEnabled();
    QLabel *blinking = second ? LabelForValue : LabelPriValue;
    QLabel *still = second ? LabelPriValue : LabelForValue;
    vBlinkRed = !vBlinkRed;
    blinking->setStyleSheet(vBlinkRed ? QStringLiteral("font-weight: bold; color: red")
                                      : QStringLiteral("font-weight: bold; color: black"));
    blinking->setToolTip(second ? vTexts.hintSecond : vTexts.hintMain);
    still->setStyleSheet(QStringLiteral("color: black"));
    still->setToolTip(QString());
}

bool TClr_ScruplePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == Panel_ScrupleMyEdit_One || watched == Panel_ScrupleMyEdit_Two)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pEnterKey(watched == Panel_ScrupleMyEdit_One);
            return true;
        }
        // Without tolerances a changed quantity is taken only through a unit switch.
        if (!ClrSession.ClrUseTolerance && !key->text().isEmpty()) SpeedButton1->setEnabled(false);
    }
    return QFrame::eventFilter(watched, event);
}

void TClr_ScruplePanel::pEnterKey(bool inMainBox)
{
    if (inMainBox) {
        if (vUnitChoice == 2 && SpeedButtonSlaveSCR->isEnabled()) {
            Panel_ScrupleAclTwoExecute();
            Panel_ScrupleAclOkExecute();
            if (!isVisible()) Q_EMIT rateWanted();
        } else if (vUnitChoice >= 0 && vUnitChoice <= 2) {
            Panel_ScrupleAclOkExecute();
        }
        return;
    }
    if (vUnitChoice == 1) Panel_ScrupleAclOneExecute();
    if (vUnitChoice == 2) Panel_ScrupleAclTwoExecute();
    Panel_ScrupleAclOkExecute();
}
