#pragma once

// Reads the payroll windows of the month, payslip, insurance, loan and bank folders share: the company's
// employment types and insurances as list boxes show them, a list of codes and names, one value. Each throws
// SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DataSet;

// The company's employment types and insurances, by code.
KeyNames fFeeEmployeeTypes();
KeyNames fFeeInsurances();
// The rows of a read, each its columns in order.
QList<QVariantList> fFeeRows(const QString &sql, const QVariantList &values);
// Every column of the company's employment types, by code, for a list (opened by the caller).
void pSetFeeEmployeeTypeList(DataSet &list);
// An amount column as whole rials with "," groups, as the lists show them: SQL text over the column named.
QString fFeeGroupedRials(const QString &column);
// The first column of the read's first row; null when it gives none.
QVariant fFeeValue(const QString &sql, const QVariantList &values);
// Whether the read gives a row.
bool fFeeAnyRow(const QString &sql, const QVariantList &values);
