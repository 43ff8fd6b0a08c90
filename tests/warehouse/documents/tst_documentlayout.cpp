#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Clr_TableDocuments.h"

#include <QTest>

// The layout rules of the warehouse document window, case by case: the kind lists of the menus, the row
// columns a kind shows, and the cells of a row the user may edit.
class tst_DocumentLayout : public QObject
{
    Q_OBJECT

    static QList<RowColumnLayout> columns(int kind)
    {
        ClrKindSettings settings;
        settings.RowFormal = settings.RowCostCenter = settings.RowProject = true;
        settings.PrDate = true;
        return fRowColumns(kind, settings, {});
    }

private Q_SLOTS:
    void kindList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("menu") << "{1002}{1003}{1081}{1082}" << QList<int>{1002, 1003, 1081, 1082};
        QTest::newRow("empty braces") << "{}{1012}" << QList<int>{0, 1012};
        QTest::newRow("nothing") << "" << QList<int>{};
        QTest::newRow("unclosed") << "{1001}{1160" << QList<int>{1001};
    }
    void kindList()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, kinds);
        QCOMPARE(fKindList(text), kinds);
    }

    void rowColumns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("formalShown");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("receipt: quantity") << 1002 << true << int(colValue) << true << "مقدار";
        QTest::newRow("receipt: no total") << 1002 << true << int(colValueTotal) << false << "مقدار کل";
        QTest::newRow("inspection: total") << 1162 << true << int(colValueTotal) << true << "مقدار کل";
        QTest::newRow("inspection: confirmed quantity")
            << 1162 << true << int(colValue) << true << "مقدار تاییدی";
        QTest::newRow("invoice: purchase kind") << 1169 << true << int(colNameKindOf) << true << "نوع خرید";
        QTest::newRow("invoice: code title") << 1169 << true << int(colCodeObject) << true << "کد";
        QTest::newRow("receipt: no purchase kind")
            << 1002 << true << int(colNameKindOf) << false << "نوع خرید";
        QTest::newRow("row counterpart titled") << 1002 << true << int(colCodeFormal) << true << "فروشنده";
        QTest::newRow("production date") << 1002 << true << int(colPrDate) << true << "تاريخ توليد";
        QTest::newRow("no expiry date") << 1002 << true << int(colExDate) << false << "تاريخ انقضاء";
        QTest::newRow("no price without the right") << 1002 << true << int(colRate) << false << "نرخ";
    }
    void rowColumns()
    {
        QFETCH(int, kind);
        QFETCH(int, column);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        ClrKindSettings settings;
        settings.RowFormal = true;
        settings.NameFormal = QStringLiteral("فروشنده");
        settings.PrDate = true;
        const QList<RowColumnLayout> c = fRowColumns(kind, settings, {});
        QCOMPARE(c.size(), int(RowColumnCount));
        QCOMPARE(c[column].shown, shown);
        QCOMPARE(c[column].title, title);
    }

    void editableCells_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("baseKind");
        QTest::addColumn<bool>("hasItem");
        QTest::addColumn<int>("rowState");
        QTest::addColumn<bool>("usedLater");
        QTest::addColumn<bool>("hasWeightNo");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editable");
        QTest::newRow("empty row: item code")
            << 1002 << 1000 << false << 1 << false << false << int(colCodeObject) << true;
        QTest::newRow("empty row: no quantity")
            << 1002 << 1000 << false << 1 << false << false << int(colValue) << false;
        QTest::newRow("item: quantity")
            << 1002 << 1000 << true << 1 << false << false << int(colValue) << true;
        QTest::newRow("item: unit") << 1002 << 1000 << true << 1 << false << false << int(colNameScruple)
                                    << true;
        QTest::newRow("weighed: no quantity")
            << 1002 << 1000 << true << 1 << false << true << int(colValue) << false;
        QTest::newRow("weighed: no unit")
            << 1002 << 1000 << true << 1 << false << true << int(colNameScruple) << false;
        QTest::newRow("never: row number")
            << 1002 << 1000 << true << 1 << false << false << int(colRow) << false;
        QTest::newRow("never: item name shown")
            << 1002 << 1000 << true << 1 << false << false << int(colRate) << false;
        QTest::newRow("base: no item code")
            << 1081 << 1002 << true << 1 << false << false << int(colCodeObject) << false;
        QTest::newRow("base: quantity")
            << 1081 << 1002 << true << 1 << false << false << int(colValue) << true;
        QTest::newRow("request base: cost centre")
            << 1122 << 1163 << true << 1 << false << false << int(colCodeCostCenter) << true;
        QTest::newRow("other base: no cost centre")
            << 1122 << 1166 << true << 1 << false << false << int(colCodeCostCenter) << false;
        QTest::newRow("1123: project with base")
            << 1123 << 1004 << true << 1 << false << false << int(colCodeProject) << true;
        QTest::newRow("1132: item code with base")
            << 1132 << 1002 << true << 1 << false << false << int(colCodeObject) << true;
        QTest::newRow("confirmed: no quantity")
            << 1002 << 1000 << true << 2 << false << false << int(colValue) << false;
        QTest::newRow("confirmed: counterpart")
            << 1002 << 1000 << true << 2 << false << false << int(colCodeFormal) << true;
        QTest::newRow("used later: no item")
            << 1002 << 1000 << true << 1 << true << false << int(colCodeObject) << false;
        QTest::newRow("used later: project")
            << 1002 << 1000 << true << 1 << true << false << int(colCodeProject) << true;
    }
    void editableCells()
    {
        QFETCH(int, kind);
        QFETCH(int, baseKind);
        QFETCH(bool, hasItem);
        QFETCH(int, rowState);
        QFETCH(bool, usedLater);
        QFETCH(bool, hasWeightNo);
        QFETCH(int, column);
        QFETCH(bool, editable);
        RowEditState row;
        row.kind = kind;
        row.baseKind = baseKind;
        row.editing = true;
        row.hasItem = hasItem;
        row.hasMainUnit = hasItem;
        row.rowState = rowState;
        row.usedLater = usedLater;
        row.hasWeightNo = hasWeightNo;
        QCOMPARE(fCellEditable(row, columns(kind), column), editable);
        // Nothing is edited in browse mode.
        row.editing = false;
        QVERIFY(!fCellEditable(row, columns(kind), column));
    }

    // An edit-locked row keeps its item and quantity; a service row has no barcode or place.
    void lockedAndServiceRows()
    {
        RowEditState row;
        row.kind = 1002;
        row.editing = true;
        row.hasItem = true;
        row.editLocked = true;
        QVERIFY(!fCellEditable(row, columns(1002), colCodeObject));
        QVERIFY(!fCellEditable(row, columns(1002), colValue));
        row.editLocked = false;
        row.isService = true;
        QVERIFY(!fCellEditable(row, columns(1002), colBarCode));
        QVERIFY(fCellEditable(row, columns(1002), colCodeObject));
    }
};

QTEST_MAIN(tst_DocumentLayout)
#include "tst_documentlayout.moc"
