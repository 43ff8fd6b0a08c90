#include "FormMessages.h"
#include "MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "month/Unit_Fee_SetupTimeCard.h"
#include "month/Unit_Fee_TimeCard.h"
#include "month/Unit_Fee_TimeCardFile.h"
#include "month/Unit_Fee_TimeCardFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // the templates and the work record
constexpr int Clerk = 4;    // the work record without the templates
constexpr int Stranger = 7; // the officer's rights in company 2
const QList<int> OfficerRights{642, 690, 13931, 13932, 13933, 13934, 13935};

// Template 0 (and 1 for workbooks): card 1-4, worked days 5-6, overtime 7-10 (hours and minutes), daily
// leave 11-12, hourly leave 13-16; workbook columns A to E.
const QString Fields = QStringLiteral(
    R"([{"FieldName": "MachineNo", "Priority": 1, "IsActive": true, "Start": 1, "Length": 4, "ExcelColumnNo": 1},
        {"FieldName": "P100", "Priority": 2, "IsActive": true, "Start": 5, "Length": 2, "ExcelColumnNo": 2},
        {"FieldName": "P105", "Priority": 3, "IsActive": true, "Start": 7, "Length": 4, "ExcelColumnNo": 3},
        {"FieldName": "DV1", "Priority": 4, "IsActive": true, "Start": 11, "Length": 2, "ExcelColumnNo": 4},
        {"FieldName": "V1", "Priority": 5, "IsActive": true, "Start": 13, "Length": 4, "ExcelColumnNo": 5},
        {"FieldName": "P104", "Priority": 6, "IsActive": false}])");
// The window's save: company, template, title, separated, fields, with the version of the template as
// stored now (none for one not stored).
const QString SaveTemplate = QStringLiteral(
    "SELECT dbo.SP_Fee_SaveTimeCardTemplate(a.c, 1, a.t, a.n, a.s, '', a.f::jsonb, (SELECT"
    " Main.Fun_RecordVersion('fee.timecard', a.c, ARRAY['1', a.t::text]) WHERE EXISTS (SELECT 1 FROM"
    " Tbl_Fee_SetupTimeCard x WHERE x.Company = a.c AND x.IndexSoftware = 1 AND x.TemplateNo = a.t)))"
    " FROM (SELECT ?::integer AS c, ?::integer AS t, ?::varchar AS n, ?::boolean AS s, ?::text AS f) a");

// The three persons' cards and one no one holds: card, days, overtime as typed, leave days, leave time.
const QList<QStringList> Cards{{QStringLiteral("9101"), QStringLiteral("28"), QStringLiteral("0730"),
                                QStringLiteral("01"), QStringLiteral("0230")},
                               {QStringLiteral("9104"), QStringLiteral("30"), QStringLiteral("1005"),
                                QStringLiteral("00"), QStringLiteral("0045")},
                               {QStringLiteral("9999"), QStringLiteral("31"), QStringLiteral("0100"),
                                QStringLiteral("00"), QStringLiteral("0000")},
                               {QStringLiteral("9105"), QStringLiteral("22"), QStringLiteral("0000"),
                                QStringLiteral("02"), QStringLiteral("0100")}};

// A workbook of a heading row and the rows given, numbers as the cells hold them.
bool fWriteCards(const QString &path, const QList<QStringList> &cards)
{
    XlsxWorkbook book;
    book.sheets << XlsxSheet();
    book.sheets[0].name = QStringLiteral("Sheet1");
    for (int c = 0; c < cards.value(0).size(); ++c)
        book.sheets[0].setValue(0, c, QStringLiteral("ستون %1").arg(c + 1));
    for (int r = 0; r < cards.size(); ++r)
        for (int c = 0; c < cards[r].size(); ++c)
            book.sheets[0].setValue(r + 1, c, cards[r][c].toDouble());
    QString error;
    return fWriteXlsx(path, book, error);
}

// The month's stored work records, every item of every person.
QString records()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(PersonelCode || ':' || ItemName || '=' || coalesce(Amount::text, TextValue), ', '"
        " ORDER BY PersonelCode, ItemName) FROM Tbl_Fee_MonthInfoItems WHERE Company = 1 AND Year = 1403"
        " AND Month = 7 AND ItemName IN ('P100', 'HP105', 'SP105', 'V1')"));
}

// A card's value as separated lines write it, without leading zeros.
QString unpadded(const QString &value)
{
    return QString::number(value.toInt());
}
} // namespace

// Time cards: templates saved whole under the server's rules, and files of the three sources (fixed-width
// text, separated lines, a workbook) read by them into equal work records through the work record's save,
// the card no person holds listed. The writes are tried as the users' own roles.
class tst_TimeCards : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
        pAddUser(Clerk, QStringLiteral("ثبت کننده"), Password, {690, 13931, 13932, 13935});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_SetupTimeCard; UPDATE Tbl_Fee_DefinePersonel SET "
                                    "MachineCode = '9' || PersonelCode WHERE Company = 1")));
        ScriptedResponder::clear();
    }

    // A template is saved whole or not at all: template 0 keeps the worked days active, a field is one of
    // the catalogue's, priorities are each once; only a user with the templates' right saves, for its own
    // company, and no one writes the table directly. A template not saved shows the whole catalogue
    // inactive; an item defined later comes in after the stored fields.
    void templateRules()
    {
        const QString noDays =
            QString(Fields).replace(QStringLiteral(R"("P100", "Priority": 2, "IsActive": true)"),
                                    QStringLiteral(R"("P100", "Priority": 2, "IsActive": false)"));
        QCOMPARE(as(Officer, SaveTemplate, {1, 0, QStringLiteral("مبنا"), false, noDays}),
                 QStringLiteral("قالب مبنا (صفر) باید دارای عامل کارکرد ماهانه باشد"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_SetupTimeCard")), QStringLiteral("0"));
        QCOMPARE(as(Officer, SaveTemplate, {1, 1, QStringLiteral("بی کارکرد"), false, noDays}), QString());
        QCOMPARE(as(Officer, SaveTemplate,
                    {1, 0, QStringLiteral("مبنا"), false,
                     QString(Fields).replace(QStringLiteral("\"P104\""), QStringLiteral("\"P999\""))}),
                 QStringLiteral("فیلد P999 در عوامل کارت ساعت زنی نیست."));
        QCOMPARE(as(Officer, SaveTemplate,
                    {1, 0, QStringLiteral("مبنا"), false,
                     QString(Fields).replace(QStringLiteral("\"Priority\": 6"),
                                             QStringLiteral("\"Priority\": 5"))}),
                 QStringLiteral("اولویت و مکان فیلدهای قالب معتبر نیست."));
        QVERIFY(as(Clerk, SaveTemplate, {1, 0, QStringLiteral("مبنا"), false, Fields})
                    .contains(u"permission denied"));
        QVERIFY(as(Stranger, SaveTemplate, {1, 0, QStringLiteral("مبنا"), false, Fields}, 2)
                    .startsWith(QStringLiteral("شما به اطلاعات این شرکت دسترسی ندارید")));
        QVERIFY(!as(Officer, QStringLiteral("UPDATE Tbl_Fee_SetupTimeCard SET IsActive = false")).isEmpty());
        QVERIFY(
            !as(Officer, QStringLiteral("INSERT INTO Tbl_Fee_SetupTimeCard (Company, TemplateNo, Priority, "
                                        "Caption, FieldName, IndexInType) VALUES (1, 9, 1, 'x', 'P100', 1)"))
                 .isEmpty());
        QCOMPARE(as(Officer, SaveTemplate, {1, 0, QStringLiteral("مبنا"), false, Fields}), QString());
        // A title with a quote is stored as typed, on every row.
        QCOMPARE(as(Officer, SaveTemplate, {1, 0, QStringLiteral("O'Brien's"), true, Fields}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DISTINCT TemplateName || '/' || IsSaparator, ',') FROM "
                                  "Tbl_Fee_SetupTimeCard WHERE TemplateNo = 0")),
            QStringLiteral("O'Brien's/true"));

        const QString shown = QStringLiteral("SELECT string_agg(Priority || ':' || FieldName || ':' || "
                                             "IndexInType || ':' || IsActive, ',' ORDER BY "
                                             "Priority) FROM dbo.Fun_Fee_TimeCardTemplate(1, 1, ?)");
        QCOMPARE(fValue(shown, {7}),
                 QStringLiteral("1:MachineNo:0:false,2:P100:1:false,3:P104:1:false,4:P105:2:false,"
                                "5:P106:1:false,6:P108:1:false,7:P109:1:false,8:DV1:1:false,9:V1:2:false"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                                    "AgentTypeIndex, BehoofTypeIndex, INTypeIndex, ListType) VALUES "
                                    "(1, 110, 'کسر کار', 0, 2, 4, 0)")));
        QVERIFY(fValue(shown, {0})
                    .endsWith(QStringLiteral(
                        "6:P104:1:false,7:P106:1:false,8:P108:1:false,9:P109:1:false,10:P110:2:false")));
    }

    // A type-2 value's last two characters are its minutes; a separated line with fewer commas than fields
    // repeats its last value.
    void lineCut_data()
    {
        QTest::addColumn<bool>("separated");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("row");
        QTest::newRow("three digits")
            << false << QStringLiteral("9101 730") << QStringLiteral("H=7 S=30 card=9101");
        QTest::newRow("leading zero")
            << false << QStringLiteral("91010730") << QStringLiteral("H=07 S=30 card=9101");
        QTest::newRow("one digit") << false << QStringLiteral("9101   5")
                                   << QStringLiteral("H= S=5 card=9101");
        QTest::newRow("short line") << false << QStringLiteral("9101") << QStringLiteral("H= S= card=9101");
        QTest::newRow("separated") << true << QStringLiteral("9101,730")
                                   << QStringLiteral("H=7 S=30 card=9101");
        QTest::newRow("fewer commas")
            << true << QStringLiteral("9101") << QStringLiteral("H=91 S=01 card=9101");
    }
    void lineCut()
    {
        QFETCH(bool, separated);
        QFETCH(QString, line);
        QFETCH(QString, row);
        TTimeCardTemplate tpl{
            separated,
            {{QStringLiteral("MachineNo"), {}, 0, 1, 4, 0}, {QStringLiteral("P105"), {}, 2, 5, 4, 0}}};
        const QList<TTimeCardRow> rows = fReadTimeCardText(tpl, line + QStringLiteral("\r\n\r\n"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QStringLiteral("H=%1 S=%2 card=%3")
                     .arg(rows[0].value(QStringLiteral("HP105")), rows[0].value(QStringLiteral("SP105")),
                          rows[0].value(QStringLiteral("MachineNo"))),
                 row);
    }

    // The same cards from a fixed-width text, separated lines and a workbook give the same work records,
    // through the import window as the officer's own role; the card no person of the month holds is listed,
    // the others are stored.
    void threeSources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("fixed width") << QStringLiteral("text");
        QTest::newRow("separated") << QStringLiteral("separated");
        QTest::newRow("workbook") << QStringLiteral("xlsx");
    }
    void threeSources()
    {
        QFETCH(QString, source);
        const int templateNo = source == u"xlsx" ? 1 : 0;
        QCOMPARE(as(Officer, SaveTemplate,
                    {1, templateNo, QStringLiteral("ساعت زنی"), source == u"separated", Fields}),
                 QString());
        QTemporaryDir dir;
        QString path =
            dir.filePath(source == u"xlsx" ? QStringLiteral("cards.xlsx") : QStringLiteral("cards.txt"));
        if (source == u"xlsx") {
            XlsxWorkbook book;
            book.sheets << XlsxSheet();
            book.sheets[0].name = QStringLiteral("Sheet1");
            const QStringList heads{QStringLiteral("کارت"), QStringLiteral("کارکرد"),
                                    QStringLiteral("اضافه کار"), QStringLiteral("مرخصی روزانه"),
                                    QStringLiteral("مرخصی ساعتی")};
            for (int c = 0; c < heads.size(); ++c)
                book.sheets[0].setValue(0, c, heads[c]);
            for (int r = 0; r < Cards.size(); ++r)
                for (int c = 0; c < 5; ++c)
                    book.sheets[0].setValue(r + 1, c, Cards[r][c].toDouble());
            QString error;
            QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (const QStringList &card : Cards) {
                QStringList cells = card;
                if (source == u"separated")
                    for (QString &cell : cells)
                        cell = unpadded(cell);
                file.write((cells.join(source == u"separated" ? QStringLiteral(",") : QString()) +
                            QStringLiteral("\r\n"))
                               .toUtf8());
            }
        }
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        TForm_Fee_TimeCard form(1403, 7, 1, 1);
        QVERIFY(form.fReadFile(path, templateNo));
        QVERIFY(!form.AclOpenFile->isEnabled());
        const auto *grid = form.PageControl->findChild<QTableWidget *>();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 4);
        const std::optional<QStringList> listed = form.fTransfer();
        QVERIFY(listed);
        QCOMPARE(listed->join(u'\n'), QStringLiteral("کد کارت 9999 : کد کارت خوان در پرسنل این ماه نیست."));
        QCOMPARE(records(), QStringLiteral("101:HP105=7, 101:P100=28, 101:SP105=30, 101:V1=01 : 02 : 30, "
                                           "104:HP105=10, 104:P100=30, 104:SP105=5, 104:V1=00 : 00 : 45, "
                                           "105:HP105=0, 105:P100=22, 105:SP105=0, 105:V1=02 : 01 : 00"));
    }

    // Two workbooks read at once, each by the template chosen for it: the choice window shows each row's
    // template title and the chosen template's columns; the second file's overtime overwrites and adds to
    // the records the first entered, and its card of a person the first did not enter is listed.
    void severalWorkbooks()
    {
        QCOMPARE(as(Officer, SaveTemplate, {1, 0, QStringLiteral("ساعت زنی"), false, Fields}), QString());
        const QString overtime = QStringLiteral(
            R"([{"FieldName": "MachineNo", "Priority": 1, "IsActive": true, "ExcelColumnNo": 1},
                {"FieldName": "P105", "Priority": 2, "IsActive": true, "ExcelColumnNo": 2}])");
        QCOMPARE(as(Officer, SaveTemplate, {1, 2, QStringLiteral("اضافه کار"), false, overtime}), QString());
        QTemporaryDir dir;
        const QString days = dir.filePath(QStringLiteral("days.xlsx"));
        const QString extra = dir.filePath(QStringLiteral("overtime.xlsx"));
        QVERIFY(fWriteCards(days, {Cards[0], Cards[1]}));
        QVERIFY(fWriteCards(extra, {{QStringLiteral("9101"), QStringLiteral("815")},
                                    {QStringLiteral("9105"), QStringLiteral("200")}}));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;

        TForm_Fee_TimeCardFiles choice({days, extra});
        QCOMPARE(choice.Edit_TemplateNames[0]->text(), QStringLiteral("ساعت زنی"));
        QCOMPARE(choice.ListBox_Columns->count(), 5);
        QCOMPARE(choice.ListBox_Columns->item(0)->text(), QStringLiteral(" در ستون 1 فیلد کد کارت خوان"));
        choice.Edit_Templates[1]->setValue(2);
        QCOMPARE(choice.Edit_TemplateNames[1]->text(), QStringLiteral("اضافه کار"));
        QCOMPARE(choice.ListBox_Columns->count(), 2);
        QCOMPARE(choice.ListBox_Columns->item(1)->text().left(12), QStringLiteral(" در ستون 2 ف"));
        QCOMPARE(choice.fTemplates(), (QList<int>{0, 2}));

        TForm_Fee_TimeCard form(1403, 7, 1, 1);
        QCOMPARE(form.fReadWorkbooks({days, extra}, choice.fTemplates()), 2);
        QCOMPARE(form.PageControl->count(), 2);
        QCOMPARE(form.PageControl->tabText(1), QStringLiteral("overtime.xlsx"));
        QVERIFY(!form.ToolButton_Excel->isEnabled() && !form.AclOpenFile->isEnabled());
        const std::optional<QStringList> listed = form.fTransfer();
        QVERIFY(listed);
        QCOMPARE(listed->join(u'\n'),
                 QStringLiteral("کد کارت 9105 : کد کارت خوان در پرسنل وارد شده این ماه نیست."));
        QCOMPARE(records(), QStringLiteral("101:HP105=8, 101:P100=28, 101:SP105=15, 101:V1=01 : 02 : 30, "
                                           "104:HP105=10, 104:P100=30, 104:SP105=5, 104:V1=00 : 00 : 45"));

        // From the window's action: the files asked at once, then their templates.
        TForm_Fee_TimeCard again(1403, 7, 1, 1);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(days + u'\n' + extra);
        again.ToolButton_Excel->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().mid(1),
                 (QStringList{QStringLiteral("Form: تعيين قالب فايلهاي انتخاب شده"),
                              QStringLiteral("MessageDlg: فایل با موفقیت درج شد")}));
        QCOMPARE(again.PageControl->count(), 2);
    }

    // A person the save refuses (a payslip closes the month) or a card twice in the files is listed with the
    // save's own message and keeps its record; the others are stored in the same transaction.
    void refusedListed()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                           "ISFee) VALUES (1, '104', 1403, 7, 0, 1)")));
        const QString cards = QStringLiteral(
            R"([{"MachineNo": "9104", "Items": {"P100": "30"}}, {"MachineNo": " 9101 ", "Items": {"P100": "25"}},
                {"MachineNo": "9105", "Items": {"P100": "99"}}, {"MachineNo": "9105", "Items": {"P100": "20"}}])");
        QString value;
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(MachineNo || '/' || coalesce(PersonelCode, '-') "
                                    "|| '/' || Reason, ' | ') FROM dbo.SP_Fee_ImportTimeCards(1, 1403, 7, 1, "
                                    "1, ?::jsonb)"),
                     {cards}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("9104/104/اطلاعات ماهانه نام4 خانواده4 قابل ویرایش نمیباشد . | "
                                       "9105/105/کد کارت خوان چند بار در فایل آمده است. | "
                                       "9105/105/کد کارت خوان چند بار در فایل آمده است."));
        QCOMPARE(records(), QStringLiteral("101:P100=25"));
    }
};

QTEST_MAIN(tst_TimeCards)
#include "tst_timecards.moc"
