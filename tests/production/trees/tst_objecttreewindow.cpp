#include "AdministratorSession.h"
#include "FormMessages.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Por_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "trees/Unit_Por_ObjectTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace UserRoles;
using namespace XlsxCheck;

// The material breakdown tree as a new installation's first administrator uses it: a bought log broken down
// into boards and sawdust, the header made with the first output item and gone with the last, items made in
// the plant kept out.
class tst_ObjectTreeWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static void pSelect(TForm_Por_ObjectTree &form, int filter, const QString &code)
    {
        form.Combo_Filter->setCurrentIndex(filter);
        const int row = form.fItemRow(code);
        QVERIFY2(row >= 0, qPrintable(code));
        form.Grid_Items->setCurrentCell(row, 0);
    }
    static QStringList fListed(TForm_Por_ObjectTree &form, int filter)
    {
        form.Combo_Filter->setCurrentIndex(filter);
        QStringList codes;
        for (int row = 0; row < form.Grid_Items->rowCount(); ++row)
            codes << form.Grid_Items->item(row, 0)->text();
        return codes;
    }
    // A new output item of the selected item.
    static bool fAdd(TForm_Por_ObjectTree &form, const QString &code, const QString &ratio, bool percent)
    {
        if (!form.fNew()) return false;
        form.Edit_Code->setText(code);
        form.Edit_Ratio->setText(ratio);
        form.Check_Percent->setChecked(percent);
        form.Edit_MethodsCode->setText(QStringLiteral("1"));
        form.Edit_MethodsTitle->setText(QStringLiteral("اره کاری"));
        return form.fSave();
    }
    static QString fHeaders()
    {
        return fValue(
            QStringLiteral("SELECT coalesce(string_agg(o.CodeObject || ':' || h.MethodsCode || ':' || "
                           "coalesce(h.MethodsTitle, '') || ':' || h.Instatuse, ' ' ORDER BY "
                           "o.CodeObject), '') FROM dbo.Tbl_Por_ObjectTree h JOIN Tbl_Clr_DefineObject "
                           "o ON o.Company = h.Company AND o.RecNo = h.RNObject"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        pRegisterProductionModule();
        QVERIFY(session.fOpen());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, 501, "
            "'کیلوگرم تجزیه', 1), (1, 502, 'متر مکعب تجزیه', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal) "
            "VALUES (1, 1, '100', 'کمد', 501, NULL, 0, 0), (1, 2, '200', 'کنده درخت', 501, 502, 1, 2), "
            "(1, 3, '300', 'تخته', 501, 502, 1, 2), (1, 4, '400', 'خاک اره', 501, NULL, 0, 0);"
            "SELECT dbo.SP_Por_SaveProductBase(1, 1, 1, 1, 'کمد ساده', NULL)")));
    }

    void cleanupTestCase() { session.pClose(); }

    // The production menu offers the window to the first administrator, under the name the program knows.
    void menuOpensTheWindow()
    {
        QString target;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Por_Main")))
            for (const MenuItem &item : group.items)
                if (item.target == QLatin1String("TForm_Por_ObjectTree") && fMenuItemAvailable(item))
                    target = item.target;
        QCOMPARE(target, QStringLiteral("TForm_Por_ObjectTree"));
        QVERIFY(Registry::fHasForm(target));
    }

    // The log's first output item makes its header; the item moves from the not broken down to the broken
    // down; a second one is kept exactly; a save changes the header; deleting one of two keeps the header,
    // the last removes it.
    // The output item chosen in the list of goods rather than typed; a list closed without a choice keeps
    // what was there.
    void pickAnOutputItem()
    {
        TForm_Por_ObjectTree form;
        pSelect(form, 0, QStringLiteral("200"));
        QVERIFY(form.fNew());
        QVERIFY(form.Button_PickItem->isEnabled());
        for (const QString &code : {QStringLiteral("400"), QString()}) {
            QTimer::singleShot(0, qApp, [code] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                QVERIFY(list);
                if (code.isEmpty()) {
                    list->reject();
                    return;
                }
                QVERIFY(list->ADO_MultiList->locate({QStringLiteral("CodeObject")}, {code}));
                list->AclOk->trigger();
            });
            QCOMPARE(form.fPickItem(), !code.isEmpty());
            QCOMPARE(form.Edit_Code->text(), QStringLiteral("400"));
            QCOMPARE(form.Edit_Name->text(), QStringLiteral("خاک اره"));
        }
        form.pCancel();
        QVERIFY(!form.Button_PickItem->isEnabled());
    }

    void breakDownALog()
    {
        TForm_Por_ObjectTree form;
        // The cupboard is made here: neither listed nor offered as an output item.
        QCOMPARE(fListed(form, 0),
                 QStringList({QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400")}));
        QCOMPARE(fListed(form, 1), QStringList());
        pSelect(form, 2, QStringLiteral("200"));
        ScriptedResponder::clear();
        QVERIFY(!fAdd(form, QStringLiteral("100"), QStringLiteral("1"), false));
        QVERIFY2(fShownMessages().join(u'\n').contains(QStringLiteral("نام کالا")),
                 qPrintable(fShownMessages().join(u'\n')));
        form.pCancel();
        // A percentage above a hundred is refused before the server is asked.
        QVERIFY(!fAdd(form, QStringLiteral("300"), QStringLiteral("120"), true));
        form.pCancel();

        QVERIFY2(fAdd(form, QStringLiteral("300"), QStringLiteral("62.125"), true),
                 qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fHeaders(), QStringLiteral("200:1:اره کاری:1"));
        QCOMPARE(fListed(form, 1), QStringList({QStringLiteral("200")}));
        QVERIFY(!fListed(form, 2).contains(QStringLiteral("200")));
        pSelect(form, 1, QStringLiteral("200"));
        QVERIFY(fAdd(form, QStringLiteral("400"), QStringLiteral("0.333333"), false));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(d.RNObject || ':' || d.RatioMaterial || ':' || d.IsRatio "
                     "|| ':' || d.RNScurple || '/' || d.SubScurple, ' ' ORDER BY d.DRecNo) "
                     "FROM dbo.Tbl_Por_DetailObjectTree d")),
                 QStringLiteral("3:62.125000:1:501/502 4:0.333333:0:501/501"));
        QCOMPARE(form.Grid_Details->rowCount(), 2);
        QCOMPARE(form.Tree_Breakdown->topLevelItem(0)->childCount(), 2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("breakdown.xlsx"));
        QVERIFY(form.fExport(path));
        const QJsonObject sheet = fSheet(fReadBack(path), 0);
        QCOMPARE(fCell(sheet, QStringLiteral("A3")).value(QStringLiteral("v")).toVariant().toString(),
                 QStringLiteral("400"));
        QCOMPARE(fCell(sheet, QStringLiteral("C2")).value(QStringLiteral("v")).toVariant().toString(),
                 QStringLiteral("62.125"));

        // A change of the output item also changes the method's title and flag.
        form.Grid_Details->setCurrentCell(0, 0);
        QCOMPARE(form.Edit_Code->text(), QStringLiteral("300"));
        QVERIFY(form.fEdit());
        form.Edit_MethodsTitle->setText(QStringLiteral("برش"));
        form.Check_Active->setChecked(false);
        form.Edit_Ratio->setText(QStringLiteral("60"));
        QVERIFY(form.fSave());
        QCOMPARE(fHeaders(), QStringLiteral("200:1:برش:0"));
        QCOMPARE(form.Grid_Items->item(form.Grid_Items->currentRow(), 4)->text(), QStringLiteral("غیر فعال"));

        form.Grid_Details->setCurrentCell(0, 0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(form.fDelete());
        QCOMPARE(fHeaders(), QStringLiteral("200:1:برش:0"));
        QCOMPARE(form.Grid_Details->rowCount(), 1);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(form.fDelete());
        QCOMPARE(fHeaders(), QString());
        QVERIFY(fListed(form, 2).contains(QStringLiteral("200")));
    }
};

QTEST_MAIN(tst_ObjectTreeWindow)
#include "tst_objecttreewindow.moc"
