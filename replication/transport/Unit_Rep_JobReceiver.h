#pragma once

// "زمانبندي ارسال اطلاعات" (right 4031), on a sending server: for each receiver row, how and when it is
// sent. A sending server pushes nothing on a schedule of its own: its slot keeps every change until the
// receiver takes it, and the receiving server's schedule (its sender row's, "زمانبندي اجراي اطلاعات
// دريافتي") opens its subscription; an offline receiver gets what its batches cut ("ايجاد بچ"). The window
// shows that per receiver with the slot's state now (taking or waiting, what it keeps unsent, whether the
// kept changes stay within the server's limit) and the last batch of an offline receiver. Read only.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QTimer;
class TMyDBGrid;

class TForm_Rep_JobReceiver : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_JobReceiver(QWidget *parent = nullptr);
    ~TForm_Rep_JobReceiver() override;

    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_Receivers;

private:
    QTimer *vTimer;
};
