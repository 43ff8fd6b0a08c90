#pragma once

// The car sales pivot: the rows of the car invoices (goods and services) with their invoice, customer,
// reception, car and car group, summed by the server (pivot report 50, Car.Fun_PivotSales); layouts saved
// per user in the database.

#include "forms/Unit_Main_Pivot.h"

class TForm_Car_ReportPivot : public TForm_Main_Pivot
{
    Q_OBJECT

public:
    explicit TForm_Car_ReportPivot(QWidget *parent = nullptr);
};
