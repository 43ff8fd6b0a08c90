#pragma once

// The long description of a warehouse document: a small modal editor. While its owner's document is being
// entered the accepted text goes back to the owner, which saves it with the document; for a stored document
// it opens read-only, and after edit (the owner's edit right) its OK writes the text at once. A refused
// write is shown and the window stays open with the typing, so nothing is reported saved that is not.

#include <QDialog>

class QAction;
class QPlainTextEdit;

class TForm_Clr_FullDes : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_FullDes(QWidget *parent = nullptr);

    // Set by the owner before exec(): the text, whether the owner is itself editing its document, the edit
    // right a stored document's description needs and that document's key.
    void pManageForm(const QString &text, bool ownerEditing, int editRight, int recNo);
    // The accepted text (what the owner keeps).
    QString fText() const { return vAccepted; }

    QPlainTextEdit *Memo_FullDes;
    QAction *AclOk;
    QAction *AclEdit;
    QAction *AclUndo;
    QAction *AclClear;

    static constexpr int MaxLength = 500;

private:
    void AclOkExecute();
    void AclEditExecute();

    bool vAclEditEnabled = false;
    int vIndexEditDes = 0;
    int vRecnoDocument = 0;
    QString vAccepted;
};
