#pragma once

// Manual sending and applying. A sending server cannot push: its receivers take the stream while their
// subscriptions are enabled. So on a receiving server "اجراي اطلاعات دريافتي" (TForm_Rep_ManualSender,
// right 8038 to act) lists its subscriptions with how far each came, starts and stops them, and shows the
// error that stopped one with its transaction's LSN, which "رد تراکنش خطا" skips; on a sending server
// "ارسال اطلاعات" (TForm_Rep_ManualReceiver) lists its receivers' slots with what they have not taken
// yet. Both read again every five seconds.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class QTimer;
class TMyDBGrid;

class TForm_Rep_ManualSender : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_ManualSender(QWidget *parent = nullptr);
    ~TForm_Rep_ManualSender() override;

    TMyDBGrid *MyDBGrid_List;
    TMyDBGrid *MyDBGrid_Errors;
    DataSet ADO_State;
    DataSet ADO_Errors;
    QAction *AclStart;
    QAction *AclStop;
    QAction *AclSkip;

    void pRefresh();
    void pEnable(bool on);
    void AclSkipExecute();

private:
    QTimer *vTimer;
};

class TForm_Rep_ManualReceiver : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_ManualReceiver(QWidget *parent = nullptr);
    ~TForm_Rep_ManualReceiver() override;

    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_Slots;

private:
    QTimer *vTimer;
};
