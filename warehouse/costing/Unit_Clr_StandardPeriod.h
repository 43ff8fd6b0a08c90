#pragma once

// Standard periods of the fiscal year: a title and a date range inside the year that shares no day with
// another period of the company, and the one active period. The server saves and deletes them with their
// rules and rights (a period in use keeps what it is) and builds each period's calendar.

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class QLabel;
class QStatusBar;
class TMyEdit;

// The period's title with the working months, working days and holidays of its calendar.
QString fPeriodCaption(int period);

class TForm_Clr_StandardPeriod : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_StandardPeriod(QWidget *parent = nullptr);

    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QCheckBox *CheckBox_IsActive;
    // The shown period's caption (fPeriodCaption), empty with no period.
    QStatusBar *StatusBar = nullptr;
    QLabel *Label_Period = nullptr;

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;

private:
    int vSavedRecNo = 0;
};
