#include "FormMessages.h"
#include "TestDatabase.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "specials/Unit_Clr_DefaultSpecialValue.h"
#include "specials/Unit_Clr_DefineSpecialFormul.h"
#include "specials/Unit_Clr_NewDefineSpecial.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The specials window and the formula editor as a user works them: the checks of a save, the kind rule,
// specials in use, and formulas built from tokens, read back, and refused when they do not read or lead
// back to their own special.
class tst_NewDefineSpecial : public QObject
{
    Q_OBJECT

    static QString fFormula(int recNo)
    {
        return fValue(QStringLiteral("SELECT SpecialFormul FROM Clr.Tbl_NewDefineSpecial WHERE RecNo = ?"),
                      {recNo});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = false; // specials are defined in any company
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (10, 1, 0, '01', 'پارچه');")));
        QVERIFY(fGrantOnly({1345, 1346, 1347, 656, 31}));
        pSetRightsLookup([](int user, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {user, company, right}) == QLatin1String("1");
        });
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Clr.Tbl_DefineGroupObjectSpec; DELETE FROM Clr.Tbl_DefaultValueSpecial;"
            "UPDATE Clr.Tbl_NewDefineSpecial SET SpecialFormul = ''; DELETE FROM Clr.Tbl_NewDefineSpecial;"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'طول', 7, 2), (2, 1, 'ضخامت', 1, 2), (4, 1, 'مساحت', 6, 2);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType) VALUES (1, "
            "10, 2, 1)")));
    }

    void cleanup() { ScriptedResponder::stop(); }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("a code length of 200") << "رنگ"
                                              << "200"
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("a code length of 201") << "رنگ"
                                              << "201"
                                              << ""
                                              << ""
                                              << "طول کد ویژگی حداکثر می تواند 200 رقمی باشد";
        QTest::newRow("no code length") << "رنگ"
                                        << ""
                                        << ""
                                        << ""
                                        << "کد ویژگی";
        QTest::newRow("no title") << " "
                                  << "2"
                                  << ""
                                  << ""
                                  << "عنوان";
        QTest::newRow("a title again, spaces aside") << "ط ول"
                                                     << "2"
                                                     << ""
                                                     << ""
                                                     << "عنوان";
        QTest::newRow("the title with another code length") << "طول"
                                                            << "3"
                                                            << ""
                                                            << ""
                                                            << "";
        QTest::newRow("a lower bound without an upper one")
            << "رنگ"
            << "2"
            << "5"
            << ""
            << "حداقل مقدار باید کوچکتر از حداکثر مقدار باشد.";
        QTest::newRow("bounds of 0") << "رنگ"
                                     << "2"
                                     << "0"
                                     << "0"
                                     << "";
        QTest::newRow("bounds in order") << "رنگ"
                                         << "2"
                                         << "1.5"
                                         << "20"
                                         << "";
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, length);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, message);
        TForm_Clr_NewDefineSpecial form;
        QVERIFY(form.AclNew->isEnabled());
        form.AclNew->trigger();
        // A new special: whole number, active, shown in receipts, counted in receipts.
        QCOMPARE(form.ComboBox_Kind->currentIndex(), 0);
        QVERIFY(form.CheckBox_IsActive->isChecked() && form.CheckBox_ShowInRecive->isChecked() &&
                form.CheckBox_UseClrAmount->isChecked());
        form.MyEdit_SpecialName->setText(name);
        form.MyEdit_LengthSpecialCode->setText(length);
        form.MyEdit_MinValue->setText(low);
        form.MyEdit_MaxValue->setText(high);
        form.AclOk->trigger();
        const QStringList shown = fShownMessages();
        if (message.isEmpty()) {
            QCOMPARE(shown, QStringList());
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT SpecialName || '/' || LengthSpecialCode FROM Clr.Tbl_NewDefineSpecial "
                         "WHERE RecNo > 4")),
                     name + u'/' + length);
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(message), qPrintable(shown.first()));
            QVERIFY(form.fEditing());
        }
    }

    // Date, text and logical kinds take no bounds; computed keeps them, read-only; the unit only for kind
    // 7; the formula button only while browsing a computed or unit special.
    void kindRule()
    {
        TForm_Clr_NewDefineSpecial form;
        form.show();
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {4}));
        QVERIFY(form.Button_Formul->isVisible());
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {1}));
        QVERIFY(form.Button_Formul->isVisible() && form.ComboBox_Scruple->isVisible());
        form.AclNew->trigger();
        QVERIFY(!form.Button_Formul->isVisible() && !form.ComboBox_Scruple->isVisible());
        form.MyEdit_MinValue->setText(QStringLiteral("1"));
        form.MyEdit_MaxValue->setText(QStringLiteral("9"));
        form.ComboBox_Kind->setCurrentIndex(5);
        QCOMPARE(form.MyEdit_MinValue->text(), QStringLiteral("1"));
        QVERIFY(form.MyEdit_MinValue->isReadOnly());
        form.ComboBox_Kind->setCurrentIndex(2);
        QVERIFY(form.MyEdit_MinValue->text().isEmpty() && form.MyEdit_MaxValue->text().isEmpty());
        form.ComboBox_Kind->setCurrentIndex(1);
        QVERIFY(!form.MyEdit_MinValue->isReadOnly());
    }

    // A special attached to a group is neither changed nor deleted, with the server's reason.
    void inUse()
    {
        TForm_Clr_NewDefineSpecial form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {2}));
        form.AclEdit->trigger();
        QVERIFY(!form.fEditing());
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList(2, QStringLiteral("ویژگی انتخابی به گروه کالای «پارچه» اختصاص داده شده است.")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_NewDefineSpecial WHERE RecNo = 2")),
                 QStringLiteral("1"));
    }

    // Predefined values of a coded special with a code length of 3, added in order ("value/code"), each
    // with its message (empty: saved).
    void defaultValues_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a code twice")
            << QStringList{"قرمز/12", "آبی/12"} << QStringList{"", "کد ویژگی  تکراری است"};
        QTest::newRow("a value twice")
            << QStringList{"قرمز/12", "قرمز/13"} << QStringList{"", "مقدار وارد شده تکراری است"};
        QTest::newRow("empty codes") << QStringList{"قرمز/", "آبی/"} << QStringList{"", ""};
    }
    void defaultValues()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, messages);
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Clr.Tbl_DefaultValueSpecial;"
                                "UPDATE Clr.Tbl_DefineGroupObjectSpec SET CodeLenght = 3, ISCoding = 1")));
        TForm_Clr_DefaultSpecialValue form;
        form.pManage(2, 10);
        form.show();
        QVERIFY(!form.MyDBGrid_List->isColumnHidden(0));
        // The code box takes no more digits than the code length.
        form.AclNew->trigger();
        form.MyEdit_CodeSpecial->setText(QStringLiteral("1234"));
        QCOMPARE(form.MyEdit_CodeSpecial->text(), QStringLiteral("123"));
        form.AclUndo->trigger();
        for (int i = 0; i < entries.size(); ++i) {
            ScriptedResponder::clear();
            form.AclNew->trigger();
            form.MyEdit_SpecialValue->setText(entries[i].section(u'/', 0, 0));
            form.MyEdit_CodeSpecial->setText(entries[i].section(u'/', 1));
            form.AclOk->trigger();
            if (messages[i].isEmpty()) {
                QCOMPARE(fShownMessages(), QStringList());
            } else {
                QCOMPARE(fShownMessages(), QStringList{messages[i]});
                form.AclUndo->trigger();
            }
        }
        // Changing nothing passes the duplicate checks; the pick takes the current row's value.
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        const QString current = form.MyEdit_SpecialValue->text();
        QTest::keyClick(form.MyDBGrid_List, Qt::Key_Return);
        QCOMPARE(form.vSpecialValue, current);
        // Shown for the special, a window lists its values saved (not the none of the key it opened with).
        TForm_Clr_DefaultSpecialValue again;
        again.pManage(2, 10);
        again.show();
        QCOMPARE(
            QString::number(again.ADO_List->recordCount()),
            fValue(QStringLiteral(
                "SELECT count(*) FROM Clr.Tbl_DefaultValueSpecial WHERE RNSpecial = 2 AND RNGroup = 10")));
        QVERIFY(again.ADO_List->recordCount() > 0);
    }

    // Tokens as the buttons give them: digits gather into one number, operators carry their spaces; the
    // stored formula reads back on Undo.
    void formulaEditor()
    {
        {
            TForm_Clr_DefineSpecialFormul editor(4, QString(), QString());
            editor.AppendText(QStringLiteral("@SP1"), QStringLiteral("طول"));
            editor.AppendText(QStringLiteral(" * "), QStringLiteral(" * "));
            editor.AppendText(QStringLiteral("1"), QStringLiteral("1"));
            editor.AppendText(QStringLiteral("2"), QStringLiteral("2"));
            editor.AppendText(QStringLiteral("."), QStringLiteral("."));
            editor.AppendText(QStringLiteral("5"), QStringLiteral("5"));
            QCOMPARE(editor.fTokens(), (QStringList{QStringLiteral("@SP1"), QStringLiteral(" * "),
                                                    QStringLiteral("12"), QStringLiteral(".")}));
            QCOMPARE(editor.tempNumber, QStringLiteral("5"));
            editor.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        QCOMPARE(fFormula(4), QStringLiteral("@SP1\r\n * \r\n12\r\n.\r\n5\r\n"));

        TForm_Clr_DefineSpecialFormul editor(4, fFormula(4), QString());
        editor.pDeleteItem();
        editor.pDeleteItem();
        QCOMPARE(editor.fTokens().size(), 3);
        editor.AclUndo->trigger();
        QCOMPARE(editor.fTokens().size(), 5);
    }

    // What the editor will not store: a formula the evaluator cannot read (with its position), and one
    // that leads back to its own special.
    void formulaRefused_data()
    {
        QTest::addColumn<int>("special");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QString>("message");
        QTest::newRow("an open parenthesis") << 4 << QStringList{"MAX(", "@SP1"} << "نویسه 9";
        QTest::newRow("two operators") << 4 << QStringList{"@SP1", " * ", " / ", "@SP2"} << "نویسه 9";
        QTest::newRow("back to itself through another")
            << 1 << QStringList{"@SP4", " + ", "1"} << "فرمول به ویژگی خود باز می گردد: طول ← مساحت ← طول";
    }
    void formulaRefused()
    {
        QFETCH(int, special);
        QFETCH(QStringList, tokens);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Clr.Tbl_NewDefineSpecial SET SpecialFormul = E'@SP1\\r\\n' WHERE RecNo = 4")));
        const QString before = fFormula(special);
        TForm_Clr_DefineSpecialFormul editor(special, QString(), QString());
        for (const QString &token : tokens)
            editor.AppendText(token, token);
        editor.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY2(fShownMessages().first().contains(message), qPrintable(fShownMessages().first()));
        QCOMPARE(fFormula(special), before);
    }

    // The list goes to a workbook only with the export right, titled and named "لیست ویژگی ها"; read back
    // by an independent reader.
    void exportedList()
    {
        TForm_Clr_NewDefineSpecial form;
        form.AclExportTo->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("specials.xlsx"));
        {
            TForm_Main_ExportTo exporter;
            exporter.vShowExcel = false;
            exporter.AddFieldToLisBox(form.ADO_List, form.MyDBGrid_List,
                                      TForm_Clr_NewDefineSpecial::ExportTitle,
                                      TForm_Clr_NewDefineSpecial::ExportTitle);
            exporter.MyEdit_PathFileName->setText(path);
            QCOMPARE(exporter.AclExportToExcelExecute(), path);
        }
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("لیست ویژگی ها"));
        QStringList cells;
        const QJsonObject all = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = all.begin(); c != all.end(); ++c)
            cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const char *shown : {"لیست ویژگی ها", "عنوان", "نوع ويژگي", "طول", "ضخامت", "مساحت", "محاسباتی"})
            QVERIFY2(cells.contains(QString::fromUtf8(shown)), shown);
    }
};

QTEST_MAIN(tst_NewDefineSpecial)
#include "tst_newdefinespecial.moc"
