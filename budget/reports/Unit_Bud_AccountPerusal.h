#pragma once

// The budget chart's review (TForm_Bud_AccountPerusal, "مرور حسابهای بودجه"): one row per key of a level
// over a range of standard periods with last year's, the opening, the turnover and the closing balance
// (dbo.SP_Bud_AccountPerusal); a fresh review at a level, drills from the chosen rows into another level
// (each choice narrowing every later list), back step by step, the rows to a workbook. And its twin, the
// budget and accounting comparison (TForm_Bud_ReportCompareBudAndAcc): a level's budget turnover beside
// the accounting accounts the links relate to it (dbo.SP_Bud_AccountPerusalAcc), of one branch or all.
// And the budget years side by side (TForm_Bud_ReportCompareYears): a debit and a credit column per fiscal
// year of a range, the current year by default (dbo.SP_Bud_YearsPerusal gives a row per key and year; the
// columns are set here).

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

// The range of standard periods a review covers, picked beside two read-only boxes: the fiscal year's first
// to last period when the window opens.
class TBudPeriodRange : public QObject
{
    Q_OBJECT

public:
    TBudPeriodRange(QWidget *owner, QToolBar *bar);
    int Start = 0;
    int End = 0;
    TMyEdit *MyEdit_StartCostPeriod;
    TMyEdit *MyEdit_EndCostPeriod;
};

class TForm_Bud_AccountPerusal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_AccountPerusal(QWidget *parent = nullptr);

    // A fresh review at the level: every choice dropped.
    void pReview(const QString &level);
    // Drills from the chosen rows (the marked ones when two or more are, else the current) into the level.
    void pDrill(const QString &level);
    // Undoes the last drill.
    void pBack();
    // Runs the review with the current level, choices and range.
    bool pSPPerusal();
    void AclExportExecute();
    // The rows shown (the marked ones when two or more are) to the chart window.
    void pChart();

    QString vEStatus;
    TBudPeriodRange *Range;
    QLabel *Label_Des;
    QLabel *Label_Sums;
    QCheckBox *CheckBox_Latin;
    QAction *AclBack;
    QHash<QString, QAction *> DrillActions;
    TMyDBGrid *MyDBGrid_ListAccountPerusal;
    DataSet ADO_TempAccountPerusal;

private:
    struct Step
    {
        QString level;
        QString des;
        QHash<QString, QList<int>> choices;
    };
    void pTitles();
    // At the Moein level the drills follow what the current row's Moein asks for.
    void pMoeinDrills();
    QHash<QString, QString> vMoeinFormals;
    QList<Step> vPath;
    QHash<QString, QList<int>> vChoices;
};

class TForm_Bud_ReportCompareBudAndAcc : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ReportCompareBudAndAcc(QWidget *parent = nullptr);

    void pReview(const QString &level);
    bool pSPPerusal();
    void pSetArm(int arm, const QString &code, const QString &name);

    QString vEStatus;
    int vArm = 0;
    TBudPeriodRange *Range;
    QLabel *Label_BudSums;
    QLabel *Label_AccSums;
    TMyEdit *MyEdit_CodeArm;
    TMyEdit *MyEdit_NameArm;
    TMyDBGrid *DBGridEh1;
    TMyDBGrid *DBGridEh2;
    DataSet ADO_TempBudgetPerusal;
    DataSet ADO_TempAccountPerusal;
};

class TForm_Bud_ReportCompareYears : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ReportCompareYears(QWidget *parent = nullptr);

    // Lists the level's keys with a column pair per year of the range.
    bool pReview(const QString &level);

    QString vEStatus;
    TMyEdit *MyEdit_StartYear;
    TMyEdit *MyEdit_EndYear;
    TMyDBGrid *MyDBGrid_Years;
    DataSet ADO_Years;
};
