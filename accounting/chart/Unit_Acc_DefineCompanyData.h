#pragma once

// The data layer of the companies (TForm_Acc_DefineCompany, kind 3) and of a company's employees
// (TForm_Acc_DefineEmployee, over the accounting's tables or those another chart names): the company's own
// checks and its sale links (dbo.Sp_Acc_DefineFormalAsOtherEntities), the employees' list, picture, checks
// and writes, and the search of companies by their employees. Every call throws SqlError unless it says
// otherwise; the list and the write of a company itself are the detail kinds' (Unit_Acc_DetailKindFormData).

#include "data/Unit_Sql.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

// The institution types in their order.
QStringList fAccCompanyTypes();
// Whether the company is a customer, a sale intermediary; false also when a check could not be made.
bool fAccCompanyIsCustomer(int company);
bool fAccCompanyIsSeller(int company);
// True when another company (RecNo other than recNo) has the national id, and when the check could not be
// made.
bool fAccCompanyNationalCodeHeld(const QString &nationalCode, int recNo);
// Makes the company a customer and, or, a sale intermediary.
void pAccCompanyAsOtherEntities(int company, bool customer, bool seller);

// The employees' fields the search offers: column, caption.
const QList<QPair<const char *, const char *>> &fAccEmployeeSearchFields();
// The condition on a company list aliased T1 keeping the companies with an employee in view (with
// Company and RefRecNo) whose every given field contains its text; empty for no field. Binds the texts.
QString fEmployeeCondition(const QString &view, const QList<QPair<QString, QString>> &filter,
                           QVariantList &values);

// A company's employees from view, without their pictures.
SqlStatement fAccEmployeeRows(const QString &view, int company);
// One employee's picture from table; empty when none.
QByteArray fAccEmployeePicture(const QString &table, int recNo);
// True when another employee of the company (RecNo other than recNo) has the full name, spaces aside, and
// when the check could not be made.
bool fAccEmployeeNameHeld(const QString &view, int company, int recNo, const QString &fullName);
// Writes the columns (names of the program's own) of a new employee of the company with the key, or of a
// kept one; then the picture when given.
void pAccInsertEmployee(const QString &table, int recNo, int company, const QStringList &columns,
                        const QVariantList &values);
void pAccUpdateEmployee(const QString &table, int recNo, const QStringList &columns,
                        const QVariantList &values);
void pAccSetEmployeePicture(const QString &table, int recNo, const QByteArray &picture);
void pAccDeleteEmployee(const QString &table, int recNo);
