#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "items/Unit_Clr_GroupObject.h"
#include "items/Unit_Clr_PhysicalPlace.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    if (!q.exec(QStringLiteral("BEGIN"))) return q.lastError().text();
    const bool done = q.exec(sql);
    const QString error = done ? QString() : q.lastError().text();
    q.exec(QStringLiteral("ROLLBACK"));
    return error;
}

// The pick list's condition as the shared list reads it: the items' table without its alias.
struct GroupProbe : TForm_Clr_GroupObject
{
    QString fOffered(int node)
    {
        QVariantList values;
        const QString condition = fMemberCondition(node, values).replace(QStringLiteral("o."), QString());
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT string_agg(CodeObject, ' ' ORDER BY CodeObject) FROM "
                                                "Tbl_Clr_DefineObject WHERE Company = ?") +
                                     condition,
                                 QVariantList{Session.CompanyCode} + values);
        return q.next() ? q.value(0).toString() : QString();
    }
};
} // namespace

// The item-group and physical-place trees: their rules held by the server for every writer, and the
// windows' search, single-row switch, copy of a group's specials, the kinds a place's warehouse holds, and
// an item leaving its group with its special values only when the user agrees and no document names it.
class tst_ItemTrees : public QObject
{
    Q_OBJECT

    int fRoot() const
    {
        return fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND "
                                     "CodeGroup = '1'"))
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 2;
        // The kind's root group and the warehouse's root place come with them. Groups: 901 lists items, 902
        // has a sub-group, 903 carries specials with a value list, 904 is empty. Places: 5001 lists an item,
        // 5002 has a place below it.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrObjectSpecial, ClrLenKind, ClrLenCellar, "
            "ClrLenObject)"
            " VALUES (1, 1, 1, 3, 7);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'مواد'), (2, 1, '2', 'کالا');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1000001', 'پیچ', 101), (2, 1, '1000002', 'مهره', 101), (3, 1, '1000003', 'واشر', 101),"
            " (4, 1, '1000004', 'پرچ', 101), (5, 1, '2000001', 'میز', 101);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT v.k, 1, r.RecNo, v.c, v.n, r.Router || '{' || v.k || '}' FROM Tbl_Clr_DefineGroupObject "
            "r,"
            " (VALUES (901, '101', 'پیچ ها'), (902, '102', 'مهره ها'), (903, '103', 'واشرها'),"
            " (904, '104', 'پرچ ها')) v(k, c, n) WHERE r.Company = 1 AND r.CodeGroup = '1';"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 905, 1, 902, '10201', 'مهره ریز', Router || '{905}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE RecNo = 902;"
            "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (1, 1, 1, 901),"
            " (2, 1, 2, 901), (3, 1, 3, 901);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'قطر', 1, 2);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority)"
            " VALUES (1, 903, 1, 1, 1);"
            "INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNGroup, RNSpecial, SpecialValue, CodeSpecial)"
            " VALUES (1, 903, 1, '8', '08');"
            "INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNObject, RNSpecial, Value)"
            " VALUES (1, 901, 1, 1, '8'), (1, 901, 2, 1, '10');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1);"
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
            "NamePhysical,"
            " Router) SELECT v.k, 1, r.RecNo, 500, v.c, v.n, r.Router || '{' || v.k || '}'"
            " FROM Tbl_Clr_PhysicalPlace r, (VALUES (5001, '10101', 'قفسه الف'), (5002, '10102', 'قفسه ب'))"
            " v(k, c, n) WHERE r.Company = 1 AND r.RNCellar = 500 AND r.RNChild = 0;"
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
            "NamePhysical,"
            " Router) SELECT 5003, 1, 5002, 500, '1010201', 'طبقه', Router || '{5003}' FROM"
            " Tbl_Clr_PhysicalPlace WHERE RecNo = 5002;"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES"
            " (1, 1, 1, 5001);")));
        // A document names item 2.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, FiscalYear, IndexDocument, RecNo, DocumentNo, "
            "DocumentDate, RNCellar, IndexState) VALUES (1, '1403/01/01', 1002, 10, 10, '1403/03/01', 500, "
            "1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DFiscalYear, DIndexDocument, "
            "RNObject, RNScruple, Value, PriValue, DRNCellar, DIndexState) VALUES (1, 100, 10, '1403/01/01', "
            "1002, 2, 101, 1, 1, 500, 1);")));
        pReadWarehouseOptions();
        pAddUser(2, QStringLiteral("انباردار"), Password,
                 {1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 31});
        pSetRightsLookup([](int user, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {user, company, right}) == QLatin1String("1");
        });
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        QCOMPARE(fConnectAs(1, 2, Password), QString());
    }
    void cleanup()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
    }

    // A user holding every right of both windows still cannot break the trees by writing them directly.
    void serverRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: it goes through
        const char *rows[][3] = {
            {"a group under a group with items",
             "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES "
             "(950, 1, 901, '10101', 'نو')",
             "برای شاخه انتخابی کالا معرفی شده است."},
            {"a group under a group with specials",
             "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES "
             "(950, 1, 903, '10301', 'نو')",
             "برای شاخه انتخابی ویژگی تعریف شده است"},
            {"a group under an empty group",
             "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES "
             "(950, 1, 904, '10401', 'نو')",
             ""},
            {"an item into a group with sub-groups",
             "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (9, 1, 4, 902)",
             "برای شاخه انتخابی زیر شاخه معرفی شده است."},
            {"an item moved into a group with sub-groups",
             "UPDATE Tbl_Clr_GroupObject SET RNGroup = 902 WHERE RecNo = 3",
             "برای شاخه انتخابی زیر شاخه معرفی شده است."},
            {"specials onto a group with sub-groups",
             "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority) "
             "VALUES (1, 902, 1, 1, 1)",
             "برای شاخه انتخابی زیر شاخه معرفی شده است."},
            {"a group moved", "UPDATE Tbl_Clr_DefineGroupObject SET RNChild = 904 WHERE RecNo = 905",
             "جابجا نمی شود"},
            {"a group's path changed",
             "UPDATE Tbl_Clr_DefineGroupObject SET Router = '{1}' WHERE RecNo = 905", "جابجا نمی شود"},
            {"a group under no group",
             "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES "
             "(950, 1, 999, '99901', 'نو')",
             "شاخه بالاتر وجود ندارد"},
            {"a group recoded", "UPDATE Tbl_Clr_DefineGroupObject SET CodeGroup = '109' WHERE RecNo = 904",
             "جابجا نمی شود"},
            {"a group retitled",
             "UPDATE Tbl_Clr_DefineGroupObject SET NameGroup = 'نو', SpecialSingleRowMode = 1 "
             "WHERE RecNo = 904",
             ""},
            {"a group with sub-groups deleted", "DELETE FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 902",
             "برای شاخه انتخابی زیر شاخه معرفی شده است."},
            {"a group with items deleted", "DELETE FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 901",
             "برای شاخه انتخابی کالا معرفی شده است."},
            {"a group with specials deleted", "DELETE FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 903",
             "به دلیل اختصاص ویژگی به گروه کالای انتخاب شده، حذف امکان پذیر نمی باشد"},
            {"an item with special values taken out", "DELETE FROM Tbl_Clr_GroupObject WHERE RecNo = 1",
             "در این گروه برای کالا ویژگی تعریف شده است"},
            {"an item with special values moved",
             "UPDATE Tbl_Clr_GroupObject SET RNGroup = 904 WHERE RecNo = 1",
             "در این گروه برای کالا ویژگی تعریف شده است"},
            {"an item without values taken out", "DELETE FROM Tbl_Clr_GroupObject WHERE RecNo = 3", ""},
            {"a place under a place with items",
             "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
             "NamePhysical) "
             "VALUES (5010, 1, 5001, 500, '1010101', 'نو')",
             "برای شاخه انتخابی کالا معرفی شده است."},
            {"an item into a place with places below",
             "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES (9, 1, "
             "2, "
             "5002)",
             "برای شاخه انتخابی زیر شاخه معرفی شده است."},
            {"a place moved", "UPDATE Tbl_Clr_PhysicalPlace SET RNChild = 5001 WHERE RecNo = 5003",
             "جابجا نمی شود"},
            {"a place with places below deleted", "DELETE FROM Tbl_Clr_PhysicalPlace WHERE RecNo = 5002",
             "برای شاخه انتخابی زیر شاخه معرفی شده است."},
            {"a place with items deleted", "DELETE FROM Tbl_Clr_PhysicalPlace WHERE RecNo = 5001",
             "برای شاخه انتخابی کالا معرفی شده است."},
        };
        for (const auto &[name, sql, refusal] : rows)
            QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(refusal);
    }
    void serverRules()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString error = fAsUser(sql);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
    }

    // A new node's path is its parent's and its own key, whatever the writer gave.
    void pathDerived()
    {
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY2(q.exec(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, "
                     "NameGroup, Router) VALUES (960, 1, 904, '10401', 'نو', '{1}')")),
                 qPrintable(q.lastError().text()));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Router = (SELECT Router FROM Tbl_Clr_DefineGroupObject WHERE RecNo = "
                     "904) || '{960}' FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 960")),
                 QStringLiteral("true"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 960")));
    }

    // The pick list offers the items of the group's kind that are in no group yet.
    void pickListOffersItemsInNoGroup()
    {
        GroupProbe groups;
        QCOMPARE(groups.fOffered(904), QStringLiteral("1000004"));
    }

    // The items a group or a place may take are picked by code, technical code and title, a place's with
    // each item's kind, and with the specials' description where the company keeps specials (as here).
    void pickListColumns_data()
    {
        QTest::addColumn<bool>("place");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("offered");
        QTest::newRow("group") << false << "کد کالا|کد فنی کالا|عنوان کالا|ویژگی ها"
                               << "1000004";
        QTest::newRow("place") << true << "کد کالا|کد فنی کالا|عنوان کالا|نوع موجودی|ویژگی ها"
                               << "1000002:مواد 1000003:مواد 1000004:مواد";
    }
    void pickListColumns()
    {
        QFETCH(bool, place);
        TForm_Clr_GroupObject groups;
        TForm_Clr_PhysicalPlace places;
        TForm_Clr_Tree &tree = place ? static_cast<TForm_Clr_Tree &>(places) : groups;
        QVERIFY(tree.fSelectNode(place ? 5001 : 904));
        TForm_MultiList list;
        tree.pConfMemberList(list);
        QStringList columns;
        for (int i = 0; i < list.MyDBGrid_ListMulti->Columns().Count(); ++i)
            columns << list.MyDBGrid_ListMulti->Columns().Items(i)->Title().Caption();
        QTEST(columns.join(u'|'), "columns");
        QStringList offered;
        for (int row = 1; row <= list.ADO_MultiList->recordCount(); ++row) {
            list.ADO_MultiList->setRecNo(row);
            offered << list.ADO_MultiList->asString(QStringLiteral("CodeObject")) +
                           (place ? u':' + list.ADO_MultiList->asString(QStringLiteral("NameKind")) : QString());
        }
        QTEST(offered.join(u' '), "offered");
        QCOMPARE(list.width(), 770);
    }

    // An empty pick list says where items are made: none in the company, or none of the group's kind that
    // is in no group yet.
    void emptyPickListSaysWhy()
    {
        const QString where =
            QStringLiteral("کالا در «انبار و حسابداري انبار» → «کالا» → «کالا» تعریف می شود.");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (90, 1, 4, 905)")));
        const auto takeOff =
            qScopeGuard([] { fRun(QStringLiteral("DELETE FROM Tbl_Clr_GroupObject WHERE RecNo = 90")); });
        TForm_Clr_GroupObject groups;
        QVERIFY(groups.fSelectNode(904));
        {
            TForm_MultiList list;
            groups.pConfMemberList(list);
            QCOMPARE(list.fShownEmptyReason(),
                     QStringLiteral("کالایی از نوع این گروه نیست که در گروهی نباشد؛ کد کالای هر گروه با کد"
                                    " نوع آن آغاز می شود و هر کالا تنها در یک گروه می آید. ") +
                         where);
        }
        // The list read for a company that has no items.
        const auto back = qScopeGuard([] { Session.CompanyCode = 1; });
        Session.CompanyCode = 2;
        TForm_MultiList list;
        groups.pConfMemberList(list);
        QCOMPARE(list.fShownEmptyReason(), QStringLiteral("کالایی تعریف نشده است؛ ") + where);
    }

    // Titles are searched, next and back going round the matches; a new group takes the single-row switch,
    // and an edit changes it.
    void groupWindow()
    {
        TForm_Clr_GroupObject groups;
        QVERIFY(groups.fSelectNode(901));
        QVERIFY(groups.StatusBar->text().startsWith(QStringLiteral("مسیر گروهبندی:")));
        groups.MyEdit_Search->setText(QStringLiteral("ها"));
        groups.AclFind->trigger();
        QCOMPARE(groups.fSelectedKey(), 901);
        groups.AclNextFind->trigger();
        QCOMPARE(groups.fSelectedKey(), 902);
        groups.AclBackFind->trigger();
        groups.AclBackFind->trigger();
        QCOMPARE(groups.fSelectedKey(), 904);

        QVERIFY(groups.fSelectNode(fRoot()));
        groups.AclNew->trigger();
        groups.MyEdit_Name->setText(QStringLiteral("پیچ سرخود"));
        groups.CheckBox_SingleRow->setChecked(true);
        groups.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const int made = groups.fSelectedKey();
        QCOMPARE(fValue(QStringLiteral("SELECT CodeGroup || ':' || SpecialSingleRowMode FROM "
                                       "Tbl_Clr_DefineGroupObject WHERE RecNo = ?"),
                        {made}),
                 QStringLiteral("105:1"));
        QVERIFY(groups.CheckBox_SingleRow->isChecked());
        groups.AclEdit->trigger();
        groups.CheckBox_SingleRow->setChecked(false);
        groups.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT SpecialSingleRowMode FROM Tbl_Clr_DefineGroupObject WHERE "
                                       "RecNo = ?"),
                        {made}),
                 QStringLiteral("0"));

        // Copying a group without specials leaves nothing to paste; a group's specials and value list go
        // onto a group that has none, and not twice.
        QVERIFY(groups.fSelectNode(904));
        ScriptedResponder::clear();
        groups.ToolButton_Copy->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("برای شاخه انتخابی ویژگی تعریف نشده است")});
        groups.ToolButton_Paste->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
        QVERIFY(groups.fSelectNode(903));
        groups.ToolButton_Copy->trigger();
        QVERIFY(groups.fSelectNode(made));
        ScriptedResponder::clear();
        groups.ToolButton_Paste->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("اطلاعات با موفقیت  در گروه جاری ذخیره شد")});
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT (SELECT count(*) FROM Clr.Tbl_DefineGroupObjectSpec WHERE RNGroup = "
                            "?) || '/' || (SELECT string_agg(SpecialValue || CodeSpecial, ',') FROM "
                            "Clr.Tbl_DefaultValueSpecial WHERE RNGroup = ?)"),
                        {made, made}),
                 QStringLiteral("1/808"));
        ScriptedResponder::clear();
        groups.ToolButton_Paste->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("برای شاخه انتخابی ویژگی تعریف شده است")});
    }

    // An item with special values leaves its group only on Yes, and only while no document names it; one
    // without values leaves without a question.
    void itemLeavesItsGroup_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("left");
        const QString question =
            QStringLiteral("در این گروه برای کالا ویژگی تعریف شده است،آیا اطلاعات ویژگی حذف شوند؟");
        QTest::newRow("values kept") << 1 << "No" << QStringList{question} << false;
        QTest::newRow("values go") << 1 << "Yes" << QStringList{question} << true;
        QTest::newRow("named by a document")
            << 2 << "Yes"
            << QStringList{question,
                           QStringLiteral("کالای \"مهره\" در اسناد انبار یا درخواست کالا استفاده شده است.")}
            << false;
        QTest::newRow("no values") << 3 << "" << QStringList() << true;
    }
    void itemLeavesItsGroup()
    {
        QFETCH(int, item);
        QFETCH(QString, answer);
        QFETCH(QStringList, shown);
        QFETCH(bool, left);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) "
                                    "SELECT ?, 1, ?, 901 WHERE NOT "
                                    "EXISTS (SELECT 1 FROM Tbl_Clr_GroupObject WHERE RNObject = ?)"),
                     {item, item, item}));
        TForm_Clr_GroupObject groups;
        QVERIFY(groups.fSelectNode(901));
        QVERIFY(groups.ADO_Members->locate({QStringLiteral("RNObject")}, {item}));
        ScriptedResponder::clear();
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        groups.AclDel->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), shown);
        const QString values = fValue(
            QStringLiteral("SELECT count(*) FROM Clr.Tbl_NewObjectSpecial WHERE RNObject = ?"), {item});
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_GroupObject WHERE RNObject = ?"), {item}),
            left ? QStringLiteral("0") : QStringLiteral("1"));
        if (item != 3) QCOMPARE(values, left ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // The place window names a kind its warehouse holds, expands and collapses its tree from the toolbar,
    // searches titles and offers an item only once per place.
    void placeWindow()
    {
        TForm_Clr_PhysicalPlace places;
        QVERIFY(places.fSelectNode(5001));
        QCOMPARE(places.MyEdit_ViewPhysicalKind->text(), QStringLiteral("مواد"));
        QCOMPARE(places.AclExpand->text(), QStringLiteral("باز کردن تمامي محل هاي فيزيکي"));
        QCOMPARE(places.AclCollapse->text(), QStringLiteral("بستن تمامي محل هاي فيزيکي"));
        QVERIFY(places.findChild<QToolBar *>()->actions().contains(places.AclExpand));
        places.AclCollapse->trigger();
        QVERIFY(!places.TreeView->isExpanded(places.Model->fIndexOfKey(5002).parent()));
        places.AclExpand->trigger();
        QVERIFY(places.TreeView->isExpanded(places.Model->fIndexOfKey(5002)));
        QCOMPARE(places.StatusBar->text(),
                 QStringLiteral("مسیر: ") + fValue(QStringLiteral("SELECT dbo.Fun_Clr_Router(1, Router, "
                                                                  "'Physical') FROM Tbl_Clr_PhysicalPlace "
                                                                  "WHERE RecNo = 5001")));
        // Every listed item at once, Ctrl+A then taking them off.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, "
                                    "RNPhysical) VALUES (2, 1, 2, 5001)")));
        QVERIFY(places.fSelectNode(5001));
        QCOMPARE(places.ADO_Members->recordCount(), 2);
        places.AclSelectAll->trigger();
        places.AclDel->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Clr_PhysicalPlaceObject WHERE RNPhysical = 5001")),
                 QStringLiteral("0"));
        places.MyEdit_Search->setText(QStringLiteral("طبقه"));
        places.AclFind->trigger();
        QCOMPARE(places.fSelectedKey(), 5003);
        QCOMPARE(places.MyEdit_ViewPhysicalKind->text(), QStringLiteral("مواد"));
    }
};

QTEST_MAIN(tst_ItemTrees)
#include "tst_itemtrees.moc"
