#include "TestDatabase.h"
#include "controls/TreeModel.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_TreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {
// The shapes a caller may read a tree in; the sources are constants, as callers write them.
const TreeSource Sources[] = {
    {"Tbl_Test_Tree", "RecNo", "Name", "Parent"},
    {"Tbl_Test_Tree", "RecNo", "Name", nullptr, "Code"},
    {"Tbl_Test_Tree", "RecNo", "Name", "Parent", nullptr, " AND K1.Active = ?"},
    {"Tbl_Test_Tree", "RecNo", "Name", nullptr, "Code", "", nullptr, false},
    {"Tbl_Test_Tree", "RecNo", "Name", "OtherParent"},
};

// The tree as text: brothers side by side, children in brackets.
QString fShape(const TreeModel &model, const QModelIndex &parent = {})
{
    QStringList nodes;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        const QString children = fShape(model, node);
        nodes << node.data().toString() + (children.isEmpty() ? QString() : u'(' + children + u')');
    }
    return nodes.join(u' ');
}

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}
} // namespace

class tst_TreeModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        // Parents by key and, alike, by code; OtherParent has no row whose parent is 0; a ring (8, 9) and
        // an orphan (10) reach no root; company 2 has a row of its own.
        QVERIFY(run(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Test_Tree (Company integer, RecNo integer, Code varchar(20), "
            "Name varchar(50), Parent integer, OtherParent integer, Active smallint)")));
        QVERIFY(run(QStringLiteral("INSERT INTO dbo.Tbl_Test_Tree VALUES "
                                   "(1, 1, '1', 'دارایی', 0, 7, 1), (1, 2, '11', 'بانک', 1, 1, 1), (1, 3, "
                                   "'111', 'بانک ملت', 2, 2, 1), "
                                   "(1, 4, '12', 'صندوق', 1, 1, 0), (1, 5, '2', 'بدهی''ها', 0, 7, 1), (1, 6, "
                                   "'21', 'بانک رهنی', 5, 5, 1), "
                                   "(1, 8, '91', 'حلقه', 9, 9, 1), (1, 9, '92', 'حلقه دوم', 8, 8, 1), (1, "
                                   "10, '', 'یتیم', 77, 77, 1), "
                                   "(2, 11, '3', 'شرکت دیگر', 0, 0, 1)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void shapes_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QVariantList>("tailValues");
        QTest::addColumn<QString>("shape");
        QTest::newRow("parent key") << 0 << QVariantList()
                                    << QStringLiteral("بدهی'ها(بانک رهنی) دارایی(بانک(بانک ملت) صندوق)");
        // By code every row of the company has a place: the ring's codes are roots, the empty code too.
        QTest::newRow("code prefix")
            << 1 << QVariantList()
            << QStringLiteral("بدهی'ها(بانک رهنی) حلقه حلقه دوم دارایی(بانک(بانک ملت) صندوق) یتیم");
        QTest::newRow("tail with a bound value")
            << 2 << QVariantList{1} << QStringLiteral("بدهی'ها(بانک رهنی) دارایی(بانک(بانک ملت))");
        QTest::newRow("every company")
            << 3 << QVariantList()
            << QStringLiteral("بدهی'ها(بانک رهنی) حلقه حلقه دوم دارایی(بانک(بانک ملت) صندوق) شرکت دیگر یتیم");
        QTest::newRow("no root with parent 0") << 4 << QVariantList() << QString();
    }

    void shapes()
    {
        QFETCH(int, source);
        QFETCH(QVariantList, tailValues);
        QFETCH(QString, shape);
        TreeModel model;
        model.pOpen(Sources[source], tailValues);
        QCOMPARE(fShape(model), shape);
        // Every node carries its row, and is found again by its key.
        const QModelIndex bank = model.fIndexOfKey(3);
        if (bank.isValid()) {
            QCOMPARE(model.fValue(bank, QStringLiteral("CODE")).toString(), QStringLiteral("111"));
            QCOMPARE(model.fValue(bank, QStringLiteral("IconField")).toInt(), 11);
            QCOMPARE(model.fValue(model.parent(bank), QStringLiteral("Name")).toString(),
                     QStringLiteral("بانک"));
        }
    }

    // The text is bound: quotes and LIKE's wildcards are plain letters; hits come in the tree's order
    // and only from the rows the tree holds.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("several") << QStringLiteral("بانک")
                                 << QStringList{QStringLiteral("بانک رهنی"), QStringLiteral("بانک"),
                                                QStringLiteral("بانک ملت")};
        QTest::newRow("quote") << QStringLiteral("'") << QStringList{QStringLiteral("بدهی'ها")};
        QTest::newRow("wildcard") << QStringLiteral("%") << QStringList();
        QTest::newRow("outside the tree") << QStringLiteral("حلقه") << QStringList();
        QTest::newRow("injection") << QStringLiteral("') OR true OR strpos('") << QStringList();
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        TreeModel model;
        model.pOpen(Sources[0]);
        QStringList found;
        for (const QModelIndex &hit : model.fSearch(text))
            found << hit.data().toString();
        QCOMPARE(found, hits);
    }

    // The picker cycles through the hits both ways, refuses what the caller's check refuses, and
    // reports a choice only when one was accepted.
    void picker()
    {
        ScriptedResponder::clear();
        TForm_Main_TreeView picker;
        QStringList checked;
        picker.pConfTreeView(Sources[0], [&](const QString &key) {
            checked << key;
            return key == QLatin1String("2"); // the group "بانک" may not be chosen
        });
        picker.pSetParam(QStringLiteral("Code"), QStringLiteral("کد"));
        picker.setAttribute(Qt::WA_DontShowOnScreen);
        picker.show();
        QVERIFY(!picker.Btn_Find->isEnabled());
        picker.Edit_Search->setText(QStringLiteral("  بانک "));
        QVERIFY(picker.Btn_Find->isEnabled());
        picker.Btn_Next->click(); // before any search: nothing
        QCOMPARE(picker.fValue(QStringLiteral("Name")).toString(), QStringLiteral("بدهی'ها"));
        const auto names = [&](const std::function<void()> &step, int times) {
            QStringList seen;
            for (int i = 0; i < times; ++i) {
                step();
                seen << picker.fValue(QStringLiteral("Name")).toString();
            }
            return seen;
        };
        QCOMPARE(names([&] { picker.Btn_Find->click(); }, 1), QStringList{QStringLiteral("بانک رهنی")});
        QCOMPARE(
            names([&] { picker.Btn_Next->click(); }, 3),
            (QStringList{QStringLiteral("بانک"), QStringLiteral("بانک ملت"), QStringLiteral("بانک رهنی")}));
        QCOMPARE(names([&] { picker.Btn_Prior->click(); }, 2),
                 (QStringList{QStringLiteral("بانک ملت"), QStringLiteral("بانک")}));
        QCOMPARE(picker.Edit_Param->text(), QStringLiteral("11"));

        picker.Btn_Ok->click();
        QVERIFY(picker.isVisible());
        QVERIFY(!picker.vSelected);
        picker.Btn_Next->click();
        QTest::keyClick(picker.TreeView, Qt::Key_Return);
        QVERIFY(!picker.isVisible());
        QVERIFY(picker.vSelected);
        QCOMPARE(picker.fValue(QStringLiteral("RecNo")).toInt(), 3);
        QCOMPARE(checked, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));

        // Shown again and left with Esc: no choice, whatever node is current.
        picker.show();
        QTest::keyClick(picker.TreeView, Qt::Key_Escape);
        QVERIFY(!picker.isVisible());
        QVERIFY(!picker.vSelected);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }
};

QTEST_MAIN(tst_TreeModel)
#include "tst_treemodel.moc"
