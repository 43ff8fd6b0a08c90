#pragma once

// Time-card templates: for each template number 0-255 of the company, which fields of a time-attendance
// file are read, where they stand in a fixed-width line, in which order in a separated line and in which
// column of a workbook. The window edits one template in memory and saves it whole on OK
// (dbo.SP_Fee_SaveTimeCardTemplate, which keeps template 0's worked days active); its reads and the save are
// in Unit_Fee_TimeCardData.
//
// TForm_Fee_SetupTimeCard ("تنظيمات کارت ساعت زني", menu item of that name, right 642) edits a time-card
// template 0-255 (attendance system 1): its title, whether its lines are separated (split at the comma), and
// per field of the catalogue (dbo.Fun_Fee_TimeCardCatalog: the card-reader code "MachineNo", the monthly
// items the save takes, each leave kind as daily "D" + name and hourly leave) its order, active flag, start
// and length in a fixed-width line and workbook column. A template is read with the catalogue's fields it
// lacks, inactive, after its own (dbo.Fun_Fee_TimeCardTemplate) and saved whole on OK
// (dbo.SP_Fee_SaveTimeCardTemplate; template 0 keeps "P100" active, or nothing is saved).

#include "month/Unit_Fee_TimeCardData.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

class TForm_Fee_SetupTimeCard : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_SetupTimeCard(QWidget *parent = nullptr);

    QLineEdit *MyEdit_TempName, *MyEdit_Saparator;
    QSpinBox *Edit_Template;
    QCheckBox *CheckBox_Saparator;
    QTableWidget *MyDBGrid_Setup;
    QAction *AclOk, *AclPriorityUp, *AclPriorityDown, *AclFirst, *AclBack, *AclNext, *AclLast, *AclExit,
        *AclHelp;

    void CADO_Setup(int templateNo);
    void AclOkExecute();
    void pChangePriority(int step);

private:
    void pShowRows();
    bool fTakeRows();

    TTimeCardTemplateData m_data;
};
