#pragma once

// The statutory accounts worksheet (TForm_Fin_6020Report): the company's balances for a period of the
// year at the general, general and Moein, or Moein and detail level, beside the same accounts of the
// previous year, read through the statements' balance function (the ledger's hiding rules hold). In
// browsing mode a double click walks down a level and Return walks back; in picking mode the selected
// rows join a value box's account formula with a debit or credit nature, each account once, those the
// booklet already uses for that year left out of the lists.

#include "designer/Unit_Fin_6020ReportData.h"
#include "ledger/Unit_Acc_AccountPerusal.h"

#include <QDialog>
#include <QSet>
#include <QVariantMap>

class DataSet;
class QAction;
class QComboBox;
class QLabel;
class QTableWidget;
class TForm_Main_ExportTo;
class TMyDBGrid;
class TMyEdit;

class TForm_Fin_6020Report : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_6020Report(QWidget *parent = nullptr);
    // Picking mode for the element's formula, at the Moein or detail level.
    void pSetPicking(int componentId, AccountLevel level);

    AccountLevel PrPnl = AccountLevel::Total;
    bool Financial = false;
    int Componenet_ID = 0;
    QString vCodeTotal, vCodeMoein; // the drill-down's filters; empty for all
    TMyEdit *MyEdit_StartDate, *MyEdit_EndDate;
    QTableWidget *Grid_Current, *Grid_Previous;
    QLabel *Label_Current, *Label_Previous, *Label_TotalCurrent, *Label_TotalPrevious, *Label_CompareElement;
    // «انتخاب فرمول مقايسه اي»: the page's comparison-year value box the previous year's rows go to (picking
    // for a current-year element only; the first item none).
    QComboBox *ComboBox_CompareElement;
    QAction *AclTotal, *AclMoein, *AclFormal, *AclReturn, *AclDebtor, *AclCreditor, *AclExit, *AclCircuit,
        *AclCircuitYear, *AclFilter, *AclExportTo;
    // The vouchers, lines and codes that count, chosen in the filter dialog; empty for all. It holds for
    // every later computation, for both lists.
    PerusalSpecialFilter vSpecialFilter;

    // Reads the lists for the level.
    void Proccess();
    void pShowLevel(AccountLevel level);
    void pDrillDown(int row);
    void AclReturnExecute();
    // Adds the selected rows of the current list to the element's formula with the nature (1 debit, -1
    // credit); the count of lines written.
    int pAddAccountsToFormula(int nature);
    // The rows of a list joined to an element's formula, each account once; the count written.
    QList<Fin6020Picked> fPicked(const QTableWidget *grid, const QSet<int> &rows) const;
    // The turnover of the selected accounts of a list (the current one's row alone when none is
    // selected), as the account review's turnover window takes it; empty when the list is empty.
    QVariantMap fCircuitRequest(bool previousYear) const;
    void pCircuit(bool previousYear);
    // The filter dialog, once a level is shown; a new filter computes the level again.
    void AclFilterExecute();
    // The current list to a workbook: right 30, once a level is shown; the previous year's is not sent.
    void AclExportToExecute();
    // The export window given the current list as shown, with its merged heading; false when it cannot be
    // read (the user told).
    bool fConfExport(TForm_Main_ExportTo &window);
    // "کل / معين / تفضيلي" as far as the level reaches.
    QString fDescription() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
    DataSet *ADO_Export = nullptr;
    TMyDBGrid *MyDBGrid_Export = nullptr;
    // The statement of a list's rows, one per account of the level with its balance netted to a side, and
    // its values.
    QString fListSql(bool previousYear, QVariantList &values) const;
    void pFill(QTableWidget *grid, QLabel *total, bool previousYear);
    // Replaces a filled balance table's rows with the balances of the vouchers the filter keeps, read
    // through the account review (its hiding rules hold).
    void pRefillFiltered(bool previousYear, const QString &level);
};
