#pragma once

// The row history of the main tables, as the server's triggers recorded it, over a solar date range; and
// the detail of one row with its columns under their data-dictionary titles.

#include "forms/FormBase.h"
#include "session/Unit_Main_ControlUsers.h"

class DataSet;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class TMyDBGrid;

class TForm_Main_HistoryLog : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_HistoryLog(QWidget *parent = nullptr);
    ~TForm_Main_HistoryLog() override;

    HistoryFilter vFilter;
    DataSet *ADO_HistoryLog;
    TMyDBGrid *MyDBGrid_HistoryLog;
    QPlainTextEdit *DBMemo_XmlValue;
    QAction *AclExportExcel; // only a list with rows is exported

    // Opens the history of vFilter's range and action types.
    void pOpen();
    void MyDBGrid_HistoryLogDblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
};

class TForm_Main_HistoryLogDetail : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_HistoryLogDetail(QWidget *parent = nullptr);

    // The row's columns as one table row, titled from the data dictionary of tableName.
    void pShowXml(const QString &xml, const QString &tableName);
    // The boxes of the operation, user, date, time and table.
    QList<QLineEdit *> Edits;
    QTableView *MyDBGrid_Temp;
    QStandardItemModel *vModel;
};
