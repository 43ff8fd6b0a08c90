#pragma once

// The company's cost drivers: a name each, its code given by the database; a driver supplied with the
// system is renamed but never deleted.

#include "common/Unit_Cos_ListForm.h"

class TForm_Cos_Portion : public TForm_Cos_DriverForm
{
    Q_OBJECT

public:
    explicit TForm_Cos_Portion(QWidget *parent = nullptr);

protected:
    bool fInUse() override;
};
