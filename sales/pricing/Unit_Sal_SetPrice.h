#pragma once

// The bulk price change of a price declaration ("عملکرد قيمت"): every row's price raised or lowered by a
// percentage or an amount of the item's last declared price or of its own price, or set to a fixed price,
// then rounded to a base when asked. OK shows what will change (and, for each row that stays, why) and asks
// before the server makes the change in one transaction (Sal.SP_BulkSalePrice); the preview action only
// shows.
//
// The declaration window gives its declaration with pSetTarget: the scratch rows it is editing, or a stored
// temporary declaration. Opened without one, the window offers the company's temporary declarations.

#include "forms/FormBase.h"
#include "pricing/Unit_Sal_PriceTools.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_SetPrice : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SetPrice(QWidget *parent = nullptr);
    ~TForm_Sal_SetPrice() override;

    // The declaration to change and the name of its currency (the amount's label).
    void pSetTarget(const SalePriceTools::BulkTarget &target, const QString &valutaName);
    // The change the controls describe; false (told, the focus on the field) when it is not valid.
    bool fChange(SalePriceTools::BulkChange &change);
    // Shows the preview; false when there is none to show.
    bool AclPreviewExecute();
    // Rows whose prices the last OK changed.
    int fChangedCount() const { return vChanged; }

    QRadioButton *RadioButton_Increase;
    QRadioButton *RadioButton_Decrease;
    QCheckBox *CheckBox_Round;
    TMyEdit *MyEdit_Base;
    QComboBox *ComboBox_RoundMode;
    QRadioButton *RadioButton_Amount;
    QRadioButton *RadioButton_Percent;
    TMyEdit *MyEdit_Amount;
    QLabel *Label_Unit;
    QRadioButton *RadioButton_LastPrice;
    QRadioButton *RadioButton_CurrentPrice;
    QRadioButton *RadioButton_FixedPrice;
    QLabel *Label_Declaration;
    QComboBox *ComboBox_Declaration;
    TMyDBGrid *MyDBGrid_Preview;
    DataSet *ADO_Preview;
    QAction *AclPreview;

protected:
    void AclOkExecute() override;

private:
    void pBasisChanged();
    void pKindChanged();
    void pRoundChanged(bool round);
    // The company's temporary declarations, for a window opened without one.
    void pFillDeclarations();
    bool fTarget(SalePriceTools::BulkTarget &target);

    SalePriceTools::BulkTarget vTarget;
    bool vHasTarget = false;
    QString vValutaName;
    int vChanged = 0;
};
