#pragma once

// Complementary insurance enrolments: the list ("ليست درخواست بيمه تکميلي", menu item "درخواست بيمه
// تکميلي", right 685) and the enrolment's dialog ("درخواست بيمه تکميلي") with its premiums
// (TForm_Fee_PaymentComIns). An enrolment names an active kind, its period (the end after the start) and
// the employee's and the employer's premium of the whole period, spread over its months by the server
// (dbo.Fun_Fee_PremiumSchedule), which saves the enrolment and its schedule whole
// (dbo.SP_Fee_SaveRequestComIns). The workbook exchange (import right 14121) shares one column order: A
// the person, B and C the names, D the kind's code, E its title, F the start, G the end, H the employer's and
// I the employee's amount, J to L the total, paid and remaining (written by the export, not read), and three
// more columns the export adds; the rows start on the fourth (dbo.SP_Fee_ImportRequestComIns). An exported
// workbook reads back without change.

#include "loans/Unit_Fee_RequestHub.h"
#include "loans/Unit_Fee_Schedule.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TMyEdit;

class TForm_Fee_RequestComInsList;

class TForm_Fee_RequestComIns : public TFee_RequestDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_RequestComIns(TForm_Fee_RequestComInsList *list);

    void pLoad(TFee_RequestHub::Mode mode) override;
    // The checks, the schedule and the save; true when saved.
    bool AclOkExecute() override;
    // Shows the premiums (spread anew when the period or amounts changed); false when left with Esc.
    bool AclPaymentExecute();
    // Saves the enrolment with the schedule as it stands; true when saved.
    bool fSave();

    QComboBox *ComboBox_ComIns;
    QLineEdit *MyEdit_StartDate;
    QLineEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_EmployeePrice;
    TMyEdit *MyEdit_MasterPrice;
    QLabel *Label_Price;
    TForm_Fee_PaymentComIns *Form_Payment;

private:
    // What the schedule was last spread from.
    QString vSpread;
};

class TForm_Fee_RequestComInsList : public TFee_RequestHub
{
    Q_OBJECT

public:
    explicit TForm_Fee_RequestComInsList(QWidget *parent = nullptr);

    TForm_Fee_RequestComIns *Form_RequestComIns;

protected:
    TFee_RequestDialog *fDialog() const override { return Form_RequestComIns; }
    QList<QPair<QString, QString>> fExportColumns() const override;
    QList<std::pair<QString, QString>> fImportColumns() const override;
    int fImportRight() const override { return RightComInsImport; }
};
