#include "AdministratorSession.h"
#include "AssetTestRegister.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "count/Unit_Ass_AssetVariance.h"
#include "count/Unit_Ass_AssetVarianceData.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");

// A count workbook: three heading rows, then a row per (plaque, secondary plaque) as typed.
QString fWorkbook(const QTemporaryDir &dir, const QList<QPair<QVariant, QVariant>> &rows)
{
    XlsxWorkbook book;
    book.sheets.append(XlsxSheet());
    XlsxSheet &sheet = book.sheets.first();
    sheet.name = QStringLiteral("Sheet1");
    for (int h = 0; h < 3; ++h)
        sheet.setValue(h, 0, QStringLiteral("سرتیتر"));
    for (int i = 0; i < rows.size(); ++i) {
        sheet.setValue(i + 3, 0, rows.at(i).first);
        sheet.setValue(i + 3, 1, rows.at(i).second);
    }
    const QString path = dir.filePath(QStringLiteral("count%1.xlsx").arg(rows.size()));
    QString error;
    return fWriteXlsx(path, book, error) ? path : error;
}

QStringList fPlaques(const DataSet &data)
{
    QStringList plaques;
    for (int r = 0; r < data.recordCount(); ++r)
        plaques << data.valueAt(r, QStringLiteral("NoPlaque")).toString();
    return plaques;
}
} // namespace

// A count of plaques at a place against the books: the workbook read from row 4 (plaques typed as numbers
// padded with zeros), shortage and surplus over the assets' current state, the place's name changed and
// a place deleted only after a question, and the window's right held by the server.
class tst_AssetVariance : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    AssTestRegister reg;
    int other = 0;
    QString a, b, c, moved;
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(reg.fOpen(session));
        const int root =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_PlaceAsset WHERE Child = 0")).toInt();
        other = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'انبار')"), {root}).toInt();
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, RNCostCenter) "
                "VALUES (1, 2, %1, 74); INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, "
                "RNFormal, StartDate) VALUES (1, 2, 2, 72, '1400/01/01')")
                .arg(other)));
        const auto plaque = [](int asset) {
            return fValue(QStringLiteral("SELECT NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"),
                          {asset});
        };
        a = plaque(reg.fEstablishment(QStringLiteral("الف")));
        b = plaque(reg.fEstablishment(QStringLiteral("ب")));
        c = plaque(reg.fEstablishment(QStringLiteral("ج"), true, other));
        moved = plaque(reg.fEstablishment(QStringLiteral("منتقل شده")));
        // An asset whose later state stands at the other place: only its current state counts.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, "
                                    "ActiveDate, RNGroup, RNPlace, "
                                    "RNCostCenter, NoPlaque) SELECT Company, RecNo + 1000, RefRecNo, 2, "
                                    "'1403/02/01', RNGroup, ?, "
                                    "RNCostCenter, NoPlaque FROM Tbl_Ass_AssetModify WHERE NoPlaque = ?"),
                     {other, moved}));
        QCOMPARE(Session.AssLenPlaque > 0, true);
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    void countAtAPlace()
    {
        TForm_Ass_AssetVariance form;
        form.pSelectPlace(reg.place);
        QCOMPARE(form.fPlace(), reg.place);
        QCOMPARE(fPlaques(form.ADO_Asset), (QStringList{a, b}));
        // Before any import neither list is made.
        form.pShowVariance(AssVariance::Shortage);
        QCOMPARE(fShownMessages().size(), 1);
        ScriptedResponder::clear();
        // a counted as a number, c (held elsewhere) and a plaque of no asset; a row without a secondary
        // plaque still counts; the first row without a plaque ends the list.
        const QString path = fWorkbook(dir, {{a.toInt(), QVariant()},
                                             {c, QStringLiteral("9")},
                                             {QStringLiteral("99999"), QStringLiteral("1")},
                                             {QVariant(), QVariant()},
                                             {b, QVariant()}});
        QVERIFY2(form.fImport(path), qPrintable(path));
        QCOMPARE(fPlaques(form.ADO_Imported), (QStringList{a, c}));
        form.pShowVariance(AssVariance::Shortage);
        QCOMPARE(form.fVarianceKind(), QStringLiteral("کسری اموال"));
        QCOMPARE(fPlaques(form.ADO_Variance), QStringList{b});
        form.pShowVariance(AssVariance::Surplus);
        QCOMPARE(form.fVarianceKind(), QStringLiteral("اضافات اموال"));
        QCOMPARE(fPlaques(form.ADO_Variance), QStringList{c});
        QCOMPARE(form.ADO_Variance.asString(QStringLiteral("NamePlace")), QStringLiteral("انبار"));
        QCOMPARE(fShownMessages(), QStringList());
        // The other place: the moved asset stands there now.
        form.pSelectPlace(other);
        QCOMPARE(fPlaques(form.ADO_Asset), (QStringList{c, moved}));
        form.pShowVariance(AssVariance::Shortage);
        QCOMPARE(fPlaques(form.ADO_Variance), QStringList{moved});
        // A workbook that is not one is reported.
        QFile bad(dir.filePath(QStringLiteral("bad.xlsx")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a workbook");
        bad.close();
        QVERIFY(!form.fImport(bad.fileName()));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("خطا در خواندن فایل اکسل")});
        // The last import stays for the next opening of the window.
        TForm_Ass_AssetVariance again;
        QCOMPARE(fPlaques(again.ADO_Imported), (QStringList{a, c}));
    }

    // The root is neither renamed nor deleted; a place with cost centres is not either; an empty place is
    // renamed, and deleted only after the user's yes.
    void places()
    {
        const int root =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_PlaceAsset WHERE Child = 0")).toInt();
        const int empty =
            fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'خالی')"), {root}).toInt();
        TForm_Ass_AssetVariance form;
        form.pSelectPlace(root);
        QVERIFY(!form.AclEdit->isEnabled() && !form.AclDelete->isEnabled());
        form.pSelectPlace(other);
        form.AclEdit->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("برای رکورد انتخابی مرکز مسئولیت معرفی شده است.")});
        ScriptedResponder::clear();
        form.pSelectPlace(empty);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.MyEdit_Name->setText(QStringLiteral("خالی شده"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT Name FROM Tbl_Ass_PlaceAsset WHERE RecNo = ?"), {empty}),
                 QStringLiteral("خالی شده"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_PlaceAsset WHERE RecNo = ?"), {empty}),
                 QStringLiteral("1"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_PlaceAsset WHERE RecNo = ?"), {empty}),
                 QStringLiteral("0"));
    }

    // Without the window's right the server lists nothing; another company's user sees none of these assets.
    void rightOnTheServer()
    {
        pAddUser(5, QStringLiteral("بی حق"), Password);
        pAddUser(7, QStringLiteral("دیگر"), Password, {3692}, 2);
        const QString sql = QStringLiteral("SELECT count(*) FROM dbo.Fun_Ass_AssetVariance(%1, ARRAY['%2'], "
                                           "ARRAY[''], 2)")
                                .arg(reg.place)
                                .arg(c);
        QCOMPARE(fConnectAs(1, 5, Password, QStringLiteral("user5")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("user5")));
            QVERIFY(!q.exec(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("user5"));
        QCOMPARE(fConnectAs(2, 7, Password, QStringLiteral("user7")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("user7")));
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("user7"));
    }
};

QTEST_MAIN(tst_AssetVariance)
#include "tst_assetvariance.moc"
