#pragma once

// Time-card import ("خواندن فايل"), opened from the work record window for its month, employment type and
// insurance: a text file read by template 0, or a workbook by the template chosen, is shown on a page of
// its own; OK stores every card's values through the work record's save in one transaction
// (dbo.SP_Fee_ImportTimeCards) and lists the cards not stored, naming why.

#include "month/Unit_Fee_TimeCardFile.h"

#include <QDialog>
#include <optional>

class QAction;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TForm_Fee_TimeCard : public QDialog
{
    Q_OBJECT

public:
    TForm_Fee_TimeCard(int year, int month, int employee, int insurance, QWidget *parent = nullptr);

    QAction *AclOpenFile, *ToolButton_Excel, *AclOk, *AclExit;
    QSpinBox *Edit_Template;
    QTabWidget *PageControl;

    // Reads a file into a new page: a text file by template 0, a workbook (.xlsx) by the chosen template.
    // False after its message.
    bool fReadFile(const QString &path);
    // Stores the pages' rows; the lines of the cards not stored (empty when all were), nothing after a
    // refusal of the whole import (shown).
    std::optional<QStringList> fTransfer();
    void AclOkExecute();

private:
    void pAddPage(const QString &title, const TTimeCardTemplate &tpl, const QList<TTimeCardRow> &rows);

    int m_year, m_month, m_employee, m_insurance;
    QList<TTimeCardRow> m_rows;
};
