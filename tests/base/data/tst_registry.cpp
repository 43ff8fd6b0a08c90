#include "data/Registry.h"

#include <QTest>
#include <QWidget>

class tst_Registry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formsAreCreatedByName()
    {
        QWidget owner;
        QVERIFY(!Registry::fCreateForm(QStringLiteral("Acc_DefinePersona"), &owner).form);
        Registry::pRegisterForm(QStringLiteral("Acc_DefinePersona"), [](QWidget *parent) {
            return RegisteredForm{new QWidget(parent), QStringLiteral("تعريف اشخاص")};
        });
        const RegisteredForm made = Registry::fCreateForm(QStringLiteral("Acc_DefinePersona"), &owner);
        QVERIFY(made.form);
        QCOMPARE(made.form->parent(), &owner);
        QCOMPARE(made.caption, QStringLiteral("تعريف اشخاص"));
        QVERIFY(!Registry::fHasForm(QStringLiteral("acc_definepersona"))); // names are exact
    }

    void everyHookRunsInOrder()
    {
        QStringList calls;
        QVERIFY(!Registry::fCallHook(QStringLiteral("ReadSettings")).isValid());
        Registry::pRegisterHook(QStringLiteral("ReadSettings"), [&](const QVariantList &a) {
            calls << QStringLiteral("acc:") + a.value(0).toString();
            return QVariant(1);
        });
        Registry::pRegisterHook(QStringLiteral("ReadSettings"), [&](const QVariantList &a) {
            calls << QStringLiteral("clr:") + a.value(0).toString();
            return QVariant(2);
        });
        QCOMPARE(Registry::fCallHook(QStringLiteral("ReadSettings"), {7}), QVariant(2));
        QCOMPARE(calls, (QStringList{QStringLiteral("acc:7"), QStringLiteral("clr:7")}));
    }
};

QTEST_MAIN(tst_Registry)
#include "tst_registry.moc"
