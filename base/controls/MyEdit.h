#pragma once

// The text box of the forms: digit and real-number modes with thousands separators, solar dates, a range
// check, incremental search in a data set with a label for the found record, and the keyboard layout
// switched on entering and leaving.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

class DataSet;

enum TEditMode
{
    edNone,
    edDigit,
    edReal,
    edShamsiDate,
    edSpecial
};
enum class TLanguage
{
    FA,
    EN
};
enum TDate_Mode
{
    dmYear4Digit,
    dmYear2Digit,
    dmNone
};

// What the user adds, typed, pasted, dropped or composed, passes one filter: Persian letter forms become
// the Arabic ones, Persian digits in the number and date modes become 0-9, and in the number modes text
// with anything but digits (and "." in edReal) is refused whole. Text set by the program is taken as it
// is. Do not give the control another validator.
class TMyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMyEdit(QWidget *parent = nullptr);

    TEditMode EditMode() const { return FEdit_Mode; }
    void SetEditMode(TEditMode mode) { FEdit_Mode = mode; }
    // The layout switched on when the control gets the focus; also the calendar of CheckDate.
    TLanguage EnterLanguage() const { return FEnterLanguage; }
    void SetEnterLanguage(TLanguage language) { FEnterLanguage = language; }
    TLanguage ExitLanguage() const { return FExitLanguage; }
    void SetExitLanguage(TLanguage language) { FExitLanguage = language; }
    // Digits are grouped (in edDigit and edReal) only when this is on and Saparator is set.
    bool UseSaparator() const { return FUse_Separator; }
    void SetUseSaparator(bool use) { FUse_Separator = use; }
    bool HideZero() const { return FHideZero; }
    void SetHideZero(bool hide) { FHideZero = hide; }
    QChar Saparator() const { return FSaparator; }
    void SetSaparator(QChar separator) { FSaparator = separator; }
    // The text without the group separators (and without "/" in edShamsiDate); setting it sets the text.
    QString MainValue() const;
    void SetMainValue(const QString &value) { setText(value); }
    TDate_Mode DateMode() const { return FDate_Mode; }
    void SetDateMode(TDate_Mode mode) { FDate_Mode = mode; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    // The searched data set and the field matched against the text; both belong to the form.
    DataSet *GetDataSet() const;
    void SetDataSet(DataSet *dataSet);
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString &name) { FFieldName = name; }
    // Incremental search as the user types, and Page Up/Down and the arrow keys moving through DataSet.
    bool Located() const { return FLocated; }
    void SetLocated(bool located) { FLocated = located; }
    // The field that KeyFieldValue shows in LabelName.
    QString KeyField() const { return FKeyField; }
    void SetKeyField(const QString &name) { FKeyField = name; }
    QLabel *LabelName() const { return FLabelName; }
    void SetLabelName(QLabel *label) { FLabelName = label; }

    // Shows a proposed value (the next free code): the first key typed before the user edits it replaces
    // it, wherever the caret was put, instead of following it.
    void Propose(const QString &value);
    QSize minimumSizeHint() const override;

    // The text is a valid date of DateMode: solar with EnterLanguage FA, Gregorian with EN.
    bool CheckDate() const;
    // MinValue <= MainValue <= MaxValue, MainValue read as a number (0 when it is not one).
    bool CheckBetWeen() const;
    // Located only: reopens DataSet and tells whether a record's FieldName is the text.
    bool CheckValue();
    // Moves DataSet to the record whose FieldName is the text and shows its KeyField in LabelName; without
    // one, clears the label and returns false.
    bool KeyFieldValue();

Q_SIGNALS:
    // A double click: where Enter opens a picker, the mouse opens it this way.
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class InputShaper;

    bool isNumberMode() const { return FEdit_Mode == edDigit || FEdit_Mode == edReal; }
    // The key filter: whether every character of the text may be entered in this mode.
    bool accepts(const QString &text) const;
    bool isGrouped() const { return isNumberMode() && FUse_Separator && !FSaparator.isNull(); }
    QString grouped(const QString &text, int &pos) const;
    // Shapes every new text before it is shown; see the class comment.
    bool shape(QString &text, int &pos) const;
    // DataSet when Located and ready to be searched, else null.
    DataSet *searchedSet() const;
    void searchTypedText();

    TEditMode FEdit_Mode = edNone;
    // A date entered by a click is selected whole when the button is let go (see focusInEvent).
    bool FSelectOnRelease = false;
    QString FProposed;
    TLanguage FEnterLanguage = TLanguage::FA;
    TLanguage FExitLanguage = TLanguage::FA;
    bool FUse_Separator = false;
    bool FHideZero = false;
    QChar FSaparator;
    TDate_Mode FDate_Mode = dmNone;
    double FMaxValue = 0;
    double FMinValue = 0;
    QPointer<DataSet> FDataSet;
    QString FFieldName;
    bool FLocated = false;
    QString FKeyField;
    QPointer<QLabel> FLabelName;
    int FKey = 0;       // the last key pressed; deleting keys do not start a search
    QString FShownText; // the text before the change being shaped
};

// A date of a report window's period ("yyyy/mm/dd"): the start from the fiscal year's start, the end today.
TMyEdit *fPeriodEdit(QWidget *parent, bool start);
