#pragma once

// Adds the company's next fiscal year. The first year's dates are asked in a small dialog (this form shown
// modally); every later year follows the latest one by date and needs no input.

#include "forms/FormBase.h"
#include "session/Unit_Main_ChangeFiscalYear.h"

#include <functional>

class TMyEdit;

// The year's name: the start's year, or "start year-end year" when the two differ (1399-1400).
QString fFiscalYearName(const QString &start, const QString &end);
// The year after one that ends on previousEnd, in the session's date basis (ReportLanguage): it starts
// the next day and ends a year after previousEnd, on the last day of Esfand (of February) when it ends in
// that month.
FiscalYearRow fFollowingFiscalYear(const QString &previousEnd);
// The company's date basis (Main.Tbl_SystemManager.Lang): 1 solar, 2 Gregorian, 0 none chosen yet. Only
// with one are the years' dates given.
int fDateBasis();

class TForm_Main_DefineFiscalYear : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineFiscalYear(QWidget *parent = nullptr);

    // Offers the form (and its class-level entries) to the shell by its class name.
    static void pRegister();

    // The definition of the next year; the instance that runs it is not shown.
    QAction *AclDefineFiscalYear;
    void AclDefineFiscalYearExecute();

    // The dialog of the first year's dates.
    TMyEdit *MyEdit_StartFiscalYear;
    TMyEdit *MyEdit_EndFiscalYear;
    QAction *AclHelp;
    // Set when the dialog closed with valid dates.
    bool vConfirmed = false;
    // How the dialog is shown modally (fShowFormModal); tests answer it here.
    std::function<int(QDialog &)> vShowModal;

protected:
    void AclOkExecute() override;
    void AclHelpExecute();
    void showEvent(QShowEvent *event) override;
    // True when a date of the dialog is invalid (the message shown).
    bool fErrorValue();

private:
    void pDefine();
    // The first year's dates from the dialog; false when it was left without them.
    bool fAskFirstYear(FiscalYearRow &year);
};
