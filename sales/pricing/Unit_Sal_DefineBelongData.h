#pragma once

// The data layer of the factor groups' and factors' windows (TForm_Sal_DefineGroupBelong,
// TForm_Sal_DefineBelong): their lists, the checks before a save and what holds a factor. The lists are
// written through the windows' data sets; the server's unique indexes and triggers hold every writer. Every
// call throws SqlError, so a check that cannot run lets nothing through.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <optional>

namespace SalBelongData {
// The company's factor groups with their kinds' captions, by code.
SqlStatement fGroupList();
// Whether group recNo has factors.
bool fGroupHasFactors(int recNo);
// Whether another group than self has that code, or that title.
bool fGroupCodeTaken(const QString &code, int self);
bool fGroupNameTaken(const QString &name, int self);

// A group as the factors' window lays a factor out by it.
struct Group
{
    int recNo = 0;
    QString code, name;
    int operation = 0, effect = 0, district = 0;
};
QList<Group> fGroups();
// The factors of group (0: all) with their group's columns and their kinds' captions, by code.
SqlStatement fFactorList(int group);
// What holds factor recNo: sale documents, conditions, commissions.
struct Use
{
    bool onDocuments = false, hasClauses = false, inCommissions = false;
};
std::optional<Use> fUse(int recNo);
// Whether another factor than self has that code, or that title.
bool fFactorCodeTaken(const QString &code, int self);
bool fFactorNameTaken(const QString &name, int self);
} // namespace SalBelongData
