#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// Put on a form: closing it while AclOk (its save action) is enabled, that is while it is editing, asks
// "آيا اطلاعات ذخيره شود؟". Yes runs AclOk and closes only when the save finished (AclOk disabled again);
// No closes without saving; Cancel keeps the form open.
// A dialog's reject() (the Escape key) hides it without a close event: forms route it through close(), as
// TFormBase does.
class TMyControlExit : public QObject
{
    Q_OBJECT

public:
    explicit TMyControlExit(QWidget *form);

    QPointer<QAction> AclOk;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *FForm;
};
