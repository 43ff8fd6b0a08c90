#pragma once

// Vouchers received from outside, line by line: read from an Excel workbook (columns A to U from row 4),
// checked against the chart by codes on the server, and saved voucher by voucher through the voucher save,
// each voucher whole or not at all. Refused vouchers are listed with the server's reason.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class TMyDBGrid;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QProgressBar;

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
    QJsonObject Line;         // the line with its keys, as the save takes it

    bool fWrong() const;
};

struct ImportRefusal
{
    QString DocumentNo;
    QString Message;
};

// The Excel layout: rows of the first sheet from row 4; a row with B and C empty ends the data. False with
// the message when nothing can be loaded; a row that stops the reading leaves the rows before it loaded and
// its message in stopMessage.
bool fReadExcelVouchers(const QString &path, QList<ImportLine> &lines, QString &error, QString &stopMessage);
// Code padded with zeros to length; longer or empty codes stay as they are.
QString fPadCode(const QString &code, int length);
// Fills Status, the date and number checks and the keys of every line in one server call. Throws SqlError.
void pCheckImportLines(QList<ImportLine> &lines);
// The name of a status in the error list.
QString fImportStatusName(int status);
// Saves the lines as vouchers of the session's fiscal year in the given state, one voucher per branch and
// number in the order of their first lines; the refused ones are returned. Each voucher is its own
// transaction, or a part of the caller's under a savepoint. progress gets the vouchers done.
QList<ImportRefusal> fSaveImportedVouchers(const QList<ImportLine> &lines, int state,
                                           const QString &documentDes,
                                           const std::function<void(int done, int count)> &progress = {});

class TForm_Acc_ExcelToTSZ : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ExcelToTSZ(QWidget *parent = nullptr);

    // Reads the workbook, checks its lines and shows them; the file dialog is skipped when a path is given.
    void ToolButton_PrintPreviewClick(const QString &path = {});
    void ToolButton_ConvertClick();
    void ToolButton_NoteClick();

    QLineEdit *Edit_Path = nullptr;
    QLabel *Label_Status = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QTableView *MyDBGrid1 = nullptr;
    QAction *ToolButton_Convert = nullptr;
    QAction *ToolButton_Note = nullptr;
    DataSet *ADO_Kinds = nullptr;        // the detail-account kinds and their numbers (column G)
    TMyDBGrid *MyDBGrid_Kinds = nullptr; // shown and hidden by its link
    // The workbook's columns under their captions, through the shared export window.
    void pSampleWorkbook();

private:
    void pShowLines();
    void pSend(int state, const QString &done);

    QList<ImportLine> m_lines;
    QStandardItemModel *m_model = nullptr;
    bool m_sent = false;
};
