#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "designer/Unit_Fin_Financial.h"
#include "designer/Unit_Fin_FinancialData.h"
#include "designer/Unit_Fin_Reports.h"
#include "holding/Unit_Fin_Ratios.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

// The booklet and page windows as an accountant uses them: a booklet defined with its comparison year and
// titles, its checks, a page with the booklet's titles, the booklet locked once it has a page, a copy, and
// a page's delete after the three questions.
class tst_Booklets : public QObject
{
    Q_OBJECT

    QString value(const QString &sql, const QVariantList &values = {})
    {
        return UserRoles::fValue(sql, values);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) "
                                               "VALUES (1, 'شرکت نمونه') ON CONFLICT DO "
                                               "NOTHING")));
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, "
                                               "FiscalYear, StartFiscalYear, EndFiscalYear) "
                                               "VALUES (9000, 1, '1402', '1402/01/01', '1402/12/29'), (9001, "
                                               "1, '1403', '1403/01/01', '1403/12/30')")));
        Session.CompanyCode = 1;
        Session.CompanyTitle = QStringLiteral("شرکت نمونه");
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void bookletDefinedChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<bool>("typed");      // the end date typed key by key, as bare digits
        QTest::newRow("no name") << ""
                                 << "1403/06/31"
                                 << "نام گزارش" << false;
        QTest::newRow("end not a date") << "صورت ها"
                                        << "1403/13/01"
                                        << "تاریخ پایان نا معتبر می باشد." << false;
        QTest::newRow("end outside the year") << "صورت ها"
                                              << "1404/01/01"
                                              << "تاریخ پایان در بازه معتبر نمی باشد" << false;
        QTest::newRow("saved, the date typed as digits") << "صورت ها"
                                                         << "14030631"
                                                         << "" << true;
    }
    void bookletDefinedChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(bool, typed);
        ScriptedResponder::clear();
        TForm_Fin_Reports_IU dialog;
        // A new booklet: the session's year, the latest earlier year to compare with, the default titles.
        QCOMPARE(dialog.ComboBox_FiscalYear->currentText(), QStringLiteral("1403"));
        QCOMPARE(dialog.ComboBox_PreviousYear->currentText(), QStringLiteral("1402"));
        QCOMPARE(dialog.MyEdit_PreviousStart->text(), QStringLiteral("1402/01/01"));
        QCOMPARE(dialog.MyEdit_Title1->text(), QStringLiteral("شرکت نمونه"));
        // The period line follows the end date while it is the line made so.
        QCOMPARE(dialog.MyEdit_Title3->text(), QStringLiteral("سال مالی منتهی به 30 اسفند ماه 1403"));
        dialog.MyEdit_Name->setText(name);
        if (typed) {
            dialog.MyEdit_EndDate->clear();
            QTest::keyClicks(dialog.MyEdit_EndDate, end);
        } else {
            dialog.MyEdit_EndDate->setText(end);
        }
        const QString before = value(QStringLiteral("SELECT count(*) FROM Fin_Reports"));
        QCOMPARE(dialog.fSave(), message.isEmpty());
        if (!message.isEmpty()) {
            QVERIFY2(fShownMessages().join(u'\n').contains(message),
                     qPrintable(fShownMessages().join(u'\n')));
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Reports")), before);
            return;
        }
        QCOMPARE(
            value(QStringLiteral("SELECT CurrentEndDate || ' ' || PreviousFiscalYear_RecNo || ' ' || "
                                 "BaseCurrency || ' ' || ReportTitle FROM Fin_Reports WHERE ReportID = ?"),
                  {dialog.vSavedReport}),
            QStringLiteral(
                "14030631 9000 1 شرکت نمونه#یادداشتهای توضیحی صورتهای مالی#دوره مالی منتهی به 31 شهریور "
                "ماه 1403#"));
        TForm_Fin_Reports list;
        QCOMPARE(list.ADO_Reports.recordCount(), 1);
        QCOMPARE(list.ADO_Reports.asString(QStringLiteral("EndCurrentFiscalYear")),
                 QStringLiteral("1403/06/31"));
        QCOMPARE(list.ADO_Reports.asString(QStringLiteral("BaseCurrencyStr")), QStringLiteral("ریالی"));
    }

    void pagesLockCopyAndDelete()
    {
        const int report = value(QStringLiteral("SELECT min(ReportID) FROM Fin_Reports")).toInt();
        QVERIFY(report > 0);
        {
            TForm_Fin_Pages_IU page(nullptr, report, 0, QStringLiteral("New"));
            QCOMPARE(page.windowTitle(), QStringLiteral("گزارش جدید"));
            QCOMPARE(page.MyEdit_Title2->text(), QStringLiteral("یادداشتهای توضیحی صورتهای مالی"));
            QVERIFY(page.MyEdit_Title1->isReadOnly());
            page.MyEdit_PageName->setText(QStringLiteral("ترازنامه"));
            page.MyEdit_NoteNumber->setText(QStringLiteral("1 تا 5"));
            page.ComboBox_Orientation->setCurrentIndex(1);
            QVERIFY(page.fSave());
            QCOMPARE(
                value(QStringLiteral(
                          "SELECT PageOrientation || PaperKind || ' ' || PageNo || ' ' || PageTitle FROM "
                          "Fin_Pages WHERE PageID = ?"),
                      {page.vSavedPage}),
                QStringLiteral(
                    "LA4 1 شرکت نمونه#یادداشتهای توضیحی صورتهای مالی#دوره مالی منتهی به 31 شهریور ماه "
                    "1403"));
        }
        TForm_Fin_Reports list;
        ScriptedResponder::clear();
        list.Action_EditExecute();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("شما قادر به تغییر این گزارش نمی باشید")});

        TForm_Fin_Reports_IU copy(nullptr, report, true);
        QCOMPARE(copy.MyEdit_EndDate->text(), QStringLiteral("1403/06/31"));
        QCOMPARE(copy.MyEdit_PreviousEnd->text(), QStringLiteral("1402/06/31"));
        copy.MyEdit_Name->setText(QStringLiteral("صورت ها، کپی"));
        QVERIFY(copy.fSave());
        QVERIFY(copy.vSavedReport != report);
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(PageName || '/' || NoteNumber, ',') FROM Fin_Pages WHERE "
                                 "ReportID = ?"),
                  {copy.vSavedReport}),
            QStringLiteral("ترازنامه/1 تا 5"));
        list.ADO_Reports.close();
        list.ADO_Reports.open();
        QCOMPARE(list.ADO_Reports.recordCount(), 2);

        TForm_Fin_Financial pages(nullptr, copy.vSavedReport);
        QCOMPARE(pages.ADO_Pages.recordCount(), 1);
        QCOMPARE(pages.ADO_Pages.asString(QStringLiteral("PageOrientation")), QStringLiteral("افقی"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        pages.Action_DeleteExecute();
        QCOMPARE(pages.ADO_Pages.recordCount(), 1);
        for (int i = 0; i < 3; ++i)
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        pages.Action_DeleteExecute();
        QCOMPARE(pages.ADO_Pages.recordCount(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Pages WHERE ReportID = ?"), {report}),
                 QStringLiteral("1"));

        // A page whose box a sum of another page adds stays, with the reason.
        const int page =
            value(QStringLiteral("SELECT min(PageID) FROM Fin_Pages WHERE ReportID = ?"), {report}).toInt();
        const int other =
            value(QStringLiteral("INSERT INTO Fin_Pages (Company, ReportID, PageName) VALUES (1, ?, 'دیگر') "
                                 "RETURNING PageID"),
                  {report})
                .toInt();
        const QString item = value(
            QStringLiteral(
                "INSERT INTO Fin_Components (Company, PageID, cClassName) VALUES (1, ?, 'THPanel') RETURNING "
                "ComponentID"),
            {page});
        const QString sum = value(
            QStringLiteral(
                "INSERT INTO Fin_Components (Company, PageID, cClassName, DataKind) VALUES (1, ?, 'THPanel', "
                "'S') RETURNING ComponentID"),
            {other});
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus) VALUES (1, ?, ?, 1)"),
            {sum, item}));
        TForm_Fin_Financial sheets(nullptr, report);
        QVERIFY(sheets.ADO_Pages.locate({QStringLiteral("PageID")}, {page}));
        ScriptedResponder::clear();
        for (int i = 0; i < 3; ++i)
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        sheets.Action_DeleteExecute();
        QVERIFY(fShownMessages().join(u'\n').contains(QStringLiteral("جزء جمع صفحه دیگری")));
        QVERIFY(!UserRoles::fRun(QStringLiteral("DELETE FROM Fin_Pages WHERE PageID = ?"), {page}));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Pages WHERE PageID = ?"), {page}),
                 QStringLiteral("1"));
    }

    // Elements dragged off the sheet's left edge come back when the page is opened in the designer: the
    // leftmost at 10, the others moved as much; the tops, none above the sheet, stay.
    void elementsBroughtOntoTheSheet()
    {
        const int report = value(QStringLiteral("SELECT min(ReportID) FROM Fin_Reports")).toInt();
        const int page =
            value(QStringLiteral("INSERT INTO Fin_Pages (Company, ReportID, PageName) VALUES (1, ?, 'کنار') "
                                 "RETURNING PageID"),
                  {report})
                .toInt();
        for (const auto &[left, top] : {std::pair{-35, 5}, std::pair{0, 20}, std::pair{100, 0}})
            QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, "
                                                   "cLeft, cTop) VALUES (1, ?, 'TLabel', ?, ?)"),
                                    {page, left, top}));
        const QString places =
            QStringLiteral("SELECT string_agg(cLeft || '/' || cTop, ',' ORDER BY ComponentID) "
                           "FROM Fin_Components WHERE PageID = ?");
        QVERIFY(fFinBringPageOntoSheet(page));
        QCOMPARE(value(places, {page}), QStringLiteral("10/5,45/20,145/0"));
        QVERIFY(fFinBringPageOntoSheet(page));
        QCOMPARE(value(places, {page}), QStringLiteral("10/5,45/20,145/0"));
    }

    // The designer's ratio groups are its own: a title the holding uses is free here, one of its own
    // (spaces aside) is not.
    void ratioGroupsOfTheModule()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Fin.Tbl_RatioGroups (RecNo, Title) VALUES (1, "
                                               "'نقدینگی')")));
        TForm_Fin_RatioGroups groups(fFinModuleRatios());
        ScriptedResponder::clear();
        groups.AclNew->trigger();
        groups.MyEdit_Title->setText(QStringLiteral("نقدینگی"));
        groups.AclOk->trigger();
        QVERIFY(!groups.fEditing());
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Title, ',') FROM dbo.Fin_RatioGroups")),
                 QStringLiteral("نقدینگی"));
        groups.AclNew->trigger();
        groups.MyEdit_Title->setText(QStringLiteral("نقد ینگی"));
        groups.AclOk->trigger();
        QVERIFY(groups.fEditing());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عنوان گروه نسبت مالی تکراري مي باشد")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Fin_RatioGroups")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_Booklets)
#include "tst_booklets.moc"
