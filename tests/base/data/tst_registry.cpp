#include "data/Registry.h"
#include "data/Services.h"

#include <QTest>
#include <QWidget>

namespace {
class Opener : public IDocumentOpener
{
public:
    Opener(int system, QStringList &opened) : m_system(system), m_opened(opened) {}
    bool fOpenDocument(int System, int DocumentKind, int DocumentRecNo, QWidget *) override
    {
        if (System != m_system) return false;
        m_opened << QStringLiteral("%1/%2/%3").arg(System).arg(DocumentKind).arg(DocumentRecNo);
        return true;
    }

private:
    int m_system;
    QStringList &m_opened;
};

class Viewer : public IVoucherViewer
{
public:
    QList<int> shown;
    void pShowVoucher(int VoucherRecNo, QWidget *) override { shown << VoucherRecNo; }
};

// What the voucher viewer does with a source document: the first module that knows it opens it.
bool openDocument(int system, int kind, int recNo)
{
    const QList<IDocumentOpener *> openers = Registry::fServices<IDocumentOpener>();
    return std::any_of(openers.begin(), openers.end(),
                       [&](IDocumentOpener *o) { return o->fOpenDocument(system, kind, recNo, nullptr); });
}
} // namespace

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

    // Services are found by their interface: none until a module offers one, the last one offered
    // answers, a withdrawn one no longer does; interfaces do not mix.
    void servicesByInterface()
    {
        QVERIFY(!Registry::fService<IVoucherViewer>());
        Viewer first, second;
        Registry::pRegisterService<IVoucherViewer>(&first);
        Registry::pRegisterService<IVoucherViewer>(&second);
        QVERIFY(!Registry::fService<IVoucherPosting>());
        Registry::fService<IVoucherViewer>()->pShowVoucher(42, nullptr);
        QCOMPARE(second.shown, QList<int>{42});
        QVERIFY(first.shown.isEmpty());
        Registry::pUnregisterService<IVoucherViewer>(&second);
        Registry::fService<IVoucherViewer>()->pShowVoucher(7, nullptr);
        QCOMPARE(first.shown, QList<int>{7});
        Registry::pUnregisterService<IVoucherViewer>(&first);
        QVERIFY(!Registry::fService<IVoucherViewer>());
    }

    // Every module that opens documents is asked in turn.
    void everyOpenerIsAsked_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("warehouse") << 8 << true << QStringList{"8/3/100"};
        QTest::newRow("treasury") << 23 << true << QStringList{"23/3/100"};
        QTest::newRow("nobody's") << 5 << false << QStringList{};
    }
    void everyOpenerIsAsked()
    {
        QFETCH(int, system);
        QFETCH(bool, opened);
        QFETCH(QStringList, calls);
        QStringList made;
        Opener warehouse(8, made), treasury(23, made);
        Registry::pRegisterService<IDocumentOpener>(&warehouse);
        Registry::pRegisterService<IDocumentOpener>(&treasury);
        QCOMPARE(openDocument(system, 3, 100), opened);
        QCOMPARE(made, calls);
        Registry::pUnregisterService<IDocumentOpener>(&warehouse);
        Registry::pUnregisterService<IDocumentOpener>(&treasury);
        QVERIFY(Registry::fServices<IDocumentOpener>().isEmpty());
    }
};

QTEST_MAIN(tst_Registry)
#include "tst_registry.moc"
