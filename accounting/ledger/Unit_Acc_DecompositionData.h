#pragma once

// The data layer of an account's decomposition (TForm_Acc_Decomposition): the session user's lines a
// ledger's decomposition fills, which of their codes vary, the matching of debit and credit lines
// (dbo.SP_Acc_AddRelation, dbo.SP_Acc_AutoRelation, dbo.SP_Acc_DelRelation) and the lines to print. Every
// call throws SqlError unless it says otherwise; the statements returned are run by the window.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// Drops the session user's lines before a new decomposition.
SqlStatement fAccDecompositionClear();
// For each code column, the number of distinct values among the user's lines.
QList<int> fAccDecompositionVarying(const QStringList &codes);
// The user's lines of a view (0 all, 1 matched, 2 open) under a filter's condition (empty: none), in date
// order; and the same to print with the report's headings before them (title, dates, numbers, description).
SqlStatement fAccDecompositionRows(int view, const QString &filterSql, const QVariantList &filterValues);
SqlStatement fAccDecompositionPrintRows(int view, const QVariantList &headings);
// Matching: the given lines into one relation, all by the chosen likenesses, the given lines' relations or
// every relation undone.
SqlStatement fAccAddRelation(const QList<int> &lines);
SqlStatement fAccAutoRelation(bool date, bool des, bool dateDetection, bool noDetection);
SqlStatement fAccDelRelation(const QList<int> &lines);
SqlStatement fAccDelAllRelations();
// Whether the company has any relation.
bool fAccAnyRelation();
