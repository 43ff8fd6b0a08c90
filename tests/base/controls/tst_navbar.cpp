#include "controls/NavBar.h"

#include <QTest>

class tst_NavBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A click on a header folds its group and the next unfolds it again, whether or not the group was the
    // active one; the clicked group becomes the active one.
    void headerFoldsAndUnfolds()
    {
        TNavBar bar(QStringLiteral("NavBar"));
        TNavBarGroup *first = bar.addGroup(QStringLiteral("G1"), QStringLiteral("اول"), -1);
        TNavBarGroup *second = bar.addGroup(QStringLiteral("G2"), QStringLiteral("دوم"), -1);
        first->addLink(QStringLiteral("I1"), QStringLiteral("آیتم"), -1);
        second->addLink(QStringLiteral("I2"), QStringLiteral("آیتم"), -1);
        bar.show();
        QVERIFY(first->fExpanded());
        for (TNavBarGroup *group : {first, second, first}) {
            const bool before = group->fExpanded();
            group->Header->click();
            QCOMPARE(group->fExpanded(), !before);
            QCOMPARE(bar.fActiveGroup(), group);
            group->Header->click();
            QCOMPARE(group->fExpanded(), before);
        }
        first->Header->click();
        QVERIFY(!first->fExpanded());
        second->Header->click();
        first->Header->click();
        QVERIFY(first->fExpanded());
    }
};

QTEST_MAIN(tst_NavBar)
#include "tst_navbar.moc"
