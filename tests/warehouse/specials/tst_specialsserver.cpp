#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "specials/Unit_Clr_Specials.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Definer = 3;
constexpr int NoRights = 2;

// Runs a statement as the user the main connection runs as: empty when it went through, else its error.
QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().text();
}
} // namespace

// What the server holds for the specials whoever writes: formulas that lead back to their own special are
// refused, a special in use is not deleted, titles are unique by code length, a group's attachments keep
// their rules, rights guard every write and reads stay in the company.
class tst_SpecialsServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (10, 1, 0, '01', 'پارچه');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'پارچه کتان', 101, 0, 0);")));
        pAddUser(Definer, QStringLiteral("تعریف کننده"), Password, {1345, 1346, 1347, 656, 1043, 1032, 1033});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Clr.Tbl_NewObjectSpecial;"
            "DELETE FROM Clr.Tbl_DefaultValueSpecial; DELETE FROM Clr.Tbl_DefineGroupObjectSpec;"
            "UPDATE Clr.Tbl_NewDefineSpecial SET SpecialFormul = ''; DELETE FROM Clr.Tbl_NewDefineSpecial;"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'طول', 7, 2), (2, 1, 'عرض', 7, 2), (3, 1, 'ضخامت', 1, 2), (4, 1, 'مساحت', 6, 2),"
            " (9, 2, 'وزن', 1, 2)")));
        QCOMPARE(fConnectAs(1, Definer, Password), QString());
        Session.UserCode = Definer;
    }

    // Formulas saved in order as "key=formula"; the last one's outcome: empty, or a piece of the refusal.
    void formulas_data()
    {
        QTest::addColumn<QStringList>("formulas");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("A uses B, then B uses A") << QStringList{"1=@SP2 * 2", "2=@SP1 + 1"} << "طول";
        QTest::newRow("uses itself") << QStringList{"1=@SP1 + 1"} << "باز می گردد";
        QTest::newRow("a circle of three")
            << QStringList{"1=@SP2", "2=@SP3 / 4", "3=MAX(@SP1, 1)"} << "ضخامت ← طول ← عرض ← ضخامت";
        QTest::newRow("shared operands") << QStringList{"4=@SP1 * @SP2", "1=@SP2 + @SP3", "2=@SP3"} << "";
        QTest::newRow("a longer key is another special") << QStringList{"1=@SP20", "2=@SP1"} << "";
    }
    void formulas()
    {
        QFETCH(QStringList, formulas);
        QFETCH(QString, refusal);
        QString error;
        for (qsizetype i = 0; i < formulas.size(); ++i) {
            const QString &entry = formulas.at(i);
            const QString stored = fSpecialFormulaStored(entry.section(u'=', 1).split(u' '));
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            q.prepare(
                QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET SpecialFormul = ? WHERE RecNo = ?"));
            q.addBindValue(stored);
            q.addBindValue(entry.section(u'=', 0, 0).toInt());
            error = q.exec() ? QString() : q.lastError().text();
            if (i + 1 < formulas.size()) QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        if (refusal.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        // The editor's own check finds the same circle before it writes.
        const QString last = formulas.constLast();
        const QStringList cycle =
            fSpecialFormulaCycle(last.section(u'=', 0, 0).toInt(), last.section(u'=', 1));
        QCOMPARE(cycle.isEmpty(), refusal.isEmpty());
    }

    // What a user's role tries against the rules, and what it gets.
    void rules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        QTest::newRow("a special without the right")
            << NoRights
            << "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode) "
               "VALUES (20, 1, 'رنگ', 2)"
            << "permission denied";
        QTest::newRow("a special with the right")
            << Definer
            << "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode) "
               "VALUES (20, 1, 'رنگ', 2)"
            << "";
        QTest::newRow("into another company")
            << Definer
            << "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode) "
               "VALUES (20, 2, 'رنگ', 2)"
            << "row-level security";
        QTest::newRow("a title again, spaces aside")
            << Definer
            << "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode) "
               "VALUES (20, 1, 'ط ول', 2)"
            << "tbl_newdefinespecial_name";
        QTest::newRow("the title with another code length")
            << Definer
            << "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode) "
               "VALUES (20, 1, 'طول', 3)"
            << "";
        QTest::newRow("a code length of 201")
            << Definer << "UPDATE Clr.Tbl_NewDefineSpecial SET LengthSpecialCode = 201 WHERE RecNo = 1"
            << "check constraint";
        QTest::newRow("a lower bound above the upper")
            << Definer << "UPDATE Clr.Tbl_NewDefineSpecial SET MinValue = 5 WHERE RecNo = 3"
            << "check constraint";
        QTest::newRow("delete a special attached to a group")
            << Definer << "DELETE FROM Clr.Tbl_NewDefineSpecial WHERE RecNo = 3"
            << "پارچه";
        QTest::newRow("delete a special another formula names")
            << Definer << "DELETE FROM Clr.Tbl_NewDefineSpecial WHERE RecNo = 2"
            << "مساحت";
        QTest::newRow("delete a special not in use")
            << Definer << "DELETE FROM Clr.Tbl_NewDefineSpecial WHERE RecNo = 4"
            << "";
        QTest::newRow("a barcode on an optional special")
            << Definer << "UPDATE Clr.Tbl_DefineGroupObjectSpec SET IsBarCode = 1 WHERE RNSpecial = 1"
            << "check constraint";
        QTest::newRow("a second barcode special of the group")
            << Definer
            << "UPDATE Clr.Tbl_DefineGroupObjectSpec SET IsCompulsory = 1, ControlStock = 1, "
               "IsBarCode = 1"
            << "tbl_definegroupobjectspec_barcode";
        QTest::newRow("automatic numbers of a unit special")
            << Definer << "UPDATE Clr.Tbl_DefineGroupObjectSpec SET AutoInc = 1 WHERE RNSpecial = 1"
            << "شمارش پذیر";
        QTest::newRow("automatic numbers of a whole number")
            << Definer
            << "UPDATE Clr.Tbl_DefineGroupObjectSpec SET IsBarCode = 0, AutoInc = 1 WHERE RNSpecial = 3"
            << "";
        QTest::newRow("an ascending sort without sorting")
            << Definer << "UPDATE Clr.Tbl_DefineGroupObjectSpec SET ParameterSort = 1 WHERE RNSpecial = 1"
            << "tbl_definegroupobjectspec_sort";
        QTest::newRow("a sort rank without sorting")
            << Definer << "UPDATE Clr.Tbl_DefineGroupObjectSpec SET PrioritySort = 2 WHERE RNSpecial = 1"
            << "tbl_definegroupobjectspec_sort";
        QTest::newRow("an ascending sort with its rank")
            << Definer
            << "UPDATE Clr.Tbl_DefineGroupObjectSpec SET ValueSorting = 1, ParameterSort = 1, PrioritySort = 1 "
               "WHERE RNSpecial = 1"
            << "";
        QTest::newRow("attach without the group's right")
            << NoRights
            << "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType) "
               "VALUES (1, 10, 2, 1)"
            << "permission denied";
        QTest::newRow("a predefined value twice")
            << Definer
            << "INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, SpecialValue) "
               "VALUES (1, 3, 10, '2 mm'), (1, 3, 10, '2 mm')"
            << "tbl_defaultvaluespecial_value";
        QTest::newRow("two predefined values with one code")
            << Definer
            << "INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, SpecialValue, "
               "CodeSpecial) VALUES (1, 3, 10, '2 mm', '01'), (1, 3, 10, '3 mm', '01')"
            << "tbl_defaultvaluespecial_code";
        const QString coded = QStringLiteral(
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "IsCompulsory, ISCoding, CodeLenght) VALUES (1, 10, 4, 1, 1, 1, %1, 2)\nINSERT INTO "
            "Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, SpecialValue, CodeSpecial) VALUES "
            "(1, 4, 10, 'بزرگ', '%2')");
        QTest::newRow("a coded value's code within the length") << Definer << coded.arg(1).arg(QStringLiteral("12"))
                                                                 << "";
        QTest::newRow("a coded value's code past the length")
            << Definer << coded.arg(1).arg(QStringLiteral("123")) << "کد ویژگی باید  2  رقمی باشد";
        QTest::newRow("an uncoded value's long code") << Definer << coded.arg(0).arg(QStringLiteral("123"))
                                                      << "";
        QTest::newRow("an item's value written directly")
            << Definer
            << "INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNSpecial, Value) "
               "VALUES (1, 10, 3, '5')"
            << "permission denied";
    }
    void rules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "IsCompulsory, ControlStock, IsBarCode) VALUES (1, 10, 3, 2, 1, 1, 1, 1), (1, 10, 1, 2, 2, 0, 0, "
            "0);"
            "UPDATE Clr.Tbl_NewDefineSpecial SET SpecialFormul = E'@SP2\\r\\n * \\r\\n3\\r\\n' WHERE RecNo = "
            "4")));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        // Statements on lines of their own run one after the other, the first refusal ending them.
        QString error;
        for (const QString &statement : sql.split(u'\n'))
            if (error.isEmpty()) error = fAsUser(statement);
        if (refusal.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.contains(refusal, Qt::CaseInsensitive), qPrintable(error));
    }

    // An item's values of its group's fixed specials, stored by the server, which gives back the item's name
    // suffix, description and special code ("name|description|code"), or refuses.
    // Once documents carry a group's sets, no per-row special is attached to it or taken off; once they hold
    // values of its specials, none of its attachments changes.
    void groupSpecialsKeptForDocuments_data()
    {
        QTest::addColumn<int>("documents"); // 0 none, 1 a set without values, 2 a set with a value
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        const QString attachRow = QStringLiteral(
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority) "
            "VALUES (1, 10, 2, 2, 2)");
        const QString attachFixed = QStringLiteral(
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority) "
            "VALUES (1, 10, 2, 1, 2)");
        const QString takeOffRow =
            QStringLiteral("DELETE FROM Clr.Tbl_DefineGroupObjectSpec WHERE SpecType = 2 AND RNSpecial = 1");
        const QString switchRow = QStringLiteral(
            "UPDATE Clr.Tbl_DefineGroupObjectSpec SET IsCompulsory = 1 WHERE SpecType = 2 AND RNSpecial = 1");
        const QString takeOffFixed =
            QStringLiteral("DELETE FROM Clr.Tbl_DefineGroupObjectSpec WHERE SpecType = 1");
        const QString inOtherDocuments =
            QStringLiteral("از ویژگی های این گروه در اسناد دیگر استفاده شده است");
        const QString withValues =
            QStringLiteral("در اسناد استفاده شده است و امکان تغییر تنظیمات وجود ندارد");
        QTest::newRow("no documents: a per-row special attached") << 0 << attachRow << QString();
        QTest::newRow("no documents: a per-row special taken off") << 0 << takeOffRow << QString();
        QTest::newRow("no documents: a switch changed") << 0 << switchRow << QString();
        QTest::newRow("sets: a per-row special attached") << 1 << attachRow << inOtherDocuments;
        QTest::newRow("sets: a per-row special taken off") << 1 << takeOffRow << inOtherDocuments;
        QTest::newRow("sets: a fixed special attached") << 1 << attachFixed << QString();
        QTest::newRow("sets: a switch changed") << 1 << switchRow << QString();
        QTest::newRow("values: a switch changed") << 2 << switchRow << withValues;
        QTest::newRow("values: a fixed special attached") << 2 << attachFixed << withValues;
        QTest::newRow("values: a fixed special taken off") << 2 << takeOffFixed << withValues;
    }
    void groupSpecialsKeptForDocuments()
    {
        QFETCH(int, documents);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QString fixture = QStringLiteral(
            "DELETE FROM Clr.Tbl_DetailDocumentSpecial;"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority) "
            "VALUES (1, 10, 3, 1, 1), (1, 10, 1, 2, 1);");
        if (documents > 0)
            fixture += QStringLiteral(
                "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNo, RNGroup, "
                "RNObject) VALUES (1, 1, 1, 1, 10, 1);");
        if (documents > 1)
            fixture += QStringLiteral("INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, "
                                      "SpecialID, SpecialValue) VALUES (1, 1, 1, '12')");
        QVERIFY(fRun(fixture));
        const QString error = fAsUser(sql);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecial")));
        if (refusal.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
    }

    void itemValues_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("name, description and code")
            << R"([{"RNSpecial": 3, "Value": "5"}, {"RNSpecial": 4, "Value": "12.5"}])"
            << "12.5 5|ضخامت: 5، مساحت: 12.5|007";
        QTest::newRow("a compulsory value missing") << R"([{"RNSpecial": 4, "Value": "1"}])"
                                                    << "ضخامت ویژگی اجباری است.";
        QTest::newRow("out of its bounds") << R"([{"RNSpecial": 3, "Value": "11"}])"
                                           << "مقدار ضخامت در بازه معرفی شده نمی باشد.";
        QTest::newRow("a coded value without a code") << R"([{"RNSpecial": 3, "Value": "6"}])"
                                                      << "برای مقدار «6» ویژگی «ضخامت» کد تعریف نشده است.";
        QTest::newRow("a special the group does not fix")
            << R"([{"RNSpecial": 3, "Value": "5"}, {"RNSpecial": 1, "Value": "2"}])"
            << "از ویژگی های ثابت گروه کالا نیست";
    }
    void itemValues()
    {
        QFETCH(QString, values);
        QFETCH(QString, outcome);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Clr.Tbl_NewDefineSpecial SET MinValue = 1, MaxValue = 10 WHERE RecNo = 3;"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "IsCompulsory,"
            " ISCoding, CodeLenght, IsNameObject, PriorityInName) VALUES (1, 10, 3, 1, 1, 1, 1, 3, 1, 2),"
            " (1, 10, 4, 1, 2, 0, 0, 0, 1, 1);"
            "INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, SpecialValue, CodeSpecial)"
            " VALUES (1, 3, 10, '5', '7');")));
        for (int time = 0; time < 2; ++time) {
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            q.prepare(QStringLiteral(
                "SELECT SpecialNameObject || '|' || SpecialDesObject || '|' || SpecialCodeObject "
                "FROM Clr.SP_SetSpecialsDesObject(1, 10, false, ?::jsonb)"));
            q.addBindValue(values);
            const QString result = q.exec() && q.next() ? q.value(0).toString() : q.lastError().text();
            QVERIFY2(result.contains(outcome), qPrintable(result));
        }
        // Saved twice, stored once; a refusal stores nothing.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_NewObjectSpecial WHERE RNObject = 1")),
                 outcome.contains(u'|') ? QStringLiteral("2") : QStringLiteral("0"));
    }

    void readsStayInTheCompany()
    {
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clr.Tbl_NewDefineSpecial WHERE Company = 2")) &&
                q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The operand list of another company's number is still the session's company.
        QVERIFY(q.exec(QStringLiteral("SELECT string_agg(LatinSpecial, ',' ORDER BY RecNo) FROM "
                                      "Clr.SP_GetSpecialList(2)")) &&
                q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("@SP1,@SP2,@SP3,@SP4"));
        QVERIFY(q.exec(QStringLiteral("SELECT Clr.Fun_CheckForDeleteObjSpecial(9, 2)")) && q.next());
        QCOMPARE(q.value(0).toString(), QString());
    }
};

QTEST_MAIN(tst_SpecialsServer)
#include "tst_specialsserver.moc"
