#pragma once

// The accessories a received car is checked for, one list for every company (rights 7506-7508). A
// reception keeps the checklist it was started with.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Car_Accessories : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Car_Accessories(QWidget *parent = nullptr);
    ~TForm_Car_Accessories() override;

    TMyEdit *MyEdit_NameAccessories;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_Accessories;
};
