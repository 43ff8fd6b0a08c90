#pragma once

// Time-card import ("خواندن فايل"), opened from the work record window for its month, employment type and
// insurance: a text file read by template 0, or one or more workbooks each by the template chosen for it
// (TForm_Fee_TimeCardFiles), each shown on a page of its own; OK stores every card's values through the
// work record's save in one transaction (dbo.SP_Fee_ImportTimeCards), the later files' only for persons
// whose record is entered by then, and lists the cards not stored, naming why.
//
// TForm_Fee_TimeCard ("خواندن فايل"), opened by «خواندن اطلاعات فايل» of the work record window for its
// month, type and insurance, reads one text file (template 0) or several workbooks at once, each by the
// template chosen for it in Unit_Fee_TimeCardFiles' TForm_Fee_TimeCardFiles («تعيين قالب فايلهاي انتخاب شده»:
// per file its name, template number and title, and the chosen template's workbook columns; at most 255
// files), each onto its page, and on OK stores every card through the work record's save in one transaction
// (dbo.SP_Fee_ImportTimeCards), the files in order: a later file's card only for a person whose record is
// entered by then, its values overwriting and adding to the stored ones. The cards not stored are listed
// under «نتیجه عملیات» with why: no person of the month (or, from the second file, none entered) with the
// card, the card on two persons or twice in one file, or the save's own refusal (a closed month, a right, a
// value out of range).

#include "month/Unit_Fee_TimeCardFile.h"

#include <QDialog>
#include <optional>

class QAction;
class QTabWidget;
class QTableWidget;

class TForm_Fee_TimeCard : public QDialog
{
    Q_OBJECT

public:
    TForm_Fee_TimeCard(int year, int month, int employee, int insurance, QWidget *parent = nullptr);

    QAction *AclOpenFile, *ToolButton_Excel, *AclOk, *AclExit;
    QTabWidget *PageControl;

    // Reads a file into a new page: a text file by template 0, a workbook (.xlsx) by the template given.
    // False after its message.
    bool fReadFile(const QString &path, int templateNo = 0);
    // Reads workbooks, each by its template, each onto its page; a file that cannot be read is said and
    // passed over. The number of files read.
    int fReadWorkbooks(const QStringList &paths, const QList<int> &templates);
    // Stores the pages' rows; the lines of the cards not stored (empty when all were), nothing after a
    // refusal of the whole import (shown).
    std::optional<QStringList> fTransfer();
    void AclOkExecute();

private:
    // The rows of a file, or nothing after its message.
    std::optional<QList<TTimeCardRow>> fReadRows(const QString &path, int templateNo);
    void pAddPage(const QString &title, const TTimeCardTemplate &tpl, const QList<TTimeCardRow> &rows);
    // One read per opening.
    void pReadStarted();

    int m_year, m_month, m_employee, m_insurance;
    QList<QList<TTimeCardRow>> m_files; // the rows of each file read, in order
};
