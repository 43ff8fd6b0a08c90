#pragma once

// The properties of one element ("خصوصيات شيء", TForm_Fin_ComponentProperty): a title's text, a line's
// style, and for a value box its name, year and base flags and its value definition, one tab a kind: a
// constant, a decimal value, sum items picked from the page's value boxes, a note reference to a base
// element of another page, account formula lines picked in the worksheet with their balances and an
// importance level. Every change of the definition is written at once through the element functions
// (bound values, cycles refused, the server's rules for every writer); there is no cancel. The name, text
// and style are written by the title tab's "ثبت  ", the flags when the window closes; the designer reads
// the element back from fResult().

#include "designer/Unit_Fin_6020ReportData.h"
#include "designer/Unit_Fin_Elements.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TForm_Fin_ComponentProperty : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_ComponentProperty(const TComponentData &data, QWidget *parent = nullptr);
    // The element as the dialog left it: texts, style, flags, and kind and reference as stored.
    TComponentData fResult() const;

    QTabWidget *PageControlMain;
    QWidget *TabSheetPublicData, *TabSheet_Percent, *TabSheet_Const, *TabSheet_Form, *TabSheetRefrenceRadix,
        *TabSheetCalculation;
    QLabel *lblCaption, *Label_Desc, *pnlAM, *pnldecAM, *LabelNote, *Label_Total, *Label_Unit;
    QLineEdit *Edit_Desc, *edtConst, *edtPercent, *MyEdit_BaseAmount;
    QCheckBox *CheckBoxIsCompareYear, *CheckBoxIsRadix;
    QWidget *RadioGroupLine;
    QButtonGroup *RadioGroupLineButtons;
    QFrame *Line1;
    QTableWidget *dbgCalc_Form, *dbgCalc_FormAll, *dbgMoeinFormal;
    QPushButton *ButtonShowAll, *Button_SaveRefrenceRadix, *Button_RefrenceRadixDelete, *Button_SetBaseAmount,
        *Button_DeleteBaseAmount;
    QTreeWidget *TreeViewRadix;
    QString RefrenceRadixID; // the base element chosen in the tree, "0" for none

    void Action_SaveCaptionHintExecute();
    void SaveConstValue(int sign);
    void SavePercentValue(int sign);
    void AddFormItems(int sign);
    void Action_FormDeleteExecute();
    void ButtonShowAllClick();
    void Action_SaveRefrenceRadixExecute();
    void Action_RefrenceRadixDeleteExecute();
    // Picks accounts in the worksheet at the Moein or detail level.
    void Action_CalcAddExecute(AccountLevel level);
    void Action_CalcDeleteExecute();
    void Action_SetBaseAmountExecute();
    void Action_DeleteBaseAmountExecute();
    void CheckBoxIsRadixClick();
    // The account rows with their balances, and the total.
    void ReOpen();
    void ShowCurrentState();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void pInitial();
    void pLoadSumItems();
    void pLoadCandidates();
    void pLoadTree();
    void pShowNote();
    void pWriteFlags();
    bool fReport(bool ok, const QString &error);
    TComponentData m_data;
    int ReportID = 0;
    bool m_showAll = false;
    bool m_wasRadix = false;
    bool m_flagsWritten = false;
};
