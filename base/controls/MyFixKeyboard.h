#pragma once

#include <QObject>

class QWidget;

// Put on a form: every letter typed in any control of the form reaches the control in the letter forms the
// database keeps (fNormalizePersian), and with UseEnter the Enter key moves the focus to the next control in
// tab order instead of reaching the control. Enter on a button still presses it.
class TMyFixKeyboard : public QObject
{
    Q_OBJECT

public:
    explicit TMyFixKeyboard(QWidget *form);

    bool UseEnter = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *FForm;
};
