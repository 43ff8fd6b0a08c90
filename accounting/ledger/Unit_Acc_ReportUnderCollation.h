#pragma once

// The comparative reports: the options window (TForm_Acc_ReportUnderCollation) and what one run takes. A
// run fills the user's rows of Tbl_Acc_TempReportUnderCollation through dbo.SP_Acc_ReportUnderCollation
// (dbo.SP_Acc_ReportUnderCollationAmounts, which drops the rows outside the filter's amount bounds)
// (typed arguments only); the filter window (Unit_Acc_Filter) adds its choices and sends the rows on.

#include "forms/FormBase.h"
#include "ledger/Unit_Acc_ReportUnderCollationData.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QRadioButton;
class DataSet;
class TMyEdit;

// The level captions by index; the priorities add "هیچکدام" (6).
QStringList fCollationLevelCaptions();
// The check of the six priorities (indexes 0..6): the message that stops the run, or empty; chosen gets
// the levels before the first "none". Duplicates are reported through the standard duplicate message.
QString fCollationLevelError(const QList<int> &indexes, QList<int> *chosen, bool *duplicate);
// The captions of the period columns, Col1 first.
QStringList fCollationCaptions(const TCollationRequest &request);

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
