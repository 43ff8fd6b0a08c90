#pragma once

// The amounts of a company statement, typed by hand ("ورود اطلاعات صورت مالي"): one tab page per sheet of
// its items, on it the sheet's lines in tree order with the current and previous-year amounts, totals that
// add themselves up as the user types (decreasing lines subtracted, increasing added, lines without a sign
// left out), lines that repeat another line, and buttons that open the notes (TForm_Fin_NoteData, whose
// lines are all added). What is stored is the typed lines; the server works out and stores the totals
// and repeating lines itself (Fin.SP_SaveReportData), in one transaction.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "holding/Unit_Fin_ReportAmountsData.h"
#include "text/Money.h"

#include <QHash>
#include <QList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;

// The lines of one page: built from a statement's items under a parent, amounts shown and added up.
class FinStatementPage
{
public:
    // nullSignAdds: a line without a sign is added (a note's page) instead of left out.
    FinStatementPage(QWidget *page, const QList<FinStatementItem> &items, bool nullSignAdds, bool withNotes);
    void pBuild(int parentTemplate, const QHash<int, QPair<QString, QString>> &stored);
    // Totals and repeated lines from the typed amounts.
    void pRecompute();
    void pSetEditable(bool editable);
    Money fAmount(int recNo, bool previous) const;
    QString fText(int recNo, bool previous, bool total) const;
    void pSetText(int recNo, bool previous, const QString &text);
    // The typed lines (an item of this page's tree with a hand-entered amount and no reference).
    QList<int> fManualItems() const;
    const FinStatementItem *fItem(int recNo) const;

    std::function<void(const FinStatementItem &note, QWidget *button)> vOpenNote;
    // Set before building: a click on a line's title opens the item (none: titles are not clickable).
    std::function<void(const FinStatementItem &item)> vOpenItem;
    // Set before building: the statement's year and the year before, headed over the amounts of each block
    // of typed lines (none: no headings).
    QString vYears;
    QHash<int, QLineEdit *> vCurrent, vPrevious, vSumCurrent, vSumPrevious;
    // The amounts stored per item as the page was built from them, and as its own store left them since:
    // what its store sends back as read.
    QHash<int, QPair<QString, QString>> vRead;

private:
    void pAddLines(int parentTemplate, int depth, const QHash<int, QPair<QString, QString>> &stored);
    QList<const FinStatementItem *> fChildren(int parentTemplate) const;
    QLineEdit *fEdit(bool readOnly, bool total, int sign);
    void pAddRule(const QString &name, int height, const QColor &colour);

    QWidget *vPage;
    QGridLayout *vGrid;
    QList<FinStatementItem> vItems;
    bool vNullSignAdds;
    bool vWithNotes;
    int vRow = 0;
    bool vBuilding = false;
    // The years are headed over the current block of typed lines.
    bool vYearsShown = false;
    QObject *vTitleClicks = nullptr;
};

// An amount's text: "," between groups of three digits, "-" in front when negative, empty for zero.
QString fFinAmountText(const Money &amount);
// The amount a field's text stands for: "," removed; a text that is not a whole number counts as 0.
Money fFinAmountOf(const QString &text);

class TForm_Fin_ReportData : public TFormBase
{
    Q_OBJECT

public:
    TForm_Fin_ReportData(bool CallerIsForm, int vReportID, QWidget *parent = nullptr);
    ~TForm_Fin_ReportData() override;
    static void ShowForm(bool CallerIsForm, int vReportID);

    QString vLocalReportID;
    bool vLocalCallerIsForm;
    QComboBox *ComboBox_Company;
    QComboBox *ComboBox_Period;
    QLabel *Label_BaseType;
    QTabWidget *PageControl;
    QList<FinStatementPage *> vPages;
    QList<FinStatementItem> vItems;

    void pReadPeriods();
    void pGenerate();
    // The typed amounts stored and the totals worked out by the server; false (told) when refused.
    bool fSave();
    void pOpenNote(const FinStatementItem &note, FinStatementPage *page);
    // The statement's items window on the item (right 5064), titled by this window and the company.
    void pOpenItems(const FinStatementItem &item);
    // The active sheet as stored, for its print: its lines in tree order to five levels with the amounts
    // and totals of both years; the sheet's own template "Rep_Fin_CompanyReport<n>" (n from 1) where the
    // installation has one, else "Rep_Fin_CompanyReport".
    DataSet ADO_Print;
    void pReadPrintRows();
    QString fPrintTemplate() const;

protected:
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;
    void AclSearchExecute() override;
};

class TForm_Fin_NoteData : public TFormBase
{
    Q_OBJECT

public:
    TForm_Fin_NoteData(int noteRecNo, const QString &noteCaption, const QString &vReportID,
                       QWidget *parent = nullptr);
    // The note's parent reference and, when its lines were stored, its two totals (empty otherwise).
    ~TForm_Fin_NoteData() override;
    static int ShowForm(int noteRecNo, const QString &noteCaption, const QString &vReportID,
                        QString &CurrentYearSum, QString &PreviousYearSum, bool *stored = nullptr);

    int LocalnoteRecNo;
    QString vLocalReportID;
    FinStatementItem vNote;
    FinStatementPage *vPage = nullptr;
    bool vStored = false;

    bool fStore();
};
