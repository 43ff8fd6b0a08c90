#pragma once

// Time-card templates: for each template number 0-255 of the company, which fields of a time-attendance
// file are read, where they stand in a fixed-width line, in which order in a separated line and in which
// column of a workbook. The window edits one template in memory and saves it whole on OK
// (dbo.SP_Fee_SaveTimeCardTemplate, which keeps template 0's worked days active); its reads and the save are
// in Unit_Fee_TimeCardData.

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
