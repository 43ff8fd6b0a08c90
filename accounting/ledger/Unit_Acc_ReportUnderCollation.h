#pragma once

// The comparative reports: the options window (TForm_Acc_ReportUnderCollation) and what one run takes. A
// run fills the user's rows of Tbl_Acc_TempReportUnderCollation through dbo.SP_Acc_ReportUnderCollation
// (dbo.SP_Acc_ReportUnderCollationAmounts, which drops the rows outside the filter's amount bounds)
// (typed arguments only); the filter window (Unit_Acc_Filter) adds its choices and sends the rows on.

#include "forms/FormBase.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QRadioButton;
class DataSet;
class TMyEdit;

// One run: the options of the window and the choices of the filter.
struct TCollationRequest
{
    bool yearly = false;
    QList<int> levels; // 0 group, 1 Kol, 2 Moein, 3 detail account, 4 cost centre, 5 activity
    QString startYear; // the StartFiscalYear of the start and end fiscal years
    QString endYear;
    QString startDate;
    QString endDate;
    bool allMonths = false;
    bool cumulative = false;
    bool turnover = false;
    bool debtor = true;
    bool openings = true;
    bool closings = false;
    bool closeAccount = false;

    QList<int> states;                                   // empty: every state
    QVariant advertFrom, advertTo, numberFrom, numberTo; // null: open
    QString des;
    int desMode = 0; // 0 contains, 1 equals, 2 starts with, 3 ends with
    QList<int> issuers, approvers;
    QList<int> items[6]; // chosen record numbers per level kind
    // The bounds on each row's debit turnover, credit turnover, debit balance and credit balance, each at
    // least, at most and exactly (dbo.SP_Acc_ReportUnderCollationAmounts); 0 for none.
    qint64 amounts[4][3] = {};
};

// The level captions by index; the priorities add "هیچکدام" (6).
QStringList fCollationLevelCaptions();
// The check of the six priorities (indexes 0..6): the message that stops the run, or empty; chosen gets
// the levels before the first "none". Duplicates are reported through the standard duplicate message.
QString fCollationLevelError(const QList<int> &indexes, QList<int> *chosen, bool *duplicate);
// The statement of a run and its values.
QString fCollationSql(const TCollationRequest &request, QVariantList &values);
// The captions of the period columns, Col1 first.
QStringList fCollationCaptions(const TCollationRequest &request);
// The user's rows of the comparison table: its FROM clause with the values it takes.
QString fCollationRows(QVariantList &values);

class TForm_Acc_ReportUnderCollation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ReportUnderCollation(QWidget *parent = nullptr);

    QRadioButton *RadioButton_Month;
    QRadioButton *RadioButton_Year;
    QRadioButton *RadioButton_Simple;
    QRadioButton *RadioButton_Analytic;
    QComboBox *ComboBox_Simple;
    QList<QComboBox *> ComboBox_Order;
    QRadioButton *RadioButton_Debris;
    QRadioButton *RadioButton_Circuit;
    QRadioButton *RadioButton_Debtor;
    QRadioButton *RadioButton_Creditor;
    QRadioButton *RadioButton_Part;
    QRadioButton *RadioButton_Tump;
    QCheckBox *CheckBox_DocumentStart;
    QCheckBox *CheckBox_DocumentEnd;
    QCheckBox *CheckBox_CloseAccount;
    QCheckBox *CheckBox_PriceDefunct;
    QRadioButton *RadioButton_SelectMonth;
    QRadioButton *RadioButton_AllMonth;
    QRadioButton *RadioButton_Date;
    QRadioButton *RadioButton_Number;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_StartNo;
    TMyEdit *MyEdit_EndNo;
    QComboBox *ComboBox_StartFiscal;
    QComboBox *ComboBox_EndFiscal;
    QComboBox *ComboBox_StartMonth;
    QComboBox *ComboBox_EndMonth;
    QAction *AclRun;
    QAction *AclHelp;

    // The options as a request (the filter's part empty).
    TCollationRequest fRequest() const;
    // The captions of the chosen levels, in priority order.
    QStringList fLevelCaptions() const;
    // Derives the other form of the period, checks the priorities and shows the filter.
    void AclRunExecute();

private:
    void pEnable();
    void pPeriod(const QString &kind);
    void pDerivePeriod();
    DataSet *vYears;
    DataSet *vMonths;
};

void pRegisterReportUnderCollation();
