#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_Keyboard.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(TEditMode)
Q_DECLARE_METATYPE(TDate_Mode)
Q_DECLARE_METATYPE(TLanguage)

namespace {
void exec(const QString &sql)
{
    if (!fExecSQL(sql)) QFAIL(qPrintable(sql + u": " + fLastSqlError()));
}

// QTest::keyClicks types Latin-1 only; Persian letters are sent as the text of their key.
void typeLetters(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A digits or real edit that groups with ",".
void setNumberMode(TMyEdit &edit, TEditMode mode, bool grouped)
{
    edit.SetEditMode(mode);
    edit.SetSaparator(u',');
    edit.SetUseSaparator(grouped);
}

// The ways text reaches the control besides typing.
enum class Paste
{
    Shortcut,
    Menu,
    Drop,
    InputMethod
};

void paste(TMyEdit &edit, Paste path, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    switch (path) {
    case Paste::Shortcut:
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Paste::Menu:
        edit.paste();
        break;
    case Paste::Drop: {
        QMimeData mime;
        mime.setText(text);
        const QPoint end(edit.width() - 2, 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        break;
    }
    case Paste::InputMethod: {
        QInputMethodEvent compose;
        compose.setCommitString(text);
        QApplication::sendEvent(&edit, &compose);
        break;
    }
    }
}

const QString PersianYehKaf = QStringLiteral("\u06CC\u06A9");           // ی ک
const QString ArabicYehKaf = QStringLiteral("\u064A\u0643");            // ي ك
const QString PersianName = QStringLiteral("\u06A9\u0631\u06CC\u0645"); // کریم
const QString ArabicName = QStringLiteral("\u0643\u0631\u064A\u0645");  // كريم
} // namespace
Q_DECLARE_METATYPE(Paste)

class tst_MyEdit : public QObject
{
    Q_OBJECT

private:
    // Codes 100, 1005, 200 in that order, each with a name.
    std::unique_ptr<DataSet> openCodes()
    {
        auto codes = std::make_unique<DataSet>();
        codes->setSql(QStringLiteral("SELECT RecNo, Code, Name FROM dbo.Tbl_TstCode ORDER BY RecNo"));
        codes->open();
        return codes;
    }
    void locateIn(TMyEdit &edit, DataSet *codes)
    {
        edit.SetDataSet(codes);
        edit.SetFieldName(QStringLiteral("Code"));
        edit.SetLocated(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        exec(QStringLiteral("CREATE TABLE dbo.Tbl_TstCode (RecNo integer PRIMARY KEY, Code varchar(10), "
                            "Name varchar(50))"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.Tbl_TstCode"));
        exec(QStringLiteral("INSERT INTO dbo.Tbl_TstCode VALUES (1, '100', 'صد'), (2, '1005', 'هزار و پنج'), "
                            "(3, '200', 'دویست')"));
    }

    void keyFilter_data()
    {
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits refuse letters and points") << edDigit << "12a.3"
                                                          << "123";
        QTest::newRow("digits refuse the separator key") << edDigit << "1,2-"
                                                         << "12";
        QTest::newRow("real takes points") << edReal << "1.5x"
                                           << "1.5";
        QTest::newRow("real without groups keeps every point") << edReal << "1.2.3"
                                                               << "1.2.3";
        QTest::newRow("free text") << edNone << "a.1 b"
                                   << "a.1 b";
        QTest::newRow("dates are not filtered") << edShamsiDate << "1403/12/3x"
                                                << "1403/12/3x";
    }
    void keyFilter()
    {
        QFETCH(TEditMode, mode);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TMyEdit edit;
        setNumberMode(edit, mode, false);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), shown.chopped(1));
    }

    void grouping_data()
    {
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("mainValue");
        QTest::newRow("real") << edReal << "1234.5"
                              << "1,234.5"
                              << "1234.5";
        QTest::newRow("second point in the fraction") << edReal << "1234.5.6"
                                                      << "1,234.56"
                                                      << "1234.56";
        QTest::newRow("leading fraction") << edReal << ".25"
                                          << ".25"
                                          << ".25";
        QTest::newRow("digits") << edDigit << "1234567"
                                << "1,234,567"
                                << "1234567";
        QTest::newRow("three digits") << edDigit << "999"
                                      << "999"
                                      << "999";
    }
    void grouping()
    {
        QFETCH(TEditMode, mode);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, mainValue);
        TMyEdit edit;
        setNumberMode(edit, mode, true);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.MainValue(), mainValue);
        QCOMPARE(edit.cursorPosition(), edit.text().size());
    }

    void groupsShownWhileTyping()
    {
        TMyEdit edit;
        setNumberMode(edit, edDigit, true);
        const QStringList shown{"1", "12", "123", "1,234", "12,345", "123,456", "1,234,567"};
        for (int i = 0; i < shown.size(); ++i) {
            QTest::keyClick(&edit, char('1' + i));
            QCOMPARE(edit.text(), shown[i]);
        }
    }

    // The form's change handler sees the shaped text once, never the text as typed.
    void changeSeenOnceShaped()
    {
        TMyEdit edit;
        setNumberMode(edit, edDigit, true);
        QTest::keyClicks(&edit, QStringLiteral("123"));
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        QTest::keyClick(&edit, '4');
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("1,234"));
    }

    // The caret stays after the digit just typed or removed, also inside the number.
    void caretInsideGroupedNumber()
    {
        TMyEdit edit;
        setNumberMode(edit, edDigit, true);
        edit.SetMainValue(QStringLiteral("1234567"));
        edit.setCursorPosition(3); // 1,2|34,567
        QTest::keyClick(&edit, '9');
        QCOMPARE(edit.text(), QStringLiteral("12,934,567"));
        QCOMPARE(edit.cursorPosition(), 4);
        QTest::keyClick(&edit, '8');
        QCOMPARE(edit.text(), QStringLiteral("129,834,567"));
        QCOMPARE(edit.cursorPosition(), 5);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("1,234,567"));
        QCOMPARE(edit.cursorPosition(), 3);
    }

    void mainValueSetter_data()
    {
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("mainValue");
        QTest::newRow("grouped") << edReal << true << "5000"
                                 << "5,000"
                                 << "5000";
        QTest::newRow("negative") << edReal << true << "-1234567.25"
                                  << "-1,234,567.25"
                                  << "-1234567.25";
        QTest::newRow("negative, one group") << edDigit << true << "-123"
                                             << "-123"
                                             << "-123";
        QTest::newRow("not grouped") << edDigit << false << "5000"
                                     << "5000"
                                     << "5000";
        QTest::newRow("date") << edShamsiDate << false << "1403/12/30"
                              << "1403/12/30"
                              << "14031230";
        // The program's own texts are shown as they are: no filter, no change of letters.
        QTest::newRow("program's letters kept")
            << edNone << false << PersianName << PersianName << PersianName;
    }
    void mainValueSetter()
    {
        QFETCH(TEditMode, mode);
        QFETCH(bool, grouped);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, mainValue);
        TMyEdit edit;
        setNumberMode(edit, mode, grouped);
        edit.SetMainValue(value);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.MainValue(), mainValue);
    }

    // Groups that would not fit the maximum length: a typed digit is refused, a value set by the program
    // keeps all of its digits.
    void groupsAndMaximumLength()
    {
        TMyEdit edit;
        setNumberMode(edit, edDigit, true);
        edit.setMaxLength(7);
        edit.SetMainValue(QStringLiteral("1234567"));
        QCOMPARE(edit.MainValue(), QStringLiteral("1234567"));

        edit.clear();
        edit.setMaxLength(4);
        QTest::keyClicks(&edit, QStringLiteral("12345"));
        QCOMPARE(edit.text(), QStringLiteral("123"));
    }

    // A key past the maximum length is not dropped unnoticed: the user is told how long the field is;
    // typed over a selection or into a full box the program filled, it is taken.
    void keyPastTheMaximumLengthTold()
    {
        ScriptedResponder::start();
        const auto stop = qScopeGuard([] { ScriptedResponder::stop(); });
        TMyEdit edit;
        edit.setMaxLength(3);
        QTest::keyClicks(&edit, QStringLiteral("2001"));
        QCOMPARE(edit.text(), QStringLiteral("200"));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral(
                     "Balloon: این فیلد بیش از 3 نویسه نمی پذیرد؛ آخرین نویسه تایپ شده گرفته نشد.")});
        ScriptedResponder::clear();
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("7"));
        QCOMPARE(edit.text(), QStringLiteral("7"));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        // A full box the program filled (a proposed code) takes the typed code in its place, however the
        // caret came there; once typed full, the next key is told again.
        edit.setMaxLength(2);
        edit.setText(QStringLiteral("00"));
        edit.setCursorPosition(2);
        QTest::keyClicks(&edit, QStringLiteral("51"));
        QCOMPARE(edit.text(), QStringLiteral("51"));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QTest::keyClicks(&edit, QStringLiteral("3"));
        QCOMPARE(edit.text(), QStringLiteral("51"));
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
    }

    // A proposed code is typed over wherever the click put the caret; once the user edits it, or the
    // program shows another text, keys go where the caret is.
    void proposedValueTypedOver()
    {
        TMyEdit edit;
        edit.setMaxLength(20);
        edit.Propose(QStringLiteral("00001"));
        edit.setCursorPosition(5);
        QTest::keyClicks(&edit, QStringLiteral("1001"));
        QCOMPARE(edit.text(), QStringLiteral("1001"));
        edit.Propose(QStringLiteral("00002"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, QStringLiteral("7"));
        QCOMPARE(edit.text(), QStringLiteral("00007"));
        edit.setText(QStringLiteral("12"));
        QTest::keyClicks(&edit, QStringLiteral("3"));
        QCOMPARE(edit.text(), QStringLiteral("123"));
    }

    void hideZero_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed") << true;
        QTest::newRow("set") << false;
    }
    void hideZero()
    {
        QFETCH(bool, typed);
        TMyEdit edit;
        setNumberMode(edit, edReal, true);
        edit.SetHideZero(true);
        if (typed)
            QTest::keyClick(&edit, '0');
        else
            edit.SetMainValue(QStringLiteral("0"));
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.MainValue(), QString());
        QTest::keyClicks(&edit, QStringLiteral("10"));
        QCOMPARE(edit.text(), QStringLiteral("10"));
    }

    void checkBetween_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("default bounds, empty") << 0.0 << 0.0 << "" << true;
        QTest::newRow("default bounds, zero") << 0.0 << 0.0 << "0" << true;
        QTest::newRow("default bounds, five") << 0.0 << 0.0 << "5" << false;
        QTest::newRow("lower bound") << 1000.0 << 2000.0 << "1000" << true;
        QTest::newRow("upper bound, grouped") << 1000.0 << 2000.0 << "2000" << true;
        QTest::newRow("below") << 1000.0 << 2000.0 << "999" << false;
        QTest::newRow("above by a fraction") << 1000.0 << 2000.0 << "2000.5" << false;
        QTest::newRow("not a number counts as 0") << -5.0 << 5.0 << "1.2.3" << true;
    }
    void checkBetween()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QString, value);
        QFETCH(bool, inRange);
        TMyEdit edit;
        setNumberMode(edit, edReal, true);
        edit.SetMinValue(minimum);
        edit.SetMaxValue(maximum);
        edit.SetMainValue(value);
        QCOMPARE(edit.CheckBetWeen(), inRange);
    }

    void checkDate_data()
    {
        QTest::addColumn<TDate_Mode>("dateMode");
        QTest::addColumn<TLanguage>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("valid");
        const TLanguage fa = TLanguage::FA, en = TLanguage::EN;
        QTest::newRow("1403 is a leap year") << dmYear4Digit << fa << "1403/12/30" << true;
        QTest::newRow("1402 is not") << dmYear4Digit << fa << "1402/12/30" << false;
        QTest::newRow("1404 is not") << dmYear4Digit << fa << "1404/12/30" << false;
        QTest::newRow("Esfand 29") << dmYear4Digit << fa << "1402/12/29" << true;
        QTest::newRow("Shahrivar 31") << dmYear4Digit << fa << "1402/06/31" << true;
        QTest::newRow("Mehr 31") << dmYear4Digit << fa << "1402/07/31" << false;
        QTest::newRow("month 13") << dmYear4Digit << fa << "1402/13/01" << false;
        QTest::newRow("day 0") << dmYear4Digit << fa << "1402/01/00" << false;
        QTest::newRow("short month") << dmYear4Digit << fa << "1402/7/01" << false;
        QTest::newRow("blanks around") << dmYear4Digit << fa << " 1402/07/01 " << true;
        QTest::newRow("letters count as 0") << dmYear4Digit << fa << "1402/ab/01" << false;
        QTest::newRow("no date mode") << dmNone << fa << "1403/12/30" << false;
        QTest::newRow("two-digit year, leap as typed") << dmYear2Digit << fa << "01/12/30" << true;
        QTest::newRow("two-digit year, common") << dmYear2Digit << fa << "03/12/30" << false;
        QTest::newRow("two-digit mode, long text") << dmYear2Digit << fa << "1403/12/30" << false;
        QTest::newRow("Gregorian leap day") << dmYear4Digit << en << "2024/02/29" << true;
        QTest::newRow("Gregorian common year") << dmYear4Digit << en << "2023/02/29" << false;
        QTest::newRow("Gregorian century") << dmYear4Digit << en << "1900/02/29" << false;
        QTest::newRow("Gregorian 400 years") << dmYear4Digit << en << "2000/02/29" << true;
        QTest::newRow("April 31") << dmYear4Digit << en << "2023/04/31" << false;
        QTest::newRow("Gregorian two-digit") << dmYear2Digit << en << "24/02/29" << true;
    }
    void checkDate()
    {
        QFETCH(TDate_Mode, dateMode);
        QFETCH(TLanguage, language);
        QFETCH(QString, date);
        QFETCH(bool, valid);
        TMyEdit edit;
        edit.SetEditMode(edShamsiDate);
        edit.SetDateMode(dateMode);
        edit.SetEnterLanguage(language);
        edit.setText(date);
        QCOMPARE(edit.CheckDate(), valid);
    }

    // A date typed or pasted as bare digits is kept slashed, as dates are stored and compared; the
    // program's own text stays as it is.
    void bareDigitDate_data()
    {
        QTest::addColumn<TDate_Mode>("dateMode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eight digits") << dmYear4Digit << "14050101"
                                      << "1405/01/01";
        QTest::newRow("Persian digits") << dmYear4Digit << "۱۴۰۵۰۱۰۱"
                                        << "1405/01/01";
        QTest::newRow("no date mode reads a four-digit year") << dmNone << "14050101"
                                                              << "1405/01/01";
        QTest::newRow("two-digit year") << dmYear2Digit << "050101"
                                        << "05/01/01";
        QTest::newRow("slashed as typed") << dmYear4Digit << "1405/01/01"
                                          << "1405/01/01";
        QTest::newRow("too few digits kept") << dmYear4Digit << "1405010"
                                             << "1405010";
    }
    void bareDigitDate()
    {
        QFETCH(TDate_Mode, dateMode);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TMyEdit edit;
        edit.SetEditMode(edShamsiDate);
        edit.SetDateMode(dateMode);
        edit.setMaxLength(10);
        typeLetters(&edit, typed);
        QCOMPARE(edit.text(), shown);
        TMyEdit pasted;
        pasted.SetEditMode(edShamsiDate);
        pasted.SetDateMode(dateMode);
        pasted.setMaxLength(10);
        paste(pasted, Paste::Menu, typed);
        QCOMPARE(pasted.text(), shown);
        TMyEdit program;
        program.SetEditMode(edShamsiDate);
        program.setText(QStringLiteral("14050101"));
        QCOMPARE(program.text(), QStringLiteral("14050101"));
    }

    // A click anywhere in an empty masked date puts the digits typed next in place; a click in a filled one
    // keeps the caret where it fell.
    void clickIntoEmptyMaskedDate()
    {
        TMyEdit edit;
        edit.SetEditMode(edShamsiDate);
        edit.SetDateMode(dmYear4Digit);
        edit.setInputMask(QStringLiteral("9999/99/99"));
        edit.resize(200, 30);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(150, 15));
        QTest::keyClicks(&edit, QStringLiteral("14050101"));
        QCOMPARE(edit.text(), QStringLiteral("1405/01/01"));
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(199, 15));
        QCOMPARE(edit.cursorPosition(), 10);
    }

    // A filled date entered by a click, by Tab or by the window's own move of the focus is typed over
    // whole, with or without a mask; a second click puts the caret where it falls.
    void enteredDateIsTypedOver_data()
    {
        QTest::addColumn<bool>("masked");
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::newRow("click") << false << Qt::MouseFocusReason;
        QTest::newRow("Tab") << false << Qt::TabFocusReason;
        QTest::newRow("set by the window") << false << Qt::OtherFocusReason;
        QTest::newRow("masked, click") << true << Qt::MouseFocusReason;
    }
    void enteredDateIsTypedOver()
    {
        QFETCH(bool, masked);
        QFETCH(Qt::FocusReason, reason);
        QWidget window;
        auto *other = new QLineEdit(&window);
        auto *edit = new TMyEdit(&window);
        edit->SetEditMode(edShamsiDate);
        edit->SetDateMode(dmYear4Digit);
        if (masked) edit->setInputMask(QStringLiteral("9999/99/99"));
        edit->setText(QStringLiteral("1403/01/01"));
        edit->setGeometry(0, 40, 200, 30);
        window.resize(220, 80);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        if (reason == Qt::MouseFocusReason)
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(150, 15));
        else if (reason == Qt::TabFocusReason)
            QTest::keyClick(other, Qt::Key_Tab);
        else
            edit->setFocus();
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("14030201"));
        QCOMPARE(edit->text(), QStringLiteral("1403/02/01"));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(199, 15));
        QVERIFY(!edit->hasSelectedText());
    }

    void pastedText_data()
    {
        QTest::addColumn<Paste>("path");
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        const QList<std::pair<const char *, Paste>> paths{{"shortcut", Paste::Shortcut},
                                                          {"menu", Paste::Menu},
                                                          {"drop", Paste::Drop},
                                                          {"input method", Paste::InputMethod}};
        for (const auto &[name, path] : paths) {
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s: %s", name, what) << path;
            };
            row("SQL into digits") << edDigit << false << "12"
                                   << "1 OR 1=1"
                                   << "12";
            row("letters into real") << edReal << true << "1,000"
                                     << "2e5"
                                     << "1,000";
            row("grouped amount") << edDigit << true << ""
                                  << "1,234,567"
                                  << "1,234,567";
            row("sheet cell with a line end") << edDigit << false << ""
                                              << "1234\n"
                                              << "1234";
            row("real") << edReal << false << ""
                        << "12.5"
                        << "12.5";
            row("Persian letters") << edNone << false << "" << PersianName << ArabicName;
            row("alef maksura") << edSpecial << false << "" << QStringLiteral("\u0649")
                                << QStringLiteral("\u064A");
        }
    }
    void pastedText()
    {
        QFETCH(Paste, path);
        QFETCH(TEditMode, mode);
        QFETCH(bool, grouped);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        TMyEdit edit;
        setNumberMode(edit, mode, grouped);
        edit.setText(before);
        edit.end(false);
        paste(edit, path, pasted);
        QCOMPARE(edit.text(), shown);
    }

    void typedLetters_data()
    {
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("yeh and kaf") << edNone << PersianYehKaf << ArabicYehKaf;
        QTest::newRow("a name") << edSpecial << PersianName << ArabicName;
        QTest::newRow("alef maksura") << edNone << QStringLiteral("\u0649") << QStringLiteral("\u064A");
        QTest::newRow("Arabic forms stay") << edNone << ArabicName << ArabicName;
        QTest::newRow("no letters in digits") << edDigit << PersianYehKaf << "";
        // The layout stays Persian here, so its digits must do in number and date boxes.
        QTest::newRow("Persian digits") << edDigit << QStringLiteral("\u06F1\u06F2\u06F3\u06F4") << "1,234";
        QTest::newRow("Arabic-Indic digits") << edReal << QStringLiteral("\u0661.\u0665") << "1.5";
        QTest::newRow("Persian date")
            << edShamsiDate << QStringLiteral("\u06F1\u06F4\u06F0\u06F3/\u06F1\u06F2/\u06F3\u06F0")
            << "1403/12/30";
        QTest::newRow("Persian digits in free text")
            << edNone << QStringLiteral("\u06F1") << QStringLiteral("\u06F1");
    }
    void typedLetters()
    {
        QFETCH(TEditMode, mode);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TMyEdit edit;
        setNumberMode(edit, mode, true);
        typeLetters(&edit, typed);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.isModified(), !shown.isEmpty());
    }

    void keyboardLayout_data()
    {
        QTest::addColumn<TLanguage>("enter");
        QTest::addColumn<TLanguage>("exit");
        QTest::newRow("English inside") << TLanguage::EN << TLanguage::FA;
        QTest::newRow("Persian inside") << TLanguage::FA << TLanguage::EN;
    }
    void keyboardLayout()
    {
        QFETCH(TLanguage, enter);
        QFETCH(TLanguage, exit);
        const auto layout = [](TLanguage language) {
            return language == TLanguage::FA ? LayoutPersian : LayoutEnglish;
        };
        TMyEdit edit;
        edit.SetEnterLanguage(enter);
        edit.SetExitLanguage(exit);
        pActivateKeyboardLayout(layout(exit));
        edit.show();
        edit.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
        QCOMPARE(fActiveKeyboardLayout(), layout(enter));
        edit.clearFocus();
        QCOMPARE(fActiveKeyboardLayout(), layout(exit));
    }

    // Typing completes the text from the first code that begins with it, selects the completion and
    // makes that record current; deleting does not complete again.
    void incrementalSearch()
    {
        const auto codes = openCodes();
        TMyEdit edit;
        locateIn(edit, codes.get());
        QTest::keyClick(&edit, '1');
        QCOMPARE(edit.text(), QStringLiteral("100"));
        QCOMPARE(edit.selectedText(), QStringLiteral("00"));
        QCOMPARE(codes->recNo(), 1);
        QTest::keyClick(&edit, '0'); // types over the selection
        QCOMPARE(edit.text(), QStringLiteral("100"));
        QCOMPARE(edit.selectedText(), QStringLiteral("0"));
        QTest::keyClicks(&edit, QStringLiteral("05"));
        QCOMPARE(edit.text(), QStringLiteral("1005"));
        QCOMPARE(codes->recNo(), 2);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("100"));
        QCOMPARE(edit.selectedText(), QString());
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("10"));

        edit.clear();
        QTest::keyClick(&edit, '2');
        QCOMPARE(edit.text(), QStringLiteral("200"));
        QCOMPARE(codes->recNo(), 3);
        QTest::keyClick(&edit, '9');
        QCOMPARE(edit.text(), QStringLiteral("29"));
        QCOMPARE(codes->recNo(), 3);
    }

    void noSearch_data()
    {
        QTest::addColumn<bool>("located");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("not located") << false << false;
        QTest::newRow("read-only") << true << true;
    }
    void noSearch()
    {
        QFETCH(bool, located);
        QFETCH(bool, readOnly);
        const auto codes = openCodes();
        codes->last();
        TMyEdit edit;
        locateIn(edit, codes.get());
        edit.SetLocated(located);
        edit.setReadOnly(readOnly);
        if (readOnly)
            edit.insert(QStringLiteral("10")); // the program may still write into a read-only box
        else
            QTest::keyClicks(&edit, QStringLiteral("10"));
        QCOMPARE(edit.text(), QStringLiteral("10"));
        QCOMPARE(codes->recNo(), 3);
    }

    // A text the program writes (a record's code shown for editing) is not completed into another code.
    void programTextNotCompleted()
    {
        const auto codes = openCodes();
        codes->last();
        TMyEdit edit;
        locateIn(edit, codes.get());
        edit.SetMainValue(QStringLiteral("10"));
        QCOMPARE(edit.text(), QStringLiteral("10"));
        QCOMPARE(codes->recNo(), 3);
    }

    void keyNavigation_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("recNo");
        QTest::newRow("page up") << Qt::Key_PageUp << 1;
        QTest::newRow("page down") << Qt::Key_PageDown << 3;
        QTest::newRow("up") << Qt::Key_Up << 1;
        QTest::newRow("down") << Qt::Key_Down << 3;
    }
    void keyNavigation()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, recNo);
        const auto codes = openCodes();
        codes->setRecNo(2);
        TMyEdit edit;
        locateIn(edit, codes.get());
        QTest::keyClick(&edit, key);
        QCOMPARE(codes->recNo(), recNo);
        QCOMPARE(edit.text(), codes->asString(QStringLiteral("Code")));
        QCOMPARE(edit.selectedText(), edit.text());
    }

    void keyFieldValue()
    {
        const auto codes = openCodes();
        QLabel label(QStringLiteral("old"));
        TMyEdit edit;
        locateIn(edit, codes.get());
        edit.SetKeyField(QStringLiteral("Name"));
        edit.SetLabelName(&label);
        edit.setText(QStringLiteral("1005"));
        QVERIFY(edit.KeyFieldValue());
        QCOMPARE(label.text(), QStringLiteral("هزار و پنج"));
        QCOMPARE(codes->recNo(), 2);
        edit.setText(QStringLiteral("10")); // only a beginning of codes
        QVERIFY(!edit.KeyFieldValue());
        QCOMPARE(label.text(), QString());
    }

    void checkValue()
    {
        const auto codes = openCodes();
        TMyEdit edit;
        locateIn(edit, codes.get());
        exec(QStringLiteral("INSERT INTO dbo.Tbl_TstCode VALUES (4, '300', 'سیصد')"));
        edit.setText(QStringLiteral("300"));
        QVERIFY(edit.CheckValue()); // reopened, so the new code is there
        edit.setText(QStringLiteral("30"));
        QVERIFY(!edit.CheckValue());
        edit.setText(QStringLiteral("100"));
        edit.SetLocated(false);
        QVERIFY(!edit.CheckValue());
    }
};

QTEST_MAIN(tst_MyEdit)
#include "tst_myedit.moc"
