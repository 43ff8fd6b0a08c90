#pragma once

// The fund's review ("مرور تسهیلات و بیمه"): a period's loan or insurance instalments summed by one of
// nine levels on the server (dbo.Fun_Loan_Perusal), each level drilled into another within the rows
// chosen, back again, and the turnover of the chosen rows. Every filter reaches the server as an array of
// keys.
//
// The nine levels: cost centre, province, city, member, kind, status, unit, post, employment type. A
// level's chosen rows become its filter (the province and city by their names) and the review goes on at
// another level ("ریز ..." or a double click: province, city, member, kind); "بازگشت" clears that filter
// and chooses the rows again; "گردش" lists the chosen rows' requests (TForm_Loan_Circuit; insurance its
// instalments). The totals are summed afresh at every run, so "بروزرسانی اطلاعات" only runs it again.
// Prints Rep_Loan_Perusal and Rep_Loan_PerusalInsurance.

#include "forms/FormBase.h"

#include <QHash>
#include <QStringList>

class DataSet;
struct PerusalRange;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TFiscalPeriod;
class TMyDBGrid;

class TForm_Loan_Perusal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Loan_Perusal(QWidget *parent = nullptr);

    // 0 loans, 1 insurance.
    int fKind() const;
    // A new review at the level, every filter cleared.
    void pTopLevel(const QString &level);
    // The chosen rows become the current level's filter and the review goes on at the level.
    void pDrill(const QString &level);
    void pBack();
    // A double click's step: the next level of the path province, city, member, kind; else the turnover.
    void pAutoDrill();
    void pCircuit();
    // Runs the review at the current level.
    void pRun();
    // The keys of the chosen rows at the current level (codes for the province and city levels).
    QStringList fChosenKeys() const;

    DataSet *ADO_Perusal;
    TMyDBGrid *MyDBGrid_Perusal;
    TFiscalPeriod *Period;
    QRadioButton *RadioButton_Loan, *RadioButton_Insurance;
    QLabel *Label_Description, *Label_Changed, *Label_Footer;
    QHash<QString, QPushButton *> vTopButtons, vDrillButtons;
    QPushButton *AdvGlowButton_Back, *AdvGlowButton_Circuit, *AdvGlowButton_Filter, *AdvGlowButton_Refresh;
    QStringList vLevels, vDescriptions;
    QList<QStringList> vCodes;
    // A level's filter; a level without one is absent.
    QHash<QString, QStringList> vFilters;

private:
    QVariantList fArguments(const QHash<QString, QStringList> &filters) const;
    // The period, the kind and the filters as the data unit takes them.
    PerusalRange fRange(const QHash<QString, QStringList> &filters) const;
    void pCaptions();
    void pFooter();
    void pReminder(bool on);
    QTimer *vBlink;
};
