#pragma once

// Typing into a row cell of the instrument window as a user would: the value set, then the window completes
// the row from the column just left.

#include "cheques/Unit_Exr_Instrument.h"

inline void pTypeCell(TForm_Exr_Instrument &form, const QString &field, const QVariant &value)
{
    form.ADO_Exportation.edit();
    form.ADO_Exportation.setValue(field, value);
    form.ADO_Exportation.post();
    for (int i = 0; i < form.vKind.columns.size(); ++i)
        if (form.vKind.columns[i].field == field) form.pManageData(i);
}
