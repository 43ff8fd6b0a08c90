#pragma once

// The loan fund's report tests' shared seed and statement sheets.

#include "data/DataSet.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace LoanFundFixture {
// Company 1 and its fiscal year 1403, cost centres 101 and 102, members 12 and 13 (cost centre 101, the
// provinces تهران and فارس) and 14 (102, فارس) with active employment records, and loan kinds 5 and 6 with a
// contract each.
inline const char *Seed =
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " VALUES (9001, 1, '1403', '1403/01/01', '1403/12/29');"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
    " VALUES (1, 71, '101', 'اداری', 1), (1, 72, '102', 'تولید', 1);"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
    " SELECT 1, r, '100' || r, 'نام' || r, 'خانواده' || r FROM generate_series(1, 3) r;"
    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, 'رسمی');"
    "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'), (1, 2, 10, "
    "'تهران')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 98, 20, 'فارس'),"
    " (1, 10, 112, 'شهر12'), (1, 20, 113, 'شهر13'), (1, 20, 114, 'شهر14') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, NationalCode, BirthPlaceCode,"
    " EmissionPlaceCode, RefCountery, IndexDutyState, Certificate) VALUES"
    " (1, '12', 1, '0012345679', 10, 10, 98, 0, '12'), (1, '13', 2, '0012345680', 10, 10, 98, 0, '13'),"
    " (1, '14', 3, '0012345681', 10, 10, 98, 0, '14');"
    "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate,"
    " EndDate, IsActive, RNCostCenter, Geography_Province, Geography_City)"
    " SELECT 1, Id, 1, '1400/01/01', '1409/12/29', 1, CASE WHEN PersonelCode = '14' THEN 72 ELSE 71 END,"
    " CASE WHEN PersonelCode = '12' THEN 10 ELSE 20 END, 100 + PersonelCode::integer"
    " FROM Tbl_Loan_DefinePersonnel;"
    "INSERT INTO Tbl_Loan_GroupLoan (Id, Company, GroupName) VALUES (1, 1, 'وام ضروری');"
    "INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES"
    " (1, 1, 1, '5', 'ضروری'), (2, 1, 1, '6', 'مسکن');"
    "INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title, MaxLoan, MaxPaymentNumber)"
    " VALUES (1, 1, 1, 'قرارداد', 50000000, 36), (2, 1, 2, 'قرارداد', 50000000, 36);";

// A statement workbook's rows as the import function takes them, the cells from A, rows from 4.
inline QString fSheet(const QList<QStringList> &cells)
{
    QJsonArray array;
    int row = 4;
    for (const QStringList &line : cells) {
        QJsonObject object{{QStringLiteral("Row"), row++}};
        for (int i = 0; i < line.size(); ++i)
            object.insert(QString(QChar(u'A' + i)), line[i]);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
// The fields a shipped template reads that the printed list lacks (lower case, as the engine matches).
inline QStringList fMissingFields(const QString &templateName, const DataSet &list)
{
    QFile file(
        QDir(qEnvironmentVariable("TARVANEL_REPORTS")).filePath(templateName + QStringLiteral(".fr3")));
    if (!file.open(QIODevice::ReadOnly)) return {templateName + QStringLiteral(" does not ship")};
    QStringList have;
    for (const QString &name : list.fieldNames())
        have << name.toLower();
    QStringList missing;
    static const QRegularExpression field(QStringLiteral("frxDBDataset\\.(?:&#34;|&quot;)(\\w+)"));
    for (const QRegularExpressionMatch &m : field.globalMatch(QString::fromUtf8(file.readAll())))
        if (!have.contains(m.captured(1).toLower())) missing << m.captured(1);
    return missing;
}

} // namespace LoanFundFixture
