#pragma once

// The account review: the trial balance of one level (group, Kol, Moein, detail account, cost centre,
// activity, currency, branch, and in the group variant the groups of detail accounts, cost centres and
// activities) with drill-down from selected rows to another level and back, the turnover of a row, print,
// Excel and chart export. The rows come from the server's review function, one row per account, for the
// period and the restrictions of fPerusalRequest; the variants (budget-linked accounts, detail-account
// groups) are the same window and the same function with their own arguments.

#include "controls/Unit_PeriodWarning.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "ledger/Unit_Acc_AccountPerusalData.h"
#include "text/Money.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QToolBar;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

// The codes of one of the special filter's lists picked from it (several at once) into box, after the codes
// the box holds: issuers ("Issuer"), voucher kinds ("Species"), or a level's accounts ("Group" ... "Project",
// "Arm"). False when nothing was picked.
bool fPickFilterCodes(QWidget *owner, TMyEdit *box, const QString &list);

// The special filter's dialog «فيلتر خاص» (vouchers of the fiscal year dated within the period, of state 2,
// 3 or 4); true when the user chose another filter, then in filter.
bool fSpecialFilterDialog(QWidget *owner, PerusalSpecialFilter &filter, const QString &startDate,
                          const QString &endDate);

class TForm_Acc_AccountPerusal : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(bool SalaryFeeMode MEMBER SalaryFeeMode)

public:
    enum class Variant
    {
        Review,
        Budget,
        Groups,
        // A derived window's review over its own rows (fBuildSql, fShownSql): built when it is shown.
        Derived
    };
    explicit TForm_Acc_AccountPerusal(QWidget *parent = nullptr, Variant variant = Variant::Review);

    // The request of the current level with the window's options, restrictions and filter.
    PerusalRequest fPerusalRequest() const;
    // Runs the current level again; the totals follow.
    void pSPPerusal();
    // Switches to a level: every restriction and the drill-down path cleared.
    void pSwitchLevel(const QString &level);
    // Drills from the selected rows (the current row when fewer than two) to a level.
    void pDrillDown(const QString &level);
    // Back to the level drilled from, its rows selected again.
    void AclBackDetailExecute();
    // The next level in the fixed order, or the turnover at the end (double click, Enter).
    void AclDBClick();
    // The turnover of the selected rows: the request fTurnoverRequest gives, through the turnover window's
    // hook "TForm_Acc_AccountCircuit.ShowTurnover".
    virtual void AclCircuitExecute();
    // The turnover window's request for the selected rows (the current row when fewer than two): this
    // review's arguments, its variant's (groups, budget, payroll) and filter included; empty without rows.
    QVariantMap fTurnoverRequest() const;
    // The balance decomposition of the selected rows (the decomposition window, when one is installed).
    virtual void AclDecompositionExecute();
    void AclExportToExecute();
    void AclExportToCharExecute();
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    void AclPrintingExecute() override;
    // The special filter's dialog; when its choice changed, the level runs again.
    void AclFilterExecute();
    PerusalSpecialFilter vSpecialFilter;
    // The statement that reads the rows shown, to which print, export and chart add " WHERE RecNo IN (...)".
    virtual QString fShownSql(QVariantList &values) const;
    // The title of the list: the drill-down path, else the level's title.
    QString fStatus() const;
    // The texts a printout of the review takes: period, voucher numbers, row count, title, name field.
    QVariantMap fPrintValues() const;
    // The level keys from the first to the current one.
    QStringList fLevels() const { return ListBox_Status; }
    bool fDetailEnabled(const QString &level) const;
    // The total under the grid of a column ("StartDebtor", ...): the shown amounts (rial or currency).
    Money fTotal(const QString &column) const;

    DataSet *ADO_TempAccountPerusal;
    TMyDBGrid *MyDBGrid_ListAccountPerusal;
    QComboBox *DBLookupComboBox_StartFiscalYear;
    QComboBox *DBLookupComboBox_EndFiscalYear;
    QRadioButton *RadioButton_Date;
    QRadioButton *RadioButton_DocumentNo;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_StartDocumentNo;
    TMyEdit *MyEdit_EndDocumentNo;
    QCheckBox *CheckBox_StartDebris;
    QCheckBox *CheckBox_Start;
    QCheckBox *CheckBox_CloseAccount;
    QCheckBox *CheckBox_BookTotal;
    QCheckBox *CheckBox_BalanceSheet;
    QCheckBox *CheckBox_Profit;
    QCheckBox *CheckBox_Disciplinary;
    QRadioButton *RadioButton_Column6;
    QRadioButton *RadioButton_Column4;
    QRadioButton *RadioButton_Rial;
    QRadioButton *RadioButton_Valuta;
    QCheckBox *CheckBox_NoZero;
    QCheckBox *CheckBox_Perusal;
    QCheckBox *CheckBox_Latin;
    QLabel *Label_Des;
    TPeriodWarning *Label_Warning;
    QList<QLabel *> Label_Totals;
    // The voucher filter: states (2, 3, 4), species and issuers as typed lists.
    QCheckBox *CheckBox_State[3];
    TMyEdit *MyEdit_Species;
    TMyEdit *MyEdit_Issuers;
    QAction *AclBackDetail;
    QAction *AclApplicatorFilter;
    QAction *AclFilter;
    QAction *AclCircuit;
    QAction *AclDecomposition;
    QAction *AclExportTo;
    QAction *AclExportToChar;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    QString vEStatus;
    bool SalaryFeeMode = false;

protected:
    void showEvent(QShowEvent *event) override;
    // The statement that computes the current level's rows; by default the accounting ledger's engine.
    virtual QString fBuildSql(const PerusalRequest &request, QVariantList &values) const;
    // The templates of the rial or currency amounts in four or six columns.
    virtual QString fTemplateName(bool currency, bool six) const;
    // The companies whose voucher numbers and dates keep the period in step, and their header table.
    virtual QList<int> fRangeCompanies() const;
    QString vHeadTable = QStringLiteral("Tbl_Acc_HeadDocumentAccounting");
    // The company whose chart the rows are in; the detail kinds of its Moeins decide the drills.
    int vChartCompany;
    // A level of a derived window's own, after the shared ones (actions Acl<key>Perusal, Acl<key>Detail).
    void pAddLevel(const QString &key, const QString &caption, const QString &title, const QString &prefix,
                   const QString &perusalCaption, const QString &detailCaption);
    // Shows or hides a level's review and drill actions.
    void pShowLevel(const QString &key, bool shown);
    QToolBar *vPerusalBar = nullptr;
    QToolBar *vDetailBar = nullptr;
    QHBoxLayout *vOptionsLayout = nullptr;

private:
    struct Level
    {
        QString key, caption, title, prefix;
        QAction *perusal = nullptr;
        QAction *detail = nullptr;
    };
    const Level *fLevel(const QString &key) const;
    void pMakeLevelActions(Level &level, const QString &shortKey, const QString &perusalCaption,
                           const QString &detailCaption);
    void pFieldName(bool currency);
    void pCaptionGrid();
    void pSumColumn();
    void pSetDate();
    void pWarning(bool on);
    void pEnableMoeinDetails();
    void pYearChanged(QComboBox *box);
    // The start date of the fiscal year a box chose: vouchers name their year by it.
    QString fYearStart(const QComboBox *box) const;
    // The selected rows' model rows (the current row when fewer than two are selected).
    QList<int> fChosenRows() const;
    void pPrint(int action);

    Variant vVariant;
    QString vConnection;
    QVariantMap vPrintTotals;
    bool vShown = false;
    QList<Level> vLevels;
    QMap<QString, QList<int>> vRestrictions;
    // The drill-down stacks: level keys (current last), descriptions and the codes drilled from.
    QStringList ListBox_Status;
    QStringList ListBox_Des;
    QList<QStringList> ListBox_Code;
    DataSet vYears;
};

// A review shown (not modal) at the first step's level with its code located, then drilled from that row
// into each later step's level, its code located; steps are (level key, code) pairs. The caller owns it.
TForm_Acc_AccountPerusal *fOpenPerusalAt(QWidget *owner, const QList<QPair<QString, QVariant>> &steps);
// Takes a review shown to the first step's level and drills it through the later steps, as fOpenPerusalAt.
void pPerusalSteps(TForm_Acc_AccountPerusal *review, const QList<QPair<QString, QVariant>> &steps);

// Registers the review windows, the review's print values hook and "TForm_Acc_AccountPerusal.ShowLine"
// (a list of [level, code] pairs: the review of one line's accounts, a window of its own).
void pRegisterAccountPerusal();
