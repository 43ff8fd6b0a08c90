#pragma once

// Vouchers received from outside, line by line: read from an Excel workbook (columns A to U from row 4),
// checked against the chart by codes on the server, and handed whole to the staging area of received
// vouchers, from where they are issued like those of the auxiliary systems.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QLabel;
class TMyDBGrid;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// One received line; codes as delivered (padded), amounts as exact texts.
struct ImportLine
{
    int SheetRow = 0; // the workbook row or the file's line number, for messages
    int RNArm = 0;
    QString DocumentNo;
    QString DocumentDate;
    int Row = 0;
    QString CodeMoein, CodeFormal;
    int StateFormal = 0;
    QString CodeCostCenter, CodeProject;
    QString Debtor, Creditor;
    QString CodeValuta, CurEqualRate, VDebtor, VCreditor;
    QString Des;
    int RNGroupFormal = 0, RNGroupCostFormal = 0, RNGroupProjectFormal = 0;
    QString DateDetection, NoDetection;
    bool DateStatus = true;
    bool NumbersValid = true; // every amount cell held a number
    int Status = 0;           // dbo.Fun_Acc_CheckMFCP's status

    bool fWrong() const;
};

// The Excel layout: rows of the first sheet from row 4; a row with B and C empty ends the data. False with
// the message when nothing can be loaded; a row that stops the reading leaves the rows before it loaded and
// its message in stopMessage.
bool fReadExcelVouchers(const QString &path, QList<ImportLine> &lines, QString &error, QString &stopMessage);
// Code padded with zeros to length; longer or empty codes stay as they are.
QString fPadCode(const QString &code, int length);
// The line as the server's import functions take it: codes, the keys given, amounts as the texts read.
QJsonObject fImportLineObject(const ImportLine &l);
// Fills the chart status of every line in one server call. Throws SqlError.
void pCheckImportLines(QList<ImportLine> &lines);
// The name of a status in the error list.
QString fImportStatusName(int status);
// The detail kinds a workbook's column G may name, with their numbers, over data (opened here): the grid
// the import's link shows and hides, hidden at first.
TMyDBGrid *fFormalKindsGrid(DataSet *data, QWidget *parent);
// Stages the lines as received vouchers of the session's fiscal year, one voucher per branch and number in
// the order of their first lines, in one server call: the whole workbook or nothing. asNotes keeps vouchers
// whose codes the chart does not take yet; species 200 stages corrections of the financial statements'
// classification (0: none). Returns the number of vouchers. Throws SqlError.
int fStageExcelVouchers(const QList<ImportLine> &lines, bool asNotes, int species = 0, int ledger = 0);

class TForm_Acc_ExcelToTSZ : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ExcelToTSZ(QWidget *parent = nullptr);

    // Reads the workbook, checks its lines and shows them; the file dialog is skipped when a path is given.
    void ToolButton_PrintPreviewClick(const QString &path = {});
    void ToolButton_ConvertClick();
    void ToolButton_NoteClick();
    // The shown lines with their statuses, through the shared export window, to correct the workbook by.
    void ToolButton_HelpClick();

    QLineEdit *Edit_Path = nullptr;
    QLabel *Label_Status = nullptr;
    QTableView *MyDBGrid1 = nullptr;
    QAction *ToolButton_Convert = nullptr;
    QAction *ToolButton_Note = nullptr;
    QAction *ToolButton_Help = nullptr;
    DataSet *ADO_Kinds = nullptr;        // the detail-account kinds and their numbers (column G)
    TMyDBGrid *MyDBGrid_Kinds = nullptr; // shown and hidden by its link
    // The workbook's columns under their captions, through the shared export window.
    void pSampleWorkbook();
    // The species the received vouchers take (200 in the corrections window, else 0).
    int vSpecies = 0;
    // The ledger the staged vouchers are issued in (0 accounting, 1 group).
    int vLedger = 0;

protected:
    // The four moves go over the shown lines.
    void AclFirstExecute() override;
    void AclBackExecute() override;
    void AclNextExecute() override;
    void AclLastExecute() override;

private:
    void pShowLines();
    void pMoveTo(int row);
    void pSend(bool asNotes, const QString &done);

    QList<ImportLine> m_lines;
    QStandardItemModel *m_model = nullptr;
    bool m_sent = false;
};
