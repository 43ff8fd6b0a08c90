#pragma once

// The shareholdings of one subsidiary: every shareholder company on the left, the subsidiary's active (or
// ended) holdings on the right, a pie of the active ones with the share not yet held, and the share
// purchase dialog that enters or changes one holding. The 100 per cent of a subsidiary is the server's
// (Fin.Trg_Fin_AllowanceMember): the dialog offers what is left, and a save the server refuses, because
// another user took the room meanwhile, says so and saves nothing.

#include "holding/Unit_Fin_HoldingCommon.h"

#include "text/Money.h"

class QCheckBox;
class QRadioButton;
class TMyEdit;

// A holding entered, changed, removed.
static constexpr int RightAllowanceNew = 5046;
static constexpr int RightAllowanceEdit = 5047;
static constexpr int RightAllowanceDelete = 5048;

// The active holdings as slices: name and percentage.
class TFin_SharePie : public QWidget
{
    Q_OBJECT

public:
    explicit TFin_SharePie(QWidget *parent = nullptr);
    QList<QPair<QString, Decimal>> vSlices;
    QSize sizeHint() const override { return {220, 300}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TForm_Fin_AddAllowanceMember : public QDialog
{
    Q_OBJECT

public:
    TForm_Fin_AddAllowanceMember(const QString &MainCompanyName, const QString &ShareHolderCompanyName,
                                 int RefMainCompany, int RefShareHolderCompany, const AllowanceValues &values,
                                 int RecNoEdit, QWidget *parent = nullptr);
    // Accepted: the entries in values; cancelled: vPercent 0.
    static bool ShowForm(const QString &MainCompanyName, const QString &ShareHolderCompanyName,
                         int RefMainCompany, int RefShareHolderCompany, AllowanceValues &values,
                         int RecNoEdit);

    bool Done = false;
    bool vLocalInactive = false;
    Decimal vRemaining;
    TMyEdit *MyEdit_Percent;
    TMyEdit *MyEdit_Date;
    TMyEdit *MyEdit_Count;
    TMyEdit *MyEdit_CountV;
    TMyEdit *MyEdit_WorkStartDate;
    TMyEdit *MyEdit_FiatNumber;
    TMyEdit *MyEdit_ActionDate;
    QComboBox *ComboBox_Company;
    QComboBox *ComboBox_Person;
    QRadioButton *Radio_Task;
    QRadioButton *Radio_NotTask;
    QCheckBox *CheckBox_Manager;
    QCheckBox *CheckBox_ViceChairman;
    QCheckBox *CheckBox_BoardDirector;
    QCheckBox *CheckBox_BoardMember;
    QPushButton *Button_Ok;
    QPushButton *Button_Activation;

    bool fOk();
    bool fActivation();
    AllowanceValues fValues() const;

private:
    void pReadPersons(int person);
    bool fChecked(bool activation);
};

class TForm_Fin_AllowanceMember : public TForm_Fin_TwoList
{
    Q_OBJECT

public:
    TForm_Fin_AllowanceMember(int MainCompanyID, const QString &MainCompanyName, QWidget *parent = nullptr);
    static void ShowForm(int MainCompanyID, const QString &MainCompanyName);

    QString LocalMainCompanyID;
    QString LocalMainCompanyName;
    QCheckBox *CheckBox_Inactive;
    QLabel *Label_Total;
    TFin_SharePie *Chart_Pie;
    Decimal vTotal;

    void pEdit();
    // Writes a holding (new when recNo is 0); false, the user told, when the server refused it.
    bool fSave(int recNo, int holder, const AllowanceValues &values);

protected:
    bool fAddStep(bool checkRight) override;
    bool fRemoveStep(bool checkRight) override;
    void pReadRight() override;
};
