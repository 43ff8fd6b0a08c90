#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "costing/Unit_Clr_Price.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_CellarDocumentPrintsData.h"
#include "documents/Unit_Clr_CellarDocumentRowsData.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Clr_FullDes.h"
#include "documents/Unit_Clr_ListDocBase.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MultiList.h"
#include "items/Unit_Clr_Quantity.h"
#include "session/Unit_DM_Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;

// One key event per character, as a keyboard-wedge scanner sends them, then Enter.
void pScan(QWidget *box, const QString &code)
{
    for (const QChar c : code)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_Return);
}

// Types into a cell of the row grid as a user does: the first key opens the cell's editor, Enter ends it.
void pTypeCell(TMyDBGrid *grid, DataSet &rows, int row, const QString &field, const QString &text,
               Qt::Key end = Qt::Key_Return)
{
    grid->setFocus();
    grid->setCurrentIndex(rows.index(row, rows.fieldIndex(field)));
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, qPrintable(field));
    QCOMPARE(editor->text(), text);
    QTest::keyClick(editor, end);
    QCoreApplication::sendPostedEvents();
}

// Runs steps on the modal window (a picker) that the next action opens, once it is shown.
void onNextModal(const std::function<void(QWidget *)> &steps)
{
    QTimer::singleShot(0, qApp, [steps] {
        if (QWidget *modal = QApplication::activeModalWidget()) steps(modal);
    });
}

// Chooses the rows of a pick list whose field holds one of the texts, and confirms.
void pPick(const QString &field, const QStringList &texts, int *offered = nullptr)
{
    onNextModal([=](QWidget *modal) {
        auto *list = qobject_cast<TForm_MultiList *>(modal);
        QVERIFY(list);
        if (offered) *offered = list->ADO_MultiList->recordCount();
        QItemSelectionModel *selection = list->MyDBGrid_ListMulti->selectionModel();
        for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
            if (texts.contains(list->ADO_MultiList->valueAt(row, field).toString()))
                selection->select(list->ADO_MultiList->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->ADO_MultiList->locate({field}, {texts.first()});
        list->AclOk->trigger();
    });
}

// The rows' values of a field, in order.
QStringList fColumn(const DataSet &rows, const QString &field)
{
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values << rows.valueAt(row, field).toString();
    return values;
}

// "item unit quantity" per stored row of the company's documents of a kind, in row order.
QString fStoredRows(int kind)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(o.CodeObject || ' ' || d.RNScruple || ' ' || trim_scale(d.Value), ', ' "
            "ORDER BY h.DocumentNo, d.Row) FROM Tbl_Clr_DetailDocument d "
            "JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
            "JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject "
            "WHERE h.Company = 1 AND h.IndexDocument = ?"),
        {kind});
}

// A document saved by the session's user through the data layer: its kind, date and lines of "item
// quantity" (a third part names the receipt row drawn on); its key.
int fSaveDocument(int kind, const QString &date, const QList<QVariantMap> &lines)
{
    const QVariantMap header{{QStringLiteral("RecNo"), 0},
                             {QStringLiteral("IndexDocument"), kind},
                             {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                             {QStringLiteral("DocumentDate"), date},
                             {QStringLiteral("RNCellar"), 500},
                             {QStringLiteral("RNFormal"), 7},
                             {QStringLiteral("IndexState"), 1}};
    try {
        return CellarDocumentsData::fSave(header, lines).RecNo;
    } catch (const SqlError &error) {
        qWarning("%s", qPrintable(error.text));
        return 0;
    }
}

QVariantMap fItemLine(int item, const QString &value, int receipt = 0)
{
    QVariantMap line{{QStringLiteral("RNObject"), item},
                     {QStringLiteral("RNScruple"), 101},
                     {QStringLiteral("Value"), value},
                     {QStringLiteral("DRecNo"), 0}};
    if (receipt != 0) {
        line.insert(QStringLiteral("RecNoReceipt"), receipt);
        line.insert(QStringLiteral("IndexReceipt"), 1002);
    }
    return line;
}

// A new document begun as a keeper types it: its date, warehouse "101" and counterpart "P7".
void pBeginDocument(TForm_Clr_CellarDocuments *form, const QString &date)
{
    form->AclNew->trigger();
    form->MyEdit_DocumentDate->clear();
    QTest::keyClicks(form->MyEdit_DocumentDate, date);
    QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
    QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("P7"));
}

// A new document as pBeginDocument begins it, with one row of item "1001" of this quantity.
void pBeginDocumentOfOneRow(TForm_Clr_CellarDocuments *form, const QString &date, const QString &quantity)
{
    pBeginDocument(form, date);
    form->AclInsert->trigger();
    pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
              QStringLiteral("1001"));
    pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("Value"), quantity);
}

// A line of an item at the warehouse's root place, where the window's rows go.
QVariantMap fPlacedLine(int item, const QString &value)
{
    QVariantMap line = fItemLine(item, value);
    line.insert(QStringLiteral("RNPhysical"),
                fValue(QStringLiteral("SELECT min(RecNo) FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND "
                                      "RNCellar = 500 AND RNChild = 0")));
    return line;
}

int fFirstRow(int recNo)
{
    return fValue(QStringLiteral("SELECT min(DRecNo) FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND "
                                 "RefRecNo = ?"),
                  {recNo})
        .toInt();
}
} // namespace

// The warehouse document window as a warehouse keeper uses it: a user with the rights of the warehouse's
// kinds only, connected as the user's own role. The kind chooser lists what the keeper may view; a
// receipt is typed by keyboard and by scanner and saved whole; a refused row brings the grid to it.
class tst_CellarDocumentsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    std::unique_ptr<TForm_Clr_CellarDocuments> openKind(int kind)
    {
        auto form = std::make_unique<TForm_Clr_CellarDocuments>();
        TForm_Clr_TableDocuments::pPermissionOperation(kind, form.get());
        if (!form->pManageForm(kind)) return {};
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) return {};
        return form;
    }

    // The keeper holds these rights too.
    bool fGrantKeeper(const QList<int> &rights)
    {
        for (int right : rights)
            if (!fRun(QStringLiteral(
                          "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?) ON CONFLICT DO NOTHING"),
                      {Keeper, right}))
                return false;
        return dm->CADO_DefineAccessUser();
    }

    // A new document of the window's kind on a base kind, begun as pBeginDocument does.
    static void pBeginFromBase(TForm_Clr_CellarDocuments *form, int base, const QString &date)
    {
        form->AclNew->trigger();
        form->vBaseButtons->button(base)->click();
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, date);
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("P7"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0), (2, 1, '1002', 'آب معدنی', 118, "
            "101, 1, 12);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, BarCode, Priority, "
            "DefaultValue)"
            " VALUES (1, 1, 2, 101, '6260100000017', 1, NULL), (1, 2, 2, 118, '6260100000024', 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'مواد');"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 7, "
            "'P7', 'فروشنده');"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) SELECT o.RecNo, "
            "1, "
            "o.RecNo, p.RecNo FROM Tbl_Clr_DefineObject o, Tbl_Clr_PhysicalPlace p WHERE p.Company = 1 AND "
            "p.RNCellar = 500 AND p.RNChild = 0;")));
        // The keeper: the purchase receipts' and the semi-finished issues' view, insert and edit rights, the
        // confirmation and its cancellation, and the warehouse's.
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1059, 1060, 1061, 1114, 1115, 1116, 1268, 1269});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue, Active) VALUES (1, 1, 500, 3, 1, 1, 1, 1, 1)")));
        Session.CompanyCode = 1;
        Session.UserCode = Keeper;
        QVERIFY(dm->CADO_DefineAccessUser());
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // The chooser shows the kinds of a menu's list whose view right the user holds, and nothing of a
    // kind without a view right.
    void chooserListsViewableKinds()
    {
        TForm_Clr_TableDocuments chooser;
        chooser.pManagerForm(QStringLiteral("اسناد خريد"), QStringLiteral("{1002}{1003}{1081}{1082}"));
        QCOMPARE(chooser.ListView_Documents->count(), 1);
        QCOMPARE(chooser.ListView_Documents->item(0)->text(), QStringLiteral("رسيد خريد داخلي"));
        QCOMPARE(chooser.height(), 1 * 90 + 50);
        chooser.pManagerForm(QStringLiteral("اسناد انبارگرداني"), QStringLiteral("{1012}{1133}{}"));
        QCOMPARE(chooser.ListView_Documents->count(), 0);
        QCOMPARE(chooser.height(), 50);
    }

    // A counterpart code a person and a company share is never taken as one of them: the picker offers the
    // accounts of that code, and the name stays empty until one is chosen.
    void sharedCounterpartCode()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, "
                                    "NameCompany) VALUES (1, 8, 'P7', 'بازرگانی')")));
        const auto drop = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineCompany WHERE Company = 1 AND RecNo = 8"));
        });
        auto form = openKind(1002);
        QVERIFY(form);
        form->show();
        QStringList offered;
        bool picked = false;
        QTimer::singleShot(0, qApp, [&] {
            onNextModal([&](QWidget *modal) {
                auto *picker = qobject_cast<TForm_Acc_SelectFormal *>(modal);
                QVERIFY(picker);
                offered = fColumn(*picker->ADO_ListFormals, QStringLiteral("NameFormal"));
                picked = true;
                picker->reject();
            });
        });
        pBeginDocument(form.get(), QStringLiteral("1403/02/01"));
        QTRY_VERIFY(picked);
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("بازرگانی"), QStringLiteral("فروشنده")}));
        QCOMPARE(form->MyEdit_NameFormal->text(), QString());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
    }

    // Typed and scanned rows make one receipt, saved with its rows by one call; a second scan of a
    // barcode adds to its row.
    void receiptByKeyboardAndScanner()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("رسيد خريد داخلي"));
        form->AclNew->trigger();
        QVERIFY(form->AclOk->isEnabled());
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, QStringLiteral("1403/05/10"));
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QCOMPARE(form->MyEdit_NameCellar->text(), QStringLiteral("انبار مرکزی"));
        QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("P7"));
        QCOMPARE(form->MyEdit_NameFormal->text(), QStringLiteral("فروشنده"));

        // A row typed: the item by its code, then its quantity.
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("NameObject")), QStringLiteral("پیچ"));
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("Value"),
                  QStringLiteral("40"));

        // Scans: a piece, the same piece again, then a carton.
        form->Edit_Barcode->setFocus();
        pScan(form->Edit_Barcode, QStringLiteral("6260100000017"));
        pScan(form->Edit_Barcode, QStringLiteral("6260100000017"));
        pScan(form->Edit_Barcode, QStringLiteral("6260100000024"));
        QVERIFY(form->Edit_Barcode->text().isEmpty());
        QCOMPARE(form->ADO_Exportation.recordCount(), 3);
        QCOMPARE(form->ADO_Exportation.valueAt(1, QStringLiteral("Value")).toString(), QStringLiteral("2"));
        QCOMPARE(form->ADO_Exportation.valueAt(1, QStringLiteral("RNScruple")).toInt(), 101);
        QCOMPARE(form->ADO_Exportation.valueAt(2, QStringLiteral("RNScruple")).toInt(), 118);

        // The piece and the carton are one item twice: the user is asked on its later row whether to
        // number the item's references; No keeps the document unsaved, Yes numbers them and saves.
        const QStringList repeated{
            QStringLiteral("کد کالای\"1002\" تکراری می باشد.\n آیا عطف ردیف به صورت اتوماتیک ثبت شود؟ ")};
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages(), repeated);
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(form->ADO_Exportation.recNo(), 3);
        QCOMPARE(fStoredRows(1002), QString());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages(), repeated);
        ScriptedResponder::clear();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(coalesce(AdvertNo, 0)::text, ' ' ORDER BY Row) FROM "
                                  "Tbl_Clr_DetailDocument")),
            QStringLiteral("0 1 2"));
        QCOMPARE(form->MyEdit_DocumentDate->text(), QStringLiteral("1403/05/10"));
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(fStoredRows(1002), QStringLiteral("1001 101 40, 1002 101 2, 1002 118 1"));
        // The window shows the document as stored.
        QCOMPARE(form->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(form->ADO_Exportation.recordCount(), 3);

        // Edited: a quantity typed again and the last row removed.
        form->AclEdit->trigger();
        QVERIFY(form->AclOk->isEnabled());
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("Value"),
                  QStringLiteral("45"));
        form->ADO_Exportation.setRecNo(3);
        form->AclDel->trigger();
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fStoredRows(1002), QStringLiteral("1001 101 45, 1002 101 2"));
    }

    // The rate of an opening document's or a receipt's row is given by its pricing, never in the grid: for
    // a user who sees the rates the cell is shown but takes no typing, and a key typed into it (or into the
    // amount) is refused by a word naming the pricing, so nothing typed is silently lost; Tab after the
    // quantity goes on past them to the next cell to type, as Enter does.
    void rateCellTakesNoTyping_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("opening") << 1001;
        QTest::newRow("purchase receipt") << 1002;
    }
    void rateCellTakesNoTyping()
    {
        QFETCH(int, kind);
        // The opening's view, insert, edit and pricing rights, and the receipt's pricing right.
        QVERIFY(fGrantKeeper({1054, 1055, 1056, 1058, 1063}));
        const auto revoke = qScopeGuard([this] {
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex IN "
                                "(1054, 1055, 1056, 1058, 1063)"),
                 {Keeper});
            dm->CADO_DefineAccessUser();
            ScriptedResponder::clear();
        });
        auto form = openKind(kind);
        QVERIFY(form);
        pBeginDocument(form.get(), QStringLiteral("1403/05/10"));
        form->AclInsert->trigger();
        TMyDBGrid *grid = form->MyDBGrid_Exportation;
        pTypeCell(grid, form->ADO_Exportation, 0, QStringLiteral("CodeObject"), QStringLiteral("1001"));
        pTypeCell(grid, form->ADO_Exportation, 0, QStringLiteral("Value"), QStringLiteral("4"), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(grid->SelectedIndex(), int(colDes));
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(grid->Columns()[colRate]->Visible());
        const QString refused = QStringLiteral(
            "نرخ و مبلغ ردیف در جدول وارد نمی شود: پس از تایید سند با «قيمت گذاري» داده می شود.");
        for (int column : {int(colRate), int(colTot)}) {
            const QString field = grid->Columns()[column]->FieldName();
            grid->setFocus();
            grid->setCurrentIndex(form->ADO_Exportation.index(0, form->ADO_Exportation.fieldIndex(field)));
            QTest::keyClick(grid, '5');
            QCOMPARE(QApplication::focusWidget(), grid);
            QCOMPARE(fShownMessages(), QStringList{refused});
            ScriptedResponder::clear();
            QVERIFY(form->ADO_Exportation.valueAt(0, field).toString().isEmpty());
        }
        // The row saves as typed.
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(fStoredRows(kind).contains(QStringLiteral("1001 101 4")));
    }

    // Scanning before a warehouse is chosen is refused and the code stays in the box.
    void scanWithoutWarehouse()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        form->Edit_Barcode->setFocus();
        pScan(form->Edit_Barcode, QStringLiteral("6260100000017"));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("انبار انتخاب نشده است!")});
        QCOMPARE(form->Edit_Barcode->text(), QStringLiteral("6260100000017"));
        QCOMPARE(form->ADO_Exportation.recordCount(), 0);
        form->AclUndo->trigger();
    }

    // A row the server refuses brings the grid to that row, with nothing written and the form still
    // editing everything typed.
    void refusedRowMovesTheGrid()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        const QString before = fStoredRows(1002);
        form->AclNew->trigger();
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, QStringLiteral("1403/05/10"));
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("P7"));
        form->Edit_Barcode->setFocus();
        pScan(form->Edit_Barcode, QStringLiteral("6260100000017"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 1, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        form->ADO_Exportation.setRecNo(1);
        form->AclOk->trigger();
        // The second row has no quantity.
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(form->ADO_Exportation.recNo(), 2);
        QCOMPARE(form->ADO_Exportation.recordCount(), 2);
        QCOMPARE(fStoredRows(1002), before);
        form->AclUndo->trigger();
    }

    // The chooser is an ordinary window, never one kept above the document windows it opens; those are
    // windows of their own, minimised without the whole program.
    void chooserAndItsWindowsAreOrdinaryWindows()
    {
        const auto ordinary = [](const QWidget *window) {
            return window->windowType() == Qt::Window &&
                   (window->windowFlags() & Qt::WindowMinimizeButtonHint) &&
                   !(window->windowFlags() & Qt::WindowStaysOnTopHint);
        };
        QWidget owner;
        TForm_Clr_TableDocuments chooser(&owner);
        QVERIFY(ordinary(&chooser));
        QVERIFY(TForm_Clr_TableDocuments::fOpenKind(1002, &owner));
        QPointer<TForm_Clr_CellarDocuments> form = TForm_Clr_CellarDocuments::fOpenWindow();
        QVERIFY(form);
        QCOMPARE(form->parentWidget(), &owner);
        QVERIFY(ordinary(form));
        form->close();
        QTRY_VERIFY(!form);
        QCOMPARE(fShownMessages(), QStringList());
    }

    // A kind whose view right the user lacks does not open.
    void kindWithoutRightDoesNotOpen()
    {
        QVERIFY(!TForm_Clr_TableDocuments::fOpenKind(1082, nullptr));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کاربر اجازه مشاهده اطلاعات را ندارد.")});
        QVERIFY(!TForm_Clr_CellarDocuments::fOpenWindow());
    }

    // The keeper's receipt moves the stock when saved; its quantities are confirmed and the confirmation
    // taken back from the window, each action offered only in the states it applies to.
    void keeperConfirmsAReceipt()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        const Money before = CellarDocumentsData::fOnHand(500, 1);
        form->AclNew->trigger();
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, QStringLiteral("1403/06/01"));
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("P7"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("Value"),
                  QStringLiteral("7"));
        QVERIFY(!form->Acl_Ok_value->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE((CellarDocumentsData::fOnHand(500, 1) - before).toString(), QStringLiteral("7"));
        const auto offered = [&] {
            return QStringList{form->Acl_Ok_value->isEnabled() ? "confirm" : "",
                               form->AclCancel->isEnabled() ? "cancel" : "",
                               form->AclEdit->isEnabled() ? "edit" : "",
                               form->AclDelete->isEnabled() ? "delete" : ""}
                .join(u' ')
                .simplified();
        };
        QCOMPARE(offered(), QStringLiteral("confirm edit delete"));

        // The bottom panel's stock follows the saved row, without a click and without the other places'
        // box; confirming shows it again.
        const QString stock =
            InsertComma(fValue(QStringLiteral("SELECT trim_scale(sum(Qty)) FROM Clr.Tbl_Stock WHERE Company "
                                              "= 1 AND RNCellar = 500 AND RNObject = 1")));
        QTRY_COMPARE(form->MyEdit_PlaceStock->text(), stock);
        QCOMPARE(form->MyEdit_CompanyStock->text(), stock);
        form->MyEdit_PlaceStock->clear();
        form->Acl_Ok_value->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt(), 2);
        QCOMPARE(offered(), QStringLiteral("cancel edit"));
        QTRY_COMPARE(form->MyEdit_PlaceStock->text(), stock);
        // The list names the state and the users who issued and confirmed it.
        QCOMPARE(
            QStringList({form->ADO_HeadDocument.asString(QStringLiteral("State")),
                         form->ADO_HeadDocument.asString(QStringLiteral("Issuant")),
                         form->ADO_HeadDocument.asString(QStringLiteral("Seconder"))}),
            (QStringList{QStringLiteral("تایید"), QStringLiteral("انباردار"), QStringLiteral("انباردار")}));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclCancel->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آیا سند از تایید برگردد")});
        QCOMPARE(form->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt(), 1);
        QCOMPARE(form->ADO_HeadDocument.asString(QStringLiteral("State")), QStringLiteral("موقت"));
        QCOMPARE(offered(), QStringLiteral("confirm edit delete"));
        QCOMPARE((CellarDocumentsData::fOnHand(500, 1) - before).toString(), QStringLiteral("7"));
    }

    // The header's and the rows' pickers: the warehouse and the counterpart chosen from their lists, two
    // items marked at once become two completed rows; rows inserted and copied are numbered in order.
    void pickersAndRowTools()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        pPick(QStringLiteral("CodeCellar"), {QStringLiteral("101")});
        form->BitBtn_SelectCellar->click();
        QCOMPARE(form->MyEdit_NameCellar->text(), QStringLiteral("انبار مرکزی"));
        onNextModal([](QWidget *modal) {
            auto *picker = qobject_cast<TForm_Acc_SelectFormal *>(modal);
            QVERIFY(picker);
            QVERIFY(picker->ADO_ListFormals->locate({QStringLiteral("CodeFormal")}, {QStringLiteral("P7")}));
            picker->AclOkExecute();
        });
        form->BitBtn_SelectFormal->click();
        QCOMPARE(form->MyEdit_NameFormal->text(), QStringLiteral("فروشنده"));

        // Both items are kept in the warehouse's places.
        form->AclInsert->trigger();
        form->MyDBGrid_Exportation->SetSelectedIndex(colCodeObject);
        int offered = 0;
        pPick(QStringLiteral("CodeObject"), {QStringLiteral("1001"), QStringLiteral("1002")}, &offered);
        form->AclShowList->trigger();
        QCOMPARE(offered, 2);
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("NameObject")),
                 (QStringList{QStringLiteral("پیچ"), QStringLiteral("آب معدنی")}));
        QCOMPARE(form->ADO_Exportation.recNo(), 1);
        QCOMPARE(form->MyDBGrid_Exportation->SelectedIndex(), int(colValue));

        form->ADO_Exportation.setRecNo(2);
        form->AclRelocation->trigger();
        form->ADO_Exportation.setRecNo(1);
        form->AclCopyRow->trigger();
        QCOMPARE(
            fColumn(form->ADO_Exportation, QStringLiteral("CodeObject")),
            (QStringList{QStringLiteral("1001"), QString(), QStringLiteral("1002"), QStringLiteral("1001")}));
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("Row")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4")}));
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
    }

    // «لیست شرح های استاندارد» of a row's description offers the company's standard descriptions of the
    // warehouse alone, and the one chosen becomes the row's.
    void standardDescriptionPicker()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_StandardDes (Company, RecNo, SystemCode, DesName, Description) VALUES"
            " (1, 91, 5, 'انبار', 'مصرف کارگاه'), (1, 92, 5, 'برگشتی', 'برگشت از مشتری'),"
            " (1, 93, 1, 'حسابداری', 'شرح حسابداری'), (2, 94, 5, 'انبار', 'شرکت دیگر')")));
        const auto clear = qScopeGuard(
            [] { fRun(QStringLiteral("DELETE FROM Tbl_Main_StandardDes WHERE RecNo IN (91, 92, 93, 94)")); });
        auto form = openKind(1002);
        QVERIFY(form);
        pBeginDocumentOfOneRow(form.get(), QStringLiteral("1403/08/01"), QStringLiteral("2"));
        form->MyDBGrid_Exportation->SetSelectedIndex(colDes);
        QStringList offered;
        onNextModal([&offered](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            offered = fColumn(*list->ADO_MultiList, QStringLiteral("Description"));
            offered.sort();
            QVERIFY(list->ADO_MultiList->locate({QStringLiteral("DesName")}, {QStringLiteral("برگشتی")}));
            list->AclOk->trigger();
        });
        form->AclShowList->trigger();
        QCOMPARE(offered, (QStringList{QStringLiteral("برگشت از مشتری"), QStringLiteral("مصرف کارگاه")}));
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("Des")), QStringLiteral("برگشت از مشتری"));
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
    }

    // A row swapped with its neighbour keeps its place in the document as saved; the first row goes no
    // higher and the last no lower; a stored document's rows are moved the same way.
    void rowsMoveUpAndDown()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        pBeginDocument(form.get(), QStringLiteral("1403/05/11"));
        const QStringList items{QStringLiteral("1001"), QStringLiteral("1002")};
        for (int row = 0; row < items.size(); ++row) {
            form->AclInsert->trigger();
            pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, row, QStringLiteral("CodeObject"),
                      items[row]);
            pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, row, QStringLiteral("Value"),
                      QString::number(row + 3));
        }
        form->ADO_Exportation.setRecNo(1);
        form->AclShiftUp->trigger();
        form->ADO_Exportation.setRecNo(2);
        form->AclShiftDown->trigger();
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("CodeObject")), items);
        form->AclShiftUp->trigger();
        QCOMPARE(form->ADO_Exportation.recNo(), 1);
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("CodeObject")),
                 (QStringList{items[1], items[0]}));
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("Row")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages().join(QLatin1Char('|')), QString());
        const int recNo = form->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        const QString stored = QStringLiteral("SELECT string_agg(trim_scale(Value)::text, ' ' ORDER BY Row) "
                                              "FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?");
        QCOMPARE(fValue(stored, {recNo}), QStringLiteral("4 3"));

        form->AclEdit->trigger();
        form->ADO_Exportation.setRecNo(1);
        form->AclShiftDown->trigger();
        QCOMPARE(form->ADO_Exportation.recNo(), 2);
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages().join(QLatin1Char('|')), QString());
        QCOMPARE(fValue(stored, {recNo}), QStringLiteral("3 4"));
        QVERIFY(!form->AclShiftUp->isEnabled());

        // A row removed: those after it close up; one a later document took of stays.
        form->AclEdit->trigger();
        form->ADO_Exportation.setRecNo(2);
        form->ADO_Exportation.edit();
        form->ADO_Exportation.setValue(QStringLiteral("UseRecNo"), 1);
        form->ADO_Exportation.post();
        form->ADO_Exportation.setRecNo(2);
        Q_EMIT form->MyDBGrid_Exportation->doubleClicked(form->MyDBGrid_Exportation->currentIndex());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "به دلیل صدور اسناد بعدی بر مبنای این سند امکان ویرایش وجود ندارد.")});
        ScriptedResponder::clear();
        form->AclDel->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از رکورد فوق در عملیات های بعدی استفاده شده است.")});
        QCOMPARE(form->ADO_Exportation.recordCount(), 2);
        form->ADO_Exportation.setRecNo(1);
        form->AclDel->trigger();
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("Row")), QStringList{QStringLiteral("1")});
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // The place conditions of the pick lists: a warehouse's code over the first ClrLenCellar characters
    // of its places' codes, or one place; both items are kept in the warehouse's own place "101".
    void placeConditions_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("cellar");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("items");
        QTest::newRow("warehouse code") << 3 << "101" << QString() << "1001,1002";
        QTest::newRow("shorter code") << 3 << "10" << QString() << "";
        QTest::newRow("shorter length") << 2 << "10" << QString() << "1001,1002";
        QTest::newRow("no code") << 3 << "" << QString() << "1001,1002";
        QTest::newRow("the place") << 3 << QString() << "root"
                                   << "1001,1002";
        QTest::newRow("no place") << 3 << QString() << "0"
                                  << "";
        QTest::newRow("any place") << 3 << QString() << "%%"
                                   << "1001,1002";
    }
    void placeConditions()
    {
        QFETCH(int, length);
        QFETCH(QString, cellar);
        QFETCH(QString, place);
        QFETCH(QString, items);
        const int saved = ClrSession.ClrLenCellar;
        ClrSession.ClrLenCellar = length;
        QVariantList values{1};
        const QString term = place.isNull()
                                 ? fPhysicalPlaceFilter(QStringLiteral("RecNo"), cellar, values)
                                 : fPhysicalPlaceRecNoFilter(QStringLiteral("RecNo"),
                                                             place == QLatin1String("root")
                                                                 ? QString::number(fFirstPhysicalPlace(500))
                                                                 : place,
                                                             values);
        ClrSession.ClrLenCellar = saved;
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(string_agg(CodeObject, ',' ORDER BY CodeObject), '') "
                                       "FROM Tbl_Clr_DefineObject WHERE Company = ?") +
                            term,
                        values),
                 items);
    }

    // New rows take the default place of the document's warehouse, and so does the row being typed when the
    // warehouse is chosen: its root place, or, where items are kept in places, its first place without
    // places under it that holds items.
    void newRowsTakeTheDefaultPlace_data()
    {
        QTest::addColumn<bool>("places");
        QTest::addColumn<QString>("place");
        QTest::newRow("places off") << false << QStringLiteral("انبار مرکزی");
        QTest::newRow("places on") << true << QStringLiteral("قفسه یک");
    }
    void newRowsTakeTheDefaultPlace()
    {
        QFETCH(bool, places);
        QFETCH(QString, place);
        // Places under a warehouse's root are made only while the company keeps places.
        const QString placesOn =
            QStringLiteral("INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, 1)"
                           " ON CONFLICT (Company) DO UPDATE SET UpdateReplication = 1;");
        const QString placesOff = QStringLiteral("UPDATE Main.Tbl_System SET UpdateReplication = 0;");
        QVERIFY(fRun(placesOn +
                     "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
                     "NamePhysical) SELECT 900, 1, RecNo, 500, '10101', 'قفسه یک' FROM Tbl_Clr_PhysicalPlace "
                     "WHERE Company = 1 AND RNCellar = 500 AND RNChild = 0;"
                     "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES "
                     "(900, 1, 1, 900);" +
                     placesOff));
        const auto restore = qScopeGuard([&] {
            Session.ModuleFlags.UpdateReplication = false;
            fRun(placesOn +
                 "DELETE FROM Tbl_Clr_PhysicalPlaceObject WHERE RecNo = 900;"
                 "DELETE FROM Tbl_Clr_PhysicalPlace WHERE RecNo = 900;" +
                 placesOff);
        });
        Session.ModuleFlags.UpdateReplication = places;
        const int key =
            fValue(QStringLiteral(
                       "SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND NamePhysical = ?"),
                   {place})
                .toInt();
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        form->AclInsert->trigger();
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RNPhysical")).toInt(), 0);
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RNPhysical")).toInt(), key);
        form->AclInsert->trigger();
        QCOMPARE(form->ADO_Exportation.recordCount(), 2);
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RNPhysical")).toInt(), key);
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("NamePhysical")), place);
    }

    // A base kind is chosen while the rows hold nothing; once a row has an item the choice stays.
    void baseKindKeptOnceRowsHoldData()
    {
        auto form = openKind(1083);
        QVERIFY(form);
        QCOMPARE(form->vBaseButtons->checkedId(), 1000);
        form->AclNew->trigger();
        QAbstractButton *receipt = form->vBaseButtons->button(1004);
        QVERIFY(receipt);
        receipt->click();
        QCOMPARE(form->vBaseButtons->checkedId(), 1004);
        form->vBaseButtons->button(1000)->click();
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        receipt->click();
        QCOMPARE(form->vBaseButtons->checkedId(), 1000);
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
    }

    // Enter moves through a row's editable cells; past the last one of the last row it starts a new row.
    // Enter or Tab after a cell go on to the next cell to type, once: a found code to its quantity.
    void enterMovesOn_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("tab") << int(Qt::Key_Tab);
    }

    void enterMovesOn()
    {
        QFETCH(int, key);
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"), Qt::Key(key));
        QCOMPARE(form->MyDBGrid_Exportation->SelectedIndex(), int(colValue));
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("Value"),
                  QStringLiteral("3"), Qt::Key(key));
        QCOMPARE(form->MyDBGrid_Exportation->SelectedIndex(), int(colDes));
        QTest::keyClick(form->MyDBGrid_Exportation, Qt::Key_Return);
        QCOMPARE(form->ADO_Exportation.recordCount(), 2);
        QCOMPARE(form->ADO_Exportation.recNo(), 2);
        QCOMPARE(form->MyDBGrid_Exportation->SelectedIndex(), int(colCodeObject));
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
    }

    // The blank row Enter adds after the last one is dropped at the save, not refused as an item missing.
    void blankRowLeftByEnterIsNoRow()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        const QString before = fStoredRows(1002);
        form->AclNew->trigger();
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, QStringLiteral("1403/05/10"));
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("P7"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("Value"),
                  QStringLiteral("7"));
        QTest::keyClick(form->MyDBGrid_Exportation, Qt::Key_Return);
        QCOMPARE(form->ADO_Exportation.recordCount(), 2);
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(form->ADO_Exportation.recordCount(), 1);
        const QString after = fStoredRows(1002);
        QCOMPARE(after,
                 before.isEmpty() ? QStringLiteral("1001 101 7") : before + QStringLiteral(", 1001 101 7"));
    }

    // The receipt picker of an issue row offers the receipts of the row's item in the document's warehouse,
    // up to the document's date, with what is left of each; the choice names the receipt in the row.
    void receiptPickerOffersOpenReceipts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "StylePrice) "
            "VALUES (3, 1, '1003', 'لوله', 101, 3);"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) SELECT 3, 1, 3, "
            "p.RecNo FROM Tbl_Clr_PhysicalPlace p WHERE p.Company = 1 AND p.RNCellar = 500 AND p.RNChild = 0;"
            "UPDATE Tbl_Clr_SetupDocuments SET RowReceipt = 1, KindCellar = '1', CostCenter = 0, Project = 0 "
            "WHERE Company = 1 AND "
            "IndexKind = 1083")));
        const int early =
            fSaveDocument(1002, QStringLiteral("1403/07/01"), {fItemLine(3, QStringLiteral("10"))});
        fSaveDocument(1002, QStringLiteral("1403/07/02"), {fItemLine(1, QStringLiteral("10"))});
        fSaveDocument(1002, QStringLiteral("1403/09/01"), {fItemLine(3, QStringLiteral("4"))});
        fSaveDocument(1083, QStringLiteral("1403/07/20"),
                      {fItemLine(3, QStringLiteral("6"), fFirstRow(early))});
        const int spent =
            fSaveDocument(1002, QStringLiteral("1403/07/03"), {fItemLine(3, QStringLiteral("2"))});
        fSaveDocument(1083, QStringLiteral("1403/07/21"),
                      {fItemLine(3, QStringLiteral("2"), fFirstRow(spent))});

        auto form = openKind(1083);
        QVERIFY(form);
        form->AclNew->trigger();
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, QStringLiteral("1403/08/01"));
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1003"));
        form->MyDBGrid_Exportation->SetSelectedIndex(colNoReceipt);
        QStringList offered;
        onNextModal([&offered](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                offered
                    << QStringLiteral("%1 %2 %3")
                           .arg(list->ADO_MultiList->valueAt(row, QStringLiteral("DocumentDate")).toString(),
                                fQuantityFromText(
                                    list->ADO_MultiList->valueAt(row, QStringLiteral("Value")).toString())
                                    .toString(),
                                fQuantityFromText(
                                    list->ADO_MultiList->valueAt(row, QStringLiteral("Debris")).toString())
                                    .toString());
            list->AclOk->trigger();
        });
        form->AclShowList->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("1403/07/01 10 4")});
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RecNoReceipt")).toInt(), fFirstRow(early));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("IndexReceipt")).toInt(), 1002);
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("NameReceipt")),
                 QStringLiteral("رسيد خريد داخلي"));
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
    }

    // A row's weight from a weighing ticket: the list offers the row item's receipt tickets of the
    // counterpart in the year that no row has taken (not an issue's, not one without the counterpart), with
    // their carrier, and the ticket chosen gives the row its number, its weight in the weighing unit and its
    // quantities.
    void weighingTicketGivesTheRow()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Clr.Tbl_DetailWeight; DELETE FROM Tbl_Clr_InfoCarry WHERE IndexType = 2;"
            "DELETE FROM Clr.Tbl_HeadWeight;"
            "INSERT INTO Clr.Tbl_HeadWeight (RecNo, Company, DocumentNo, DocumentDate, IndexBase, "
            "IndexStatus, "
            "FiscalYear, RefFormal) VALUES (1, 1, 11, '1403/02/01', 2, 2, '1403/01/01', 7),"
            " (2, 1, 12, '1403/02/02', 2, 2, '1403/01/01', 7), (3, 1, 13, '1403/02/03', 4, 2, '1403/01/01', "
            "7),"
            " (4, 1, 14, '1403/02/04', 2, 2, '1403/01/01', NULL);"
            "INSERT INTO Clr.Tbl_DetailWeight (DRecNo, RefRecNo, Company, Row, RNObject, FinalWeight, "
            "PriWeight, "
            "ForWeight) VALUES (91, 1, 1, 1, 1, 250, 250, 0), (92, 2, 1, 1, 1, 300, 300, 0),"
            " (93, 3, 1, 1, 1, 50, 50, 0), (94, 4, 1, 1, 1, 70, 70, 0), (95, 1, 1, 2, 2, 80, 80, 0);"
            "INSERT INTO Tbl_Clr_InfoCarry (DRecNo, Company, IndexType, RefWeight, IndexCompany, "
            "NameCompany, "
            "ManifestNo) VALUES (91, 1, 2, 1, 0, 'باربری', 'ب-۱')")));
        QVariantMap taken = fItemLine(1, QStringLiteral("300"));
        taken.insert(QStringLiteral("RefWeight"), 92);
        QVERIFY(fSaveDocument(1002, QStringLiteral("1403/11/05"), {taken}) > 0);
        auto form = openKind(1002);
        QVERIFY(form);
        pBeginDocumentOfOneRow(form.get(), QStringLiteral("1403/11/10"), QStringLiteral("1"));
        QVERIFY(form->AclWeight->isEnabled());
        QStringList offered;
        onNextModal([&offered](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                offered << list->ADO_MultiList->valueAt(row, QStringLiteral("DocumentNo")).toString() + u' ' +
                               list->ADO_MultiList->valueAt(row, QStringLiteral("NameCompany")).toString();
            list->AclOk->trigger();
        });
        form->AclWeight->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("11 باربری")});
        const DataSet &row = form->ADO_Exportation;
        QCOMPARE(row.value(QStringLiteral("RefWeight")).toInt(), 91);
        QCOMPARE(row.asString(QStringLiteral("WeightNo")), QStringLiteral("11"));
        QCOMPARE(row.value(QStringLiteral("RNScruple")).toInt(), 100);
        QCOMPARE(row.asString(QStringLiteral("NameScruple")),
                 fValue(QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND "
                                       "RecNo = 100")));
        QCOMPARE(fQuantityFromText(row.asString(QStringLiteral("Value"))).toString(), QStringLiteral("250"));
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
    }

    // The long description: typed while a document is entered it is saved with it; on a stored document it
    // is read-only until edit, then written at once; Esc leaves it as it was.
    void longDescription()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        pBeginDocumentOfOneRow(form.get(), QStringLiteral("1403/10/01"), QStringLiteral("1"));
        onNextModal([](QWidget *modal) {
            auto *des = qobject_cast<TForm_Clr_FullDes *>(modal);
            QVERIFY(des);
            QVERIFY(des->AclOk->isEnabled());
            QTest::keyClicks(des->Memo_FullDes, QStringLiteral("line one"));
            des->AclOk->trigger();
        });
        form->AclFullDes->trigger();
        QCOMPARE(form->Form_FullDes->fText(), QStringLiteral("line one"));
        form->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const int recNo = form->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        const auto stored = [recNo] {
            return fValue(
                QStringLiteral("SELECT FullDes FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo = ?"),
                {recNo});
        };
        QCOMPARE(stored(), QStringLiteral("line one"));

        // Typing is refused before edit, and Esc after edit drops what was typed.
        onNextModal([](QWidget *modal) {
            auto *des = qobject_cast<TForm_Clr_FullDes *>(modal);
            QVERIFY(!des->AclOk->isEnabled());
            QTest::keyClicks(des->Memo_FullDes, QStringLiteral("X"));
            QCOMPARE(des->Memo_FullDes->toPlainText(), QStringLiteral("line one"));
            des->AclEdit->trigger();
            QTest::keyClicks(des->Memo_FullDes, QStringLiteral(" two"));
            QTest::keyClick(des, Qt::Key_Escape);
        });
        form->AclFullDes->trigger();
        QCOMPARE(stored(), QStringLiteral("line one"));
        onNextModal([](QWidget *modal) {
            auto *des = qobject_cast<TForm_Clr_FullDes *>(modal);
            des->AclEdit->trigger();
            des->Memo_FullDes->moveCursor(QTextCursor::End);
            QTest::keyClicks(des->Memo_FullDes, QStringLiteral(" two"));
            des->AclOk->trigger();
        });
        form->AclFullDes->trigger();
        QCOMPARE(stored(), QStringLiteral("line one two"));
        QCOMPARE(form->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), recNo);
        QCOMPARE(fShownMessages(), QStringList());
    }

    // On a 1366x768 screen (less a title bar), in a font as tall as a desktop's Persian one, the rows grid
    // takes the height: eight rows or more show, with every header field of the kind on screen.
    void rowsGetTheHeight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("listFirst"); // opened on the list tab, as some kinds are
        QTest::newRow("receipt") << 1002 << false;
        QTest::newRow("issue") << 1115 << false;
        QTest::newRow("list first") << 1002 << true;
    }

    void rowsGetTheHeight()
    {
        QFETCH(int, kind);
        QFETCH(bool, listFirst);
        const QFont before = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        QFont tall = before;
        tall.setPixelSize(17);
        QApplication::setFont(tall);
        auto form = std::make_unique<TForm_Clr_CellarDocuments>();
        TForm_Clr_TableDocuments::pPermissionOperation(kind, form.get());
        QVERIFY(form->pManageForm(kind));
        form->PageControl->setCurrentIndex(listFirst ? 1 : 0);
        form->resize(1366, 768 - 32);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->PageControl->setCurrentIndex(0);
        QApplication::processEvents();
        QVERIFY(form->height() <= 768 - 32);
        TMyDBGrid *grid = form->MyDBGrid_Exportation;
        const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 8, qPrintable(QString::number(rows)));
        const QList<QWidget *> fields{form->MyEdit_DocumentNo, form->MyEdit_DocumentDate,
                                      form->MyEdit_CodeCellar, form->MyEdit_CodeFormal,
                                      form->MyEdit_Des,        form->Edit_Barcode};
        for (QWidget *field : fields) {
            if (field->isHidden()) continue; // not a field of the kind
            QVERIFY(field->isVisible());
            QVERIFY(form->rect().contains(QRect(field->mapTo(form.get(), QPoint()), field->size())));
        }
    }

    // The stock display: the row's place and the company in the bottom panel, the other warehouses holding
    // the item in an information box.
    void stockDisplay()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (501, 1, '102', 'انبار دوم', '002');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (2, 1, 501, 1);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, Active) VALUES (2, 1, 501, 3, 1, 1, 1)")));
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1002},
                                 {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/10/02")},
                                 {QStringLiteral("RNCellar"), 501},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexState"), 1}};
        CellarDocumentsData::fSave(header, QList<QVariantMap>{fItemLine(1, QStringLiteral("1250"))});
        const QString here = fValue(QStringLiteral("SELECT trim_scale(sum(Qty)) FROM Clr.Tbl_Stock WHERE "
                                                   "Company = 1 AND RNCellar = 500 AND RNObject = 1"));

        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        QTest::mouseClick(form->Label_PlaceStock, Qt::LeftButton);
        QCOMPARE(form->MyEdit_PlaceStock->text(), InsertComma(here));
        QCOMPARE(form->MyEdit_CompanyStock->text(),
                 InsertComma(fValue(QStringLiteral("SELECT trim_scale(sum(Qty)) FROM Clr.Tbl_Stock WHERE "
                                                   "Company = 1 AND RNObject = 1"))));
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("موجودی کالا در انبارهای دیگر: \nانبار دوم : 1,250 ") +
                             fValue(QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE "
                                                   "Company = 1 AND RecNo = 101"))});
        form->AclUndo->trigger();
    }

    // The formula base is one of the kinds the kind's automatic documents are made from; chosen, it titles
    // the reference column, and a base kind is no longer switched; a new document starts without it.
    void formulaBase()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineAutoDoc (RecNo, Company, RefAuto, RefBase) "
                                    "VALUES (1, 1, 1002, 1122)")));
        const auto restore = qScopeGuard([] { fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineAutoDoc")); });
        auto form = openKind(1002);
        QVERIFY(form);
        QVERIFY(!form->AclFormula->isEnabled());
        form->AclNew->trigger();
        QVERIFY(form->AclFormula->isEnabled());
        const QString name = fDocumentKindName(1122);
        int offered = 0;
        pPick(QStringLiteral("NameKind"), {name}, &offered);
        form->AclFormula->menu()->actions().value(1)->trigger();
        QCOMPARE(offered, 1);
        QCOMPARE(form->vFormulaindex, 1122);
        QCOMPARE(form->fRowsBaseKind(), 1122);
        QCOMPARE(form->MyDBGrid_Exportation->Columns()[colAdvertNo]->Title().Caption(), name);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        form->AclNew->trigger();
        QCOMPARE(form->vFormulaindex, 0);
        QCOMPARE(form->MyDBGrid_Exportation->Columns()[colAdvertNo]->Title().Caption(),
                 QStringLiteral("شماره عطف"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // A keeper who may only view the warehouse's documents does not start editing one.
    void editNeedsTheWarehousesRight()
    {
        const int recNo =
            fSaveDocument(1002, QStringLiteral("1403/10/04"), {fItemLine(1, QStringLiteral("1"))});
        QVERIFY(recNo > 0);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 0 WHERE UserID = 3")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE UserID = 3"));
        });
        auto form = openKind(1002);
        QVERIFY(form);
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        form->AclEdit->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("کاربر اجازه عملیات بر روی انبار انتخابی را ندارد.")});
        QVERIFY(!form->fEditing());
    }

    // The carriage workbook's help is hidden until its import starts and goes on a double click.
    void carriageHelp()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        QVERIFY(!form->Memo_CarryHelp->isVisible());
        const QStringList lines = form->Memo_CarryHelp->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.value(3), QStringLiteral("توجه توجه\"نام شرکت حمل کننده اجباری میباشد"));
        QCOMPARE(lines.value(4), QStringLiteral("  \""));
        QCOMPARE(lines.last(), QStringLiteral("برای بستن دو بار کلیک کنید!!!"));
        form->Memo_CarryHelp->show();
        QTest::mouseDClick(form->Memo_CarryHelp->viewport(), Qt::LeftButton);
        QVERIFY(!form->Memo_CarryHelp->isVisible());
    }

    // The bottom panel shows the row's item's stock limits as soon as the item is typed.
    // On a 1366x768 screen (less a title bar), in the program's own font, the sale delivery and its
    // return open with the bottom panel whole under eight rows: no line of it is cut off or scrolled away;
    // the base kinds name the settings window that sets them.
    void bottomPanelShowsWhole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sale delivery") << 1124;
        QTest::newRow("return of a sale delivery") << 1044;
        QTest::newRow("purchase receipt") << 1002;
    }
    void bottomPanelShowsWhole()
    {
        QFETCH(int, kind);
        const QFont before = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        auto form = std::make_unique<TForm_Clr_CellarDocuments>();
        TForm_Clr_TableDocuments::pPermissionOperation(kind, form.get());
        QVERIFY(form->pManageForm(kind));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
        QVERIFY2(form->width() <= 1366 && form->height() <= 768 - 32,
                 qPrintable(QStringLiteral("%1x%2").arg(form->width()).arg(form->height())));
        const TMyDBGrid *grid = form->MyDBGrid_Exportation;
        const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 8, qPrintable(QString::number(rows)));
        // The base kinds say where they are set, a base missing from them (a sale form) being added there.
        QVERIFY(form->Label_BaseKinds->isVisible());
        QVERIFY(form->Label_BaseKinds->text().contains(QStringLiteral("«تنظيمات اسناد»")));
        QVERIFY(form->RadioGroup_Base->rect().contains(QRect(
            form->Label_BaseKinds->mapTo(form->RadioGroup_Base, QPoint()), form->Label_BaseKinds->size())));
        const QWidget *panel = form->findChild<QScrollArea *>(QStringLiteral("ScrollBox_Bottom"))->viewport();
        QVERIFY(form->rect().contains(QRect(panel->mapTo(form.get(), QPoint()), panel->size())));
        for (const QWidget *w : form->Panel_Bottom->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(form.get())) continue;
            const QRect place(w->mapTo(panel, QPoint()), w->size());
            QVERIFY2(panel->rect().contains(place),
                     qPrintable(QStringLiteral("%1 %2 at %3,%4 %5x%6 of %7x%8")
                                    .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                                    .arg(place.x())
                                    .arg(place.y())
                                    .arg(place.width())
                                    .arg(place.height())
                                    .arg(panel->width())
                                    .arg(panel->height())));
        }
    }

    void bottomPanelShowsTheLimits()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET MinBacklog = 5, AceNick = 1200 WHERE RecNo = 1")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral(
                "UPDATE Tbl_Clr_DefineObject SET MinBacklog = 0, AceNick = 0 WHERE RecNo = 1"));
        });
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        QCOMPARE(form->MyEdit_MinBacklog->text(), QStringLiteral("5"));
        QCOMPARE(form->MyEdit_MaxBacklog->text(), QString());
        QCOMPARE(form->MyEdit_AceNick->text(), QStringLiteral("1,200"));
        QVERIFY(form->width() <= 1366);
        QVERIFY(form->minimumSizeHint().width() <= 1366);
        form->AclInsert->trigger();
        QCOMPARE(form->MyEdit_MinBacklog->text(), QString());
        // An item of two units in its main one: the second unit's name and quantity.
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 1, QStringLiteral("CodeObject"),
                  QStringLiteral("1002"));
        QCOMPARE(form->Label_OtherUnit->text(), QStringLiteral("واحـد سـنـجـش  فرعی:"));
        QCOMPARE(form->Label_OtherUnitName->text(),
                 fValue(QStringLiteral(
                     "SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 101")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        ScriptedResponder::clear();
        form.reset();

        // With every row name shown the window still fits the screen.
        QVERIFY(
            fRun(QStringLiteral("CREATE TEMP TABLE Tmp_Settings1002 AS SELECT * FROM Tbl_Clr_SetupDocuments "
                                "WHERE Company = 1 AND IndexKind = 1002;"
                                "UPDATE Tbl_Clr_SetupDocuments SET RowFormal = 1, RowCostCenter = 1, "
                                "RowProject = 1, RowMoein = 1 WHERE Company = 1 AND IndexKind = 1002")));
        const auto settings = qScopeGuard([] {
            fRun(
                QStringLiteral("UPDATE Tbl_Clr_SetupDocuments s SET RowFormal = t.RowFormal, RowCostCenter = "
                               "t.RowCostCenter, RowProject = t.RowProject, RowMoein = t.RowMoein FROM "
                               "Tmp_Settings1002 t WHERE s.Company = 1 AND s.IndexKind = 1002;"
                               "DROP TABLE Tmp_Settings1002"));
        });
        form = openKind(1002);
        QVERIFY(form);
        QVERIFY(form->MyEdit_RowNameProject->isVisibleTo(form.get()));
        QVERIFY(form->width() <= 1366);
        QVERIFY2(form->minimumSizeHint().width() <= 1366,
                 qPrintable(QString::number(form->minimumSizeHint().width())));
    }

    // The warehouse a kind names: an ordinary kind neither offers nor takes a consignment warehouse.
    void consignmentWarehouseKeptToItsKinds()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, IsAmani)"
            " VALUES (502, 1, '103', 'انبار امانی', '003', 1);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (3, 1, 502, 1);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, Active) VALUES (3, 1, 502, 3, 1, 1, 1)")));
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("103"));
        QCOMPARE(form->MyEdit_NameCellar->text(), QString());
        QStringList offered;
        onNextModal([&offered](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            offered = fColumn(*list->ADO_MultiList, QStringLiteral("CodeCellar"));
            list->AclOk->trigger();
        });
        form->BitBtn_SelectCellar->click();
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
        form.reset();
        ScriptedResponder::clear();

        // A transfer from an ordinary warehouse names another ordinary one, never a consignment one nor its
        // own.
        for (int right : {1154, 1155, 1156})
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                         {Keeper, right}));
        QVERIFY(dm->CADO_DefineAccessUser());
        form = openKind(1126);
        QVERIFY(form);
        form->AclNew->trigger();
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QCOMPARE(form->MyEdit_NameCellar->text(), QStringLiteral("انبار مرکزی"));
        // Warehouses are named by their warehouse codes, not by their detail accounts' codes.
        for (const char *code : {"103", "101", "002"}) {
            form->MyEdit_CodeFormal->clear();
            QTest::keyClicks(form->MyEdit_CodeFormal, QLatin1String(code));
            QCOMPARE(form->MyEdit_NameFormal->text(), QString());
        }
        form->MyEdit_CodeFormal->clear();
        QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("102"));
        QCOMPARE(form->MyEdit_NameFormal->text(), QStringLiteral("انبار دوم"));
        QStringList receivers;
        onNextModal([&receivers](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            receivers = fColumn(*list->ADO_MultiList, QStringLiteral("CodeCellar"));
            list->AclOk->trigger();
        });
        form->BitBtn_SelectFormal->click();
        QCOMPARE(receivers, QStringList{QStringLiteral("102")});
        QCOMPARE(form->MyEdit_CodeFormal->text(), QStringLiteral("102"));
        QCOMPARE(fShownMessages(), QStringList());
        form->AclUndo->trigger();
    }

    // A typed code that names no warehouse the document may take says why once the field is left.
    void typedWarehouseSaysWhyItIsRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << QStringLiteral("999")
                                 << QStringLiteral("انباری با کد «999» تعریف نشده است.");
        QTest::newRow("other kind") << QStringLiteral("104")
                                    << QStringLiteral("انبار «104» از انواع موجودی این سند (مواد) نیست؛ نوع "
                                                      "موجودی انبار را در «انبار» یا انواع انبار سند را در "
                                                      "«تنظیمات اسناد» اصلاح کنید.");
        // A warehouse just made gives its documents to no one yet: the refusal says where rights are given.
        QTest::newRow("no rights") << QStringLiteral("105")
                                   << QStringLiteral("شما به اسناد انبار «105» دسترسی ندارید؛ دسترسی را در "
                                                     "«انبار» → «حقوق دسترسي» بدهید.");
    }

    void typedWarehouseSaysWhyItIsRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (7, 1, '5', "
            "'کالای نیمه ساخته') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (503, 1, '104', 'انبار نیمه ساخته', '004') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (4, 1, 503, 7) "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (504, 1, '105', 'انبار تازه', '005') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (5, 1, 504, 1) "
            "ON CONFLICT DO NOTHING")));
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        QTest::keyClicks(form->MyEdit_CodeCellar, code);
        QCOMPARE(fShownMessages(), QStringList());
        Q_EMIT form->MyEdit_CodeCellar->editingFinished();
        QCOMPARE(fShownMessages(), QStringList{message});
        form->AclUndo->trigger();
    }

    // A transfer receipt filled from the transfer issue that names its warehouse: the issuing warehouse
    // comes in as the counterpart, found by its warehouse code, the row's barcodes are its item's, and the
    // receipt saves with it.
    void transferReceiptFromItsIssue()
    {
        for (int right : {1154, 1155, 1156, 1159, 1160, 1161})
            QVERIFY(fRun(QStringLiteral(
                             "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?) ON CONFLICT DO NOTHING"),
                         {Keeper, right}));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (501, 1, '102', 'انبار دوم', '002') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (2, 1, 501, 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, Active) VALUES (2, 1, 501, 3, 1, 1, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 3, 1, 101, '6260100000031', 1) ON CONFLICT DO NOTHING;"
            // Both items are kept in the receiving warehouse.
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) SELECT 900 + o.RecNo,"
            " 1, o.RecNo, p.RecNo FROM Tbl_Clr_DefineObject o, Tbl_Clr_PhysicalPlace p WHERE o.Company = 1 AND"
            " o.RecNo IN (1, 2) AND p.Company = 1 AND p.RNCellar = 501 AND p.RNChild = 0 ON CONFLICT DO NOTHING")));
        const auto barcode = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE RecNo = 3;"
                                "DELETE FROM Tbl_Clr_PhysicalPlaceObject WHERE RecNo IN (901, 902)"));
        });
        QVERIFY(fSaveDocument(1002, QStringLiteral("1403/11/01"), {fItemLine(1, QStringLiteral("10"))}) > 0);
        QVariantMap sent = fItemLine(1, QStringLiteral("4"));
        sent.insert(QStringLiteral("RNFormal"), 501);
        int issue = 0;
        try {
            const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                     {QStringLiteral("IndexDocument"), 1126},
                                     {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                                     {QStringLiteral("DocumentDate"), QStringLiteral("1403/11/02")},
                                     {QStringLiteral("RNCellar"), 500},
                                     {QStringLiteral("RNFormal"), 501},
                                     {QStringLiteral("IndexState"), 1}};
            issue = CellarDocumentsData::fSave(header, QList<QVariantMap>{sent}).RecNo;
        } catch (const SqlError &error) {
            QFAIL(qPrintable(error.text));
        }
        const QString number =
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {issue});

        auto form = openKind(1007);
        QVERIFY(form);
        form->AclNew->trigger();
        QVERIFY(form->vBaseButtons->button(1126)->isChecked());
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, QStringLiteral("1403/11/03"));
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("102"));
        form->AclInsert->trigger();
        form->MyDBGrid_Exportation->SetSelectedIndex(colAdvertNo);
        int offered = 0;
        pPick(QStringLiteral("DocumentNo"), {number}, &offered);
        form->AclShowList->trigger();
        QCOMPARE(offered, 1);
        QCOMPARE(form->MyEdit_CodeFormal->text(), QStringLiteral("101"));
        QCOMPARE(form->MyEdit_NameFormal->text(), QStringLiteral("انبار مرکزی"));
        // The row's barcode list offers the barcodes of the row's item alone.
        form->MyDBGrid_Exportation->SetSelectedIndex(colBarCode);
        QStringList barcodes;
        onNextModal([&barcodes](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            barcodes = fColumn(*list->ADO_MultiList, QStringLiteral("BarCode"));
            list->AclExit->trigger();
        });
        form->AclShowList->trigger();
        QCOMPARE(barcodes, QStringList{QStringLiteral("6260100000031")});
        form->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT RNCellar || '/' || RNFormal FROM Tbl_Clr_HeadDocument WHERE "
                                       "Company = 1 AND IndexDocument = 1007")),
                 QStringLiteral("501/500"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(PriValue)) FROM Tbl_Clr_DetailDocument WHERE "
                                       "Company = 1 AND DIndexDocument = 1007 AND RecNoAdvert = ?"),
                        {fFirstRow(issue)}),
                 QStringLiteral("4"));

        form.reset();
    }
    // A return of purchase based on a receipt: the list offers what is left of the receipt's rows, the
    // chosen row takes that and the link; a base of a module not in the program has no button until a
    // module offers it, and its rows are refused by the server while it keeps no rules for them.
    void baseRowsTakeWhatIsLeft()
    {
        QVERIFY(fGrantKeeper({1069, 1070, 1071}));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; "
                                    "DELETE FROM Clr.Tbl_Stock;")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1002,4001', "
                                    "KindCellar = '1' WHERE Company = 1 AND IndexKind = 1081")));
        // At the place the window's rows take.
        QVariantMap received = fPlacedLine(1, QStringLiteral("10"));
        const int receipt = fSaveDocument(1002, QStringLiteral("1403/10/01"), {received});
        QVariantMap taken = received;
        taken.insert(QStringLiteral("Value"), QStringLiteral("4"));
        taken.insert(QStringLiteral("RecNoAdvert"), fFirstRow(receipt));
        taken.insert(QStringLiteral("IndexAdvert"), 1002);
        QVERIFY(fSaveDocument(1081, QStringLiteral("1403/10/02"), {taken}) > 0);
        const QString number =
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {receipt});

        auto form = openKind(1081);
        QVERIFY(form);
        QVERIFY(!form->vBaseButtons->button(4001));
        pBeginFromBase(form.get(), 1002, QStringLiteral("1403/10/05"));
        form->AclInsert->trigger();
        form->MyDBGrid_Exportation->SetSelectedIndex(colAdvertNo);
        int offered = 0;
        pPick(QStringLiteral("DocumentNo"), {number}, &offered);
        form->AclShowList->trigger();
        QCOMPARE(offered, 1);
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt(), fFirstRow(receipt));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("IndexAdvert")).toInt(), 1002);
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("AdvertNo")), number);
        QCOMPARE(fQuantityFromText(form->ADO_Exportation.asString(QStringLiteral("Value"))).toString(),
                 QStringLiteral("6"));
        form->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT sum(PriValue) FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = ?"),
                   {fFirstRow(receipt)}),
            QStringLiteral("10.0000"));

        // The list of base documents takes a whole receipt into an empty document: those with rows left.
        QVariantMap other = received;
        other.insert(QStringLiteral("Value"), QStringLiteral("5"));
        QVariantMap water = other;
        water.insert(QStringLiteral("RNObject"), 2);
        water.insert(QStringLiteral("RNScruple"), 118);
        water.insert(QStringLiteral("Value"), QStringLiteral("2"));
        const int second = fSaveDocument(1002, QStringLiteral("1403/10/03"), {other, water});
        pBeginFromBase(form.get(), 1002, QStringLiteral("1403/10/06"));
        QVERIFY(form->AclListBase->isVisible() && form->AclListBase->isEnabled());
        TForm_Clr_ListDocBase *list = form->Form_ListDocBase;
        list->pManagerForm();
        QCOMPARE(list->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(list->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), second);
        // The open document's warehouse above the list; the document's users in it.
        QCOMPARE(list->MyEdit_NameCellar->text(), form->MyEdit_NameCellar->text());
        QCOMPARE(
            list->ADO_HeadDocument.asString(QStringLiteral("Issuant")),
            fValue(QStringLiteral("SELECT u.UserName FROM Tbl_Clr_HeadDocument h JOIN Tbl_Main_DefineUser u "
                                  "ON u.Company = h.Company AND u.UserID = h.IssuantID WHERE h.RecNo = ?"),
                   {second}));
        // The advanced search: the receipt's own number keeps it, the used-up receipt's number lists none.
        const auto search = [list](const QString &documentNo) {
            QTimer::singleShot(0, list->vFilterForm, [list, documentNo] {
                list->vFilterForm->findChild<TMyEdit *>(QStringLiteral("MyEdit_Equal0"))->setText(documentNo);
                list->vFilterForm->AclOk->trigger();
            });
            list->AclFilterExecute();
            return list->ADO_HeadDocument.recordCount();
        };
        QCOMPARE(search(number), 0);
        QCOMPARE(search(fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                               {second})),
                 1);
        form->Form_ListDocBase->AclOkExecute();
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("CodeObject")),
                 (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt(), fFirstRow(second));
        QCOMPARE(fQuantityFromText(form->ADO_Exportation.asString(QStringLiteral("Value"))).toString(),
                 QStringLiteral("5"));
        form->AclUndo->trigger();
        // With its water used up by a return, the export still gives both of its rows.
        QVariantMap waterTaken = water;
        waterTaken.insert(
            QStringLiteral("RecNoAdvert"),
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND "
                                  "RNObject = 2"),
                   {second}));
        waterTaken.insert(QStringLiteral("IndexAdvert"), 1002);
        QVERIFY(fSaveDocument(1081, QStringLiteral("1403/10/04"), {waterTaken}) > 0);
        pBeginFromBase(form.get(), 1002, QStringLiteral("1403/10/06"));
        list->pManagerForm();
        QCOMPARE(list->ADO_DetailDocument.recordCount(), 1);
        QVERIFY(fGrantKeeper({30}));
        QString exported;
        QTimer::singleShot(0, qApp, [&exported] {
            if (auto *window = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                exported = window->MyEdit_Title->text();
                window->reject();
            }
        });
        list->AclExportTo->trigger();
        QCOMPARE(exported, QStringLiteral("لیست ليست اسناد با مبنا"));
        QStringList rows;
        for (int r = 0; r < list->ADO_ExportTo.recordCount(); ++r)
            rows << list->ADO_ExportTo.valueAt(r, QStringLiteral("CodeObject")).toString() + u':' +
                        fQuantityFromText(list->ADO_ExportTo.valueAt(r, QStringLiteral("Debris")).toString())
                            .toString();
        QCOMPARE(rows, (QStringList{QStringLiteral("1001:5"), QStringLiteral("1002:0")}));
        form->AclUndo->trigger();
        // Dated before every receipt, both lists say what limits them instead of standing empty.
        pBeginFromBase(form.get(), 1002, QStringLiteral("1403/09/01"));
        form->Form_ListDocBase->pManagerForm();
        QVERIFY(form->Form_ListDocBase->ADO_HeadDocument.isEmpty());
        const QString why = form->Form_ListDocBase->Label_EmptyReason->text();
        QVERIFY2(why.contains(QStringLiteral("تا تاریخ 1403/09/01")), qPrintable(why));
        QVERIFY(form->Form_ListDocBase->Label_EmptyReason->isVisibleTo(form->Form_ListDocBase));
        form->AclInsert->trigger();
        form->MyDBGrid_Exportation->SetSelectedIndex(colAdvertNo);
        QString shown;
        onNextModal([&shown](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            shown = list->fShownEmptyReason();
            list->AclExit->trigger();
        });
        form->AclShowList->trigger();
        QCOMPARE(shown, why);
        form->AclUndo->trigger();
        form.reset();
        ScriptedResponder::clear();

        // A production module offering its orders.
        struct ProductionOrders : IClrDocumentBases
        {
            bool fServes(int BaseKind, int) override { return BaseKind == 4001; }
            QList<QVariantMap> fChooseRows(QWidget *, const ClrBaseRequest &request) override
            {
                asked = request.BaseKind;
                return {{{QStringLiteral("drecno"), 77},
                         {QStringLiteral("documentno"), 5},
                         {QStringLiteral("codeobject"), QStringLiteral("1001")},
                         {QStringLiteral("rnscruple"), 101},
                         {QStringLiteral("namescruple"), QStringLiteral("عدد")},
                         {QStringLiteral("debris"), QStringLiteral("2")}}};
            }
            int asked = 0;
        } orders;
        Registry::pRegisterService<IClrDocumentBases>(&orders);
        const auto unregister =
            qScopeGuard([&orders] { Registry::pUnregisterService<IClrDocumentBases>(&orders); });
        form = openKind(1081);
        QVERIFY(form);
        QVERIFY(form->vBaseButtons->button(4001));
        pBeginFromBase(form.get(), 4001, QStringLiteral("1403/10/05"));
        form->AclInsert->trigger();
        form->MyDBGrid_Exportation->SetSelectedIndex(colAdvertNo);
        form->AclShowList->trigger();
        QCOMPARE(orders.asked, 4001);
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt(), 77);
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("IndexAdvert")).toInt(), 4001);
        // The server holds production orders by their own rows: one it does not have is refused.
        form->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("دستور ساخت مبنا در وضعیت تایید نمی باشد.")});
        form->AclUndo->trigger();
    }
    // A document printed with its kind's template: every row, and with repeated items merged one line
    // per item with the quantities summed.
    void documentPrints()
    {
        for (int right : {31, 7056})
            QVERIFY(fRun(QStringLiteral(
                             "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?) ON CONFLICT DO NOTHING"),
                         {Keeper, right}));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVariantMap first = fItemLine(1, QStringLiteral("3"));
        first.insert(QStringLiteral("AdvertNo"), 1);
        QVariantMap second = fItemLine(1, QStringLiteral("4"));
        second.insert(QStringLiteral("AdvertNo"), 2);
        const int recNo = fSaveDocument(1002, QStringLiteral("1403/11/01"), {first, second});
        QVERIFY(recNo > 0);
        auto form = openKind(1002);
        QVERIFY(form);
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        QTemporaryDir dir;
        const auto printed = [&](int vIndex) {
            const QString pdf = dir.filePath(QStringLiteral("print%1.pdf").arg(vIndex));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            form->pConfPrint(vIndex, 3);
            return fPdfText(pdf).simplified();
        };
        const QString rows = printed(1);
        for (const QString &shown : QStringList{"رسيد خريد داخلي", "پیچ", "فروشنده"})
            QVERIFY2(rows.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + rows));
        QVERIFY2(rows.contains(QStringLiteral(" 3 ")) && rows.contains(QStringLiteral(" 4 ")),
                 qPrintable(rows));
        const QString merged = printed(6);
        QVERIFY2(merged.contains(QStringLiteral(" 7 ")) && !merged.contains(QStringLiteral(" 4 ")),
                 qPrintable(merged));
        // The counterpart is also a customer whose main address is in a city of a province (a place's key
        // is Parent, Child the place above it).
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal) SELECT 1, "
                                "990081, h.RNFormal FROM Tbl_Clr_HeadDocument h WHERE h.Company = 1 AND "
                                "h.RecNo = ?"),
                 {recNo}));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES"
            " (1, 0, 990081, NULL, 'فارس'), (1, 990081, 990082, NULL, 'شیراز');"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, RefProvince, RefCity, Original)"
            " VALUES (1, 990081, 990081, 990081, 990082, 1)")));
        // Each line carries its counterpart as a person and as a customer and the item's units, merged or
        // not.
        for (const bool merge : {false, true}) {
            DataSet lines;
            lines.setSql(fClrDocumentPrintSql(1, merge),
                         {QString(), QString(), QString(), 1, 1002, QString::number(recNo)});
            lines.open();
            QCOMPARE(lines.recordCount(), merge ? 1 : 2);
            QCOMPARE(lines.asString(QStringLiteral("Name_")) + u'/' +
                         lines.asString(QStringLiteral("Province")) + u'/' +
                         lines.asString(QStringLiteral("City")) + u'/' +
                         lines.asString(QStringLiteral("PriNameScruple")),
                     QStringLiteral("فروشنده/فارس/شیراز/") +
                         fValue(QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE RecNo = "
                                               "101")));
        }
        QCOMPARE(fShownMessages().filter(QStringLiteral("خطا")), QStringList());
    }
    // An inspection of ordered goods takes an order line's open quantity as its total, leaving the
    // confirmed quantity to the inspector.
    void inspectionOfAnOrderLine()
    {
        QVERIFY(fGrantKeeper({1225, 1226}));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1166', DefaultBase = '1000', KindCellar = "
            "'1'"
            " WHERE Company = 1 AND IndexKind = 1162;"
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, FiscalYear, RecNo, IndexDocument, DocumentNo,"
            " DocumentDate, ConfDate, Title, IndexStatus) VALUES (1, '1403/01/01', 71, 1166, 71, "
            "'1403/06/01',"
            " '1403/06/02', 'سفارش پیچ', 2);"
            "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, "
            "KindOfService,"
            " RNObject, RNScruple, Qty, PriQty, DIndexStatus) VALUES (7101, 1, 71, 1166, 1, 1, 1, 101, 5, 5, "
            "2);")));
        auto form = openKind(1162);
        QVERIFY(form);
        pBeginFromBase(form.get(), 1166, QStringLiteral("1403/06/10"));
        form->AclInsert->trigger();
        form->MyDBGrid_Exportation->SetSelectedIndex(colAdvertNo);
        QString title;
        onNextModal([&title](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            title = list->StaticText_Title->text() + u'|' +
                    list->ADO_MultiList->asString(QStringLiteral("Title")) + u'|' +
                    list->ADO_MultiList->asString(QStringLiteral("ServiceName"));
            list->AclOk->trigger();
        });
        form->AclShowList->trigger();
        QCOMPARE(title, QStringLiteral("لیست درخواست ها |سفارش پیچ|کالا"));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt(), 7101);
        QCOMPARE(fQuantityFromText(form->ADO_Exportation.asString(QStringLiteral("ValueTotal"))).toString(),
                 QStringLiteral("5"));
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("Value")), QString());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        ScriptedResponder::clear();
    }
    // The contract deductions of a purchase invoice are the purchases' window: without that module the
    // invoice offers no «کسورات قانونی».
    void noDeductionsWithoutThePurchases()
    {
        auto form = openKind(1169);
        QVERIFY(form);
        QVERIFY(!form->AclDeductionsTreaty->isVisible());
        QVERIFY(form->AclCostCarry->isVisible());
    }
    // A confirmed document shows its totals to a user who may see its prices, in the view chosen: the rows'
    // rate and amount follow the view, the invoice total is the actual price rows' invoice amounts.
    void priceViews()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1063) ON CONFLICT DO "
                                "NOTHING; UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 1")));
        QVERIFY(dm->CADO_DefineAccessUser());
        const int recNo =
            fSaveDocument(1002, QStringLiteral("1403/10/01"),
                          {fItemLine(1, QStringLiteral("2")), fItemLine(2, QStringLiteral("3"))});
        QVERIFY(recNo > 0);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo = ?"), {recNo}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, "
                           "TotFactor, RialTax) "
                           "SELECT 900 + d.Row * 10 + k, 1, d.DRecNo, k, 100 * k * d.Row, 110 * d.Row, 9 "
                           "FROM Tbl_Clr_DetailDocument d, generate_series(1, 2) k WHERE d.RefRecNo = ?"),
            {recNo}));
        auto form = openKind(1002);
        QVERIFY(form);
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        QTRY_VERIFY(form->Panel_Price->isVisibleTo(form.get()));
        // Actual: invoice 110 + 220, tax 9 on each actual price row, amounts 200 + 400.
        QCOMPARE(form->Label_SumFactor->text(), QStringLiteral("330"));
        QCOMPARE(form->Label_SumAdd->text(), QStringLiteral("18"));
        QCOMPARE(form->Label_SumTotal->text(), QStringLiteral("618"));
        form->vPriceViews->button(1)->click();
        QCOMPARE(form->MyDBGrid_Exportation->Columns()[colTot]->FieldName(), QStringLiteral("TotSurvey"));
        QCOMPARE(form->Label_SumFactor->text(), QStringLiteral("300"));
        QCOMPARE(form->Label_SumTotal->text(), QStringLiteral("318"));
        // The rial print carries the view shown: estimated rates 100 / 2 and 200 / 3, actual 200 / 2 and
        // 400 / 3.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 31) ON CONFLICT DO "
                                    "NOTHING")));
        QVERIFY(dm->CADO_DefineAccessUser());
        QTemporaryDir dir;
        const auto rialPrint = [&](int view) {
            form->vPriceViews->button(view)->click();
            const QString pdf = dir.filePath(QStringLiteral("rial%1.pdf").arg(view));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            form->pConfPrint(2, 3);
            return fPdfText(pdf).simplified();
        };
        const QString actual = rialPrint(2);
        QVERIFY2(actual.contains(QStringLiteral("133.333")) && !actual.contains(QStringLiteral("66.667")),
                 qPrintable(actual));
        const QString estimated = rialPrint(1);
        QVERIFY2(estimated.contains(QStringLiteral("66.667")) &&
                     !estimated.contains(QStringLiteral("133.333")),
                 qPrintable(estimated));
        QCOMPARE(fShownMessages().filter(QStringLiteral("خطا")), QStringList());
        ScriptedResponder::clear();
        // The corrected view only with the corrective pricing right: without it the estimated one stays.
        form->vPriceViews->button(2)->click();
        form->vPriceViews->button(3)->click();
        QCOMPARE(form->vPriceViews->checkedId(), 1);
        QCOMPARE(form->MyDBGrid_Exportation->Columns()[colTot]->FieldName(), QStringLiteral("TotSurvey"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1358)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        form->vPriceViews->button(3)->click();
        QCOMPARE(form->vPriceViews->checkedId(), 3);
        QCOMPARE(form->MyDBGrid_Exportation->Columns()[colTot]->FieldName(), QStringLiteral("TotRepair"));
        // A freight spread over the actual prices from the window's «تسهيم» (with the receipts' spread
        // rights): the server's spread, which wants every row priced by its own rows first.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1249), (1, 3, 1254) "
                                    "ON CONFLICT DO NOTHING")));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(form->AclCostCarry->isVisible());
        QVERIFY(form->AclCostCarry->isEnabled());
        onNextModal([](QWidget *modal) {
            auto *spread = qobject_cast<TForm_Clr_CostCarryGeneric *>(modal);
            QVERIFY(spread);
            spread->MyEdit_Tot->setText(QStringLiteral("60"));
            spread->AclOk->click();
            spread->accept();
        });
        form->AclCostCarry->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("برای همه اقلام قیمت گذاری واقعی انجام نشده است.")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CostCarry WHERE RefRecNo = ?"), {recNo}),
                 QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Main_DefineAccessUser "
                                    "WHERE StateIndex IN (1358, 1249, 1254)")));
        QVERIFY(dm->CADO_DefineAccessUser());
    }
    // A confirmed surplus shows its price type under the prices; another one chosen is stored after the
    // question, answered yes; the window keeps within the screen.
    void priceTypeOfASurplus()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, r FROM "
                                    "unnest(ARRAY[1214, 1215, 1216, 1218]) r ON CONFLICT DO NOTHING;"
                                    "UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 1")));
        QVERIFY(dm->CADO_DefineAccessUser());
        const auto revoke = qScopeGuard([this] {
            fRun(QStringLiteral(
                "DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex IN (1214, 1215, 1216, 1218)"));
            dm->CADO_DefineAccessUser();
        });
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1012},
                                 {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/10/03")},
                                 {QStringLiteral("RNCellar"), 500},
                                 {QStringLiteral("IndexState"), 1}};
        const int recNo =
            CellarDocumentsData::fSave(header, QList<QVariantMap>{fItemLine(1, QStringLiteral("2"))}).RecNo;
        QCOMPARE(CellarDocumentsData::fConfirm(recNo, 1), 2);
        auto form = openKind(1012);
        QVERIFY(form);
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        QTRY_VERIFY(form->Panel_PriceHow->isVisibleTo(form.get()));
        QCOMPARE(form->vPriceTypes->checkedId(), 0);
        QVERIFY(form->ToolButtonPriceHow->isEnabled());
        QVERIFY(!form->AclCostCarry->isVisible());
        QVERIFY(form->width() <= 1366);
        form->vPriceTypes->button(2)->click();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->ToolButtonPriceHow->click();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("مبنای قیمت گذاری \"بر اساس آخرین نرخ خرید\" انجام پذیرد؟")});
        QCOMPARE(fValue(QStringLiteral("SELECT AutoPrice || '/' || PriceMethod FROM Tbl_Clr_HeadDocument "
                                       "WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("1/2"));
        QCOMPARE(form->vPriceTypes->checkedId(), 2);
        ScriptedResponder::clear();
        form.reset();
        // A later document priced automatically would hold the items of the next tests' earlier documents.
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1;"
                                           "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = %1")
                                .arg(recNo)));
    }

    // «لغو» on a document being entered asks first: answered no, the rows typed stay; answered yes, the
    // edit goes.
    // F2 in the rows grid edits the cell, as grids do elsewhere; it never saves the document there, and
    // in the header it still saves.
    void f2InTheGridEditsTheCell()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        form->show();
        form->AclNew->trigger();
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        TMyDBGrid *grid = form->MyDBGrid_Exportation;
        grid->setFocus();
        grid->setCurrentIndex(form->ADO_Exportation.index(0, form->ADO_Exportation.fieldIndex("Value")));
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        // From a header field F2 saves: here it is refused for the empty header, so the window asked.
        form->MyEdit_CodeCellar->setFocus();
        QTest::keyClick(form->MyEdit_CodeCellar, Qt::Key_F2);
        QVERIFY(!fShownMessages().isEmpty());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
    }

    // The rate and amount columns of a user who may see prices stay after a save, though the saved document
    // is not priced yet (they vanished when the window showed the stored document); without the right they
    // never show.
    void priceColumnsStayAfterASave_data()
    {
        QTest::addColumn<bool>("mayPrice");
        QTest::newRow("may see prices") << true;
        QTest::newRow("may not") << false;
    }
    void priceColumnsStayAfterASave()
    {
        QFETCH(bool, mayPrice);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 1")));
        if (mayPrice) QVERIFY(fGrantKeeper({1063}));
        const auto revoke = qScopeGuard([this] {
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex = 1063"));
            dm->CADO_DefineAccessUser();
        });
        auto form = openKind(1002);
        QVERIFY(form);
        TDBGridColumns &columns = form->MyDBGrid_Exportation->Columns();
        QCOMPARE(columns[colRate]->Visible(), mayPrice);
        QCOMPARE(columns[colTot]->Visible(), mayPrice);
        pBeginDocument(form.get(), QStringLiteral("1403/05/12"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("Value"),
                  QStringLiteral("3"));
        form->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(columns[colRate]->Visible(), mayPrice);
        QCOMPARE(columns[colTot]->Visible(), mayPrice);
        form->AclNew->trigger();
        QCOMPARE(columns[colRate]->Visible(), mayPrice);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // A cell still being typed is part of what is saved: closing the window and answering yes to its
    // question, or saving with F2, keeps the quantity on the screen (it was refused as missing).
    void cellBeingTypedIsSaved_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("closing the window") << true;
        QTest::newRow("F2") << false;
    }
    void cellBeingTypedIsSaved()
    {
        QFETCH(bool, byClosing);
        auto form = openKind(1002);
        QVERIFY(form);
        form->show();
        form->AclNew->trigger();
        form->MyEdit_DocumentDate->clear();
        QTest::keyClicks(form->MyEdit_DocumentDate, QStringLiteral("1403/05/10"));
        QTest::keyClicks(form->MyEdit_CodeCellar, QStringLiteral("101"));
        QTest::keyClicks(form->MyEdit_CodeFormal, QStringLiteral("P7"));
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        TMyDBGrid *grid = form->MyDBGrid_Exportation;
        grid->setFocus();
        grid->setCurrentIndex(form->ADO_Exportation.index(0, form->ADO_Exportation.fieldIndex("Value")));
        for (const QChar c : QStringLiteral("47"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        if (byClosing) {
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(form->close());
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آيا اطلاعات ذخيره شود؟")});
        } else {
            QTest::keyClick(form.get(), Qt::Key_F2);
            QCOMPARE(fShownMessages(), QStringList());
            QVERIFY(!form->AclOk->isEnabled());
        }
        QVERIFY(fStoredRows(1002).endsWith(QStringLiteral("1001 101 47")));
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument d USING Tbl_Clr_HeadDocument h "
            "WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo AND "
            "h.IndexDocument = 1002 AND d.Value = 47; DELETE FROM Tbl_Clr_HeadDocument h "
            "WHERE h.IndexDocument = 1002 AND NOT EXISTS (SELECT 1 FROM "
            "Tbl_Clr_DetailDocument d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo)")));
    }

    void undoAsksFirst()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        form->AclNew->trigger();
        form->AclInsert->trigger();
        pTypeCell(form->MyDBGrid_Exportation, form->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        const QStringList asked{QStringLiteral("آیا تغییرات لغو شود؟")};
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form->AclUndo->trigger();
        QCOMPARE(fShownMessages(), asked);
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(fColumn(form->ADO_Exportation, QStringLiteral("CodeObject")), QStringList{"1001"});
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        QCOMPARE(fShownMessages(), asked);
        QVERIFY(!form->AclOk->isEnabled());
    }

    // A confirmed document shows its price views and totals, large figures too, within the screen's
    // width: the window keeps its width and its buttons stay in sight. Priced by the pricing run, its
    // total amount is its rows', as its invoice total is.
    void confirmationKeepsTheWindowOnScreen()
    {
        const QFont before = QApplication::font();
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(before); });
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1063) ON CONFLICT DO "
                                "NOTHING; UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 1")));
        QVERIFY(dm->CADO_DefineAccessUser());
        const int recNo =
            fSaveDocument(1002, QStringLiteral("1403/10/02"),
                          {fItemLine(1, QStringLiteral("2000000")), fItemLine(2, QStringLiteral("3"))});
        QVERIFY(recNo > 0);
        auto form = openKind(1002);
        QVERIFY(form);
        form->resize(1150, 700);
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        form->Acl_Ok_value->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt(), 2);
        // Priced by the pricing run: the amounts are the rows' on the priced stock card.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET AutoPrice = 1 WHERE RecNo = ?"), {recNo}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, "
                           "Date, DocumentDate, IsPrice, IndexKind, Value, Tot) SELECT 1, 9000 + d.Row, "
                           "d.DRecNo, 500, d.RNObject, '1403/10/02', '1403/10/02', 1, 2, d.Value, "
                           "420000000 FROM Tbl_Clr_DetailDocument d WHERE d.RefRecNo = ?"),
            {recNo}));
        form->pShowDocument(recNo);
        QTRY_VERIFY(form->Panel_Price->isVisibleTo(form.get()));
        QCoreApplication::processEvents();
        // The total amount adds up from the same rows as the invoice total.
        QCOMPARE(form->Label_SumFactor->text(), QStringLiteral("840,000,000"));
        QCOMPARE(form->Label_SumTotal->text(), QStringLiteral("840,000,000"));
        QVERIFY2(form->width() <= 1366, qPrintable(QString::number(form->width())));
        QVERIFY2(form->minimumSizeHint().width() <= 1366,
                 qPrintable(QString::number(form->minimumSizeHint().width())));
        // On a 1366x768 screen (less a title bar) the totals show whole: the bottom panel does not scroll
        // them out of sight.
        form->resize(1366, 768 - 32);
        QCoreApplication::processEvents();
        QVERIFY2(form->height() <= 768 - 32, qPrintable(QString::number(form->height())));
        const QWidget *panel = form->findChild<QScrollArea *>(QStringLiteral("ScrollBox_Bottom"))->viewport();
        const QList<QWidget *> shown{form->Panel_Price, form->Label_SumTotal, form->Label_SumValue};
        for (QWidget *total : shown) {
            const QRect place(total->mapTo(panel, QPoint()), total->size());
            QVERIFY2(panel->rect().contains(place), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 of %6")
                                                                   .arg(total->objectName())
                                                                   .arg(place.x())
                                                                   .arg(place.y())
                                                                   .arg(place.width())
                                                                   .arg(place.height())
                                                                   .arg(panel->height())));
        }
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject WHERE RecNo > 9000")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET AutoPrice = 0 WHERE RecNo = ?"), {recNo}));
    }

    // A document of another fiscal year, opened by its key as a report or the voucher viewer opens it,
    // shows in its own year's list and only to be looked at, never the current year's document of the same
    // number; a current year's one brings the list back to the current year; one the user may not read
    // shows nothing at all.
    void otherYearDocument()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (2, 1, '1402/01/01', '1402/12/29') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState, IssuantID) VALUES (1, 7001, 1, '1402/01/01', '1402/05/01', "
            "1, 1002, 500, 2, 3), (1, 7002, 2, '1402/01/01', '1402/05/02', 1, 1002, 500, 2, 99);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
            "PriValue, Value, DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear) VALUES "
            "(1, 70011, 7001, 1, 1, 101, 4, 4, 1002, 500, 2, '1402/05/01', '1402/01/01'), "
            "(1, 70021, 7002, 1, 1, 101, 6, 6, 1002, 500, 2, '1402/05/02', '1402/01/01')")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const int current =
            fSaveDocument(1002, QStringLiteral("1403/03/01"), {fItemLine(1, QStringLiteral("9"))});
        QVERIFY(current > 0);
        QVERIFY(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND "
                                  "IndexDocument = 1002 AND FiscalYear = '1403/01/01' AND DocumentNo = 1"))
                .toInt() > 0);
        pRegisterKindChooser();
        const auto open = [](int recNo) {
            ScriptedResponder::clear();
            Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {1002, recNo});
            return TForm_Clr_CellarDocuments::fOpenWindow();
        };
        const auto close = [](TForm_Clr_CellarDocuments *window) {
            QPointer<TForm_Clr_CellarDocuments> gone(window);
            window->close();
            QTRY_VERIFY(gone.isNull());
        };

        TForm_Clr_CellarDocuments *window = open(7001);
        QVERIFY(window);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), 7001);
        QCOMPARE(window->MyEdit_DocumentNo->text(), QStringLiteral("1"));
        QCOMPARE(window->MyEdit_DocumentDate->text(), QStringLiteral("1402/05/01"));
        QCOMPARE(window->ADO_Exportation.recordCount(), 1);
        QVERIFY2(window->ADO_Exportation.valueAt(0, QStringLiteral("Value")).toString().startsWith(u'4'),
                 qPrintable(window->ADO_Exportation.valueAt(0, QStringLiteral("Value")).toString()));
        for (QAction *action : {window->AclNew, window->AclEdit, window->AclDelete, window->AclCancel})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        close(window);

        window = open(current);
        QVERIFY(window);
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), current);
        QCOMPARE(window->MyEdit_DocumentDate->text(), QStringLiteral("1403/03/01"));
        QVERIFY(window->vFiscalYear.isEmpty());
        QVERIFY(window->AclNew->isEnabled() && window->AclEdit->isEnabled());
        // From the current year's list to the other year's and back, in one window.
        window->pShowDocument(7001);
        QCOMPARE(window->MyEdit_DocumentDate->text(), QStringLiteral("1402/05/01"));
        QVERIFY(!window->AclEdit->isEnabled());
        window->pShowDocument(current);
        QCOMPARE(window->MyEdit_DocumentDate->text(), QStringLiteral("1403/03/01"));
        QVERIFY(window->AclEdit->isEnabled());
        close(window);

        // Another user's document the keeper may not see: nothing is shown, not the current year's document.
        window = open(7002);
        QVERIFY(window);
        QVERIFY(window->ADO_HeadDocument.isEmpty());
        QCOMPARE(window->MyEdit_DocumentNo->text(), QString());
        QCOMPARE(window->MyEdit_DocumentDate->text(), QString());
        QVERIFY(!window->AclEdit->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند مورد نظر یافت نشد.")});
        close(window);
    }

    // The advanced search narrows the list to the documents whose header or a row meets its condition, the
    // condition's values bound.
    void advancedSearch()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        const int all = form->ADO_HeadDocument.recordCount();
        QVERIFY(all >= 2);
        form->vFilter = {QStringLiteral(" d.RNObject = ? AND t.DocumentDate >= ? "),
                         {2, QStringLiteral("1403/10/03")}};
        form->pSetHeadListSql();
        try {
            form->ADO_HeadDocument.open();
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        QCOMPARE(form->ADO_HeadDocument.recordCount(), 1);
        form->vFilter = {QStringLiteral(" t.FullDes = ? "), {QStringLiteral("x' OR 1=1 --")}};
        form->pSetHeadListSql();
        form->ADO_HeadDocument.open();
        QCOMPARE(form->ADO_HeadDocument.recordCount(), 0);
        // The warehouse's inventory kind, the shipment and the rows' weighing tickets, as the keeper reads
        // them.
        form->vFilter = {QStringLiteral(" k.RefKind = ? AND wh.DocumentNo IS NULL AND c.ManifestNo IS NULL "),
                         {1}};
        form->pSetHeadListSql();
        try {
            form->ADO_HeadDocument.open();
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        QCOMPARE(form->ADO_HeadDocument.recordCount(), all);
        form->vFilter = {QStringLiteral(" k.RefKind = ? "), {2}};
        form->pSetHeadListSql();
        form->ADO_HeadDocument.open();
        QCOMPARE(form->ADO_HeadDocument.recordCount(), 0);
    }
    // Taking a receipt back from confirmation deletes the system's later stock counts of its warehouse:
    // the question names each by date and number first, No leaves everything, and Yes goes on only for a
    // keeper who holds the delete right of the counts' kind (1217 for surplus counts).
    void cancellationNamesTheCountsItDeletes()
    {
        const int recNo =
            fSaveDocument(1002, QStringLiteral("1403/07/01"), {fItemLine(1, QStringLiteral("5"))});
        QVERIFY(recNo > 0);
        QCOMPARE(CellarDocumentsData::fConfirm(recNo, 1), 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState, System) VALUES (1, 97001, 41, '1403/01/01', '1403/07/20', "
            "1, "
            "1012, 500, 2, 1), (1, 97002, 42, '1403/01/01', '1403/06/20', 1, 1012, 500, 2, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear) VALUES (1, 97001, "
            "97001, 1, 1, 101, 1, 1, 1012, 500, 2, '1403/07/20', '1403/01/01')")));
        const auto state = [&] {
            return fValue(
                QStringLiteral("SELECT IndexState || ',' || (SELECT count(*) FROM Tbl_Clr_HeadDocument "
                               "WHERE RecNo IN (97001, 97002)) FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                {recNo});
        };
        auto form = openKind(1002);
        QVERIFY(form);
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        const QString question = QStringLiteral(
            "اسناد انبارگردانی تاریخ های 1403/07/20 (شماره 41) با برگشت از تایید حذف میگردد\n\n"
            "آیا مطمئن هستید که برگشت از تایید می کنید؟");
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form->AclCancel->trigger();
        QCOMPARE(fShownMessages(), QStringList{question});
        QCOMPARE(state(), QStringLiteral("2,2"));

        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclCancel->trigger();
        QCOMPARE(fShownMessages().mid(0, 2),
                 (QStringList{question, QStringLiteral("آیا سند از تایید برگردد")}));
        QCOMPARE(fShownMessages().size(), 3);
        QCOMPARE(state(), QStringLiteral("2,2"));

        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 1217)"), {Keeper}));
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclCancel->trigger();
        QCOMPARE(fShownMessages(), (QStringList{question, QStringLiteral("آیا سند از تایید برگردد")}));
        QCOMPARE(state(), QStringLiteral("1,1"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 1217"),
            {Keeper}));
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 97002")));
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    // With the kind's attribute-code column on, a row shows its item's attribute code, when typed, when
    // taken from a base row (whose list shows it too) and when the stored document is shown again.
    void rowsShowTheItemsAttributeCode()
    {
        QVERIFY(fGrantKeeper({1069, 1070, 1071}));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1002', KindCellar = "
                                    "'1', CodeSpecial = 1 WHERE Company = 1 AND IndexKind = 1081")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET CodeSpecialObject = CASE RecNo WHEN 1 "
                                    "THEN '0102' ELSE '77' END WHERE Company = 1")));
        const auto clearCodes = qScopeGuard([] {
            fRun(
                QStringLiteral("UPDATE Tbl_Clr_DefineObject SET CodeSpecialObject = NULL WHERE Company = 1"));
            fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET CodeSpecial = 0 WHERE Company = 1"));
        });
        // At the place the window's rows take.
        QVariantMap received = fPlacedLine(1, QStringLiteral("10"));
        const int receipt = fSaveDocument(1002, QStringLiteral("1403/10/01"), {received});
        QVERIFY(receipt > 0);
        const QString number =
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {receipt});
        auto form = openKind(1081);
        QVERIFY(form);
        QVERIFY(form->MyDBGrid_Exportation->Columns().Items(colCodeSpecial)->Visible());
        pBeginFromBase(form.get(), 1002, QStringLiteral("1403/10/05"));
        form->AclInsert->trigger();
        form->MyDBGrid_Exportation->SetSelectedIndex(colAdvertNo);
        QString listed;
        bool column = false;
        onNextModal([&](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            QVERIFY(list->ADO_MultiList->locate({QStringLiteral("DocumentNo")}, {number}));
            listed = list->ADO_MultiList->asString(QStringLiteral("CodeSpecial"));
            for (int i = 0; i < list->MyDBGrid_ListMulti->Columns().Count(); ++i)
                column =
                    column || list->MyDBGrid_ListMulti->Columns().Items(i)->FieldName() == u"CodeSpecial";
            list->MyDBGrid_ListMulti->selectionModel()->select(
                list->ADO_MultiList->index(list->ADO_MultiList->recNo() - 1, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list->AclOk->trigger();
        });
        form->AclShowList->trigger();
        QCOMPARE(listed, QStringLiteral("0102"));
        QVERIFY(column);
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("CodeSpecial")), QStringLiteral("0102"));
        form->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        // Saved and shown again from the stored rows.
        QVERIFY(!form->fEditing());
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("CodeSpecial")), QStringLiteral("0102"));
        form.reset();
        ScriptedResponder::clear();
    }

    // The year-opening update panel shows for kind 1001 only, under the list; its button runs the update
    // on the listed document and says so, or shows the server's refusal.
    void startYearPanel()
    {
        QVERIFY(fGrantKeeper({1054, 1055, 1056}));
        {
            auto receipts = openKind(1002);
            QVERIFY(receipts);
            QVERIFY(!receipts->Panel_StartYear->isVisibleTo(receipts.get()));
        }
        QVERIFY(fSaveDocument(1001, QStringLiteral("1403/01/01"), {fItemLine(1, QStringLiteral("3"))}) > 0);
        auto form = openKind(1001);
        QVERIFY(form);
        form->PageControl->setCurrentIndex(1);
        QVERIFY(form->Panel_StartYear->isVisible());
        QVERIFY(form->frameGeometry().width() <= 1366 && form->frameGeometry().height() <= 768);
        QVERIFY(form->RadioButton_Transfer->isChecked());
        QVERIFY(!form->ADO_HeadDocument.isEmpty());
        ScriptedResponder::clear();
        form->BitBtn1->click();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY2(
            ScriptedResponder::shown().first().detail.contains(QStringLiteral("نوع اطلاعات را مشخص کنید")),
            qPrintable(ScriptedResponder::shown().first().detail));
        ScriptedResponder::clear();
        form->CheckBox_Project->setChecked(true);
        form->RadioButton_Delete->setChecked(true);
        form->BitBtn1->click();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عملیات بروزرسانی با موفقیت انجام شد")});
        ScriptedResponder::clear();
    }
    // A base document's number typed into a row's base column: the number of a document the list offers
    // brings its open rows as choosing them there does; a number the list does not offer is refused and
    // the cell keeps what it held; without a base the column is the row's own reference, kept as typed.
    void typedBaseNumber_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("overBase");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("an open receipt's number") << 1002 << QStringLiteral("open") << false << QString();
        QTest::newRow("a number no receipt has")
            << 1002 << QStringLiteral("9999") << false << QStringLiteral("در لیست مبنای این سند (F7) نیست");
        QTest::newRow("a receipt taken whole")
            << 1002 << QStringLiteral("taken") << false << QStringLiteral("در لیست مبنای این سند (F7) نیست");
        QTest::newRow("over a base row's number")
            << 1002 << QStringLiteral("9999") << true << QStringLiteral("در لیست مبنای این سند (F7) نیست");
        QTest::newRow("no base: the row's reference") << 1000 << QStringLiteral("77") << false << QString();
    }
    void typedBaseNumber()
    {
        QFETCH(int, base);
        QFETCH(QString, typed);
        QFETCH(bool, overBase);
        QFETCH(QString, refusal);
        QVERIFY(fGrantKeeper({1069, 1070, 1071}));
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; "
                           "DELETE FROM Clr.Tbl_Stock;")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1002', "
                                    "KindCellar = '1' WHERE Company = 1 AND IndexKind = 1081")));
        const QVariantMap received = fPlacedLine(1, QStringLiteral("10"));
        const int open = fSaveDocument(1002, QStringLiteral("1403/10/01"), {received});
        const int taken = fSaveDocument(1002, QStringLiteral("1403/10/01"), {received});
        QVariantMap whole = received;
        whole.insert(QStringLiteral("RecNoAdvert"), fFirstRow(taken));
        whole.insert(QStringLiteral("IndexAdvert"), 1002);
        QVERIFY(fSaveDocument(1081, QStringLiteral("1403/10/02"), {whole}) > 0);
        const auto numberOf = [](int recNo) {
            return fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                          {recNo});
        };
        const QString number = typed == QLatin1String("open")    ? numberOf(open)
                               : typed == QLatin1String("taken") ? numberOf(taken)
                                                                 : typed;

        auto form = openKind(1081);
        QVERIFY(form);
        pBeginFromBase(form.get(), base, QStringLiteral("1403/10/05"));
        form->AclInsert->trigger();
        DataSet &rows = form->ADO_Exportation;
        if (overBase) {
            pTypeCell(form->MyDBGrid_Exportation, rows, 0, QStringLiteral("AdvertNo"), numberOf(open));
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(rows.value(QStringLiteral("RecNoAdvert")).toInt(), fFirstRow(open));
        }
        const QString before = rows.asString(QStringLiteral("AdvertNo"));
        const int link = rows.value(QStringLiteral("RecNoAdvert")).toInt();
        pTypeCell(form->MyDBGrid_Exportation, rows, 0, QStringLiteral("AdvertNo"), number);
        const QStringList shown = fShownMessages();
        if (!refusal.isEmpty()) {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(refusal) && shown.first().contains(number),
                     qPrintable(shown.first()));
            QCOMPARE(rows.asString(QStringLiteral("AdvertNo")), before);
            QCOMPARE(rows.value(QStringLiteral("RecNoAdvert")).toInt(), link);
        } else if (base == 1000) {
            QCOMPARE(shown, QStringList());
            QCOMPARE(rows.asString(QStringLiteral("AdvertNo")), number);
            QCOMPARE(rows.value(QStringLiteral("RecNoAdvert")).toInt(), 0);
        } else {
            QCOMPARE(shown, QStringList());
            QCOMPARE(rows.asString(QStringLiteral("AdvertNo")), number);
            QCOMPARE(rows.value(QStringLiteral("RecNoAdvert")).toInt(), fFirstRow(open));
            QCOMPARE(rows.value(QStringLiteral("IndexAdvert")).toInt(), 1002);
            QCOMPARE(rows.asString(QStringLiteral("CodeObject")), QStringLiteral("1001"));
            QCOMPARE(fQuantityFromText(rows.asString(QStringLiteral("Value"))).toString(),
                     QStringLiteral("10"));
            form->AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(fValue(QStringLiteral(
                                "SELECT sum(PriValue) FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = ?"),
                            {fFirstRow(open)}),
                     QStringLiteral("10.0000"));
        }
        form->AclUndo->trigger();
        ScriptedResponder::clear();
    }
    // A quantity typed over what is open of the base row is kept as typed, in both units, and refused at
    // the save with what is open: a receipt's row, and a production order's material as its chooser gives
    // it (with what is open in both units); the server refuses it for every writer (tst_cellarbases,
    // tst_orderbases).
    void quantityOverTheBaseIsRefused_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("refusal");
        const QString over = QStringLiteral("مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (10) است.");
        QTest::newRow("receipt row, its number typed") << 1002 << QStringLiteral("typed") << over;
        QTest::newRow("receipt row from the list") << 1002 << QStringLiteral("list") << over;
        QTest::newRow("whole receipt from the documents' list") << 1002 << QStringLiteral("whole") << over;
        QTest::newRow("production order material")
            << 4001 << QStringLiteral("list") << QStringLiteral("دستور ساخت مبنا در وضعیت تایید نمی باشد.");
    }
    void quantityOverTheBaseIsRefused()
    {
        QFETCH(int, base);
        QFETCH(QString, way);
        QFETCH(QString, refusal);
        QVERIFY(fGrantKeeper({1069, 1070, 1071}));
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; "
                           "DELETE FROM Clr.Tbl_Stock;")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1002,4001', "
                                    "KindCellar = '1' WHERE Company = 1 AND IndexKind = 1081")));
        const int receipt =
            fSaveDocument(1002, QStringLiteral("1403/10/01"), {fPlacedLine(1, QStringLiteral("10"))});
        QVERIFY(receipt > 0);
        const QString number =
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {receipt});
        // A production module's chooser, giving a material with 10 open.
        struct ProductionOrders : IClrDocumentBases
        {
            bool fServes(int BaseKind, int) override { return BaseKind == 4001; }
            QList<QVariantMap> fChooseRows(QWidget *, const ClrBaseRequest &) override
            {
                return {{{QStringLiteral("drecno"), 77},
                         {QStringLiteral("documentno"), 5},
                         {QStringLiteral("codeobject"), QStringLiteral("1001")},
                         {QStringLiteral("rnscruple"), 101},
                         {QStringLiteral("namescruple"), QStringLiteral("عدد")},
                         {QStringLiteral("debris"), QStringLiteral("10")},
                         {QStringLiteral("pridebris"), QStringLiteral("10")},
                         {QStringLiteral("fordebris"), QStringLiteral("0")}}};
            }
        } orders;
        Registry::pRegisterService<IClrDocumentBases>(&orders);
        const auto unregister =
            qScopeGuard([&orders] { Registry::pUnregisterService<IClrDocumentBases>(&orders); });
        auto form = openKind(1081);
        QVERIFY(form);
        pBeginFromBase(form.get(), base, QStringLiteral("1403/10/05"));
        form->AclInsert->trigger();
        DataSet &rows = form->ADO_Exportation;
        if (way == QLatin1String("typed")) {
            pTypeCell(form->MyDBGrid_Exportation, rows, 0, QStringLiteral("AdvertNo"), number);
        } else if (way == QLatin1String("whole")) {
            form->Form_ListDocBase->pManagerForm();
            form->Form_ListDocBase->AclOkExecute();
        } else {
            if (base == 1002) pPick(QStringLiteral("DocumentNo"), {number});
            form->MyDBGrid_Exportation->SetSelectedIndex(colAdvertNo);
            form->AclShowList->trigger();
        }
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(rows.value(QStringLiteral("RecNoAdvert")).toInt() != 0);
        QCOMPARE(fQuantityFromText(rows.asString(QStringLiteral("PriValue"))).toString(),
                 QStringLiteral("10"));
        pTypeCell(form->MyDBGrid_Exportation, rows, 0, QStringLiteral("Value"), QStringLiteral("12"));
        for (const char *field : {"Value", "PriValue"})
            QCOMPARE(fQuantityFromText(rows.asString(QLatin1String(field))).toString(), QStringLiteral("12"));
        form->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), refusal);
        QCOMPARE(fQuantityFromText(rows.asString(QStringLiteral("Value"))).toString(), QStringLiteral("12"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1081")),
            QStringLiteral("0"));
        form->AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // A save refused because later documents holding its items are confirmed lists those documents' rows
    // with the refusal, so the user sees which documents to take back; nothing is stored.
    void laterConfirmedDocumentsListed()
    {
        auto form = openKind(1002);
        QVERIFY(form);
        pBeginDocumentOfOneRow(form.get(), QStringLiteral("1403/11/20"), QStringLiteral("5"));
        form->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const QString later = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadDocument WHERE "
                                                    "IndexDocument = 1002 AND DocumentDate = '1403/11/20'"));
        const QString number =
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {later});
        const QString stored = fValue(QStringLiteral("SELECT IndexState || ',' || coalesce(AutoPrice::text, "
                                                     "'') FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                                      {later});
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 2, AutoPrice = 1 WHERE RecNo = ?"),
            {later}));
        const QString before = fStoredRows(1002);
        ScriptedResponder::clear();

        pBeginDocumentOfOneRow(form.get(), QStringLiteral("1403/11/01"), QStringLiteral("3"));
        form->AclOk->trigger();
        QList<ShownDialog> shown = ScriptedResponder::shown();
        shown.removeIf([](const ShownDialog &d) { return d.kind == QLatin1String("Balloon"); });
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("اسنادی با وضعیت تایید شده")),
                 qPrintable(shown[0].text));
        QVERIFY2(shown[0].detail.startsWith(QStringLiteral("لیست اسناد تایید شده!")),
                 qPrintable(shown[0].detail));
        QVERIFY2(
            shown[0].detail.contains(QStringLiteral("1403/11/20  ") + number + QStringLiteral("  1001  پیچ")),
            qPrintable(shown[0].detail));
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(fStoredRows(1002), before);
        form->AclUndo->trigger();
        ScriptedResponder::clear();
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = ?::smallint, AutoPrice = "
                           "nullif(?, '')::smallint WHERE RecNo = ?::integer"),
            {stored.section(u',', 0, 0), stored.section(u',', 1, 1), later}));
    }
};

QTEST_MAIN(tst_CellarDocumentsWindow)
#include "tst_cellardocumentswindow.moc"
