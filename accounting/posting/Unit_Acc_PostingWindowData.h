#pragma once

// The data layer of the posting window (TForm_Acc_Posting): the session user's staged lines of the posting
// module and the names behind a line's codes for the footer. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The staged lines' columns (expressions of the program's own) of the staging table, in the voucher's order.
SqlStatement fPostingStagedLines(const QStringList &fields, const QString &stagingTable);
// The names of a line's group, general and subsidiary account (by the Moein's code), detail account (by its
// code, the line's own keys first, cost centres and projects aside), cost centre and project: six texts,
// empty where there is none.
QStringList fPostingLineNames(const QString &moein, const QString &codeFormal, const QVariant &formalKeys,
                              const QVariant &costCenter, const QVariant &project);
// The description picker's condition: the standard descriptions of the module's system code.
QString fPostingDescriptionsCondition(int systemCode);
