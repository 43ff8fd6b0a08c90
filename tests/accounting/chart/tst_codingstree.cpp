#include "PdfText.h"
#include "TestDatabase.h"
#include "chart/Unit_Acc_CodingsTree.h"
#include "controls/TreeModel.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {
bool run(const QString &sql)
{
    if (fExecSQL(sql)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}
} // namespace

class tst_CodingsTree : public QObject
{
    Q_OBJECT

    QStringList vOpened; // "class: code, name, parent" of each definition window asked for

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " VALUES (1, 1, 3, 5), (2, 1, 3, 5) ON CONFLICT (Company) DO UPDATE SET"
            " AccLenGroup = 1, AccLenTotal = 3, AccLenMoein = 5")));
        // Keys shared by the three levels must not mix their nodes.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES"
            " (1, 1, '1', 'دارایی جاری'), (2, 1, '2', 'بدهی جاری'), (1, 2, '1', 'شرکت دیگر');"
            "INSERT INTO Tbl_Acc_DefineTotal (RecNo, Company, RefGroup, CodeTotal, NameTotal) VALUES"
            " (1, 1, 2, '201', 'حسابهای پرداختنی'), (2, 1, 1, '101', 'موجودی نقد');"
            "INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, RefTotal, CodeMoein, NameMoein) VALUES"
            " (1, 1, 2, '10101', 'صندوق ریالی'), (2, 1, 1, '20101', 'اسناد پرداختنی')")));
        for (const char *formClass : {"TForm_Acc_DefineTotal", "TForm_Acc_DefineMoein"}) {
            const QString name = QString::fromLatin1(formClass);
            Registry::pRegisterForm(name, [](QWidget *owner) {
                return RegisteredForm{new QWidget(owner), {}};
            });
            Registry::pRegisterHook(
                name + QStringLiteral(".pManagerForm"), [this, name](const QVariantList &a) {
                    vOpened << name + QStringLiteral(": ") + a.value(0).toString() + QStringLiteral(", ") +
                                   a.value(1).toString() + QStringLiteral(", ") + a.value(2).toString();
                    return QVariant();
                });
        }
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    // Each account hangs under its own parent, whatever keys the other levels use.
    void treeOfTheCompany()
    {
        TForm_Acc_CodingsTree form;
        form.AclRefreshExecute();
        TreeModel *model = form.Model;
        QCOMPARE(model->rowCount(), 2);
        QStringList paths;
        for (int g = 0; g < model->rowCount(); ++g) {
            const QModelIndex group = model->index(g, 0);
            for (int t = 0; t < model->rowCount(group); ++t) {
                const QModelIndex total = model->index(t, 0, group);
                for (int m = 0; m < model->rowCount(total); ++m)
                    paths << model->fValue(group, "CodeGroup").toString() + "/" +
                                 model->fValue(total, "CodeTotal").toString() + "/" +
                                 model->fValue(model->index(m, 0, total), "CodeMoein").toString();
            }
        }
        QCOMPARE(paths, QStringList({"1/101/10101", "2/201/20101"}));
    }

    void addNewOpensTheLevelBelow_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("opened");
        QTest::newRow("group") << "بدهی جاری"
                               << "TForm_Acc_DefineTotal: 2, بدهی جاری, 2";
        QTest::newRow("general account") << "موجودی نقد"
                                         << "TForm_Acc_DefineMoein: 101, موجودی نقد, 2";
        QTest::newRow("subsidiary account") << "اسناد"
                                            << "TForm_Acc_DefineMoein: 201, حسابهای پرداختنی, 1";
    }
    void addNewOpensTheLevelBelow()
    {
        QFETCH(QString, search);
        QFETCH(QString, opened);
        TForm_Acc_CodingsTree form;
        form.AclRefreshExecute();
        form.Edit_Search->setText(search);
        form.AclSearch->trigger();
        vOpened.clear();
        form.AclAddNew->trigger();
        QCOMPARE(vOpened, QStringList{opened});
        // A text no node holds leaves the selection where it was.
        const QModelIndex before = form.TreeView->currentIndex();
        form.Edit_Search->setText(QStringLiteral("هیچ"));
        form.AclSearch->trigger();
        QCOMPARE(form.TreeView->currentIndex(), before);
    }

    // The whole chart printed, read back from the PDF by another reader.
    void printShowsPersianNames()
    {
        TForm_Acc_CodingsTree form;
        form.ADO_Codeing->open();
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Acc_DefineGroupTotalMoein"), &error),
                 qPrintable(error));
        report.setDataSet(ReportDataSetFirst, form.ADO_Codeing);
        report.prepare();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const char *name : {"صندوق", "پرداختنی", "جاری"})
            QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(name))), qPrintable(text));
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("شرکت دیگر"))));
    }
};

QTEST_MAIN(tst_CodingsTree)
#include "tst_codingstree.moc"
