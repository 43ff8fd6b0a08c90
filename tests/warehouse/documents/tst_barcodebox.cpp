#include "documents/Unit_Clr_BarcodeBox.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A scanner's burst: one key event per character, without a pause, as a keyboard-wedge scanner sends them
// (whatever the keyboard layout makes of its digits).
void pScan(QWidget *box, const QString &burst)
{
    for (const QChar c : burst)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_Return);
}
} // namespace

// A keyboard-wedge scanner types each code as a burst of keystrokes ending in Enter, one scan right after
// the other; the box hands each burst on as one code and never lets Enter reach the window's default
// button.
class tst_BarcodeBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scans_data()
    {
        QTest::addColumn<QStringList>("bursts");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("one scan") << QStringList{"6260100000017"} << QStringList{"6260100000017"};
        QTest::newRow("scans back to back") << QStringList{"6260100000017", "6260100000024", "6260100000017"}
                                            << QStringList{"6260100000017", "6260100000024", "6260100000017"};
        // A scanner behind a Persian keyboard layout types Persian digits.
        QTest::newRow("persian layout") << QStringList{QStringLiteral("۶۲۶۰۱۰۰")} << QStringList{"6260100"};
        QTest::newRow("letters and blanks") << QStringList{" AB-12 "} << QStringList{"AB-12"};
        QTest::newRow("enter alone") << QStringList{"", "  "} << QStringList{};
    }
    void scans()
    {
        QFETCH(QStringList, bursts);
        QFETCH(QStringList, codes);
        QDialog window;
        auto *box = new TClr_BarcodeBox(&window);
        auto *ok = new QPushButton(QStringLiteral("تاييد"), &window);
        ok->setDefault(true);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(ok);
        QSignalSpy pressed(ok, &QPushButton::clicked);
        QSignalSpy scanned(box, &TClr_BarcodeBox::scanned);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        for (const QString &burst : bursts)
            pScan(box, burst);
        QStringList got;
        for (const QList<QVariant> &signal : scanned)
            got << signal.value(0).toString();
        QCOMPARE(got, codes);
        QVERIFY(box->text().trimmed().isEmpty());
        QCOMPARE(pressed.count(), 0);
        QVERIFY(window.isVisible());
    }

    // The keypad's Enter ends a code as the main Enter does.
    void keypadEnter()
    {
        TClr_BarcodeBox box;
        QSignalSpy scanned(&box, &TClr_BarcodeBox::scanned);
        QTest::keyClicks(&box, "123");
        QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(scanned.count(), 1);
        QCOMPARE(scanned.at(0).value(0).toString(), QStringLiteral("123"));
    }
};

QTEST_MAIN(tst_BarcodeBox)
#include "tst_barcodebox.moc"
