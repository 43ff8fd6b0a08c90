#include "TestDatabase.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace XlsxCheck;

namespace {
const QString Title = QStringLiteral("لیست حسابها");
const QString Company = QStringLiteral("شرکت نمونه");
const QString Debtor = QStringLiteral("مانده پايان دوره(بدهکار)");

QStringList texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList fields(const QList<ExportColumn> &columns)
{
    QStringList names;
    for (const ExportColumn &c : columns)
        names << c.fieldName;
    return names;
}

// What the program showed or did since the last clear, as "kind: text".
QStringList shown()
{
    QStringList items;
    for (const ShownDialog &d : ScriptedResponder::shown())
        items << d.kind + QStringLiteral(": ") + d.text;
    return items;
}

QStringList exportFiles()
{
    return QDir(fTempFilesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

class tst_ExportTo : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DataSet> data;
    std::unique_ptr<TMyDBGrid> grid;
    std::unique_ptr<TForm_Main_ExportTo> window;
    bool allowed = true;

    TColumn *addColumn(const QString &field, const QString &caption)
    {
        TColumn *c = grid->Columns().Add();
        c->SetFieldName(field);
        c->Title().SetCaption(caption);
        return c;
    }

    QString exportNow()
    {
        ScriptedResponder::clear();
        return window->AclExportToExcelExecute();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        TestDatabase::pCreate();
        pSetRightsLookup([this](int, int, int right) { return allowed && right == 30; });
    }
    void cleanupTestCase()
    {
        QDir(fTempFilesFolder()).removeRecursively();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        Session.CompanyTitle = Company;
        Session.TodaySolar = QStringLiteral("1402/05/01");
        allowed = true;
        QDir(fTempFilesFolder()).removeRecursively();
        pSetExportFont(QFont(QStringLiteral("Tahoma"), 8));

        data = std::make_unique<DataSet>();
        data->setSql(QStringLiteral(
            "SELECT * FROM (VALUES ('001', 'حساب الف', 1250.5::numeric(19,4), '08:30', true, 1, 2, 3), "
            "('002', 'حساب ب', 100::numeric(19,4), '01:15', false, 1, 2, 3)) "
            "AS t(Code, Name, Amount, Hours, Active, Secret, Editable, Computed)"));
        data->open();
        grid = std::make_unique<TMyDBGrid>();
        grid->SetDataSource(data.get());
        addColumn("Code", QStringLiteral("کد"));
        addColumn("Secret", QStringLiteral("رمز"))->SetCaptionMerge(QStringLiteral("NO_SHOW"));
        addColumn("Name", QStringLiteral("نام"));
        TColumn *amount = addColumn("Amount", QStringLiteral("بدهکار"));
        amount->SetCaptionMerge(QStringLiteral("مانده پايان دوره"));
        amount->SetIndexMerge(1);
        amount->SetSumExport(true);
        addColumn("Editable", QStringLiteral("پنهان"))->SetVisible(false);
        addColumn("Hours", QStringLiteral("ساعت"))->SetSumExport(true);
        TColumn *computed = addColumn("Computed", QStringLiteral("محاسبه"));
        computed->SetVisible(false);
        computed->SetReadOnly(true);
        addColumn("Active", QStringLiteral("فعال"))->SetUseCheckBox(true);

        window = std::make_unique<TForm_Main_ExportTo>();
        window->AddFieldToLisBox(data.get(), grid.get(), Title, Title);
    }
    void cleanup()
    {
        window.reset();
        grid.reset();
        data.reset();
        ScriptedResponder::stop();
    }

    // A NO_SHOW column and a hidden editable one are not offered; a hidden read-only one is.
    void offeredColumns()
    {
        QCOMPARE(texts(window->ListBox_SelectItems),
                 (QStringList{"کد", "نام", Debtor, "ساعت", "محاسبه", "فعال"}));
        QCOMPARE(texts(window->ListBox_SelectField),
                 (QStringList{"Code", "Name", "Amount", "Hours", "Computed", "Active"}));
        QCOMPARE(texts(window->ListBox_SelectMerge), (QStringList{"0", "0", "1", "0", "0", "0"}));
        QCOMPARE(window->ListBox_AllItems->count(), 0);
        QCOMPARE(window->MyEdit_Title->text(), Title);
        QCOMPARE(window->MyEdit_NameSheet->text(), Title);

        const QList<ExportColumn> columns = window->fChosenColumns();
        QVERIFY(!columns[0].numeric && !columns[0].sum);
        QVERIFY(columns[2].numeric && columns[2].sum);
        QVERIFY(!columns[3].numeric && columns[3].sum);
        QVERIFY(columns[5].boolean && !columns[5].numeric);
    }

    // An export grid built from another keeps its columns' export marks and shows the same rows.
    void isotopeGrid()
    {
        TMyDBGrid copy;
        TForm_Main_ExportTo::pIsotopeMyDBGrid(grid.get(), &copy);
        QCOMPARE(copy.DataSource(), data.get());
        QCOMPARE(copy.Columns().Count(), grid->Columns().Count());
        const TColumn *amount = copy.Columns()[3];
        QCOMPARE(amount->FieldName(), QStringLiteral("Amount"));
        QCOMPARE(amount->Title().Caption(), QStringLiteral("بدهکار"));
        QVERIFY(amount->SumExport());
        QCOMPARE(amount->IndexMerge(), 1);
        QCOMPARE(amount->CaptionMerge(), QStringLiteral("مانده پايان دوره"));
        TForm_Main_ExportTo::pAddColumn(&copy, QStringLiteral("Name"), QStringLiteral("شرح"), false, {}, 0);
        window->AddFieldToLisBox(data.get(), &copy, Title, Title);
        QCOMPARE(texts(window->ListBox_SelectItems).last(), QStringLiteral("شرح"));
    }

    // Without a grid every field is offered by its name, with its position as merge index and no kinds.
    void columnsWithoutGrid()
    {
        window->AddFieldToLisBox(data.get(), Title, QStringLiteral("x"));
        QCOMPARE(texts(window->ListBox_SelectItems), data->fieldNames());
        QCOMPARE(texts(window->ListBox_SelectMerge).last(), QStringLiteral("7"));
        for (const ExportColumn &c : window->fChosenColumns())
            QVERIFY(!c.numeric && !c.sum && !c.boolean && !c.quoted);
    }

    void ownQuery()
    {
        window->AddFieldToLisBox(QStringLiteral("FROM (VALUES (1, 'a')) AS t(x, y) WHERE x = ?"), nullptr,
                                 Title, Title, {1});
        QCOMPARE(texts(window->ListBox_SelectField), (QStringList{"x", "y"}));
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 window->AddFieldToLisBox(QStringLiteral("FROM nowhere"), nullptr, {}, {}));
    }

    // Every move keeps the companions of a field with it.
    void movingFields()
    {
        window->AclAddOneExecute(); // nothing available
        window->AclDeleteAllExecute();
        QCOMPARE(window->ListBox_SelectItems->count(), 0);
        QCOMPARE(texts(window->ListBox_AllField),
                 (QStringList{"Code", "Name", "Amount", "Hours", "Computed", "Active"}));
        window->AclAddOneExecute(); // no selection
        QCOMPARE(window->ListBox_SelectItems->count(), 0);
        window->ListBox_AllItems->setCurrentRow(2);
        window->AclAddOneExecute();
        window->ListBox_AllItems->setCurrentRow(0);
        window->AclAddOneExecute();
        QCOMPARE(fields(window->fChosenColumns()), (QStringList{"Amount", "Code"}));
        QCOMPARE(window->fChosenColumns().first().display, Debtor);
        QCOMPARE(window->fChosenColumns().first().indexMerge, 1);
        QCOMPARE(texts(window->ListBox_AllCaption), (QStringList{"نام", "ساعت", "محاسبه", "فعال"}));

        window->ListBox_SelectItems->setCurrentRow(0);
        window->AclUpExecute();
        QCOMPARE(fields(window->fChosenColumns()), (QStringList{"Amount", "Code"}));
        window->AclDownExecute();
        QCOMPARE(fields(window->fChosenColumns()), (QStringList{"Code", "Amount"}));
        QCOMPARE(window->fChosenColumns().last().caption, QStringLiteral("بدهکار"));
        window->AclDownExecute(); // the last one
        QCOMPARE(fields(window->fChosenColumns()), (QStringList{"Code", "Amount"}));

        window->ListBox_SelectItems->setCurrentRow(0);
        window->AclDeleteOneExecute();
        QCOMPARE(texts(window->ListBox_AllField).last(), QStringLiteral("Code"));
        window->AclAddAllExecute();
        QCOMPARE(window->ListBox_AllItems->count(), 0);
        QCOMPARE(fields(window->fChosenColumns()),
                 (QStringList{"Amount", "Name", "Hours", "Computed", "Active", "Code"}));
    }

    // Two chosen fields in a chosen order are the columns of the report.
    void exportsChosenOrder()
    {
        window->AclDeleteAllExecute();
        window->ListBox_AllItems->setCurrentRow(1);
        window->AclAddOneExecute();
        window->ListBox_AllItems->setCurrentRow(0);
        window->AclAddOneExecute();
        const QJsonObject s = fSheet(fReadBack(exportNow()), 0);
        QCOMPARE(fCell(s, "A3").value("v").toString(), QStringLiteral("نام"));
        QCOMPARE(fCell(s, "B3").value("v").toString(), QStringLiteral("کد"));
        QCOMPARE(fCell(s, "B4").value("v").toString(), QStringLiteral("001"));
    }

    void sheetNameCut()
    {
        window->MyEdit_NameSheet->setText(QString(40, u'ن'));
        QCOMPARE(window->MyEdit_NameSheet->text(), QString(30, u'ن'));
    }

    void separatorBox()
    {
        window->CheckBox_Saparator->setChecked(false);
        QVERIFY(!window->ComboBox_Saparator->isEnabled());
        window->CheckBox_Saparator->setChecked(true);
        QVERIFY(window->ComboBox_Saparator->isEnabled());
    }

    void chooseFile_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("new file") << false << "/tmp/Report"
                                  << "/tmp/Report.xlsx"
                                  << "SaveDialog";
        QTest::newRow("with its extension") << false << "/tmp/Report.XLSX"
                                            << "/tmp/Report.XLSX"
                                            << "SaveDialog";
        QTest::newRow("cancelled") << false << ""
                                   << "/earlier.xlsx"
                                   << "SaveDialog";
        QTest::newRow("existing file") << true << "/tmp/Old.xlsx"
                                       << "/tmp/Old.xlsx"
                                       << "OpenDialog";
    }
    void chooseFile()
    {
        QFETCH(bool, adding);
        QFETCH(QString, answer);
        QFETCH(QString, path);
        QFETCH(QString, dialog);
        window->MyEdit_PathFileName->setText(QStringLiteral("/earlier.xlsx"));
        window->RadioButton_Edit->setChecked(adding);
        ScriptedResponder::queueAnswer(answer);
        window->AclOpenFolderExecute();
        QCOMPARE(window->MyEdit_PathFileName->text(), path);
        QCOMPARE(shown(), QStringList{dialog + ": " + Title});
    }

    // Without a chosen file the report lands in the working folder, named by the session's date and the
    // server's time; an export of the same second takes another name, and each is opened.
    void generatedFiles()
    {
        const QString first = exportNow();
        QCOMPARE(shown(), QStringList{"OpenFile: " + first});
        const QString second = exportNow();
        QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
        QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(fTempFilesFolder()).absoluteFilePath());
        QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("14020501_")));
        QCOMPARE(exportFiles().size(), 2);
        QCOMPARE(fReadBack(first), fReadBack(second));

        const QJsonObject s = fSheet(fReadBack(first), 0);
        QCOMPARE(s.value("name").toString(), Title);
        QCOMPARE(fCell(s, "A1").value("v").toString(), Company);
        QCOMPARE(fCell(s, "A2").value("v").toString(), Title);
        QCOMPARE(fMerges(s), (QStringList{"A1:F1", "A2:F2"})); // one group of one column: nothing merged
        QCOMPARE(fCell(s, "C3").value("v").toString(), QStringLiteral("مانده پايان دوره"));
        QCOMPARE(fCell(s, "C4").value("v").toString(), QStringLiteral("بدهکار"));
        QCOMPARE(fCell(s, "C5").value("v").toDouble(), 1250.5);
        QCOMPARE(fCell(s, "C5").value("fmt").toString(), QStringLiteral("#,##0.#0"));
        QCOMPARE(fCell(s, "D6").value("v").toString(), QStringLiteral("01:15\r"));
        QCOMPARE(fCell(s, "F5").value("v").toString(), QStringLiteral("*"));
        QCOMPARE(fCell(s, "F6").value("v").toString(), QStringLiteral(" "));
        QCOMPARE(fCell(s, "A8").value("v").toString(), QStringLiteral("جمع کل"));
        QCOMPARE(fCell(s, "C8").value("v").toDouble(), 1350.5);
        QCOMPARE(fCell(s, "D8").value("v").toString(), QStringLiteral("9:45\r"));
    }

    void bulkExportOpensNothing()
    {
        window->vShowExcel = false;
        QVERIFY(!exportNow().isEmpty());
        QCOMPARE(shown(), QStringList());
    }

    // Adding to an earlier export keeps its sheet as it was and names the new one apart.
    void addSheet()
    {
        const QString path = dir.filePath(QStringLiteral("accounts.xlsx"));
        window->MyEdit_PathFileName->setText(path);
        QCOMPARE(exportNow(), path);
        const QJsonObject before = fReadBack(path);

        window->RadioButton_Edit->setChecked(true);
        window->AclDeleteAllExecute();
        window->ListBox_AllItems->setCurrentRow(1);
        window->AclAddOneExecute();
        QCOMPARE(exportNow(), path);
        const QJsonObject after = fReadBack(path);
        QCOMPARE(after.value("sheets").toArray().size(), 2);
        QCOMPARE(after.value("active").toInt(), 1);
        QCOMPARE(fSheet(after, 0), fSheet(before, 0));
        QCOMPARE(fSheet(after, 1).value("name").toString(), Title + "1");
        QCOMPARE(fCell(fSheet(after, 1), "A3").value("v").toString(), QStringLiteral("نام"));
        QCOMPARE(exportFiles(), QStringList());
    }

    void addWithoutFile()
    {
        window->RadioButton_Edit->setChecked(true);
        QCOMPARE(exportNow(), QString());
        QCOMPARE(shown(), QStringList{"MessageDlg: فایل مورد نظر را انتخاب کنید"});
        QCOMPARE(exportFiles(), QStringList());
    }

    void addToUnreadableFile()
    {
        const QString path = dir.filePath(QStringLiteral("notes.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("notes");
        file.close();
        window->RadioButton_Edit->setChecked(true);
        window->MyEdit_PathFileName->setText(path);
        QCOMPARE(exportNow(), QString());
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().text, QStringLiteral("اشکال در باز نمودن فایل Excel"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("notes"));
    }

    void unwritableFile()
    {
        window->MyEdit_PathFileName->setText(dir.filePath(QStringLiteral("missing/folder.xlsx")));
        QCOMPARE(exportNow(), QString());
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().kind, QStringLiteral("MessageDlg"));
    }

    // The mark goes on the caller's grid column; the column is then written as text.
    void markTextColumn()
    {
        window->ListBox_SelectItems->setCurrentRow(2);
        window->BitBtn2Click();
        QCOMPARE(grid->Columns()[3]->CaptionMerge(), QStringLiteral("Quoted"));
        QVERIFY(window->fChosenColumns()[2].quoted);
        const QJsonObject s = fSheet(fReadBack(exportNow()), 0);
        QCOMPARE(fCell(s, "C5").value("v").toString(), QStringLiteral("1250.5"));
        QCOMPARE(fCell(s, "C3").value("v").toString(), QStringLiteral("مانده پايان دوره"));
    }

    void chosenFont()
    {
        ScriptedResponder::queueAnswer(QStringLiteral("Arial,12"));
        window->AclFontExecute();
        QCOMPARE(fExportFont().family(), QStringLiteral("Arial"));
        const QJsonObject s = fSheet(fReadBack(exportNow()), 0);
        QCOMPARE(fCell(s, "B5").value("font").toString(), QStringLiteral("Arial"));
        QCOMPARE(fCell(s, "B5").value("size").toDouble(), 12.0);
        window->AclFontExecute(); // cancelled
        QCOMPARE(fExportFont().family(), QStringLiteral("Arial"));
    }

    void plainExport()
    {
        ScriptedResponder::queueAnswer(QString());
        QCOMPARE(window->BitBtn3Click(), QString());

        const QString path = dir.filePath(QStringLiteral("plain"));
        ScriptedResponder::queueAnswer(path);
        QCOMPARE(window->BitBtn3Click(), path + ".xlsx");
        const QJsonObject s = fSheet(fReadBack(path + ".xlsx"), 0);
        QCOMPARE(s.value("name").toString(), Title);
        QCOMPARE(fCell(s, "A1").value("v").toString(), Title);
        QCOMPARE(fCell(s, "C3").value("v").toString(), QStringLiteral("بدهکار"));
        QCOMPARE(fCell(s, "C4").value("v").toDouble(), 1250.5);
        QCOMPARE(fCell(s, "F5").value("v"), QJsonValue(false));
    }

    void pivotExport()
    {
        QStandardItemModel pivot(1, 2);
        pivot.setHorizontalHeaderLabels({QStringLiteral("شعبه"), QStringLiteral("جمع")});
        pivot.setItem(0, 0, new QStandardItem(QStringLiteral("تهران")));
        pivot.setData(pivot.index(0, 1), 99.5);
        window->ADOExportGridPivot(&pivot, {}, {});
        QCOMPARE(window->ComboBox_ExportTo->currentIndex(), 1);
        window->MyEdit_PathFileName->setText(QStringLiteral("/tmp/chosen.xlsx"));
        ScriptedResponder::clear();
        window->AclExportToExecute();
        QCOMPARE(exportFiles().size(), 1);
        const QString file = fTempFilesFolder() + u'/' + exportFiles().first();
        QCOMPARE(shown(), (QStringList{"OpenFile: " + file, "OpenFile: /tmp/chosen.xlsx"}));
        QCOMPARE(fCell(fSheet(fReadBack(file), 0), "B2").value("v").toDouble(), 99.5);
    }

    // The right "خروجی اکسل" (30) is checked and the export logged, also for the selection list's button.
    void rightAndLog()
    {
        QVERIFY(fExecSQL(QStringLiteral("TRUNCATE Tbl_Main_ControlUsers")));
        QWidget form;
        form.setWindowTitle(QStringLiteral("گروه حسابها"));
        allowed = false;
        QVERIFY(!fExcelExportAllowed(&form, QStringLiteral("گزارش اکسل گروه حسابها")));
        QCOMPARE(shown(), QStringList{"MessageDlg: کاربر اجازه خروجی اکسل اطلاعات را ندارد."});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers")),
                 QStringLiteral("0"));
        pExportList(&form, data.get(), grid.get(), Title, Title); // refused: no window to wait on

        allowed = true;
        QVERIFY(fExcelExportAllowed(&form, QStringLiteral("گزارش اکسل گروه حسابها")));
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Operation, Description, FormCaption FROM "
                                                "Tbl_Main_ControlUsers"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("گزارش اکسل"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("گزارش اکسل گروه حسابها"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("گروه حسابها"));
        QVERIFY(!q.next());
    }

    void listButtonOpensWindow()
    {
        QWidget form;
        QStringList offered;
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *shownWindow = qobject_cast<TForm_Main_ExportTo *>(w);
                    shownWindow && w->isVisible()) {
                    offered = texts(shownWindow->ListBox_SelectItems);
                    shownWindow->close();
                }
        });
        pExportList(&form, data.get(), grid.get(), Title, Title);
        QCOMPARE(offered.size(), 6);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Description = ?"),
                           {Title}),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_ExportTo)
#include "tst_exportto.moc"
