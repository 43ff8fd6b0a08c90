#include "TestDatabase.h"
#include "core/Unit_Exr_Main.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "report/ReportEngine.h"
#include "text/Unit_Numbers.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

namespace {
// A treasury window as the prints find it: by its design name, with what it shows.
class PrintingWindow : public QWidget, public TExrPrintSource
{
public:
    PrintingWindow(const QString &designName, QVariantMap values) : m_values(std::move(values))
    {
        setObjectName(designName);
    }
    QVariantMap fPrintValues() const override { return m_values; }

private:
    QVariantMap m_values;
};

QVariantMap transferLine(const char *serial, const char *rial)
{
    return {{QStringLiteral("Serial"), QLatin1String(serial)},
            {QStringLiteral("Series"), QStringLiteral("الف")},
            {QStringLiteral("Date"), QStringLiteral("1403/05/01")},
            {QStringLiteral("Rial"), QLatin1String(rial)}};
}
} // namespace

// The treasury's print registry: every template it registers is shipped, and each print fills the fields
// its template names from the open window of its kind.
class tst_ExrMain : public QObject
{
    Q_OBJECT

    // The printed texts of the template of code, filled as the print set-up fills it.
    QStringList printed(int code)
    {
        const QString name = fSqlValue(
            QStringLiteral("SELECT FormName FROM Tbl_Main_PrintManagement WHERE Company = 1 AND Code = ?"),
            {code});
        ReportEngine report;
        QString error;
        if (!report.loadTemplate(name, &error)) return {error};
        TForm_Exr_Main::ConfingPrint(report, code);
        report.prepare();
        return report.pageTexts(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.CompanyTitle = QStringLiteral("شرکت نمونه");
        Session.TodaySolar = QStringLiteral("1403/05/20");
        Session.UserFullName = QStringLiteral("کاربر آزمون");
        TForm_Exr_Main::ConfigPrintTable();
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 5, 'ملت');"
            "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) VALUES (1, 7, 5, "
            "'12', "
            "'شعبه مرکزی');"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, RefArm, NumberAccount) "
            "VALUES"
            " (1, 11, 'B01', 7, '101-202-303-404-5'), (1, 12, 'B02', 7, '9876543');"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo,"
            " DayNo, DocumentDate) VALUES (1, 1, '1403/01/01', 207, 1, 1, 1, '1403/02/01');"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Serial, Series, CodeAccount,"
            " NameArm, NumberAccount) VALUES (1, 1, 1, 1, 7001, 'الف', '5', 'بازار', '55-66')")));
    }

    // Every print code of the treasury names a shipped template.
    void registeredTemplates()
    {
        QSqlQuery names = fOpenQuery(QStringLiteral("SELECT Code, FormName FROM Tbl_Main_PrintManagement "
                                                    "WHERE Company = 1 AND Code BETWEEN 200 AND 399"));
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        int checked = 0;
        while (names.next()) {
            const QString file = names.value(1).toString() + QStringLiteral(".fr3");
            QVERIFY2(shipped.exists(file), qPrintable(names.value(0).toString() + u' ' + file));
            ++checked;
        }
        QCOMPARE(checked, 25);
    }

    void fill_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");

        const QVariantMap cash{{QStringLiteral("MyEdit_DocumentNo"), QStringLiteral(" 17 ")},
                               {QStringLiteral("MyEdit_DocumentDate"), QStringLiteral("1403/05/02")},
                               {QStringLiteral("StaticText_Cashier"), QStringLiteral("صندوقدار یک")},
                               {QStringLiteral("MyEdit_NameFormal"), QStringLiteral("حسن رضایی")},
                               {QStringLiteral("MyEdit_SumRial"), QStringLiteral("1,250,000")}};
        QTest::newRow("cash receipt")
            << 200 << "Form_Exr_CashOperation" << cash
            << QStringList{QStringLiteral("شرکت نمونه"), QStringLiteral("1403/05/20"),
                           QStringLiteral("17"),         QStringLiteral("صندوقدار یک"),
                           QStringLiteral("حسن رضایی"),  QStringLiteral("1,250,000")}
            << QStringList{QStringLiteral(" 17 ")};
        QTest::newRow("cash payment from the same window")
            << 201 << "Form_Exr_CashOperation" << cash << QStringList{QStringLiteral("صندوقدار یک")}
            << QStringList();
        QTest::newRow("window closed: common fields only")
            << 200 << "Form_Exr_Other" << cash << QStringList{QStringLiteral("شرکت نمونه")}
            << QStringList{QStringLiteral("صندوقدار یک")};

        QVariantMap received = cash;
        received.insert(QStringLiteral("Lines"),
                        QVariantList{transferLine("1", "1000"), transferLine("2", "2000")});
        QTest::newRow("received cheques printed from the follow-up window")
            << 203 << "Form_Exr_RecoveryCheque" << received
            << QStringList{QStringLiteral("2"),
                           fNumToWords(QStringLiteral("1250000"), QStringLiteral("Rial")).trimmed()}
            << QStringList();

        QVariantMap advice = cash;
        advice.insert(QStringLiteral("RadioButton_Settle"), false);
        QTest::newRow("bank withdrawal advice")
            << 220 << "Form_Exr_CommuniqueBank" << advice << QStringList{QStringLiteral("برداشت")}
            << QStringList{QStringLiteral("واریز")};
        QTest::newRow("returned issued notes carry the user's name")
            << 233 << "Form_Exr_VeerPaidDraft" << cash << QStringList{QStringLiteral("کاربر آزمون")}
            << QStringList();

        const QVariantMap variance{{QStringLiteral("MyEdit_DocumentDate"), QStringLiteral("1403/05/31")},
                                   {QStringLiteral("MyEdit_NameAccount"), QStringLiteral("ملت مرکزی")},
                                   {QStringLiteral("vDebrisBook"), QStringLiteral("1000000")},
                                   {QStringLiteral("vRSumTop"), QStringLiteral("250000.5")},
                                   {QStringLiteral("vRSumBottom"), QStringLiteral("50000")},
                                   {QStringLiteral("vDebrisBank"), QStringLiteral("900000")},
                                   {QStringLiteral("vLSumTop"), QStringLiteral("0")},
                                   {QStringLiteral("vLSumBottom"), QStringLiteral("100000")}};
        QTest::newRow("bank reconciliation sums")
            << 227 << "Form_Exr_BankVariance" << variance
            << QStringList{QStringLiteral("منتهی به 1403/05/31"), QStringLiteral("حساب بانکی ملت مرکزی"),
                           QStringLiteral("1,200,000.5"), QStringLiteral("800,000"),
                           QStringLiteral("250,000.5")}
            << QStringList();

        QVariantMap transfer = cash;
        transfer.insert(QStringLiteral("MyEdit_CodeFormal"), QStringLiteral("B01"));
        transfer.insert(QStringLiteral("Lines"),
                        QVariantList{transferLine("7001", "3000000"), transferLine("7002", "500000")});
        QTest::newRow("deposit form of handed-over cheques")
            << 231 << "Form_Exr_TransferCheque" << transfer
            << QStringList{QStringLiteral("شعبه مرکزی"), QStringLiteral("101"),       QStringLiteral("202"),
                           QStringLiteral("303"),        QStringLiteral("404-5"),     QStringLiteral("7001"),
                           QStringLiteral("3,000,000"),  QStringLiteral("ملت بازار"), QStringLiteral("55-66"),
                           QStringLiteral("3500000")}
            << QStringList();
        transfer.insert(QStringLiteral("MyEdit_CodeFormal"), QStringLiteral("B02"));
        QTest::newRow("account number without a dash")
            << 231 << "Form_Exr_TransferCheque" << transfer << QStringList{QStringLiteral("9876543")}
            << QStringList();
    }

    void fill()
    {
        QFETCH(int, code);
        QFETCH(QString, window);
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        PrintingWindow open(window, values);
        const QStringList texts = printed(code);
        for (const QString &text : expected)
            QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" in ") + texts.join(u'|')));
        for (const QString &text : absent)
            QVERIFY2(!texts.contains(text), qPrintable(text));
    }
};

QTEST_MAIN(tst_ExrMain)
#include "tst_exrmain.moc"
