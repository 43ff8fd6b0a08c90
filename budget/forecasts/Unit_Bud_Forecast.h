#pragma once

// The sales, production, purchase and share-sale forecast windows: one list window configured per kind (the
// period, the responsibility centre, the branch when the company budgets by branch and the budget kind chosen
// at the top; the session's list in its temporary table; the server's save, delete and derivations), and the
// day windows of a saved row on the shared day-and-month window: the sales amounts and their collection,
// the production quantities, the purchase quantities and their payment.
//
// The spread of a month or period figure over working days, and which days keep their amounts when a window
// writes back, are the data unit's (Unit_Bud_ForecastData.h); the window says how many days it left.

#include "data/DataSet.h"
#include "forecasts/Unit_Bud_ForecastData.h"
#include "forms/FormBase.h"
#include "forms/Unit_Cos_MonthData.h"

#include <QHash>
#include <QPointer>

// The forecasts' rights: new rows, their change and their delete, held by the tables too.
static constexpr int RightNewForecastRow = 402;
static constexpr int RightEditForecastRow = 403;
static constexpr int RightDeleteForecastRow = 404;

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;
class TMyDBGrid;

class TForm_Bud_Forecast : public TFormBase
{
    Q_OBJECT

public:
    ~TForm_Bud_Forecast() override;

    // The header's choices; each reloads the list.
    void pSetPeriod(int period, const QString &name);
    void pSetCentre(int centre, const QString &code, const QString &name);
    void pSetArm(int arm, const QString &name);
    void pSetBudgetKind(BudgetKind kind);
    BudForecastSelection fSelection() const { return vSelection; }
    // Reads the session's list again from the saved rows and browses it.
    void pLoad();
    // Adds the items (goods, or services for a sales list) as new rows of the list being edited.
    void pAddObjects(const QList<int> &objects, int kindOfService);
    // The day windows of the current saved row: "SalePrice", "Recovery", "ProPrice", "BuyPrice", "Pay".
    void pOpenDays(const QString &action);
    // A production workbook's rows (from the fourth, while the code and quantity are given) as new rows of
    // the list, which then waits to be saved; the rows the server refuses are named and, after a question,
    // left out. The number of rows read.
    int fImportWorkbook(const QString &path);
    // The titles the workbook's third row holds: code, production, opening stock, description.
    static QStringList fImportTitles();
    // The blank workbook of the production list's import ("فایل نمونه"): the title on the first row, the
    // columns' titles on the third (the needed ones in red), the rows to come from the fourth. False with
    // the reason.
    static bool fWriteImportTemplate(const QString &path, QString &error);
    // The instalment schedule of the current saved resource or use row.
    void pOpenInstalments();
    // After the day window closed: asks whether to keep its changes and writes them back.
    void pDaysClosed();
    // The open day window (for its apply, clear and close), null when none.
    TForm_Cos_MonthData *fDayWindow() const { return vMonth; }
    // The apply and clear of the open day window; false (told) when refused.
    bool fApplyDays();
    void pClearDays();
    // Writes the open day window's days back to the row (one transaction); the number of days left as they
    // were (booked, or split for amounts), -1 when it failed.
    int fWriteDaysBack();

    const BudForecast Kind;
    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    QLabel *Label_Caption;
    // The header's chosen period, centre and branch, each a read-only field that opens its picker.
    QLineEdit *Label_Period, *Label_Centre, *Label_Arm;
    QRadioButton *RadioButton_Standard, *RadioButton_Actual;
    QAction *AclSelectPeriod, *AclSelectCostCenter, *AclSelectArm;
    QAction *AclDerive = nullptr;
    QAction *AclCopyPaste;
    QAction *AclPrices;
    QAction *AclRecoverySale = nullptr;
    QAction *AclImportExcel = nullptr;
    QAction *AclImportTemplate = nullptr;
    QAction *AclFormal, *AclScruple;
    // The share-sale, resource and use lists' pickers of the day and of the accounts a row is booked to.
    QAction *AclSelectDate = nullptr;
    QList<QAction *> vAccountActions;
    void pPickShareSale(const char *what);
    // The resource and use lists' "تعیین معین :": the account chosen once, and its apply, which after the
    // column's question writes it into every row's account of the grid's current column (booked rows
    // kept, and told); the list goes into editing first, so the next save stores it. The rows changed.
    QAction *AclSelectApplyMoein = nullptr;
    QAction *AclApplyMoein = nullptr;
    QLineEdit *MyEdit_ApplyMoein = nullptr;
    void pSetApplyMoein(int moein, const QString &code, const QString &name);
    int pApplyMoeinToAll();
    // "جمع مبلغ: " and "جمع بهره: " under the resource and use lists.
    QLabel *Label_Totals = nullptr;
    void pShowTotals();
    QAction *AclExportTo;

protected:
    TForm_Bud_Forecast(BudForecast kind, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void AclOkExecute() override;
    void pDelete() override;
    void pReadList() override;
    QVariantList fSavedKey() const override;

    void pLayOut();

private:
    // True when a period and a centre are chosen; else says which to choose first.
    bool fHeaderChosen() const;
    void pPickApplyMoein();
    QHash<QString, QString> vAccountCaptions; // an account field's caption, for the apply question
    int vApplyMoein = 0;
    QString vApplyMoeinName;
    void pEditable(bool editable);
    void pAddChosen(const QList<QVariantMap> &rows, int kindOfService);
    void pPickCentre();
    void pPickArm();
    void pPickFormal();
    void pPickScruple();
    void pCopyPaste();
    void pDerive();
    void pConfigureDays(TForm_Cos_MonthData &month, const QString &action);
    int fCurrentRecNo() const;

    BudForecastSelection vSelection;
    QVariant vVersion; // the selection's forecasts', read before the list
    bool vChangedElsewhere = false; // the last save was refused for another writer's change
    QString vCentreCode, vCentreName;
    bool vArmBudget = false;
    bool vOpened = false;
    // The copy's source, set by "کپی " and taken by "چسباندن".
    bool vCopying = false;
    BudForecastSelection vCopySource;
    QString vDayAction;
    int vDayRecNo = 0;
    bool vDaysChanged = false;
    QPointer<TForm_Cos_MonthData> vMonth;
};

// "پیش بینی فروش"
class TForm_Bud_SalObject : public TForm_Bud_Forecast
{
    Q_OBJECT
public:
    explicit TForm_Bud_SalObject(QWidget *parent = nullptr);
};

// "پيش بيني توليد"
class TForm_Bud_ProObject : public TForm_Bud_Forecast
{
    Q_OBJECT
public:
    explicit TForm_Bud_ProObject(QWidget *parent = nullptr);
};

// "پیش بینی فروش سهام"
class TForm_Bud_EstimateShareStock : public TForm_Bud_Forecast
{
    Q_OBJECT
public:
    explicit TForm_Bud_EstimateShareStock(QWidget *parent = nullptr);
};

// "پیش بینی دریافت منابع"
class TForm_Bud_EstimateResource : public TForm_Bud_Forecast
{
    Q_OBJECT
public:
    explicit TForm_Bud_EstimateResource(QWidget *parent = nullptr);
};

// "پیش بینی مصارف"
class TForm_Bud_EstimateCosts : public TForm_Bud_Forecast
{
    Q_OBJECT
public:
    explicit TForm_Bud_EstimateCosts(QWidget *parent = nullptr);
};

// "پيش بيني خريد"
class TForm_Bud_BuyObject : public TForm_Bud_Forecast
{
    Q_OBJECT
public:
    explicit TForm_Bud_BuyObject(QWidget *parent = nullptr);
};
