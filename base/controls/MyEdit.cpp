#include "controls/MyEdit.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_Messages.h"
#include "text/Unit_Keyboard.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <utility>

// Qt hands every change of the text to the validator before it is shown, whatever its source, so the
// filter of typed keys also reaches pasted, dropped and composed text here.
class InputShaper : public QValidator
{
public:
    explicit InputShaper(TMyEdit *edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString &text, int &pos) const override
    {
        return m_edit->shape(text, pos) ? Acceptable : Invalid;
    }

private:
    TMyEdit *m_edit;
};

TMyEdit::TMyEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new InputShaper(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { FShownText = text; });
    connect(this, &QLineEdit::textEdited, this, [this] {
        searchTypedText();
        // Shaping and the search write the text, which clears the modified flag; the user did change it.
        setModified(true);
    });
}

QString TMyEdit::MainValue() const
{
    QString value = text();
    if (!FSaparator.isNull()) value.remove(FSaparator);
    if (FEdit_Mode == edShamsiDate) value.remove(u'/');
    return value;
}

DataSet *TMyEdit::GetDataSet() const
{
    return FDataSet;
}

void TMyEdit::SetDataSet(DataSet *dataSet)
{
    FDataSet = dataSet;
}

bool TMyEdit::accepts(const QString &text) const
{
    const bool real = FEdit_Mode == edReal;
    return !isNumberMode() || std::all_of(text.cbegin(), text.cend(), [real](QChar c) {
        return (c >= u'0' && c <= u'9') || (real && c == u'.');
    });
}

// Inserts the separator before every third digit of the whole part, counted from the right. Only the
// first "." stays. The caret keeps its place among the characters that remain.
QString TMyEdit::grouped(const QString &text, int &pos) const
{
    const qsizetype firstPoint = text.indexOf(u'.');
    QString result;
    int before = 0; // kept characters before the caret
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == FSaparator || (text[i] == u'.' && i != firstPoint)) continue;
        result += text[i];
        if (i < pos) ++before;
    }
    const qsizetype wholeStart = result.startsWith(u'-') ? 1 : 0;
    const qsizetype point = result.indexOf(u'.');
    for (qsizetype i = (point < 0 ? result.size() : point) - 3; i > wholeStart; i -= 3)
        result.insert(i, FSaparator);
    pos = 0;
    for (int kept = 0; kept < before; ++pos)
        if (result[pos] != FSaparator) ++kept;
    return result;
}

bool TMyEdit::shape(QString &text, int &pos) const
{
    // The program's own writes (setText) clear the modified flag before they get here.
    const bool byUser = isModified();
    if (byUser) {
        // What the change added lies between the parts it shares with the text before it.
        qsizetype start = 0;
        while (start < text.size() && start < FShownText.size() && text[start] == FShownText[start])
            ++start;
        qsizetype end = text.size();
        for (qsizetype oldEnd = FShownText.size();
             end > start && oldEnd > start && text[end - 1] == FShownText[oldEnd - 1]; --oldEnd)
            --end;
        QString added = fNormalizePersian(text.mid(start, end - start));
        if (isNumberMode() || FEdit_Mode == edShamsiDate) added = fLatinDigits(added);
        if (isNumberMode()) {
            // Amounts copied from a grid or a sheet come with their groups and blanks.
            if (!FSaparator.isNull()) added.remove(FSaparator);
            added = added.trimmed();
            if (!accepts(added)) return false;
        }
        text.replace(start, end - start, added);
        if (pos >= end) pos += int(added.size() - (end - start));
        // A date typed as bare digits is kept in the slashed form that dates are stored and compared in.
        const int yearWidth = FDate_Mode == dmYear2Digit ? 2 : 4;
        if (FEdit_Mode == edShamsiDate && text.size() == yearWidth + 4 && maxLength() >= yearWidth + 6 &&
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            text.insert(yearWidth + 2, u'/');
            text.insert(yearWidth, u'/');
            pos += pos > yearWidth + 2 ? 2 : pos > yearWidth ? 1 : 0;
        }
    }
    if (isGrouped()) {
        int groupedPos = pos;
        const QString result = grouped(text, groupedPos);
        // Qt would cut a text longer than the maximum length: a typed digit is refused instead, and a
        // value set by the program is shown without groups rather than losing digits.
        if (result.size() > maxLength() && byUser) return false;
        if (result.size() <= maxLength()) {
            text = result;
            pos = groupedPos;
        }
    }
    if (FHideZero && text == u'0') {
        text.clear();
        pos = 0;
    }
    pos = std::clamp(pos, 0, int(text.size()));
    return true;
}

bool TMyEdit::CheckDate() const
{
    if (FDate_Mode == dmNone) return false;
    const QString date = text().trimmed();
    const int yearWidth = FDate_Mode == dmYear4Digit ? 4 : 2;
    if (date.size() != yearWidth + 6) return false;
    // Parts that are not numbers count as 0; the separators are not looked at.
    const int year = date.left(yearWidth).toInt();
    const int month = date.mid(yearWidth + 1, 2).toInt();
    const int day = date.right(2).toInt();
    const int days =
        FEnterLanguage == TLanguage::FA ? fSolarMonthLength(year, month) : fGregorianMonthLength(year, month);
    return day >= 1 && day <= days; // no days in a month outside 1-12
}

bool TMyEdit::CheckBetWeen() const
{
    const double value = fStrToNumber(MainValue());
    return FMinValue <= value && value <= FMaxValue;
}

DataSet *TMyEdit::searchedSet() const
{
    if (!FLocated || !FDataSet || !FDataSet->isOpen() || FDataSet->fieldIndex(FFieldName) < 0) return nullptr;
    return FDataSet;
}

bool TMyEdit::CheckValue()
{
    if (!FLocated || !FDataSet) return false;
    FDataSet->close();
    FDataSet->open();
    return FDataSet->locate({FFieldName}, {text()});
}

bool TMyEdit::KeyFieldValue()
{
    const bool found = FDataSet && FDataSet->locate({FFieldName}, {text()});
    if (FLabelName) FLabelName->setText(found ? FDataSet->asString(FKeyField) : QString());
    return found;
}

// Completes the typed text with the first record that begins with it and selects the completion, so that
// it can be typed over. Deleting keys do not complete, or the completion could not be removed.
void TMyEdit::searchTypedText()
{
    DataSet *set = searchedSet();
    if (!set || isReadOnly() || FKey == Qt::Key_Backspace || FKey == Qt::Key_Delete) return;
    const QString typed = text();
    const int caret = cursorPosition();
    if (!set->locate({FFieldName}, {typed}, DataSet::PartialKey) || typed.isEmpty()) return;
    setText(set->asString(FFieldName));
    setSelection(caret, int(text().size()) - caret);
}

void TMyEdit::keyPressEvent(QKeyEvent *event)
{
    FKey = event->key();
    // Shortcuts (Ctrl+V) are no typing; what they insert is filtered as it arrives.
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool printable = !shortcut && !typed.isEmpty() && typed.front().isPrint();
    if (printable && !accepts(fLatinDigits(typed))) return;
    if (printable && !isReadOnly() && !isModified() && !FProposed.isEmpty() && text() == FProposed) selectAll();
    // Qt drops a key past the maximum length without a word. A full box the program filled (a proposed
    // code, today's date) takes what is typed in its place; one the user typed full says the key was not
    // taken, so that a code is never kept shorter than typed unnoticed.
    if (printable && !isReadOnly() && !hasSelectedText() && text().size() >= maxLength()) {
        if (!isModified()) {
            selectAll();
            QLineEdit::keyPressEvent(event);
            return;
        }
        pBalloonHint(QStringLiteral("توجه"),
                     QStringLiteral("این فیلد بیش از %1 نویسه نمی پذیرد؛ آخرین نویسه تایپ شده گرفته نشد.")
                         .arg(maxLength()),
                     BalloonFlags::bfWarning);
        return;
    }
    const bool navigation =
        FKey == Qt::Key_PageUp || FKey == Qt::Key_PageDown || FKey == Qt::Key_Up || FKey == Qt::Key_Down;
    if (navigation && searchedSet()) return; // handled when the key is released
    QLineEdit::keyPressEvent(event);
}

// The smallest box a layout may give: a few digits wide, where the line edit's own takes the font's widest
// glyph (a wide Persian ligature), which makes rows of boxes too wide for a small screen.
QSize TMyEdit::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    const int glyph = fontMetrics().maxWidth();
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    if (glyph > digits) hint.setWidth(hint.width() - glyph + digits);
    return hint;
}

void TMyEdit::Propose(const QString &value)
{
    setText(value);
    FProposed = value;
}

void TMyEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    DataSet *set = searchedSet();
    if (!set || event->isAutoRepeat()) return;
    switch (event->key()) {
    case Qt::Key_PageUp:
        set->first();
        break;
    case Qt::Key_PageDown:
        set->last();
        break;
    case Qt::Key_Up:
        set->prior();
        break;
    case Qt::Key_Down:
        set->next();
        break;
    default:
        return;
    }
    setText(set->asString(FFieldName));
    selectAll();
}

// A date is typed whole: entering a filled one selects it, so the digits typed replace it instead of
// following it. The click that enters the field selects it once it is let go, a drag keeping its own
// selection; coming back to the window or from a popup keeps the caret where it was.
void TMyEdit::focusInEvent(QFocusEvent *event)
{
    pActivateKeyboardLayout(FEnterLanguage == TLanguage::FA ? LayoutPersian : LayoutEnglish);
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (FEdit_Mode != edShamsiDate || isReadOnly() || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason)
        return;
    if (reason == Qt::MouseFocusReason)
        FSelectOnRelease = true;
    else if (!text().trimmed().isEmpty())
        selectAll();
}

void TMyEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (!std::exchange(FSelectOnRelease, false) || hasSelectedText()) return;
    // An empty masked date keeps the caret at its first blank (mousePressEvent).
    if (text().contains(QRegularExpression(QStringLiteral("[^/:.\\-\\s]")))) selectAll();
}

void TMyEdit::focusOutEvent(QFocusEvent *event)
{
    FSelectOnRelease = false;
    pActivateKeyboardLayout(FExitLanguage == TLanguage::FA ? LayoutPersian : LayoutEnglish);
    QLineEdit::focusOutEvent(event);
}

void TMyEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // After the click is handled: what it opens (a modal picker) runs outside the mouse event.
    if (event->button() == Qt::LeftButton)
        QMetaObject::invokeMethod(this, &TMyEdit::doubleClicked, Qt::QueuedConnection);
}

void TMyEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // A click into an empty masked field (a date's "  /  /  ") leaves the caret past its blanks, where every
    // digit typed is dropped: the caret goes to the first blank instead.
    if (!inputMask().isEmpty() && !text().contains(QRegularExpression(QStringLiteral("[^/:.\\-\\s]"))))
        setCursorPosition(0);
}

TMyEdit *fPeriodEdit(QWidget *parent, bool start)
{
    auto *edit = new TMyEdit(parent);
    edit->setInputMask(QStringLiteral("9999/99/99"));
    if (!start)
        edit->setText(Session.TodaySolar);
    else
        edit->setText(Session.FiscalYearStart.isEmpty()
                          ? Session.TodaySolar.left(4) + QStringLiteral("/01/01")
                          : Session.FiscalYearStart);
    return edit;
}
