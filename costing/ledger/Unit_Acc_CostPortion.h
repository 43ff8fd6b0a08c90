#pragma once

// The ledger's allocation by share ratios: the costs booked on the ticked giving units (cost centres in
// mode 0, the activities of the header's cost centre in mode 1) on the ticked profit-and-loss accounts over
// a period go, by the receiving lines' ratios (together 100), to the receiving units, as one voucher of code
// 115 issued and recorded by dbo.SP_Acc_CostSharingSendAndSaveDocument in one transaction. The issued
// allocations of the fiscal year are the list; a delete takes back the voucher and only then the
// allocation (dbo.SP_Acc_DeleteCostPortion). The rights (483/485 mode 0, 479/481 mode 1) are the server's;
// the window asks them first. The working rows are the user's own (row security); the menu item that
// opens the window sets its mode (CostPortionKind), and a change of mode starts the window afresh.
// Giving units and accounts are ticked by double click or the buttons, receiving lines filled by the column
// pickers, F7 or a double click, the ratio typed; F4/F5 copy from the line before, and the first line's
// driver goes to each new one. The window checks the header, every line and the ratios' total before the
// issue; the branch list offers all of the company's.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "ledger/Unit_Acc_CostPortionData.h"

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;
class TMyEdit;

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_CostPortion : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(int CostPortionKind READ fKind WRITE pSetKind)

public:
    explicit TForm_Acc_CostPortion(QWidget *parent = nullptr);
    ~TForm_Acc_CostPortion() override;

    int fKind() const { return vKind; }
    StatePortion fState() const { return StatePortion(vKind); }
    void pSetKind(int kind);

    // The receiving lines' columns a picker fills, in the grid's order.
    enum Column
    {
        ColUnit,
        ColMoein,
        ColFormal,
        ColCostCenter,
        ColProject,
        ColPortion,
        ColCnt
    };
    // Opens the picker of a column for the current receiving line (F7, double click).
    void pSelectColumn(Column column);
    // The header cost centre as its picker sets it.
    void pSetCostCenter(int recNo, const QString &code, const QString &name, int group);
    // Ticks or clears a giving unit or an account of the current row.
    void pTickFormal(bool selected);
    void pTickMoeins(bool selected, bool all);
    // The receiving line's columns from a pick (field -> value, lower-case names as the picker gives them).
    void pFillLine(Column column, const QVariantMap &row);
    // Reads the workbook's lines into the receiving lines (the Excel import).
    void pImportWorkbook(const QString &path);
    double fShareSum() const;

    TMyEdit *MyEdit_CodeCostCenter;
    QLabel *Label_NameCostCenter;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_Des;
    QComboBox *DBLookup_Arm;
    QLabel *Label_Arm;
    QLabel *Label_ListFormal;
    QLabel *Label_Receiving;
    QLabel *Label_SumCnt;
    QLabel *Label_Names;
    QList<QPushButton *> vMethodPanels;
    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_Formals;
    TMyDBGrid *MyDBGrid_Moeins;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyDBGrid *MyDBGrid_CostPortion;
    QAction *AclAdd;
    QAction *AclDel;
    QAction *AclSelect;
    QAction *AclCopyColumn;
    QAction *AclCopyRow;
    QAction *AclSelectCostCenter;
    QAction *AclImportFromExcell;
    QAction *AclShowDocument;

    DataSet ADO_CostPortion;
    DataSet ADO_Exportation;
    DataSet ADO_Formals;
    DataSet ADO_Moeins;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;

private:
    void pApplyKind();
    void pTempManager(int recNo, const QString &operation);
    void pReopenWorkingRows();
    void pRefillFormals();
    void pRefillMoeins();
    void pAddLine();
    void pDeleteLine();
    void pCopyFromPrevious(bool wholeRow);
    void pShowLine();
    void pUpdateLine(const QVariantMap &values);
    bool fColumnEditable(Column column) const;
    bool fLineError();
    QString fUnitCaption() const;

    int vKind = 0;
    int vRNCostCenter = 0;
    int vRNGroupCostFormal = 0;
    int vSavedRecNo = 0;
    int vAdvertNo = 0;
    int vState = 0;
    bool vGetExcellFormal = true;
};

// Shared by the ledger allocation windows.
// The active cost centres' picker "لیست مراکز مسئولیت": the chosen row (recno, codecostcenter,
// namecostcenter, rngroupformal), empty when none.
QVariantMap fPickCostCenter(QWidget *owner);
// A box of a solar date of the allocation's period.
void pPortionDateBox(TMyEdit *date, const char *name);
// The period's checks, the first failure shown and focused: true when one failed.
bool fPortionPeriodError(TMyEdit *start, TMyEdit *end);
// Deletes an issued allocation with its voucher; a refusal keeps both, is told and aborts the delete.
void pDeleteIssuedPortion(int recNo);
// Runs an issue (a data unit's call); a refusal is told as the posting's and aborts the save.
IssuedPortion fIssuePortion(const std::function<IssuedPortion()> &issue);
// The user's own working rows of `select` (a SELECT ... FROM its table), or of one of this allocation's
// tables, in the order they were entered, in a grid of the columns that keeps that order.
TMyDBGrid *fWorkingGrid(QWidget *owner, DataSet *rows, const QString &select,
                        const QList<QPair<QString, QString>> &columns, const QString &name);
TMyDBGrid *fWorkingGrid(QWidget *owner, DataSet *rows, CostSharingRows which,
                        const QList<QPair<QString, QString>> &columns, const QString &name);
// Reopens the lists, each on the row it was on.
void pReopenKeepingRow(const QList<DataSet *> &lists);
// An allocation window's tabs: its entry page, and the year's issued allocations (centre code in
// centreField) with the voucher button; a double click there while browsing shows the allocation.
QTabWidget *fAllocationTabs(TFormBase *form, QWidget *entry, DataSet *list, QAction *show,
                            const QString &centreField, TMyDBGrid **grid, QToolButton **showButton);
// The header an allocation by period, giving centre and driver opens with: the period (row 0), the centre's
// code and name (row 0), the driver (row 1) and the voucher's description and branch (row 2), each picker
// a button of its action; columns 3 to 6 of row 1 and column 7 are left to the window.
struct AllocationHeader
{
    QGridLayout *Grid = nullptr;
    QToolButton *PeriodButton = nullptr;
    QToolButton *CentreButton = nullptr;
    QToolButton *PortionButton = nullptr;
    QLabel *Period = nullptr;
    TMyEdit *CodeCostCenter = nullptr;
    QLabel *NameCostCenter = nullptr;
    QLabel *Portion = nullptr;
    TMyEdit *Des = nullptr;
    QLabel *ArmLabel = nullptr;
    QComboBox *Arm = nullptr;
};
// An allocation voucher's branches, the first one chosen: the company's all, or (usersOnly) those the
// session's user may view (Tbl_Main_ArmUsers). The server refuses one the user may not post on.
void pFillAllocationArms(QComboBox *box, bool usersOnly);
// The branch check before an allocation voucher (TDM_Main::fErrorArm with the chosen branch, 0 when none):
// true after «شعبه نباید خالی باشد».
bool fAllocationArmError(const QComboBox *box);
AllocationHeader fAllocationHeader(QWidget *owner, QAction *period, QAction *centre, QAction *portion,
                                   const QString &periodCaption, const QString &portionCaption);
