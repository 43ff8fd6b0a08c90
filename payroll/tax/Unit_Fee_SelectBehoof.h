#pragma once

#include <QVariantMap>

// The twelve-month salary summary ("انتخاب عوامل حقوقي جهت نمايش در خلاصه ليست 12 ماهه"): the salary items
// chosen for each tax kind (table or percentage), at most 99 in order, saved per company
// (RightTwelveMonthChoice), and the year's list of the chosen items printed, a month with its items
// (dbo.Fun_Fee_TwelveMonthList).

#include "tax/Unit_Fee_SelectBehoofData.h"

#include <QDialog>

class DataSet;
class QComboBox;
class QListWidget;
class QRadioButton;

class TForm_Fee_SelectBehoof : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_SelectBehoof(QWidget *parent = nullptr);

    QListWidget *List_Available;
    QListWidget *List_Chosen;
    QRadioButton *RadioButton_Table;
    QRadioButton *RadioButton_Percent;
    QComboBox *ComboBox_Year;
    DataSet *ADO_Print;

    void FormDimention(QWidget *sender, int l, int t) {}
    void AclSelectOneExecute();
    void AclSelectAllExecute();
    void AclDeSelectOneExecute();
    void AclSortExecute(int step);
    bool AclOkExecute();
    // The rows of "Rep_Fee_12Month" for the chosen list, saved or not: a row a month, a column a chosen
    // item, with the month's totals and tax summaries; false (said) when no item is chosen.
    bool fPrepareList();
    // The chosen items, in their order, and the year, as the print's fill lays them out.
    QVariantMap fPrintContext() const;
    // The saved choice of the kind into the chosen list.
    void pReadChoice();
    QStringList fChosenItems() const;
    TwelveMonthTax fTaxKind() const;

private:
    bool fAdd(int row, bool quiet);
};
