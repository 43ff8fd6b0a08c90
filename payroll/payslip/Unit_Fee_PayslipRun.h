#pragma once

// The payslip's calculation on a connection: the server reads a person's inputs, reckons them with the
// program's own calculation (the database's module) and stores the result, in one call
// (dbo.SP_Fee_CalculatePayslip); and the runs over a month's persons, one call a person.

#include "payslip/Unit_Fee_PayslipCalc.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace FeePayslip {

// Has the server calculate and store the regular payslip of a person, month and decree on db, in one
// transaction of its own (a savepoint inside one the caller has open): on any failure nothing changes and
// *error says why, with the person's code.
bool fCalculatePerson(const QSqlDatabase &db, int company, const QString &person, int year, int month,
                      int fiat, QString *error);

// A month's run for an employment type and insurance (every insurance when null), person by person, each
// in its own transaction, on a connection of the caller's (a worker's own): progress(done, total, person)
// after each person; stop() is asked between persons, so a run stops at a person boundary and every
// payslip is either old or new. The failed persons with their reasons; the run goes on after a failure.
struct RunOutcome
{
    int calculated = 0;
    int total = 0;
    bool stopped = false;
    QStringList failures; // "person: reason"
    QString error;        // the person list could not be read
};
// The persons of a run with the decree each is calculated by.
struct RunPerson
{
    QString person;
    int fiat = 0;
};
using Progress = std::function<void(int done, int total, const QString &person)>;
// The same run over the persons given (the issue window's list).
RunOutcome fCalculatePersons(const QSqlDatabase &db, int company, int year, int month,
                             const QList<RunPerson> &persons, const Progress &progress = {},
                             const std::function<bool()> &stop = {});
RunOutcome fCalculateMonth(const QSqlDatabase &db, int company, int year, int month, int employee,
                           std::optional<int> insurance, const Progress &progress = {},
                           const std::function<bool()> &stop = {});

} // namespace FeePayslip
