#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherTestSupport.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Acc_AuxilarySystem.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

// Vouchers of auxiliary systems: the ".tsz" files' encodings and hostile content, the staging area filled
// from files and the interface table, and the actions on received vouchers, each whole or not at all, as
// the program and as users' own roles typing statements by hand.
namespace {
using namespace VoucherTest;

const QString Password = QStringLiteral("Pass 1234!");

// Staged vouchers as "state:lines:debits" in key order, then the ledger's vouchers as "state:origin".
QString staged()
{
    return UserRoles::fValue(QStringLiteral(
        "SELECT coalesce((SELECT string_agg(CASE WHEN h.AdvertNo > 0 THEN 'issued' ELSE h.AdvertNo::text END "
        "|| ':' || (SELECT count(*) FROM Tbl_Acc_Temp_DetailDocumentAccounting d WHERE d.RefRecNo = h.RecNo) "
        "|| ':' || v.Tot, ' ' ORDER BY h.RecNo) FROM Tbl_Acc_Temp_HeadDocumentAccounting h "
        "JOIN View_Acc_Temp_HeadDocumentAccounting v ON v.RecNo = h.RecNo), '-') || ' / ' || "
        "coalesce((SELECT string_agg(DocumentStateNo || ':' || BuildID, ' ' ORDER BY RecNo) "
        "FROM Tbl_Acc_HeadDocumentAccounting), '-')"));
}

QList<int> stagedKeys()
{
    QList<int> keys;
    for (const QString &k :
         UserRoles::fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM "
                                          "Tbl_Acc_Temp_HeadDocumentAccounting"))
             .split(u',', Qt::SkipEmptyParts))
        keys << k.toInt();
    return keys;
}

// An interface-table line of company 1.
bool interfaceLine(int number, int row, const QString &moein, const QString &debit, const QString &credit,
                   const QString &arm = {})
{
    return UserRoles::fRun(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocument_Interface (Company, CodeArm, DocumentNo, DocumentDate, Row, "
            "CodeMoein, Debtor, Creditor, Des) VALUES (1, ?, ?, '1403/02/01', ?, ?, ?, ?, 'شرح')"),
        {arm, number, row, moein, debit, credit});
}

QString sqlError(const std::function<void()> &work)
{
    try {
        work();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

const QString Id = QStringLiteral("FILE0000000001");

QString record(const QString &key, const QString &moein, const QString &des, const QString &debit,
               const QString &credit, const QString &detail = QStringLiteral("0"))
{
    return QStringLiteral("<Records><Key>%1</Key><Date>1403/02/01</Date><X>x</X><M>%2</M><F>%6</F><C>0</C>"
                          "<P>0</P><Des>%3</Des><D>%4</D><Cr>%5</Cr></Records>")
        .arg(key, moein, des, debit, credit, detail);
}

QString doc(const QString &records)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Root>") + records + QStringLiteral("</Root>");
}

// The same text as UTF-16 without a mark (little-endian) or with a big-endian mark.
QByteArray reencode(const QByteArray &withLeMark, bool bigEndian)
{
    QByteArray body = withLeMark.mid(2);
    if (!bigEndian) return body;
    for (qsizetype i = 0; i + 1 < body.size(); i += 2)
        std::swap(body[i], body[i + 1]);
    return QByteArray("\xFE\xFF", 2) + body;
}

QString summary(const TszFile &file)
{
    QStringList lines;
    for (const ImportLine &l : file.Lines)
        lines << QStringList{l.DocumentNo, QString::number(l.Row), l.CodeMoein, l.CodeFormal, l.Des, l.Debtor}
                     .join(u'|');
    return file.FileID + u' ' + lines.join(u' ');
}
} // namespace

class tst_AuxilarySystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(fSetUpYear());
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) "
                           "VALUES (1, 10, '1101', 'صندوق', '')")));
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) "
                                               "VALUES (1, 'a'), (2, 'b') ON CONFLICT DO NOTHING")));
    }
    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // Keys A, A, B, A make three vouchers; "0" is an empty code; text keeps its case and apostrophes; the
    // odd-length text comes back whole.
    void encodingsReadAlike_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString xml =
            doc(record("A", "1101", "O'Brien Ab", "100", "0") + record("A", "1101", "دوم", "0", "100") +
                record("B", "1101", "سوم", "5.25", "0") + record("A", "1101", "چهارم", "7", "0"));
        const QByteArray le = fWriteTsz(xml, Id);
        QTest::newRow("little-endian with a mark") << le;
        QTest::newRow("little-endian without a mark") << reencode(le, false);
        QTest::newRow("big-endian with a mark") << reencode(le, true);
        QTest::newRow("the other length parity") << fWriteTsz(xml + u' ', Id);
        QTest::newRow("ends at the first NUL") << le + QByteArray(4, '\0') + QByteArray("garbage", 7);
    }
    void encodingsReadAlike()
    {
        QFETCH(QByteArray, bytes);
        TszFile file;
        QVERIFY(fReadTsz(bytes, file));
        QCOMPARE(summary(file),
                 Id + QStringLiteral(" 1|1|1101||O'Brien Ab|100 1|2|1101||دوم|0 2|1|1101||سوم|5.25 "
                                     "3|1|1101||چهارم|7"));
    }

    void hostileFilesRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString one = record("A", "1101", "x", "1", "0");
        QTest::newRow("entity expansion") << fWriteTsz(
            QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>") +
                QString(one).replace(QStringLiteral(">x<"), QStringLiteral(">&c;<")) + QStringLiteral("</r>"),
            Id);
        QTest::newRow("external entity")
            << fWriteTsz(QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>") + one +
                             QStringLiteral("&e;</r>"),
                         Id);
        QTest::newRow("undeclared entity") << fWriteTsz(doc(one + QStringLiteral("&e;")), Id);
        QTest::newRow("not well-formed") << fWriteTsz(QStringLiteral("<Root>") + one, Id);
        QTest::newRow("no records") << fWriteTsz(doc(QStringLiteral("<a>1</a>")), Id);
        QTest::newRow("nine values") << fWriteTsz(
            doc(record("A", "1101", "x", "1", "").replace(QStringLiteral("<Cr></Cr>"), QString())), Id);
        QTest::newRow("amount not a number") << fWriteTsz(doc(record("A", "1101", "x", "1e9999", "0")), Id);
        QTest::newRow("identity alone") << fWriteTsz(QString(), Id);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unscrambled text") << QStringLiteral("<r/>").toUtf8();
    }
    void hostileFilesRefused()
    {
        QFETCH(QByteArray, bytes);
        TszFile file;
        QVERIFY(!fReadTsz(bytes, file));
    }

    void init()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Acc_DetailDocumentAccounting; DELETE FROM Tbl_Acc_HeadDocumentAccounting; "
            "DELETE FROM Tbl_Acc_Temp_HeadDocumentAccounting; DELETE FROM Tbl_Acc_Temp_XMLImported; "
            "DELETE FROM Tbl_Acc_DetailDocument_Interface")));
    }

    // A file is staged once, whole: a copy under another name adds nothing, and a refused line writes
    // nothing and leaves the file importable. Consecutive keys make the received vouchers.
    void importOnceAndWhole()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return f.fileName();
        };
        const QString refused = fImportTsz(write(
            QStringLiteral("bad.tsz"),
            fWriteTsz(doc(record("A", "1101", "x", "1", "0") + record("B", "9999", "y", "1", "0")), Id)));
        QVERIFY2(refused.contains(QStringLiteral("سطر 2: معین اشتباه")), qPrintable(refused));
        QCOMPARE(staged(), QStringLiteral("- / -"));

        const QByteArray good =
            fWriteTsz(doc(record("A", "1101", "O'Brien", "100", "0") +
                          record("A", "1101", "O'Brien", "0", "100") + record("B", "1101", "y", "1", "0")),
                      Id);
        QCOMPARE(fImportTsz(write(QStringLiteral("a.tsz"), good)), QString());
        QCOMPARE(staged(), QStringLiteral("-1:2:100.0000 -1:1:1.0000 / -"));
        QCOMPARE(fImportTsz(write(QStringLiteral("copy.tsz"), good)), QStringLiteral("فایل قبلا اضافه شده"));
        QCOMPARE(staged(), QStringLiteral("-1:2:100.0000 -1:1:1.0000 / -"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Des || ':' || Debtor, ' ' ORDER BY RefRecNo, Row) "
                                      "FROM Tbl_Acc_Temp_DetailDocumentAccounting")),
                 QStringLiteral("O'Brien:100.0000 O'Brien:0.0000 y:1.0000"));
    }

    // The interface table is refused whole for its faults, before anything is staged, and stays as it was.
    void interfaceTableChecked_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString()
                               << QStringLiteral("در جدول مربوطه، اطلاعاتی برای انتقال وجود ندارد");
        QTest::newRow("unbalanced") << QStringLiteral("unbalanced")
                                    << QStringLiteral("سند شماره 7 تراز نمی باشد!");
        QTest::newRow("unknown branch")
            << QStringLiteral("branch") << QStringLiteral("شعبه ای با کد  B9 یافت نشد");
        QTest::newRow("unknown Moein")
            << QStringLiteral("moein") << QStringLiteral("سطر 4 : کد حساب نامعتبر است");
        QTest::newRow("negative amount")
            << QStringLiteral("negative") << QStringLiteral("سطر 3 : تاریخ یا مبلغ");
    }
    void interfaceTableChecked()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        if (!fault.isEmpty()) {
            QVERIFY(interfaceLine(5, 1, "1101", "10", "0"));
            QVERIFY(interfaceLine(5, 2, "1101", "0", "10"));
            QVERIFY(interfaceLine(7, 1, "1101", fault == "negative" ? "-3" : "3",
                                  fault == "unbalanced" ? "0" : "0"));
            QVERIFY(interfaceLine(7, 2, fault == "moein" ? "9999" : "1101", "0",
                                  fault == "unbalanced" ? "2" : "0", fault == "branch" ? "B9" : QString()));
            if (fault != "unbalanced")
                QVERIFY(
                    UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_DetailDocument_Interface SET Creditor = 3 "
                                                   "WHERE DocumentNo = 7 AND Row = 2")));
            if (fault == "negative")
                QVERIFY(UserRoles::fRun(
                    QStringLiteral("UPDATE Tbl_Acc_DetailDocument_Interface SET Creditor = -3 "
                                   "WHERE DocumentNo = 7 AND Row = 2")));
        }
        const QString error = sqlError([] { fImportInterfaceTable(); });
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(staged(), QStringLiteral("- / -"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailDocument_Interface")),
                 fault.isEmpty() ? QStringLiteral("0") : QStringLiteral("4"));
    }

    void interfaceTableStaged()
    {
        QVERIFY(interfaceLine(7, 2, "1101", "0", "3"));
        QVERIFY(interfaceLine(5, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(7, 1, "1101", "3", "0"));
        QVERIFY(interfaceLine(5, 2, "1101", "0", "10"));
        QCOMPARE(fImportInterfaceTable(), 2);
        QCOMPARE(staged(), QStringLiteral("-1:2:10.0000 -1:2:3.0000 / -"));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(Debtor || '/' || Creditor, ' ' ORDER BY RefRecNo, Row) "
                                 "FROM Tbl_Acc_Temp_DetailDocumentAccounting")),
            QStringLiteral("10.0000/0.0000 0.0000/10.0000 3.0000/0.0000 0.0000/3.0000"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailDocument_Interface")),
                 QStringLiteral("4"));
    }

    // Issue, take back, discard and restore move a received voucher through its states; a batch with one
    // refused voucher issues none; a checked voucher is not taken back.
    void lifeOfReceivedVoucher()
    {
        QVERIFY(interfaceLine(1, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(1, 2, "1101", "0", "10"));
        QVERIFY(interfaceLine(2, 1, "1101", "4", "0"));
        QVERIFY(interfaceLine(2, 2, "1101", "0", "4"));
        QCOMPARE(fImportInterfaceTable(), 2);
        const QList<int> keys = stagedKeys();
        QCOMPARE(keys.size(), 2);

        pAuxiliaryAction(QStringLiteral("Issue"), {keys[0]});
        QCOMPARE(staged(), QStringLiteral("issued:2:10.0000 -1:2:4.0000 / 2:9"));
        QCOMPARE(value(QStringLiteral(
                     "SELECT t.AdvertNo = h.AdvertNo AND t.RefAccounting = h.RecNo FROM "
                     "Tbl_Acc_Temp_HeadDocumentAccounting t JOIN Tbl_Acc_HeadDocumentAccounting h "
                     "ON h.RecNo = t.RefAccounting")),
                 QStringLiteral("true"));
        QVERIFY(sqlError([&] {
                    pAuxiliaryAction(QStringLiteral("Issue"), {keys[0]});
                }).contains(QStringLiteral("سند حسابداری برای این مورد صادر شده است")));
        // The batch holds the issued voucher: it is refused whole, the other stays received.
        QVERIFY(!sqlError([&] { pAuxiliaryAction(QStringLiteral("Save"), keys); }).isEmpty());
        QCOMPARE(staged(), QStringLiteral("issued:2:10.0000 -1:2:4.0000 / 2:9"));

        pAuxiliaryAction(QStringLiteral("Delete"), {keys[0]});
        QCOMPARE(staged(), QStringLiteral("-1:2:10.0000 -1:2:4.0000 / -"));
        pAuxiliaryAction(QStringLiteral("DeleteTemp"), {keys[1]});
        QVERIFY(sqlError([&] {
                    pAuxiliaryAction(QStringLiteral("Issue"), {keys[1]});
                }).contains(QStringLiteral("این سند حذف شده است")));
        pAuxiliaryAction(QStringLiteral("Restore"), {keys[1]});
        pAuxiliaryAction(QStringLiteral("Save"), keys);
        QCOMPARE(staged(), QStringLiteral("issued:2:10.0000 issued:2:4.0000 / 2:9 2:9"));

        // A voucher an auxiliary system delivered unbalanced cannot be issued, alone or in a batch.
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_Temp_HeadDocumentAccounting SET AdvertNo = -1, "
                                           "RefAccounting = NULL WHERE RecNo = ?"),
                            {keys[1]}));
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_Temp_DetailDocumentAccounting SET Creditor = 5 "
                                           "WHERE RefRecNo = ? AND Creditor > 0"),
                            {keys[1]}));
        QVERIFY(!sqlError([&] { pAuxiliaryAction(QStringLiteral("Save"), {keys[1]}); }).isEmpty());

        const QString voucher = value(
            QStringLiteral("SELECT RefAccounting FROM Tbl_Acc_Temp_HeadDocumentAccounting WHERE RecNo = ?"),
            {keys[0]});
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = "
                                               "3, SeconderID = 2 WHERE RecNo = ?"),
                                {voucher}));
        QVERIFY(sqlError([&] {
                    pAuxiliaryAction(QStringLiteral("Delete"), {keys[0]});
                }).contains(QStringLiteral("سند در وضعیت بررسی و یا قطعی می باشد")));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("2"));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo = ?"),
            {voucher}));

        // Deleted in the entry window, the issued voucher takes its received copy with it.
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT dbo.SP_Acc_DeleteDocument(1, 1, ?)"), {voucher}),
                 QStringLiteral("1"));
        QCOMPARE(staged(), QStringLiteral("-1:2:4.0000 / 2:9"));
    }

    // Users' own roles: the staging area is written only through the functions, each with its right, in
    // the user's company; another company's user neither sees nor moves the rows.
    void usersGoNoFurtherThanTheirRights()
    {
        using namespace UserRoles;
        QVERIFY(interfaceLine(1, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(1, 2, "1101", "0", "10"));
        QCOMPARE(fImportInterfaceTable(), 1);
        const int key = stagedKeys().value(0);
        pAddUser(21, QStringLiteral("Importer"), Password, {571});
        pAddUser(22, QStringLiteral("Stranger"), Password, {571, 572, 455, 457}, 2);

        QCOMPARE(fConnectAs(1, 21, Password), QString());
        Session.UserCode = 21;
        QVERIFY(run(QStringLiteral("SELECT set_config('tarvanel.trusted', 'on', false)")));
        const QStringList handTyped = {
            QStringLiteral(
                "INSERT INTO Tbl_Acc_Temp_HeadDocumentAccounting (Company, FiscalYear, DocumentDate) "
                "VALUES (1, '1403/01/01', '1403/01/02')"),
            QStringLiteral("UPDATE Tbl_Acc_Temp_HeadDocumentAccounting SET AdvertNo = -2"),
            QStringLiteral("DELETE FROM Tbl_Acc_Temp_DetailDocumentAccounting")};
        for (const QString &sql : handTyped)
            QVERIFY2(!run(sql), qPrintable(sql));
        QVERIFY(sqlError([&] {
                    pAuxiliaryAction(QStringLiteral("Issue"), {key});
                }).contains(QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید")));
        QVERIFY(sqlError([&] {
                    pAuxiliaryAction(QStringLiteral("DeleteTemp"), {key});
                }).contains(QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید")));
        // The workbook import has its own right.
        ImportLine workbookLine;
        workbookLine.DocumentNo = QStringLiteral("1");
        workbookLine.DocumentDate = QStringLiteral("1403/02/01");
        workbookLine.CodeMoein = QStringLiteral("1101");
        workbookLine.Debtor = QStringLiteral("10");
        QVERIFY(sqlError([&] {
                    fStageExcelVouchers({workbookLine}, true);
                }).contains(QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید")));
        // Acting under another user's name is refused.
        Session.UserCode = 1;
        QVERIFY(sqlError([&] {
                    pAuxiliaryAction(QStringLiteral("Restore"), {key});
                }).contains(QStringLiteral("کاربر نامعتبر است")));

        QCOMPARE(fConnectAs(2, 22, Password), QString());
        Session.UserCode = 22;
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM View_Acc_Temp_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        // The interface table too: company 1's lines are neither read, written nor imported by company 2.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailDocument_Interface")),
                 QStringLiteral("0"));
        QVERIFY(!run(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocument_Interface (Company, DocumentNo, "
                                    "DocumentDate) VALUES (1, 9, '1403/02/01')")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DetailDocument_Interface SET Debtor = 99")));
        Session.CompanyCode = 2;
        const QString empty = sqlError([] { fImportInterfaceTable(); });
        Session.CompanyCode = 1;
        QVERIFY2(empty.contains(QStringLiteral("اطلاعاتی برای انتقال وجود ندارد")), qPrintable(empty));
        QVERIFY(!sqlError([&] { pAuxiliaryAction(QStringLiteral("DeleteTemp"), {key}); }).isEmpty());
        Session.CompanyCode = 2;
        const QString none = sqlError([&] { pAuxiliaryAction(QStringLiteral("DeleteTemp"), {key}); });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        pRestoreInstallation();
        QVERIFY2(none.isEmpty(), qPrintable(none));
        QCOMPARE(staged(), QStringLiteral("-1:2:10.0000 / -"));
        QCOMPARE(value(QStringLiteral("SELECT sum(Debtor) FROM Tbl_Acc_DetailDocument_Interface")),
                 QStringLiteral("10.0000"));
    }

    // The issuing step and the issue check the received voucher as a temporary voucher: the edit right, an
    // inactive account, a missing description, an invalid date, unbalanced amounts; a refusal
    // leaves it received and the ledger untouched.
    void issueChecked_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("deniedRight");
        QTest::addColumn<QString>("message");
        const QString nothing;
        QTest::newRow("no edit right")
            << nothing << 456 << QStringLiteral("کاربر اجازه ويرايش اطلاعات را ندارد.");
        QTest::newRow("inactive Moein")
            << QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE RecNo = 10") << 0
            << QStringLiteral("کد معین \"1101\" غیر فعال می باشد.");
        QTest::newRow("no description")
            << QStringLiteral("UPDATE Tbl_Acc_Temp_DetailDocumentAccounting SET Des = '' WHERE Row = 2") << 0
            << QStringLiteral("لطفا شرح سند ردیف 2 را وارد کنيد.");
        QTest::newRow("invalid date")
            << QStringLiteral("UPDATE Tbl_Acc_Temp_HeadDocumentAccounting SET DocumentDate = '1403/07/31'")
            << 0 << QStringLiteral("تاریخ سند نا معتبر می باشد.");
        QTest::newRow("unbalanced")
            << QStringLiteral("UPDATE Tbl_Acc_Temp_DetailDocumentAccounting SET Creditor = 7 WHERE Row = 2")
            << 0 << QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)");
        QTest::newRow("sound") << nothing << 0 << QString();
    }
    void issueChecked()
    {
        QFETCH(QString, fault);
        QFETCH(int, deniedRight);
        QFETCH(QString, message);
        QVERIFY(interfaceLine(1, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(1, 2, "1101", "0", "10"));
        QCOMPARE(fImportInterfaceTable(), 1);
        if (!fault.isEmpty()) QVERIFY(UserRoles::fRun(fault));
        pSetRightsLookup([deniedRight](int, int, int right) { return right != deniedRight; });
        ScriptedResponder::start();
        QString shown;
        {
            TForm_Acc_AuxilarySystem form;
            form.pShowReceived();
            QCOMPARE(form.PageControl->currentIndex(), 0);
            QCOMPARE(form.ADO_Lines.recordCount(), 2);
            form.AclEdit->trigger();
            if (form.fEditing()) {
                QVERIFY(!form.PageControl->isTabEnabled(1));
                form.AclOk->trigger();
            }
            shown = ScriptedResponder::shownTexts().join(u'|');
        }
        ScriptedResponder::stop();
        pSetRightsLookup({});
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 1")));
        if (message.isEmpty()) {
            QCOMPARE(staged(), QStringLiteral("issued:2:10.0000 / 2:9"));
        } else {
            QVERIFY2(shown.contains(message), qPrintable(shown));
            QVERIFY(staged().startsWith(QStringLiteral("-1:2:")));
            QVERIFY(staged().endsWith(QStringLiteral(" / -")));
        }
    }

    // The window lists each state's vouchers, issues the current one and tells its reference number.
    void windowIssuesAndLists()
    {
        QVERIFY(interfaceLine(1, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(1, 2, "1101", "0", "10"));
        QCOMPARE(fImportInterfaceTable(), 1);
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        {
            TForm_Acc_AuxilarySystem form;
            QCOMPARE(form.CADO_HeadDocument.recordCount(), 1);
            QCOMPARE(form.ADO_Lines.recordCount(), 2);
            form.AclInterimExecute();
            QCOMPARE(form.CADO_HeadDocument.recordCount(), 0);
            const QString advertNo =
                value(QStringLiteral("SELECT AdvertNo FROM Tbl_Acc_HeadDocumentAccounting"));
            QCOMPARE(ScriptedResponder::shownTexts().last(),
                     QStringLiteral("سند با شماره عطف ") + advertNo + QStringLiteral(" صادر شد"));
            form.RadioButton_Sodor->click();
            QCOMPARE(form.CADO_HeadDocument.recordCount(), 1);
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDeleteExecute();
            QCOMPARE(form.CADO_HeadDocument.recordCount(), 0);
            form.RadioButton_Sender->click();
            QCOMPARE(form.CADO_HeadDocument.recordCount(), 1);
        }
        ScriptedResponder::stop();
        pSetRightsLookup({});
        QCOMPARE(staged(), QStringLiteral("-1:2:10.0000 / -"));
    }

    // A received voucher's lines are corrected before its issue, in the issuing state only, and the issued
    // voucher carries the corrections; closing in the middle asks whether to save.
    void correctionBeforeIssue()
    {
        QVERIFY(interfaceLine(1, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(1, 2, "1101", "0", "10"));
        QCOMPARE(fImportInterfaceTable(), 1);
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        {
            TForm_Acc_AuxilarySystem form;
            QVERIFY(!form.ADO_Lines.fCorrect(QStringLiteral("Creditor"), QStringLiteral("10")));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            QVERIFY(form.ADO_Lines.locate({QStringLiteral("Row")}, {2}));
            const int column = form.ADO_Lines.fieldIndex(QStringLiteral("Creditor"));
            QVERIFY(form.ADO_Lines.setData(form.ADO_Lines.index(form.ADO_Lines.recNo() - 1, column),
                                           QStringLiteral("12")));
            QVERIFY(form.ADO_Lines.fCorrect(QStringLiteral("Des"), QStringLiteral("اصلاح شده")));
            QCOMPARE(form.Label_SumCreditor->text(), QStringLiteral("12"));
            QCOMPARE(form.Label_SumDebtor->text(), QStringLiteral("10"));
            QVERIFY(form.ADO_Lines.locate({QStringLiteral("Row")}, {1}));
            QVERIFY(form.ADO_Lines.fCorrect(QStringLiteral("Debtor"), QStringLiteral("12")));
            QCOMPARE(form.Label_SumDebtor->text(), QStringLiteral("12"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.close();
            QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("آيا اطلاعات ذخيره شود؟"));
        }
        ScriptedResponder::stop();
        pSetRightsLookup({});
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(Des || ':' || Debtor::int || ':' || Creditor::int, ' ' "
                                 "ORDER BY Row) FROM Tbl_Acc_DetailDocumentAccounting")),
            QStringLiteral("شرح:12:0 اصلاح شده:0:12"));
    }

    // The corrections of the financial statements' classification (voucher mode "1") are staged, listed
    // and issued apart from the other received vouchers, as species 200; the server stages no other species.
    void correctionsApart()
    {
        QVERIFY(interfaceLine(1, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(1, 2, "1101", "0", "10"));
        QCOMPARE(fImportInterfaceTable(), 1);
        QCOMPARE(fImportInterfaceTable(200), 1);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("c.tsz")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fWriteTsz(doc(record("A", "1101", "x", "3", "0") + record("A", "1101", "y", "0", "3")), Id));
        file.close();
        QCOMPARE(fImportTsz(file.fileName(), 200), QString());
        ImportLine workbook;
        workbook.DocumentNo = QStringLiteral("1");
        workbook.DocumentDate = QStringLiteral("1403/02/01");
        workbook.CodeMoein = QStringLiteral("1101");
        workbook.Debtor = QStringLiteral("4");
        QCOMPARE(fStageExcelVouchers({workbook}, true, 200), 1);
        const QString species = QStringLiteral(
            "SELECT string_agg(coalesce(CodeDocumentSpecies::text, '-'), ' ' ORDER BY RecNo) FROM %1");
        QCOMPARE(value(species.arg(QStringLiteral("Tbl_Acc_Temp_HeadDocumentAccounting"))),
                 QStringLiteral("- 200 200 200"));
        // Any other species is refused whole, whoever asks.
        const QString refused = sqlError([] {
            fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_ImportAuxiliaryTable(1, 1, ?, 150)"), {Year});
        });
        QVERIFY2(refused.contains(QStringLiteral("نوع سند نامعتبر است")), qPrintable(refused));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_Temp_HeadDocumentAccounting")),
                 QStringLiteral("4"));

        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        for (const QString &mode : {QStringLiteral("0"), QStringLiteral("1")}) {
            Session.VoucherFormMode = mode;
            TForm_Acc_AuxilarySystem form;
            const bool corrections = mode == QLatin1String("1");
            QCOMPARE(form.windowTitle(), corrections ? QStringLiteral("صدور سند اصلاحات طبقه بندی صورتهای مالی")
                                                     : QStringLiteral("انتقال سند از سيستم هاي جانبي"));
            QCOMPARE(form.Label_DocumentDate->text(),
                     corrections ? QStringLiteral("تاریخ سند شناور ") : QStringLiteral("تاريخ سند"));
            QCOMPARE(form.Label_DocumentDate->font().bold(), corrections);
            QCOMPARE(form.CADO_HeadDocument.recordCount(), corrections ? 3 : 1);
            form.AclInterimExecute();
            QCOMPARE(form.CADO_HeadDocument.recordCount(), corrections ? 2 : 0);
        }
        Session.VoucherFormMode = QStringLiteral("0");
        ScriptedResponder::stop();
        pSetRightsLookup({});
        QCOMPARE(value(species.arg(QStringLiteral("Tbl_Acc_HeadDocumentAccounting"))),
                 QStringLiteral("100 200"));
    }

    // Past the window, as a user's own role: the correction asks the edit right, takes only its fields and
    // values, only on a voucher still waiting, and never another company's.
    void correctionRefused_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("issued");
        QTest::addColumn<bool>("refused");
        // The staging table's own update right (571) holds for its every writer.
        QTest::newRow("with the rights") << QList<int>{456, 571} << "Des"
                                         << "x" << false << false;
        QTest::newRow("without the staging right") << QList<int>{456} << "Des"
                                                   << "x" << false << true;
        QTest::newRow("without the right") << QList<int>{571} << "Des"
                                           << "x" << false << true;
        QTest::newRow("a column of its own choosing") << QList<int>{456, 571} << "RNMoein"
                                                      << "1" << false << true;
        QTest::newRow("SQL as a column") << QList<int>{456, 571} << "Des = 'x', Creditor"
                                         << "1" << false << true;
        QTest::newRow("an amount below zero") << QList<int>{456, 571} << "Debtor"
                                              << "-5" << false << true;
        QTest::newRow("text as an amount") << QList<int>{456, 571} << "Debtor"
                                           << "1; DROP TABLE x" << false << true;
        QTest::newRow("a discarded voucher") << QList<int>{456, 571} << "Des"
                                             << "x" << true << true;
    }
    void correctionRefused()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, issued);
        QFETCH(bool, refused);
        QVERIFY(interfaceLine(1, 1, "1101", "10", "0"));
        QVERIFY(interfaceLine(1, 2, "1101", "0", "10"));
        QCOMPARE(fImportInterfaceTable(), 1);
        const int key = stagedKeys().value(0);
        if (issued) pAuxiliaryAction(QStringLiteral("DeleteTemp"), {key});
        static int user = 60;
        ++user;
        UserRoles::pAddUser(user, QStringLiteral("اصلاح %1").arg(user), Password, rights);
        QCOMPARE(UserRoles::fConnectAs(1, user, Password), QString());
        const QString message = UserRoles::fUserMessage(
            QStringLiteral("SELECT dbo.SP_Acc_CorrectReceivedLine(1, ?, 1, ?, ?)"), {key, field, value});
        // Another company's voucher is out of reach whatever the right.
        const QString other = UserRoles::fUserMessage(
            QStringLiteral("SELECT dbo.SP_Acc_CorrectReceivedLine(2, ?, 1, 'Des', 'x')"), {key});
        UserRoles::pRestoreInstallation();
        QVERIFY2(!message.isEmpty() == refused, qPrintable(message));
        QVERIFY(!other.isEmpty());
        QCOMPARE(
            UserRoles::fValue(QStringLiteral("SELECT Des FROM Tbl_Acc_Temp_DetailDocumentAccounting WHERE "
                                             "Row = 1")),
            refused ? QStringLiteral("شرح") : QStringLiteral("x"));
    }
};

QTEST_MAIN(tst_AuxilarySystem)
#include "tst_auxilarysystem.moc"
