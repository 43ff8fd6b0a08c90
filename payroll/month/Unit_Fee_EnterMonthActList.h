#pragma once

// The dates a monthly item happened on for one person and month, added, changed and removed in a small
// dialog. The dialog edits the work record's own list: the dates are stored with the record, in its save's
// transaction, and the item takes their number (dbo.SP_Fee_SaveMonthInfo checks the dates' rights again).
//
// TForm_Fee_EnterMonthActList (" ورود ریز اطلاعات " + the item) edits the dates of one item of the current
// person's month (rights 13937 to 13939, under 13936); the dates are stored with the record and the item's
// box takes their number.

#include <QDialog>
#include <QStringList>

class QAction;
class QListWidget;
class TMyEdit;

class TForm_Fee_EnterMonthActList : public QDialog
{
    Q_OBJECT

public:
    // dates: the item's dates of the month "yyyy/mm" as the work record holds them now.
    TForm_Fee_EnterMonthActList(const QString &itemTitle, const QString &month, const QStringList &dates,
                                QWidget *parent = nullptr);

    // Shows the dialog modally over dates and leaves the list as it was closed with.
    static void ShowForm(const QString &itemTitle, const QString &month, QStringList &dates,
                         QWidget *parent = nullptr);

    QStringList fDates() const { return m_dates; }

    TMyEdit *MyEdit_FixDate, *MyEdit_Date;
    QListWidget *MyDBGrid_ActList;
    QAction *AclOk, *AclDelete, *AclEdit, *AclUndo, *AclNew, *AclExit, *AclHelp, *AclFirst, *AclBack,
        *AclNext, *AclLast;

private:
    void pLock(bool browse);
    void pShowCurrent();
    void AclOkExecute();
    void AclDeleteExecute();

    QString m_month;
    QStringList m_dates;
    bool m_new = false;
};
