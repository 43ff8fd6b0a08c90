#pragma once

// The printed list of subsidiary accounts: code, title, nature and a mark under each detail-account kind
// the account requires, for the accounts a caller lists, in its order.

#include "report/ReportEngine.h"

#include <QList>
#include <QObject>

class DataSet;
class QWidget;

class TForm_PrnMoein : public QObject
{
    Q_OBJECT

public:
    explicit TForm_PrnMoein(QObject *parent = nullptr);

    // The accounts (by RecNo) of the caller's list as it shows them, with the nature as text and Mark1 to
    // Mark13 holding the mark of each kind the account's Formal names ("{1}" is not found inside "{10}").
    void pSetRows(const DataSet &moeins);
    // Loads the template and fills the company and the date; false (the user told) when it cannot.
    bool fPrepare();

    DataSet *ADO_Print;
    ReportEngine Report;
};

// The subsidiary-account window's preview of its list: right 31, then the report in the preview window.
void pPreviewMoeinList(const DataSet &moeins, QWidget *parent);
