#pragma once

// The reads of the sales account maps' Moein box (TSal_MoeinBox): the company's active Moein accounts by
// code and by key.

#include <QString>

// An active Moein account of the company; recNo 0 for none.
struct SalActiveMoein
{
    int recNo = 0;
    QString name;
};
// Throws SqlError.
SalActiveMoein fSalActiveMoeinByCode(const QString &code);
// The code of the active Moein account of that key, empty for none ("0" when it cannot be read).
QString fSalActiveMoeinCode(int recNo);
