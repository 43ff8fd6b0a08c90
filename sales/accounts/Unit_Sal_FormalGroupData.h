#pragma once

// The data layer of the sales groups' detail-account codes (TForm_Sal_FormalGroup: goods groups, kind 12, and
// customer groups, 13): Sal.SP_SetGroupFormal writes a group's code, each kind's codes once. Every call throws
// SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>

// The use check of a code as the shared code window runs it (company, code): posted on a voucher line.
QString fSalGroupFormalInUseSql();
// The groups of the kind that have members, by code.
SqlStatement fSalFormalGroupRows(int kind);
// The company's code length for the kind (0 none set or unread).
int fSalGroupFormalLength(int kind);
void pSalSetGroupFormal(int kind, int group, const QString &code);
