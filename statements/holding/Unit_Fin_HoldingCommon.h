#pragma once

// What the holding module's windows share: the month list of a fiscal year's start, the company list of
// the holding (subsidiaries under their RecNo, main companies under 10000000 plus theirs), restricted to
// the companies opened to the session's user where a window shows only those, the name comparison with
// every space removed, the record window over the warehouse's list window, and the two-list window of the
// memberships and the users' access.

#include "Unit_Clr_ListForm.h"
#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCompaniesData.h"

#include <QComboBox>
#include <QStringList>

class QLabel;
class QPushButton;
class TMyDBGrid;

inline constexpr int FinMainCompanyOffset = 10000000;

QStringList fFinMonthNames();
// A name without any space, as the duplicate checks compare names.
QString fFinNoSpaces(const QString &text);
// Fills a list box with the companies of the holding (key as item data); keeps the chosen key when there.
void pFinFillCompanies(QComboBox *box, bool seenOnly);
int fFinChosenKey(const QComboBox *box);

// A record window of the holding: the list window of the warehouse without its primary-company rule, its
// keys from the counter of its Fin table, the duplicate check of a name without spaces.
class TForm_Fin_Record : public TForm_Clr_List
{
    Q_OBJECT

public:
    bool vLockBox = false;
    // Reads what the print shows when it is asked for (rows other than the list's).
    virtual void pReadPrintRows() {}

protected:
    TForm_Fin_Record(const char *objectName, const QString &caption, const QString &table, int rightNew,
                     int rightEdit, int rightDelete, QWidget *parent);
    // True (the duplicate box shown, the field focused) when another row of the table (or of the rows
    // condition selects) has the name once spaces are removed.
    bool fDuplicateName(QLineEdit *edit, const QString &column, const QString &word,
                        const QString &condition = {}, const QVariantList &values = {});
    // True (the required box shown, the field focused) when the field is empty.
    bool fMissing(QLineEdit *edit, const QString &word);
    // The list read (again) by its statement.
    void pFinOpenList(const SqlStatement &list);
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclSearchExecute() override;
    // Print, preview and design of rows over the template (right 31), before Exit; while browsing only.
    void pAddListPrint(const QString &templateName, const DataSet *rows, const DataSet *lines = nullptr);
    QList<QAction *> vPrintActions;
    // Whether the current row is in use, without a message (Edit then keeps the fields vKeptFields).
    virtual bool fUsed() const { return false; }
    QList<QWidget *> vKeptFields;
};

// Two lists: candidates on the left, the members of one owner on the right, buttons between.
class TForm_Fin_TwoList : public TFormBase
{
    Q_OBJECT

public:
    DataSet *ADO_Left;
    DataSet *ADO_Right;
    TMyDBGrid *Grid_Left;
    TMyDBGrid *Grid_Right;
    QLabel *Label_Left;
    QLabel *Label_Right;
    QPushButton *Button_Add;
    QPushButton *Button_AddAll;
    QPushButton *Button_Remove;
    QPushButton *Button_RemoveAll = nullptr;
    QString MessageStr;

    void pAdd();
    void pAddAll();
    void pRemove();
    void pRemoveAll();

protected:
    TForm_Fin_TwoList(const char *objectName, QWidget *parent);
    void pBuild(const QString &leftTitle, const QString &leftColumn, const QString &leftCaption,
                const QList<QPair<QString, QString>> &rightColumns, bool withRemoveAll);
    // The add step for the left list's current row: false when refused (nothing added).
    virtual bool fAddStep(bool checkRight) = 0;
    virtual bool fRemoveStep(bool checkRight) = 0;
    virtual bool fAddAllRight() { return true; }
    virtual bool fRemoveAllRight() { return true; }
    virtual void pReadRight() = 0;
    void pShowPending();
    void pEnableButtons();
    QLayout *vTopLayout;
};
