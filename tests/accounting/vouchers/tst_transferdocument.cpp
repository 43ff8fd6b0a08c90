#include "TestDatabase.h"
#include "TransferSetCopy.h"
#include "VoucherTestSupport.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Acc_TransferDocument.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// Vouchers carried from one database to another through the three transfer files: the sending database is
// made first and written to files, then a second database of the same server receives them.
namespace {
using namespace VoucherTest;

void pSession()
{
    Session.CompanyCode = 1;
    Session.UserCode = 1;
    Session.FiscalYearStart = Year;
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
}

int saveVoucher(const QString &des, const QJsonArray &lines, int species = 100)
{
    VoucherToSave v;
    v.FiscalYear = Year;
    v.DocumentStateNo = 2;
    v.DocumentDate = QStringLiteral("1403/02/01");
    v.IssuantID = 1;
    v.DocumentDes = des;
    v.CodeDocumentSpecies = species;
    v.Lines = QJsonDocument(lines).toJson(QJsonDocument::Compact);
    return fSaveDocument(v).RecNo;
}

QString rows(const QString &sql)
{
    return fSqlValue(QStringLiteral("SELECT string_agg(x::text, ' ' ORDER BY x::text) FROM (") + sql +
                     QStringLiteral(") x"));
}

// Several statements in one text.
bool script(const QString &sql)
{
    const PgResult r = fExecText(mainDb(), sql);
    if (!r.ok()) qWarning("%s", qPrintable(r.error()));
    return r.ok();
}

const QString PersonName = QStringLiteral("علی یگانه");
} // namespace

class tst_TransferDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString folder;
    int firstSent = 0;

    // Copies the set to a folder of its own with the given change to the read tables.
    QString changed(const QString &name, const std::function<void(TransferFiles &)> &change)
    {
        return fChangedTransferSet(folder, dir.filePath(name), TransferLedger::Accounting, change);
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder = dir.filePath(QStringLiteral("set"));
        QVERIFY(QDir().mkpath(folder));
        // The sender: a chart, a person and a cost centre, and two vouchers.
        TestDatabase::pCreate();
        pSession();
        QVERIFY(fSetUpYear());
        QVERIFY(fSetUpKolChart());
        QVERIFY(script(QStringLiteral(
            "UPDATE Tbl_Acc_DefineTotal SET NameTotal = 'دارایی‌های جاری' WHERE RecNo = 1;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) VALUES "
            "(1, 12, '1202', 'بستانکاران', 2, '{2}{4}');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES "
            "(1, 7, '2001', 'علی', 'یگانه');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 3, '3001', 'اداری');"
            // A bank account, with its branch, bank and currency, and a Moein that takes it.
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES "
            "(1, 20, '8001', 'دلار', '840');"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 30, 'ملت');"
            "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) VALUES "
            "(1, 31, 30, '101', 'مرکزی');"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RefArm, "
            "RNValuta, "
            "TypeAccount, RateValuta) VALUES (1, 40, '7001', '123-45', 31, 20, 2, 1.5);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) VALUES "
            "(1, 13, '1203', 'بانک', 2, '{7}');"
            "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies) VALUES "
            "(1, 150, 'ویژه')")));
        firstSent =
            saveVoucher(QStringLiteral("خرید «نقدی» ي ی"),
                        {QJsonObject{{"Row", 1}, {"RNMoein", 10}, {"Des", "بدهکار"}, {"Debtor", "1000.5"}},
                         QJsonObject{{"Row", 2},
                                     {"RNMoein", 12},
                                     {"RNPersona", 7},
                                     {"RNCostcenter", 3},
                                     {"Des", "بستانکار"},
                                     {"Creditor", "1000.5"}}},
                        150);
        const int second = saveVoucher(
            QStringLiteral("دوم"),
            {QJsonObject{{"Row", 1}, {"RNMoein", 10}, {"Des", "الف"}, {"Debtor", "7"}},
             QJsonObject{
                 {"Row", 2}, {"RNMoein", 13}, {"RNAccountBank", 40}, {"Des", "ب"}, {"Creditor", "7"}}});
        QVERIFY(firstSent && second);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET AdvertNo = 40 WHERE RecNo = ?"),
                    {second}));
        QStringList log;
        QCOMPARE(fWriteTransferFiles(folder, {firstSent, second}, &log), QString());
        QCOMPARE(log.size(), 2);

        // The receiver: the same codes under other keys, one Kol with another name.
        TestDatabase::pCreate();
        pSession();
        QVERIFY(fSetUpYear());
        QVERIFY(script(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, "
            "1, 2, "
            "4);"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 50, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES "
            "(1, 51, 50, '11', 'قدیمی');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) VALUES "
            "(1, 60, '1101', 'صندوق', 51, '');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES "
            "(1, 70, '2001', 'علی');"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 80, 'ملت');"
            "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies) VALUES "
            "(1, 150, 'دیگر')")));
        // A voucher of its own holds reference number 1.
        QVERIFY(saveVoucher(QStringLiteral("محلی"),
                            {QJsonObject{{"Row", 1}, {"RNMoein", 60}, {"Des", "الف"}, {"Debtor", "1"}},
                             QJsonObject{{"Row", 2}, {"RNMoein", 60}, {"Des", "ب"}, {"Creditor", "1"}}}));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // Definitions land on the rows with their codes (updated) or are added under keys of this database;
    // the lines name the local keys; texts and amounts arrive unchanged; receiving twice adds nothing.
    void receivesByCode()
    {
        TransferFiles files;
        QCOMPARE(fReadTransferFiles(folder, files), QString());
        QVERIFY(!fTransferExists(files, firstSent));
        const TransferOutcome out = fReceiveTransfer(files);
        QVERIFY2(out.NotTaken.isEmpty(), qPrintable(out.NotTaken.join(u'\n')));
        QCOMPARE(out.Vouchers, 2);
        QVERIFY(fTransferExists(files, firstSent));

        QCOMPARE(value(QStringLiteral("SELECT NameTotal FROM Tbl_Acc_DefineTotal WHERE RecNo = 51")),
                 QStringLiteral("دارایی‌های جاری"));
        QCOMPARE(value(QStringLiteral("SELECT NamePersona || ' ' || FamilyPersona FROM Tbl_Acc_DefinePersona "
                                      "WHERE RecNo = 70")),
                 PersonName);
        // The new Moein hangs under the local Kol of its Kol's code.
        QCOMPARE(value(QStringLiteral(
                     "SELECT t.CodeTotal FROM Tbl_Acc_DefineMoein m JOIN Tbl_Acc_DefineTotal t ON "
                     "t.Company = m.Company AND t.RecNo = m.RefTotal WHERE m.CodeMoein = '1202'")),
                 QStringLiteral("12"));
        const QString lines = rows(
            QStringLiteral(
                "SELECT m.CodeMoein, d.Debtor, d.Creditor, p.CodePersona, c.CodeCostCenter, "
                "h.DocumentStateNo, "
                "h.DocumentDes FROM Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting h "
                "ON "
                "h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN Tbl_Acc_DefineMoein m ON m.Company = "
                "d.Company "
                "AND m.RecNo = d.RNMoein LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = d.Company AND "
                "p.RecNo = "
                "d.RNPersona LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = "
                "d.RNCostcenter WHERE h.TransferRecNo = ") +
            QString::number(firstSent));
        QCOMPARE(lines, QStringLiteral("(1101,1000.5000,0.0000,,,1,\"خرید «نقدی» ي ی\") "
                                       "(1202,0.0000,1000.5000,2001,3001,1,\"خرید «نقدی» ي ی\")"));

        // The species arrives by its name, not by the key it had there.
        QCOMPARE(
            value(QStringLiteral("SELECT s.NameDocumentSpecies FROM Tbl_Acc_HeadDocumentAccounting h JOIN "
                                 "Tbl_Acc_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = "
                                 "h.CodeDocumentSpecies WHERE h.TransferRecNo = ?"),
                  {firstSent}),
            QStringLiteral("ویژه"));
        // The bank account arrives with its branch under the bank of the same name and with its currency.
        QCOMPARE(
            value(QStringLiteral(
                "SELECT a.CodeAccount || ',' || b.RecNo || ',' || v.CodeFormal || ',' || a.TypeAccount || "
                "',' "
                "|| a.RateValuta FROM Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_DefineAccountBank a ON "
                "a.Company = d.Company AND a.RecNo = d.RNAccountBank JOIN Tbl_Acc_DefineArm r ON r.Company = "
                "a.Company AND r.RecNo = a.RefArm JOIN Tbl_Acc_DefineBank b ON b.Company = r.Company AND "
                "b.RecNo = r.RefBank JOIN Tbl_Acc_DefineValuta v ON v.Company = a.Company AND v.RecNo = "
                "a.RNValuta")),
            QStringLiteral("7001,80,8001,2,1.50000000"));
        // A reference number used here gives way to the next one; a free one is kept.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(AdvertNo::text, ',' ORDER BY AdvertNo) FROM "
                                      "Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1,2,40"));

        const QString counts = QStringLiteral(
            "SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT count(*) FROM "
            "Tbl_Acc_DetailDocumentAccounting) || '/' || (SELECT count(*) FROM View_Acc_ListFormal) || '/' "
            "|| "
            "(SELECT count(*) FROM Tbl_Acc_DefineMoein)");
        const QString before = value(counts);
        QCOMPARE(before, QStringLiteral("3/6/4/4"));
        const TransferOutcome again = fReceiveTransfer(files);
        QVERIFY2(again.NotTaken.isEmpty(), qPrintable(again.NotTaken.join(u'\n')));
        QCOMPARE(value(counts), before);
    }

    // A voucher checked or final here is never rewritten by a later transfer; the run then reports it and
    // is no success, while the other chosen vouchers are taken.
    void checkedVouchersStay_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("checked") << 3;
        QTest::newRow("final") << 4;
    }
    void checkedVouchersStay()
    {
        QFETCH(int, state);
        TransferFiles files;
        QCOMPARE(fReadTransferFiles(folder, files), QString());
        const QString local =
            value(QStringLiteral("SELECT RecNo FROM Tbl_Acc_HeadDocumentAccounting WHERE TransferRecNo = ?"),
                  {firstSent});
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo = ? "
                           "AND DocumentStateNo < 3"),
            {local}));
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ? WHERE RecNo = ? "
                           "AND DocumentStateNo < ?"),
            {state, local, state}));
        const QString lines = QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY DRecNo) FROM "
                                             "Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = ") +
                              local;
        const QString before = value(lines);
        const TransferOutcome out = fReceiveTransfer(files);
        QCOMPARE(out.NotTaken.size(), 1);
        QVERIFY(out.NotTaken.first().contains(QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست")));
        QCOMPARE(out.Vouchers, 1);
        QCOMPARE(value(lines), before);
        QCOMPARE(value(QStringLiteral(
                           "SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = ?"),
                       {local}),
                 QString::number(state));
    }

    // Files that cannot be received are refused whole, before anything is written.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("another fiscal year") << "year"
                                             << "سال مالی اسناد با سال مالی انتخابی یکسان نمی باشد.";
        QTest::newRow("a date outside the year") << "date"
                                                 << "تاریخ اسناد خارج از سال مالی می باشد.";
        QTest::newRow("a line of no voucher") << "orphan"
                                              << "ساختار فایل انتقال معتبر نیست.";
        QTest::newRow("a voucher twice") << "twice"
                                         << "ساختار فایل انتقال معتبر نیست.";
        QTest::newRow("a damaged file") << "damaged"
                                        << "فایل انتقال ناقص یا دستکاری شده است.";
    }
    void refusedFiles()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const QString target = changed(change, [&](TransferFiles &f) {
            QVariantList &head = f.Head.rows.first();
            if (change == QLatin1String("year")) head[f.Head.fieldIndex("FiscalYear")] = "1402/01/01";
            if (change == QLatin1String("date")) head[f.Head.fieldIndex("DocumentDate")] = "1404/01/05";
            if (change == QLatin1String("orphan"))
                f.Detail.rows.first()[f.Detail.fieldIndex("RefRecNo")] = 999;
            if (change == QLatin1String("twice")) f.Head.rows.append(head);
        });
        QVERIFY(!target.isEmpty());
        if (change == QLatin1String("damaged")) {
            QFile file(QDir(target).filePath(QStringLiteral("Detail.cds")));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
            file.seek(0);
            file.write(bytes);
        }
        TransferFiles files;
        const QString error = fReadTransferFiles(target, files);
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(files.Head.rows.isEmpty());
    }

    // A detail account whose code this database holds for another kind is not taken, and neither is a
    // voucher whose line names it; both are reported and the rest goes in.
    void codeOfAnotherKind()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                                   "NameCostCenter) VALUES (1, 90, '2002', 'فروش')")));
        const QString target = changed(QStringLiteral("kind"), [](TransferFiles &f) {
            for (QVariantList &r : f.Formal.rows)
                if (r[f.Formal.fieldIndex("StateFormal")].toInt() == 2)
                    r[f.Formal.fieldIndex("Code")] = "2002";
        });
        TransferFiles files;
        QCOMPARE(fReadTransferFiles(target, files), QString());
        const int before = value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefinePersona")).toInt();
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Acc_TransferredDocument")));
        const TransferOutcome out = fReceiveTransfer(files, {firstSent});
        QCOMPARE(out.NotTaken.size(), 2);
        QVERIFY(out.NotTaken.first().contains(QStringLiteral("2002")));
        QCOMPARE(out.Vouchers, 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefinePersona")).toInt(), before);
    }

    // The window tells of success only when every row was taken.
    void windowReportsSuccessOnlyWhenAllTaken_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("message");
        QTest::newRow("everything taken") << "set"
                                          << "دریافت اطلاعات با موفقیت انجام شد.";
        QTest::newRow("a person not taken") << "kind"
                                            << "تعدادی از اطلاعات دریافت نشد:";
    }
    void windowReportsSuccessOnlyWhenAllTaken()
    {
        QFETCH(QString, set);
        QFETCH(QString, message);
        ScriptedResponder::start();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        TForm_Acc_TransferDocument form;
        form.AclImportExecute(dir.filePath(set));
        form.btnRunClick();
        const QStringList texts = ScriptedResponder::shownTexts();
        ScriptedResponder::stop();
        QVERIFY(!texts.isEmpty());
        QVERIFY2(texts.last().startsWith(message), qPrintable(texts.join(u'\n')));
    }
};

QTEST_MAIN(tst_TransferDocument)
#include "tst_transferdocument.moc"
