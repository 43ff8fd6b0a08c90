#include "text/Unit_Text.h"

#include <QTest>

class tst_Text : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void varToStrDef_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("invalid") << QVariant() << "default";
        QTest::newRow("SQL null of a number") << QVariant(QMetaType::fromType<int>()) << "default";
        QTest::newRow("null text") << QVariant(QString()) << "default";
        QTest::newRow("empty text") << QVariant(QString(u""_qs)) << "default";
        QTest::newRow("text") << QVariant(u"متن"_qs) << "متن";
        QTest::newRow("blank is a text") << QVariant(u" "_qs) << " ";
        QTest::newRow("number") << QVariant(12) << "12";
        QTest::newRow("zero") << QVariant(0) << "0";
    }
    void varToStrDef()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(fVarToStrDef(value, QStringLiteral("default")), text);
    }

    void boolToStr()
    {
        QCOMPARE(fBoolToStr(true), QStringLiteral("1"));
        QCOMPARE(fBoolToStr(false), QStringLiteral("0"));
        QCOMPARE(fBoolToStr2(true), QStringLiteral("1"));
        QCOMPARE(fBoolToStr2(false), QStringLiteral("0"));
    }

    void removeSpaces() { QCOMPARE(fRemoveSpaces(u" a b  c\t"_qs), u"abc\t"_qs); }

    void removeChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("result");
        QTest::newRow("groups") << "1,234,567"
                                << ","
                                << "1234567";
        QTest::newRow("letter case kept") << "aXbxX"
                                          << "X"
                                          << "abx";
        QTest::newRow("Persian letter") << "ي ک ي"
                                        << "ي"
                                        << " ک ";
        QTest::newRow("nothing to remove") << "abc"
                                           << ""
                                           << "abc";
    }
    void removeChar()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QFETCH(QString, result);
        QCOMPARE(fRemoveChar(text, character), result);
    }

    void removeWhiteSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("inside and around") << QString::fromUtf8(" \t a b\r\n c\x01 ") << "abc";
        QTest::newRow("NUL inside") << QString::fromUtf8("a\0b", 3) << "ab";
        QTest::newRow("other control characters stay inside") << QString::fromUtf8(" a\x01") + u'b'
                                                              << "a\x01"
                                                                 "b";
        QTest::newRow("no-break space is not a blank") << u"a\u00a0b"_qs << u"a\u00a0b"_qs;
        QTest::newRow("blanks only") << " \t\r\n"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void removeWhiteSpace()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(fRemoveWhiteSpace(text), result);
    }

    void padText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::newRow("7 to 07") << "7"
                                 << "0" << 2 << 2 << "07";
        QTest::newRow("123 is longer") << "123"
                                       << "0" << 2 << 2 << "123";
        QTest::newRow("as long") << "12"
                                 << "0" << 2 << 2 << "12";
        QTest::newRow("at the end") << "7"
                                    << "0" << 1 << 3 << "700";
        QTest::newRow("any other side is the end") << "7"
                                                   << "-" << 0 << 2 << "7-";
        QTest::newRow("pad text added per missing character") << "ab"
                                                              << "xy" << 2 << 4 << "xyxyab";
        QTest::newRow("empty text") << ""
                                    << "0" << 2 << 3 << "000";
    }
    void padText()
    {
        QFETCH(QString, text);
        QFETCH(QString, pad);
        QFETCH(int, side);
        QFETCH(int, length);
        QFETCH(QString, result);
        QCOMPARE(fPadText(text, pad, side, length), result);
    }
};

QTEST_GUILESS_MAIN(tst_Text)
#include "tst_text.moc"
