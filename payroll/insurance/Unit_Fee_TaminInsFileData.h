#pragma once

// The data layer of the social-security file window (TForm_Fee_TaminInsFile): a month's insurance list with
// its rows and head, and the list marked filed once its files are written (dbo.SP_Fee_FileInsuranceReport:
// from then on the payslips of the persons and kind it lists are not calculated again). Every call throws
// SqlError.

#include <QString>

#include <optional>

class DataSet;

// The list's rows by name, each with the list's contract row and its job code: the list's, else that of the
// person's latest decree (opened by the caller).
void pSetInsuranceListRows(DataSet &rows, int reportNumber);
// The list's month, contract row and workshop, and the company's name and address.
struct InsuranceListHead
{
    int year = 0, month = 0;
    QString promise, workPlace, companyName, companyAddress;
};
std::optional<InsuranceListHead> fInsuranceListHead(int reportNumber);
void pFileInsuranceList(int reportNumber);
