#include "designer/Unit_Fin_BigFloat.h"
#include "designer/Unit_Fin_Controls.h"
#include "designer/Unit_Fin_StyleCodes.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTest>

// The statement numbers read, summed and written exactly; the style codes read back as written; the line
// and the amount box drawn as their styles say.
class tst_BigFloat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // empty: refused
        QTest::addColumn<QString>("digits");
        QTest::newRow("whole") << "12"
                               << "12"
                               << "";
        QTest::newRow("negative") << "-12"
                                  << "-12"
                                  << "";
        QTest::newRow("trailing zero kept") << "0.50"
                                            << "0.50"
                                            << "5,0";
        QTest::newRow("point first") << "-.5"
                                     << "-0.5"
                                     << "5";
        QTest::newRow("plus sign") << "+3.5"
                                   << "3.5"
                                   << "5";
        QTest::newRow("point last") << "12."
                                    << "12"
                                    << "";
        QTest::newRow("beyond a double") << "9223372036854775807.123456789012345678"
                                         << "9223372036854775807.123456789012345678"
                                         << "1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8";
        QTest::newRow("negative zero") << "-0"
                                       << ""
                                       << "";
        QTest::newRow("negative zero with decimals") << "-0.000"
                                                     << ""
                                                     << "";
        QTest::newRow("second point") << "1.2.3"
                                      << ""
                                      << "";
        QTest::newRow("letters") << "abc"
                                 << ""
                                 << "";
        QTest::newRow("blank") << " 1"
                               << ""
                               << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("groups") << "1,000"
                                << ""
                                << "";
        QTest::newRow("exponent") << "1e3"
                                  << ""
                                  << "";
        QTest::newRow("too many whole digits") << "12345678901234567890"
                                               << ""
                                               << "";
        QTest::newRow("too many decimals") << "0.1234567890123456789"
                                           << ""
                                           << "";
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QFETCH(QString, digits);
        QString error;
        const std::optional<TBigFloat> v = TBigFloat::StrToBigFloat(text, &error);
        QCOMPARE(v ? v->BigFloatToStr() : QString(), written);
        QCOMPARE(error.isEmpty(), !written.isEmpty());
        if (!v) return;
        QStringList list;
        for (int d : v->decimalDigits())
            list << QString::number(d);
        QCOMPARE(list.join(u','), digits);
    }

    void sums_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("sum"); // empty: no value
        QTest::newRow("digits filled up") << QStringList{"1.5", "2.25"} << "3.75";
        QTest::newRow("negative result") << QStringList{"1.2", "-3.5"} << "-2.3";
        QTest::newRow("below one") << QStringList{"0.2", "-0.5"} << "-0.3";
        QTest::newRow("zero has no sign") << QStringList{"5", "-5"} << "0";
        QTest::newRow("zero keeps its digits unsigned") << QStringList{"0.25", "-0.25"} << "0.00";
        QTest::newRow("three values") << QStringList{"3", "-1", "2"} << "4";
        QTest::newRow("trailing zeros kept") << QStringList{"1.50", "2"} << "3.50";
        QTest::newRow("one value") << QStringList{"7.00"} << "7.00";
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("beyond 64 bits")
            << QStringList{"9223372036854775807", "9223372036854775807", "0.5"} << "18446744073709551614.5";
        QTest::newRow("many small amounts exact") << QStringList(1000, QStringLiteral("0.1")) << "100.0";
    }
    void sums()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, sum);
        TBigFloatCollection c;
        for (const QString &v : values)
            QVERIFY(c.AddStrBigFloat(v));
        c.AddBigFloat(TBigFloat()); // a value without one is left out
        QCOMPARE(c.GetSum().BigFloatToStr(), sum);
        QCOMPARE(c.GetSum().hasValue(), !sum.isEmpty());
    }

    void currencyAndParts()
    {
        QCOMPARE(TBigFloat::CurrToBigFloat(Money::fromText(u"12.5000").value()).decimalDigits(),
                 QList<int>{5});
        QCOMPARE(TBigFloat::CurrToBigFloat(Money::fromText(u"-7.25").value()).BigFloatToStr(),
                 QStringLiteral("-7.25"));
        QCOMPARE(TBigFloat::CurrToBigFloat(Money()).BigFloatToStr(), QStringLiteral("0"));
        QCOMPARE(TBigFloat::fromInteger(7).GetBigFloatDecimal(), QString());
        QCOMPARE(TBigFloat::StrToBigFloat(u"2.50")->GetBigFloatDecimal(), QStringLiteral(".50"));
        QCOMPARE(TBigFloat::StrToBigFloat(u"7.00")->BigFloatToStr(), QStringLiteral("7.00"));
        QCOMPARE(fTrimTrailingZeros(QStringLiteral("0.500")), QStringLiteral("0.5"));
        QCOMPARE(fTrimTrailingZeros(QStringLiteral("12.0")), QStringLiteral("12."));
        QCOMPARE(fTrimTrailingZeros(QStringLiteral(".000")), QStringLiteral("."));
        QCOMPARE(fTrimTrailingZeros(QStringLiteral("000")), QString());
    }

    void styleCodes()
    {
        QCOMPARE(fLineStyleCode(QStringLiteral("DblLineBox")), TLineStyle::lsDblBox);
        QCOMPARE(fLineStyleCode(QString()), TLineStyle::lsTop);
        QCOMPARE(fLineStyleCode(QStringLiteral("linev")), TLineStyle::lsTop); // compared exactly
        QCOMPARE(fLineStyleName(TLineStyle::lsTopLeft, QStringLiteral("Box")), QStringLiteral("Box"));
        QCOMPARE(fLineStyleName(TLineStyle::lsTopBottom), QStringLiteral("DblLineH"));
        QCOMPARE(fFontStyleCode(QStringLiteral("bolditalicunderline")), 7);
        QCOMPARE(fFontStyleCode(QStringLiteral("Nothing")), 0);
        // Every set reads back as written: bold, italic and struck out gets no underline added.
        for (int set = 0; set < 16; ++set)
            QCOMPARE(fFontStyleCode(fFontStyleName(set)), set);
        QCOMPARE(fFontStyleName(11), QStringLiteral("BoldItalicStrike"));
        QFont font;
        pApplyFontStyle(font, fsBold | fsStrikeOut);
        QCOMPARE(fFontStyles(font), 9);
    }

    // A line of 100 by 6 with both horizontal edges and a pen of one pixel draws two lines 5 apart; a lowered
    // box draws its upper and left edges in the shadow colour; both through the items a scene renders.
    void drawing()
    {
        QGraphicsScene scene;
        auto *line = new TLine(QSizeF(100, 6));
        line->setStyle(TLineStyle::lsTopBottom);
        scene.addItem(line);
        QImage image(100, 6, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 100, 6), QRectF(0, 0, 100, 6));
        }
        QList<int> drawn;
        for (int y = 0; y < 6; ++y)
            if (image.pixelColor(50, y) != Qt::white) drawn << y;
        QCOMPARE(drawn, (QList<int>{0, 5}));

        QGraphicsScene boxes;
        auto *panel = new THPanel(QSizeF(40, 20));
        TPanelLook look = panel->look();
        look.bevelOuter = TBevel::Lowered;
        look.LightColor = Qt::yellow;
        look.ShadowColor = Qt::blue;
        panel->setLook(look);
        boxes.addItem(panel);
        QImage box(40, 20, QImage::Format_RGB32);
        box.fill(Qt::white);
        {
            QPainter painter(&box);
            boxes.render(&painter, QRectF(0, 0, 40, 20), QRectF(0, 0, 40, 20));
        }
        QCOMPARE(box.pixelColor(10, 0), QColor(Qt::blue));
        QCOMPARE(box.pixelColor(0, 10), QColor(Qt::blue));
        QCOMPARE(box.pixelColor(10, 19), QColor(Qt::yellow));
        QCOMPARE(box.pixelColor(20, 10), look.color);
    }

    // The legend's looks: what a box is made of shows on it.
    void elementLooks()
    {
        QCOMPARE(fElementLook(DataKind::None, false, false).bevelOuter, TBevel::Raised);
        const TPanelLook compared = fElementLook(DataKind::Formula, false, true);
        QCOMPARE(compared.bevelInner, TBevel::Lowered);
        QCOMPARE(compared.bevelOuter, TBevel::None);
        QCOMPARE(fElementLook(DataKind::Reference, false, false).color, QColor(Qt::green));
        QCOMPARE(fElementLook(DataKind::Constant, true, false).color, QColor(Qt::yellow));
        QCOMPARE(fElementLook(DataKind::Constant, false, false).ShadowColor, QColor(Qt::red));
        QCOMPARE(fElementLook(DataKind::Reference, true, false).color, QColor(Qt::cyan));
    }

    // A box's kind as stored: the letter, padded or not, and back; anything else is no kind.
    void storedKinds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<DataKind>("kind");
        QTest::addColumn<QString>("written");
        struct Case
        {
            const char *name, *stored;
            DataKind kind;
            const char *written;
        };
        const Case cases[] = {
            {"constant", "C", DataKind::Constant, "C"},
            {"percent", "P", DataKind::Percent, "P"},
            {"reference", "R", DataKind::Reference, "R"},
            {"formula", "F", DataKind::Formula, "F"},
            {"sum", "S", DataKind::Sum, "S"},
            {"padded", " F ", DataKind::Formula, "F"},
            {"empty", "", DataKind::None, ""},
            {"unknown letter", "X", DataKind::None, ""},
            {"two letters", "FS", DataKind::None, ""},
            {"lower case", "f", DataKind::None, ""},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.stored) << c.kind
                                  << QString::fromLatin1(c.written);
    }
    void storedKinds()
    {
        QFETCH(QString, stored);
        QFETCH(DataKind, kind);
        QFETCH(QString, written);
        QCOMPARE(fDataKind(stored), kind);
        QCOMPARE(fDataKindText(kind), written);
    }
};

QTEST_MAIN(tst_BigFloat)
#include "tst_bigfloat.moc"
