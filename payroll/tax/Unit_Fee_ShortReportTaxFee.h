#pragma once

// The monthly tax summary of each tax office ("خلاصه ليست و تغييرات ماليات بر حقوق") for the payroll
// period: the offices in a list, the shown office's summary with the server's figures (A-C of the month,
// G-I of the earlier months, dbo.Fun_Fee_TaxSummaryFigures) and what the user types: penalties, debts,
// staff counts, the way of payment with its cheque and bank, the receipt. Made (713), changed (714) and
// deleted (715) by the server's functions, which refuse a month while a later month's summary of the office
// exists; «ايجاد فايل» opens the office's income-tax files. Its prints show the saved summary of the shown
// office; the percentage-tax list of the month prints from the tax reports menu.

#include "forms/FormBase.h"
#include "forms/Unit_ListPrint.h"

class DataSet;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

// The name of a bank of the summary's list by its stored index (1 the first; 0 none, empty).
QString fTaxBankName(int indexBank);

class TForm_Fee_ShortReportTaxFee : public TFormBase
{
    Q_OBJECT

public:
    TForm_Fee_ShortReportTaxFee(int year, int month, QWidget *parent = nullptr);
    ~TForm_Fee_ShortReportTaxFee() override;

    DataSet *ADO_DefineArmTax;
    TMyDBGrid *MyDBGrid_ListArm;
    QHash<QString, TMyEdit *> vBoxes;  // typed values by column
    QHash<QString, QLabel *> vFigures; // computed values by column
    QComboBox *ComboBox_PayType;
    QComboBox *ComboBox_Bank;
    QLabel *Label_Tax;
    QAction *AclFloppy;
    DataSet *ADO_Print; // the shown summary ("Rep_Fee_ShortTaxFee") or the percentage list
    int vYear = 0;
    int vMonth = 0;
    bool vHasRow = false;
    QVariant vVersion; // the summary's version as read with it; a change sends it

    // The month's percentage-taxed pay and tax per person ("Rep_Fee_ShortCentTax"); the tax reports menu
    // previews it at once.
    static void pPrintPercentList(QWidget *window, int year, int month, ListPrint kind);

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    int fCodeArm() const;
    void pShowFigures();
    void pPayTypeChanged();
};
