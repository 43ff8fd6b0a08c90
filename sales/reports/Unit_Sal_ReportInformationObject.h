#pragma once

// The goods status window of the sales staff: per goods item its codes, names, units, barcodes, groups,
// places, stock and last sale and purchase prices for a period (Sal.SP_ReportInformationObject), the sales
// cost and quantities of the current item (Sal.Fun_ObjectSaleSummary) with its picture, narrowed by ticked
// inventory kinds, sale goods groups, goods or barcodes; and the goods of an item group with their specials
// (Sal.SP_ObjectSpecial). Opens the goods sales and attributes report.

#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

#include <QList>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_ReportInformationObject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ReportInformationObject(QWidget *parent = nullptr);
    ~TForm_Sal_ReportInformationObject() override;

    // The selection lists: 0 inventory kinds, 1 sale goods groups, 2 goods, 3 barcodes.
    struct Choice
    {
        int RecNo = 0;
        QString Code;
        QString Name;
        bool Selected = false;
    };

    void CADO_Report();
    void ADO_ReportAfterScroll();
    void CADO_Special();
    void AclFilterExecute();
    // The ticked keys of a list, null (not narrowed) when none is ticked.
    QVariant fTicked(int list) const;
    SqlStatement fReport() const;
    SqlStatement fSpecials() const;
    void pSetGroup(int recNo, const QString &name);
    // The panel's list shown anew from the kept choices; ticks go back to them.
    void pShowList(int list);
    void pApplyPanel(bool clear);

    QTabWidget *PageControl;
    TFiscalPeriod *Period;
    TMyDBGrid *MyDBGrid_Report;
    DataSet *ADO_Report;
    TMyEdit *MyEdit_Tot;
    TMyEdit *MyEdit_Originalvalue;
    TMyEdit *MyEdit_ReturnValue;
    TMyEdit *MyEdit_TotValue;
    QLabel *Image_Object;

    QWidget *Panel_Filter;
    QComboBox *ComboBox_FilterKind;
    QListWidget *ListBox_Filter;
    QCheckBox *CheckBox_SelectAll;

    TMyEdit *MyEdit_NameGroup;
    QCheckBox *CheckBox_AllPrice;
    TMyDBGrid *MyDBGrid_SpecialObject;
    DataSet *ADO_Special;
    QLineEdit *Edit_Search;
    TMyEdit *MyEdit_Count;

    QString vRefGroup;
    QMap<int, QList<Choice>> vChoices;

private:
    void pFillChoices();
    void pKeepTicks();
    int vShownList = -1;
    bool vAttributesFilter = false;
    bool vOpening = false;
};
