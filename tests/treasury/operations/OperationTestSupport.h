#pragma once

// What the tests of the cash and bank windows share: a save in a transaction of its own, the messages
// shown, the kept balances against their recompute, and typing into a cell of the line-grid window.

#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../core/ArticleFixture.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace OperationTest {
// What every test of these windows starts from: the session in the year 1403 of company 1, the chart and
// the treasury's accounts, user 2 with the rights (person 501, the cashier of box C01, who may change the
// documents of the users he sees), rials the default currency and the kinds numbered automatically.
inline bool fSetUpOperations(const QString &name, const QString &password, const QList<int> &rights,
                             const QList<int> &kinds)
{
    TestDatabase::pCreate();
    Session.CompanyCode = 1;
    Session.FiscalYearStart = VoucherTest::Year;
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    Session.FiscalYearNo = 9001;
    Session.TodaySolar = QStringLiteral("1403/02/01");
    Session.CashierPersonaNo = 501;
    if (!VoucherTest::fSetUpYear() || !VoucherTest::fSetUpKolChart() || !fSetUpArticleChart()) return false;
    UserRoles::pAddUser(2, name, password, rights);
    QStringList numbered;
    for (int kind : kinds)
        numbered << QStringLiteral("(1, 1, %1)").arg(kind);
    return UserRoles::fRun(
        QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 2;"
                       "UPDATE Tbl_Main_ArmUsers SET AccessEdit = 1, AccessDelete = 1 WHERE UserID = 2;"
                       "UPDATE Tbl_Acc_DefineValuta SET DefaultValue = CASE RecNo WHEN 801 THEN 1 ELSE 0 END;"
                       "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic,"
                       " StartNumber, EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 999999);"
                       "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES ") +
        numbered.join(u',') + u';');
}

inline void pTearDownOperations()
{
    UserRoles::pRestoreInstallation();
    UserRoles::pDropRoles();
    TestDatabase::pDrop();
}

// The refusal ("line n: message" for a line), or empty; the saved document's key in recNo.
inline QString fSave(const QVariantMap &header, const QList<QVariantMap> &lines, int *recNo = nullptr,
                     const std::optional<QList<int>> &purposes = std::nullopt)
{
    try {
        TransactionScope transaction;
        const ExrDocumentNumbers numbers = fExrSaveDocument(header, lines, std::nullopt, purposes);
        transaction.commit();
        if (recNo) *recNo = numbers.RecNo;
    } catch (const ExrLineRefused &e) {
        return QStringLiteral("line %1: %2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// How many kept figures differ from their recompute.
inline QString fDrift()
{
    return UserRoles::fValue(
        QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeBalances(1) WHERE Kept <> Computed"));
}

inline QString fShownDetails()
{
    QStringList texts;
    for (const ShownDialog &d : ScriptedResponder::shown())
        texts << d.text + u' ' + d.detail;
    return texts.join(u'|');
}

inline int fColumn(const TForm_Exr_Instrument &form, const QString &field)
{
    for (int i = 0; i < form.vKind.columns.size(); ++i)
        if (form.vKind.columns[i].field == field) return i;
    return -1;
}

inline bool fEditable(const TForm_Exr_Instrument &form, const char *field)
{
    return form.fEditableColumns().contains(fColumn(form, QLatin1String(field)));
}

// Typed into the current row's cell, then left.
inline void pType(TForm_Exr_Instrument &form, const QString &field, const QVariant &value)
{
    form.ADO_Exportation.edit();
    form.ADO_Exportation.setValue(field, value);
    form.ADO_Exportation.post();
    form.pManageData(fColumn(form, field));
}
// A workbook written by openpyxl, an independent writer: free rows 1 to 3, the rows from row 4 (or from
// firstRow), each a list of cells from column A (texts, or numbers where the JSON has numbers; "" leaves a
// cell empty).
inline bool fWriteWorkbook(const QString &path, const QJsonArray &rows, int firstRow = 4)
{
    static const char *script = R"PY(
import json, sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
first = int(sys.argv[3])
if first > 1:
    ws.cell(row=1, column=1, value="اعلامیه ها")
for r, row in enumerate(json.loads(sys.argv[2]), first):
    for c, v in enumerate(row, 1):
        if v != "":
            ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1])
)PY";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), path,
                  QString::fromUtf8(QJsonDocument(rows).toJson()), QString::number(firstRow)});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return false;
    }
    return true;
}
} // namespace OperationTest
