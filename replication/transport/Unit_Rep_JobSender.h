#pragma once

// The receiving schedule of each sender row ("زمانبندي اجراي اطلاعات دريافتي", right 8034 to change):
// none, every n days or every n weeks from a solar start date, between two times of the day. While a
// schedule is open the subscription is enabled and takes the stream, otherwise it is disabled and the
// sending server's slot keeps what comes (Rep.SP_RunSchedules, run every two seconds on the receiving
// server by Rep.SP_RunSchedulesFor).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QTimeEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Rep_JobSender : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_JobSender(QWidget *parent = nullptr);
    ~TForm_Rep_JobSender() override;

    QComboBox *ComboBox_Kind;
    TMyEdit *MyEdit_Every;
    TMyEdit *MyEdit_StartDate;
    QTimeEdit *TimeEdit_Start;
    QTimeEdit *TimeEdit_End;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_Schedule;

protected:
    void AclFetchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    QDate vStartDate;
};
