#include "TestDatabase.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {
void exec(const QString &sql)
{
    if (!fExecSQL(sql)) QFAIL(qPrintable(sql + u": " + fLastSqlError()));
}

QStringList column(const DataSet &ds, const QString &field)
{
    QStringList values;
    for (int row = 0; row < ds.recordCount(); ++row)
        values << ds.valueAt(row, field).toString();
    return values;
}

QStringList items(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

QByteArray jpegBytes()
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TForm_Test_Shown : public QDialog
{
    Q_OBJECT
};
} // namespace

class tst_UiHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TestDatabase::pCreate();
        exec(QStringLiteral("CREATE TABLE dbo.Tbl_UiItem (Code integer PRIMARY KEY, Name varchar(50), "
                            "Picture bytea)"));
        exec(QStringLiteral("INSERT INTO dbo.Tbl_UiItem (Code, Name) VALUES (5, 'Alef'), (10, 'beta'), "
                            "(15, 'Gamma'), (20, 'alpha'), (25, NULL)"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    void navigationButtons_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QList<bool>>("enabled"); // first, prior, last, next
        QTest::newRow("empty") << 0 << 0 << QList<bool>{false, false, false, false};
        QTest::newRow("one record") << 1 << 1 << QList<bool>{false, false, false, false};
        QTest::newRow("first of three") << 3 << 1 << QList<bool>{false, false, true, true};
        QTest::newRow("middle of three") << 3 << 2 << QList<bool>{true, true, true, true};
        QTest::newRow("last of three") << 3 << 3 << QList<bool>{true, true, false, false};
    }
    void navigationButtons()
    {
        QFETCH(int, rows);
        QFETCH(int, recNo);
        QFETCH(QList<bool>, enabled);
        DataSet ds;
        ds.setSql(QStringLiteral("SELECT g FROM generate_series(1, ?) g"), {rows});
        ds.open();
        if (recNo > 0) ds.setRecNo(recNo);
        QAction first, prior, last, next;
        pNavigationButtons(ds, &first, &prior, &last, &next);
        QCOMPARE((QList<bool>{first.isEnabled(), prior.isEnabled(), last.isEnabled(), next.isEnabled()}),
                 enabled);
    }

    void filePart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("expected");
        const QString path = QStringLiteral("C:\\a\\b.c.fr3");
        QTest::newRow("FileName") << path << "FileName"
                                  << "b.c.fr3";
        QTest::newRow("OnlyFileName") << path << "OnlyFileName"
                                      << "b.c";
        QTest::newRow("Path") << path << "Path"
                              << "C:\\a\\";
        QTest::newRow("Ext") << path << "Ext"
                             << "fr3";
        QTest::newRow("PureName") << path << "PureName"
                                  << "b.c";
        QTest::newRow("another part") << path << "Name"
                                      << "";
        QTest::newRow("slashes") << "/home/u/Rep_Acc.fr3"
                                 << "OnlyFileName"
                                 << "Rep_Acc";
        QTest::newRow("slashes, path") << "/home/u/Rep_Acc.fr3"
                                       << "Path"
                                       << "/home/u/";
        QTest::newRow("no dot: Ext") << "C:\\a.d\\readme"
                                     << "Ext"
                                     << "C:\\a.d\\readme";
        QTest::newRow("no dot: OnlyFileName") << "C:\\a.d\\readme"
                                              << "OnlyFileName"
                                              << "";
        QTest::newRow("no folder") << "x.jpg"
                                   << "Path"
                                   << "";
    }
    void filePart()
    {
        QFETCH(QString, path);
        QFETCH(QString, part);
        QFETCH(QString, expected);
        QCOMPARE(fFilePart(path, part), expected);
    }

    void fileSize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("five"));
        writeFile(path, "12345");
        QCOMPARE(fFileSize(path), 5);
        QVERIFY_THROWS_EXCEPTION(FileError, fFileSize(dir.filePath(QStringLiteral("missing"))));
    }

    void filterDataSet_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("invalid");
        const QStringList all{"5", "10", "15", "20", "25"};
        QTest::newRow("Int range") << "Code"
                                   << "10..20"
                                   << "Int" << QStringList{"10", "15", "20"} << false;
        QTest::newRow("Int upper bound only") << "Code"
                                              << "..10"
                                              << "Int" << QStringList{"5", "10"} << false;
        QTest::newRow("Int lower bound only") << "Code"
                                              << "20.."
                                              << "Int" << QStringList{"20", "25"} << false;
        QTest::newRow("Int equal") << "Code"
                                   << "15"
                                   << "Int" << QStringList{"15"} << false;
        QTest::newRow("Int, not a number") << "Code"
                                           << "x..20"
                                           << "Int" << all << true;
        QTest::newRow("text contains, any case") << "Name"
                                                 << "AL"
                                                 << "Str" << QStringList{"5", "20"} << false;
        QTest::newRow("text range") << "Name"
                                    << "b..c"
                                    << "Str" << QStringList{"10"} << false;
        QTest::newRow("numeric field, text kind") << "code"
                                                  << "9..16"
                                                  << "Str" << QStringList{"10", "15"} << false;
        QTest::newRow("empty value") << "Code"
                                     << ""
                                     << "Int" << all << false;
        QTest::newRow("empty field") << ""
                                     << "10"
                                     << "Int" << all << false;
        QTest::newRow("unknown field") << "Nothing"
                                       << "10"
                                       << "Int" << all << true;
    }
    void filterDataSet()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, kind);
        QFETCH(QStringList, codes);
        QFETCH(bool, invalid);
        DataSet ds;
        ds.setSql(QStringLiteral("SELECT Code, Name FROM dbo.Tbl_UiItem ORDER BY Code"));
        ds.open();
        pFilterDataSet(ds, QStringLiteral("Code"), QStringLiteral("5"), QStringLiteral("Int")); // replaced
        pFilterDataSet(ds, field, value, kind);
        QCOMPARE(column(ds, QStringLiteral("Code")), codes);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), invalid ? 1 : 0);
        if (invalid) QCOMPARE(shown[0].text, QStringLiteral("اطلاعات ورودي نامعتبر مي باشد."));
    }

    void comboIndex()
    {
        QComboBox combo;
        combo.addItems({QStringLiteral("x"), QStringLiteral("ABC"), QStringLiteral("abc")});
        QCOMPARE(fComboIndex(&combo, QStringLiteral("abc")), 1);
        QCOMPARE(fComboIndex(&combo, QStringLiteral("ab")), -1);
    }

    void moveListItem_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("Up") << 1 << "Up" << QStringList{"b", "a", "c"} << 0;
        QTest::newRow("Down") << 1 << "Down" << QStringList{"a", "c", "b"} << 2;
        QTest::newRow("Up on the first") << 0 << "Up" << QStringList{"a", "b", "c"} << 0;
        QTest::newRow("Down on the last") << 2 << "Down" << QStringList{"a", "b", "c"} << 2;
        QTest::newRow("no current item") << -1 << "Down" << QStringList{"a", "b", "c"} << -1;
    }
    void moveListItem()
    {
        QFETCH(int, current);
        QFETCH(QString, direction);
        QFETCH(QStringList, expected);
        QFETCH(int, currentAfter);
        QListWidget list;
        list.addItems({"a", "b", "c"});
        list.setCurrentRow(current);
        pMoveListItem(&list, direction);
        QCOMPARE(items(list), expected);
        QCOMPARE(list.currentRow(), currentAfter);
    }

    void moveListItems_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("sourceAfter");
        QTest::addColumn<QStringList>("targetAfter");
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("One, Delete") << abc << 1 << "One"
                                     << "Delete" << QStringList{"a", "c"} << QStringList{"t", "b"};
        QTest::newRow("One, copy") << abc << 1 << "One"
                                   << "" << abc << QStringList{"t", "b"};
        QTest::newRow("One without a current item") << abc << -1 << "One"
                                                    << "Delete" << abc << QStringList{"t"};
        QTest::newRow("All, Delete") << abc << 0 << "All"
                                     << "Delete" << QStringList{} << QStringList{"t", "a", "b", "c"};
        QTest::newRow("All, copy") << abc << 0 << "All"
                                   << "" << abc << QStringList{"t", "a", "b", "c"};
        QTest::newRow("empty source") << QStringList{} << -1 << "All"
                                      << "Delete" << QStringList{} << QStringList{"t"};
    }
    void moveListItems()
    {
        QFETCH(QStringList, source);
        QFETCH(int, current);
        QFETCH(QString, count);
        QFETCH(QString, mode);
        QFETCH(QStringList, sourceAfter);
        QFETCH(QStringList, targetAfter);
        QListWidget from, to;
        from.addItems(source);
        from.setCurrentRow(current);
        to.addItem(QStringLiteral("t"));
        pMoveListItems(&from, &to, count, mode);
        QCOMPARE(items(from), sourceAfter);
        QCOMPARE(items(to), targetAfter);
    }

    void createListBox()
    {
        QWidget form;
        QListWidget *list = nullptr;
        pCreateListBox(list, &form);
        QVERIFY(list);
        QCOMPARE(list->parent(), &form);
        form.show();
        QVERIFY(!list->isVisible());
    }

    void pictureField()
    {
        DataSet ds;
        ds.setSql(QStringLiteral("SELECT Code, Picture FROM dbo.Tbl_UiItem WHERE Code = 5"));
        ds.open();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("face.jpg"));
        const QByteArray jpeg = jpegBytes();
        writeFile(file, jpeg);

        // Stored as the file's bytes.
        pLoadPictureField(file, QStringLiteral("Picture"), ds);
        ds.post();
        QSqlQuery stored = fOpenQuery(QStringLiteral("SELECT Picture FROM dbo.Tbl_UiItem WHERE Code = 5"));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toByteArray(), jpeg);

        // Shown, with a copy in the temporary files folder whose path becomes the name.
        QLabel image;
        QString name = QStringLiteral("PictureObject");
        pShowPictureField(&image, name, QStringLiteral("Picture"), ds);
        QCOMPARE(image.pixmap().size(), QSize(8, 4));
        QCOMPARE(QFileInfo(name).fileName(), QStringLiteral("PictureObject.jpg"));
        QFile copy(name);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), jpeg);

        // A missing file clears the field; an empty field clears the picture and keeps the name.
        pLoadPictureField(dir.filePath(QStringLiteral("missing.jpg")), QStringLiteral("Picture"), ds);
        ds.post();
        QVERIFY(fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM dbo.Tbl_UiItem WHERE Code = 5 AND Picture IS NOT NULL")));
        const QString kept = name;
        pShowPictureField(&image, name, QStringLiteral("Picture"), ds);
        QVERIFY(image.pixmap().isNull());
        QCOMPARE(name, kept);
    }

    void pictureFieldRefusesOtherFiles()
    {
        DataSet ds;
        ds.setSql(QStringLiteral("SELECT Code, Picture FROM dbo.Tbl_UiItem WHERE Code = 10"));
        ds.open();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("notes.jpg"));
        writeFile(file, "not a picture");
        QVERIFY_THROWS_EXCEPTION(FileError, pLoadPictureField(file, QStringLiteral("Picture"), ds));
        QVERIFY(ds.value(QStringLiteral("Picture")).isNull());
    }

    void saveControlPicture()
    {
        QLabel control(QStringLiteral("تست"));
        control.resize(20, 10);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shot"));
        pSaveControlPicture(&control, path);
        QCOMPARE(QImage(path + QStringLiteral(".bmp")).size(), QSize(20, 10));
    }

    void selectAllRows()
    {
        QStandardItemModel model(5, 2);
        QTableView grid;
        grid.setModel(&model);
        grid.setCurrentIndex(model.index(2, 0));
        QProgressBar gauge;
        pSelectAllRows(&grid, &gauge);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 5);
        QCOMPARE(grid.currentIndex().row(), 2);
        QCOMPARE(gauge.maximum(), 5);
        QCOMPARE(gauge.value(), 5);
        QVERIFY(gauge.isHidden());
        pSelectAllRows(&grid, nullptr);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 5);
    }

    void setFocus()
    {
        QWidget form;
        auto *shown = new QLabel(&form);
        shown->setFocusPolicy(Qt::StrongFocus);
        auto *hidden = new QLabel(&form);
        auto *disabled = new QLabel(&form);
        hidden->hide();
        disabled->setEnabled(false);
        form.show();
        QVERIFY(!fSetFocus(hidden));
        QVERIFY(!fSetFocus(disabled));
        QVERIFY(!fSetFocus(nullptr));
        QVERIFY(fSetFocus(shown));
        QCOMPARE(form.focusWidget(), shown);
    }

    void screenCursor()
    {
        pScreenCursor(Qt::WaitCursor);
        pScreenCursor(Qt::WaitCursor);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        pScreenCursor(Qt::ArrowCursor);
        QVERIFY(!QApplication::overrideCursor());
    }

    void showHelp()
    {
        pShowHelp(QStringLiteral("12"), QStringLiteral("Main"));
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("فايل راهنما در مسير موجود نمي باشد."));
        QCOMPARE(shown[0].caption, QStringLiteral("خطا"));
    }

    void fillPrintTree()
    {
        QStandardItemModel model;
        auto *root = new QStandardItem(QStringLiteral("ايران"));
        auto *province = new QStandardItem(QStringLiteral("تهران"));
        province->appendRow(new QStandardItem(QStringLiteral("شميرانات")));
        auto *closed = new QStandardItem(QStringLiteral("فارس"));
        closed->appendRow(new QStandardItem(QStringLiteral("شيراز")));
        root->appendRow(province);
        root->appendRow(closed);
        model.appendRow(root);
        model.appendRow(new QStandardItem(QStringLiteral("ترکيه")));
        QTreeView tree;
        tree.setModel(&model);
        tree.expand(root->index());
        tree.expand(province->index());
        QStringList nodes{QStringLiteral("old")};
        pFillPrintTree(tree, nodes);
        QCOMPARE(nodes, (QStringList{"ايران", "     تهران", "          شميرانات", "     فارس", "ترکيه"}));
    }

    void formIsOpen()
    {
        QVERIFY(!fFormIsOpen(TForm_Test_Shown::staticMetaObject));
        TForm_Test_Shown form;
        QVERIFY(!fFormIsOpen(TForm_Test_Shown::staticMetaObject));
        form.show();
        QVERIFY(fFormIsOpen(TForm_Test_Shown::staticMetaObject));
        QVERIFY(fFormIsOpen(QDialog::staticMetaObject));
        QVERIFY(!fFormIsOpen(QTreeView::staticMetaObject));
        form.close();
        QVERIFY(!fFormIsOpen(TForm_Test_Shown::staticMetaObject));
    }

    void findComponentByName()
    {
        QWidget form;
        auto *panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("Panel_Top"));
        auto *edit = new QLabel(panel);
        edit->setObjectName(QStringLiteral("MyEdit_Code"));
        QCOMPARE(fFindComponentByName(QStringLiteral("myedit_code"), &form), edit);
        QCOMPARE(fFindComponentByName(QStringLiteral("PANEL_TOP"), &form), panel);
        QCOMPARE(fFindComponentByName(QStringLiteral("MyEdit_Name"), &form), nullptr);
        QCOMPARE(fFindComponentByName({}, &form), nullptr);
        QCOMPARE(fFindComponentByName(QStringLiteral("MyEdit_Code"), nullptr), nullptr);
    }
};

QTEST_MAIN(tst_UiHelpers)
#include "tst_uihelpers.moc"
