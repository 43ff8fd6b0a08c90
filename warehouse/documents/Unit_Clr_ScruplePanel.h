#pragma once

// The unit panel of the warehouse document window: for the current row of an item with two units it shows
// the quantity in both, switches the row to the other unit and, for an item with a tolerance, takes the
// other unit's quantity within the allowed band. It writes only the current row; every figure is exact and
// rounded once (items/Unit_Clr_Quantity).

#include "items/Unit_Clr_Quantity.h"

#include <QFrame>
#include <QTimer>

class DataSet;
class QCheckBox;
class QLabel;
class QToolButton;
class TMyEdit;

class TClr_ScruplePanel : public QFrame
{
    Q_OBJECT

public:
    explicit TClr_ScruplePanel(QWidget *parent = nullptr);

    // The row fields of the quantity as typed and in the main and second unit ("Value", "PriValue",
    // "ForValue" on warehouse rows; other documents' rows name them their way).
    void pSetQuantityFields(const QString &value, const QString &priValue, const QString &forValue);
    // The panel's texts: the refusal of a quantity outside its band and the hints of the quantity the
    // user may change (each document's own wording).
    struct Texts
    {
        QString invalid = QStringLiteral("مقدار ورودی نا معتبر است.");
        QString hintSecond = QStringLiteral("بدلیل تعریف تولرانس، می توانید مقدار واحد فرعی را تغییر دهید");
        QString hintMain = QStringLiteral("بدلیل تعریف تولرانس، می توانید مقدار واحد اصلی را تغییر دهید");
    };
    Texts vTexts;

    // Prepares the panel for the rows' current row and shows it; false (the panel hidden) when the item
    // has no second unit, the document is confirmed (state 2 or above) or the item takes its quantity from
    // an attribute of kind 7. Throws SqlError when the item cannot be read.
    bool fManagerPanel_Scruple(DataSet *rows, int documentState, bool quantityFromSpecial);
    void Panel_ScrupleAclOneExecute();
    void Panel_ScrupleAclTwoExecute();
    // Confirms: with a tolerance the typed quantity must lie in its band; then the row's barcode follows
    // its unit and the panel closes (done).
    void Panel_ScrupleAclOkExecute();
    // True (after its message) when the editable quantity lies outside its band or is zero.
    bool Panel_ScruplefErrorValue();

    QToolButton *SpeedButtonMainSC;
    QToolButton *SpeedButtonSlaveSCR;
    QToolButton *SpeedButton1;
    TMyEdit *Panel_ScrupleMyEdit_Each;
    TMyEdit *Panel_ScrupleMyEdit_Equal;
    QCheckBox *Panel_ScrupleCheckBox_Tolerance;
    TMyEdit *Panel_ScrupleMyEdit_Tolerance;
    QLabel *Panel_ScrupleLabel_Pri1;
    QLabel *Panel_ScrupleLabel_For1;
    QLabel *Panel_ScrupleLabel_Pri2;
    QLabel *Panel_ScrupleLabel_For2;
    QLabel *Panel_ScrupleStaticText_One;
    QLabel *Panel_ScrupleStaticText_Two;
    TMyEdit *Panel_ScrupleMyEdit_OneFix;
    TMyEdit *Panel_ScrupleMyEdit_TwoFix;
    TMyEdit *Panel_ScrupleMyEdit_One;
    TMyEdit *Panel_ScrupleMyEdit_Two;
    QLabel *LabelPriValue;
    QLabel *LabelForValue;
    QTimer TimerTolerance;

    // What Enter in the quantity boxes does (the system's DScruple, or a sale form's own): in the main
    // unit's box 0 and 1 confirm, 2 takes the second unit where the row may switch to it, confirms and asks
    // for the rate (rateWanted); in the second unit's box 1 takes the main unit, 2 the second, then
    // confirms. Any other key there holds «تاييد» until the unit is switched, unless the system allows
    // tolerances (Clr_UseTolerance).
    int vUnitChoice = 0;

    // False when the last confirmation kept a quantity other than the exact conversion.
    bool vUpdateOneFlag = true;
    bool vUpdateTwoFlag = true;

Q_SIGNALS:
    // The panel was confirmed and hid itself.
    void done();
    // After done, by an Enter that took the second unit: the row's rate is next.
    void rateWanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pEnterKey(bool inMainBox);
    void Panel_ScrupleChangeScruple(int vRNScruple, const QString &vNameScruple, bool main);
    void Panel_ScrupleConfNum();
    void Panel_ScruplepCalNum();
    void TimerToleranceTimer();
    void pUnitBarcode();
    bool fInMainUnit() const;
    bool fTolerance() const;

    DataSet *vRows = nullptr;
    QString vValueField = QStringLiteral("Value");
    QString vPriValueField = QStringLiteral("PriValue");
    QString vForValueField = QStringLiteral("ForValue");
    int vPriScruple = 0;
    int vForScruple = 0;
    QString vPriName, vForName;
    ItemRatio vRatio;
    QuantityRange vOneRange, vTwoRange;
    Decimal vOneFix, vTwoFix;
    bool vBlinkRed = false;
};
