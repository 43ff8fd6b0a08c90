#pragma once

// The data layer of the warehouses' detail codes (TForm_Clr_FormalCellar). Clr.SP_SetCellarFormal holds
// right 417 and the detail accounts' code rules; a code that vouchers carry stays.

#include <QString>

// The check, over the code's company and value, that vouchers carry a detail code.
QString fClrCellarFormalInUseSql();
// Sets a warehouse's detail code. Throws SqlError.
void pClrSetCellarFormal(int recNo, const QString &code);
