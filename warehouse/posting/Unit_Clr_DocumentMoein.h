#pragma once

// The counter accounts of one warehouse document's rows: the rows with their item, corrected rate and
// amount, detail account, account, cost centre, project and accounting description; in edit mode an
// account typed by its code or chosen from the list and a description typed, both saved together by the
// server (the kind's account-assignment right; a posted document refused); and the automatic assignment by
// the document's kind (Clr.SP_AssignDocumentMoein).

#include <QDialog>
#include <QVariant>

class DataSet;
class QAction;
class QLabel;
class QLineEdit;
class TMyDBGrid;

class TForm_Clr_DocumentMoein : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_DocumentMoein(int document, QWidget *parent = nullptr);

    void pLoad();
    void AclEditExecute();
    void AclSelectMoeinExecute();
    void AclOkExecute();
    void AclUndoExecute();
    void AclAutomaticExecute();
    bool fEditing() const;

    DataSet *ADO_Rows = nullptr;
    TMyDBGrid *MyDBGrid_Rows = nullptr;
    QLineEdit *MyEdit_Des = nullptr;
    QAction *AclEdit = nullptr;
    QAction *AclOk = nullptr;
    QAction *AclUndo = nullptr;
    QAction *AclSelectMoein = nullptr;
    QAction *AclAutomatic = nullptr;
    // The current row's account group, general account, account, detail account, cost centre and project.
    QList<QLabel *> vRowTitles;
    int vRecNo = 0;
    int vIndexState = 0;
    QVariant vVersion; // the document's, read with its rows
    int VMoine = 0; // the document kind's account-assignment right

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pEnterPressed();
    void pSetEditing(bool editing);
    void pShowRowTitles();
    // The account typed in the account column: the company's account of exactly that code, active or not,
    // else none.
    void pTypedMoein();
    bool vSettingMoein = false;
};

// The automatic assignment of documents with the standard question: how many were assigned.
int fAssignDocuments(const QList<int> &documents, bool ask);
// Why none of the documents was assigned: a posted one, a kind without an automatic source, or none found.
QString fNotAssignedReason(const QList<int> &documents);
