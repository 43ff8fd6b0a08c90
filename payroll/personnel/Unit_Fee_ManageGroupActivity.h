#pragma once

// The group start and end of employment: persons picked from the candidates of an employment type and
// insurance into the user's selection (Tbl_Fee_GroupActivitySelected), then ended or started at one date,
// each person by the server on its own (dbo.SP_Fee_GroupActivity), so a refused person keeps the others.
// Menu «آغاز یا خاتمه فعالیت پرسنل بصورت گروهی» (right 11003; the run 11040). The candidates are those with
// a work record of the type and the insurance as item 171 of form 100038: working persons for an end, the
// stopped ones for a start. The selection is the user's own rows (row security), emptied on opening and
// after each run. Every refused person is listed with the reason; the success message only when none was.

#include "forms/FormBase.h"
#include "personnel/Unit_Fee_ManageGroupActivityData.h"

class DataSet;
class QComboBox;
class QGroupBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_ManageGroupActivity : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_ManageGroupActivity(QWidget *parent = nullptr);
    ~TForm_Fee_ManageGroupActivity() override;

    QComboBox *ComboBox_Operation, *ComboBox_Employee, *ComboBox_Insurance;
    QComboBox *ComboBox_TypeService, *ComboBox_StartInsurance, *ComboBox_Arm, *ComboBox_PromiseNO;
    TMyEdit *MyEdit_EndDate, *MyEdit_ExecDate, *MyEdit_StartDate;
    QGroupBox *GroupBox_End, *GroupBox_Start;
    QLabel *Label_Candidates;
    DataSet *ADO_PersonelList, *ADO_SelectedPersonel;
    TMyDBGrid *MyDBGrid_PersonelList, *MyDBGrid_SelectedPersonel;
    QAction *AclSelectOne, *AclSelectAll, *AclDeSelectOne, *AclDeSelectAll, *AclConfirm;

    // The persons refused by the last run, each with the server's reason.
    QStringList vRefused;

    void pDataChange();
    void AclOkExecute();
    void AclOK1Execute();

private:
    void pDelTemp();
    void pReload();
    // The candidates' filter the boxes choose.
    FeeGroupCandidates fCandidates() const;
    void pRun(bool start, const QJsonObject &values);
};
