#pragma once

// The counter accounts of one warehouse document's rows: the rows with their item, corrected rate and
// amount, detail account, account, cost centre, project and accounting description; an account chosen for
// a row, a description typed, both saved together by the server (the kind's account-assignment right; a
// posted document refused); and the automatic assignment by the document's kind (Clr.SP_AssignDocumentMoein).

#include <QDialog>
#include <QHash>
#include <QVariant>

class DataSet;
class QLineEdit;
class TMyDBGrid;

class TForm_Clr_DocumentMoein : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_DocumentMoein(int document, QWidget *parent = nullptr);

    void pLoad();
    void AclSelectMoeinExecute();
    void AclOkExecute();
    void AclAutomaticExecute();

    DataSet *ADO_Rows = nullptr;
    TMyDBGrid *MyDBGrid_Rows = nullptr;
    QLineEdit *MyEdit_Des = nullptr;
    int vRecNo = 0;
    QVariant vVersion; // the document's, read with its rows
    // The rows changed and not saved yet: DRecNo to (account, description).
    QHash<int, QPair<int, QString>> vChanges;
};

// The automatic assignment of documents with the standard question: how many were assigned.
int fAssignDocuments(const QList<int> &documents, bool ask);
// Why none of the documents was assigned: a posted one, a kind without an automatic source, or none found.
QString fNotAssignedReason(const QList<int> &documents);
