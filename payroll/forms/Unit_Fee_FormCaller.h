#pragma once

// The personnel forms a company defines (education, insurance history and the like): the page of one form
// for one person (TFrame_Fee_FormCaller), with one control per item built from the form's items, the
// person's records in a grid and New, Edit, Delete, OK and Undo; and the window that holds one page per
// form (TForm_Main_FormsCaller). Records are saved and deleted only by the server's functions, which hold
// every rule (dbo.SP_Fee_SaveFormRecord, dbo.SP_Fee_DeleteFormRecord); the grid is filled from the
// (record, item, text) cells the server gives and laid out here.
//
// An item with a formula is computed from the controls it names by the evaluator's salary reading
// (formula::TokenReading::salary()); a ring of formulas computes nothing. A formula that names an item with
// the aggregation mark reads the running count of the person's other records up to the base date shown
// (dbo.Fun_Fee_FormAggregateCount, whose header states the count; the server counts them again on every
// save, dbo.SP_Fee_RecountFormAggregates). A date item less a date item is the days between them, both
// included, by the work calendar of the person's employment type today (dbo.Fun_Fee_LastStatus); without
// one it is 0 and the page says so once a record. A base date before the person's first start of work is
// asked about first; a work period a decree stands on opens only its end and note
// (dbo.Fun_Fee_WorkPeriodItems), and an end of work saved on the insurance form (FeeInsuranceForm) is told as
// the latest decree's new validity. The records' window (TForm_Main_FormsCaller, "داده هاي فرآيندي", right
// 692) opens from the persons' window; leaving it, or moving to another person, with a record being entered
// offers to save it. Without the person's picture its card shows an empty frame (no default faces ship).

#include "forms/Unit_Fee_FormCallerData.h"
#include "formula/Formula.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

class DataSet;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QTabWidget;
class QTableWidget;

class TFrame_Fee_FormCaller : public QWidget
{
    Q_OBJECT

public:
    // One item of the form and its control.
    struct Item : FeeFormItem
    {
        QWidget *Control = nullptr;
        QByteArray Picture; // a picture item's bitmap bytes
    };

    // The days from one date to another, both included (the work calendar's count).
    using DayCount = std::function<QString(const QString &from, const QString &to)>;
    // The values of the computed items (salary item, tokens) from the others' texts, by salary item; none
    // when a formula ring closes. With a day count, a date item less a date item is the days between them.
    static QHash<int, QString> fComputedValues(const QList<std::pair<int, QStringList>> &formulas,
                                               QHash<int, QString> values, const QSet<int> &dates = {},
                                               const DayCount &days = {});

    // personCode empty for a standalone form's records.
    TFrame_Fee_FormCaller(int form, const QString &personCode, QWidget *parent = nullptr);

    int RefForm = 0;
    QString LocalRefRecNo;
    bool isStandalone = false;
    QString FormTitle;
    QList<Item> Items;
    QScrollArea *sb_Background;
    QTableWidget *MyDBGrid_ListCoding;
    QLabel *Label_Records;
    QAction *AclNew;
    QAction *AclEdit;
    QAction *AclDelete;
    QAction *AclOk;
    QAction *AclUndo;

    bool fEditing() const { return vEditing; }
    // The record shown (its RecGroup), 0 when none.
    int fCurrentRecord() const;
    // Saves the record being entered; false when a check refused it (the frame stays editing).
    bool AclOkExecute();
    void AclNewExecute();
    void AclEditExecute();
    void AclDeleteExecute();
    void AclUndoExecute();
    // The control of an item by its salary-item code.
    QWidget *fControl(int behoof) const;
    // Puts a picture into a picture item (the "..." button's choice).
    void pSetPicture(int behoof, const QImage &image);
    // The records of another person (a standalone form's stay); not while one is being entered.
    void pSetPerson(const QString &personCode);

private:
    void pBuildForm();
    QWidget *fCreateItemControl(Item &item, QWidget *panel, int top);
    void pFillChoices(const Item &item, QComboBox *combo);
    void pReadRecords(int select = 0);
    void pFetch();
    void pClear();
    void pLock(bool editing);
    void pRecompute();
    bool fInUse();
    QString fControlValue(const Item &item) const;
    void pShowValue(Item &item, const QString &value);

    bool vEditing = false;
    bool vNew = false;
    bool vRecomputing = false;
    bool vNoEmployeeTold = false; // the missing employment type is said once a record
    int vBaseDateItem = 0;
    QList<int> vRecords; // RecGroup of each grid row
    QVariant vVersion;   // the current record's version as its values were read; a change sends it
};

class TForm_Main_FormsCaller : public QDialog
{
    Q_OBJECT

public:
    // One page per form: the forms of the person (every form of the company that is not standalone, by
    // title), or the one form given. With a person, the person's card; with the caller's list of persons
    // (PersonelCode), the previous and the next person of it.
    TForm_Main_FormsCaller(const QString &personCode, int form = 0, QWidget *parent = nullptr,
                           DataSet *persons = nullptr);

    QTabWidget *PageControl;
    // The navigation list: the heading «سوابق», then one entry per page; shown instead of the pages' tabs
    // for all forms unless FeeDocShowType is 1.
    QListWidget *NavBar;
    QList<TFrame_Fee_FormCaller *> Frames;
    DataSet *ReferedADO;
    QWidget *Panel_Person;
    QLabel *PicturePersonel;
    QLabel *Label_PersonelCode;
    QLabel *Label_Name;
    QAction *AclBack;
    QAction *AclNext;

    static void ShowForm(QWidget *owner, const QString &personCode, int form = 0, DataSet *persons = nullptr);
    // What ShowForm tells when the company has no form to show.
    static inline const QString NoFormsMessage = QStringLiteral(
        "فرآیندی برای «سوابق پرسنلي» تعریف نشده است: فرآیند (کدینگ از نوع «فرآيندي») و عوامل آن در «تعريف کدينگ "
        "سيستم» تعریف و در «تنظیمات سیستم» در «فرآيند بيمه پرسنل» و «عامل تاريخ اجرا» انتخاب می شوند.");

protected:
    void reject() override;

private:
    void pShowCard();
    // Moves the caller's list a person back (-1) or on (1) and reads every page again for that person.
    void pMovePerson(int step);
    // False when the user keeps a record being entered (after the question to save it).
    bool fRecordsLeft();

    QString vPerson;
};
