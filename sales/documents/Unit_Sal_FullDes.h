#pragma once

// The other information of a sale document: its description, payment terms and delivery date. The sale
// window keeps one for its life and shows it modally. Confirm keeps the edited texts; undo, Esc or the
// close button bring back the texts it had when opened (the delivery date stays as typed).

#include <QDialog>
#include <QVariantMap>

#include <functional>

class QAction;
class QPlainTextEdit;
class TMyEdit;

class TForm_Sal_FullDes : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_FullDes(QWidget *parent = nullptr);

    // Read-only memos and date.
    void pLock(bool vLock);
    // Empty texts and date.
    void AclClearExecute();
    // The texts of a document; recNo says whose they are (0 a new document).
    void pLoad(int recNo, const QString &fullDes, const QString &recieptClause, const QString &deliveryDate);
    // Whose texts the dialog holds, -1 none yet.
    int fLoadedFor() const { return vLoadedFor; }
    // Shown modally below the top of owner, with its caption.
    void pShowFor(QWidget *owner);
    // The sale window's action: the document's stored texts (stored reads its header) unless the dialog
    // holds those being entered for it (recNo 0 for a new one), then shown, editable while editing.
    void pShowDocument(QWidget *owner, int recNo, bool editing,
                       const std::function<QVariant(const QString &)> &stored);
    // The header values to save for the document recNo: none unless the dialog holds its texts.
    QVariantMap fValues(int recNo) const;
    void AclOkExecute();

    QPlainTextEdit *Memo_Des;
    QPlainTextEdit *Memo_RecieptClause;
    TMyEdit *MyEdit_DeliveryDate;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclExit;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The texts as they were when shown or last confirmed.
    QString vKeptDes;
    QString vKeptClause;
    int vLoadedFor = -1;
};
