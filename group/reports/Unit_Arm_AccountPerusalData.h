#pragma once

// The data layer of the group ledger's account reviews (Unit_Arm_AccountPerusal): the statements the
// accounting ledger's review window runs over the group's engine, and the companies a review covers. The
// review's rows are the session's own in Tbl_Arm_TempAccountPerusal (row security). The read throws
// SqlError.

#include <QList>
#include <QString>
#include <QStringList>

// The review built by dbo.SP_Arm_AccountPerusal with the named arguments (each "p_name => ?").
QString fArmPerusalBuildSql(const QStringList &arguments);
// The session's rows of the last build, in the order they were built.
QString fArmPerusalRowsSql();
// The company and its members (dbo.Fun_Arm_GroupCompanies), the company first.
QList<int> fArmGroupCompanies(int company);
