#pragma once

// The data layer of the export borders (TForm_Sal_DefineBorder): Sal.SP_SaveBorder and Sal.SP_DeleteBorder check
// the rights and the record version (sal.border). A city's province is the supplementary rows' place name
// (fSalPlaceName). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The borders with their city's and province's names and the version each one's save sends back, by code. The
// city is the geography row whose key (Parent) the border names; its province the row whose Parent is the
// city's Child.
SqlStatement fSalBorderRows();
struct SalBorder
{
    int id = 0; // 0 for a new border
    QString code, name;
    QVariant city; // null for none
    bool active = true;
    QVariant version;
};
// The saved border's Id (0 when unread).
int fSalSaveBorder(const SalBorder &border);
void pSalDeleteBorder(const QVariant &id);
